#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gtest/gtest.h>

#include <cstddef>

// Only the address sanitizer lets us watch the heap without replacing the allocator.
#ifdef __SANITIZE_ADDRESS__

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace zarn {
namespace {

thread_local int allocations = 0;

/// The allocations of a second run of `work`: the first may grow storage that is then kept.
template <class Work>
int CountAllocations(Work work)
{
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t) { ++allocations; }, [](const volatile void*) {});
    EXPECT_NE(installed, 0);
    work();
    const int before = allocations;
    work();
    return allocations - before;
}

TEST(Allocations, NoneToDispatchAMessage)
{
    const CTestContext<> test;
    CBase object(test.GetContext());
    int calls = 0;
    const HandlerRef handler = MakeHandler([&] { return ++calls, RESULT_OK; });
    CHandleObject* chain = object.GetHandleObject(MSG_GROUP_MOUSE, true);
    chain->RegisterPreHandler(0, handler, 1);
    chain->RegisterHandler(handler);
    chain->RegisterHandler(handler, 1);
    chain->RegisterPostHandler(0, handler, 1);

    EXPECT_EQ(CountAllocations([&] { test.Objects().SendMessage({}, object.GetID(), MSG_MOUSE_MOVE); }), 0);
    EXPECT_EQ(calls, 8);
}

TEST(Allocations, NoneForAScriptToCallTheEngine)
{
    const CScriptContext<> test;
    test.Execute("ZARN_DYNAMIC_DATA.PushPath(('folder/'):rep(20), 'a script with a long name.lua') "
                 "function tick() ZARNGLUE.SetContentsTime(2) end collectgarbage('stop')");

    EXPECT_EQ(CountAllocations([&] { test.Script().CallFunction("tick"); }), 0);
    EXPECT_EQ(test.Time().GetContentsTime(), 2.0f);
}

} // namespace
} // namespace zarn

#endif

/*
 * Checks that sending messages, registering and dropping handlers, and calling the engine from a
 * script allocate no memory. Each test also checks a result, so that a call that did nothing
 * cannot pass. The tests are compiled in only with the address sanitizer.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "tests/Support/BaseFramework/ScriptContext.h"
#include "tests/Support/BaseLibrary/CountAllocations.h"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__

namespace zarn {
namespace {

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
    // The four registrations each answer once in both runs of the counted closure, which makes 8.
    EXPECT_EQ(calls, 8);
}

/// Registers what every object of its kind registers.
class CKindOfObject : public CBase {
    void Initialize() override
    {
        RegisterPreHandler(MSG_GROUP_MOUSE, 0, this, &CKindOfObject::Answer, GetHandlerKey());
        RegisterMessageProc(MSG_GROUP_MOUSE, this, &CKindOfObject::Answer);
        RegisterMessageProc(MSG_RUN, this, &CKindOfObject::Answer);
        RegisterPostHandler(MSG_RUN, 2, this, &CKindOfObject::Answer, GetHandlerKey(), HandleType::IfUnhandled);
    }

    Result Answer() { return ++answers, RESULT_OK; }

public:
    int answers = 0;
};

TEST(Allocations, NoneForAnObjectOfAKindToRegisterAnswerAndDropItsHandlers)
{
    int answers = 0;
    EXPECT_EQ(CountAllocations([&] {
                  CKindOfObject object;
                  object.Init();
                  object.SendToSelf(MSG_MOUSE_MOVE);
                  object.SendToSelf(MSG_RUN);
                  object.UnregisterAllProcByKey(object.GetHandlerKey());
                  object.SendToSelf(MSG_MOUSE_MOVE);
                  answers += object.answers;
              }),
              0);
    // In each of two runs the first mouse message gets two answers, MSG_RUN one, as the
    // IfUnhandled handler is passed over, and the last mouse message one, since the handler with
    // the key is gone.
    EXPECT_EQ(answers, 2 * (3 + 1));
}

TEST(Allocations, NoneForAScriptToCallTheEngine)
{
    const CScriptContext<> test;
    // The path of over 140 characters exceeds a string's inline storage, so copying it during the
    // call would be counted. Stopping the collector keeps its work out of the call.
    test.Execute("ZARN_DYNAMIC_DATA.PushPath(('folder/'):rep(20), 'a script with a long name.lua') "
                 "function tick() ZARNGLUE.SetContentsTime(2) end collectgarbage('stop')");

    EXPECT_EQ(CountAllocations([&] { test.Script().CallFunction("tick"); }), 0);
    EXPECT_EQ(test.Time().GetContentsTime(), 2.0f);
}

} // namespace
} // namespace zarn

#endif

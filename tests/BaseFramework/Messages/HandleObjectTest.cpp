/*
 * Drives a CHandleObject, the chain of handlers for one message, and the CBaseMessageMap that
 * keeps such chains by message. A call goes through pre, main, keyed, fallback and post handlers,
 * and the trace shows which of them ran. The later tests change or destroy the chain from inside a
 * call, then look at reference counts and at chains that the map should have dropped.
 */
#include "Base/BaseFramework/Messages/BaseMessageMap.h"
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "tests/BaseFramework/Objects/TracedObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace zarn {
namespace {

struct HandlerChain : testing::Test {
    Result Call() { return chain.Call({}, 1, nullptr); }

    CCallTrace trace;
    CHandleObject chain;
};

TEST_F(HandlerChain, StagesPassTheResultAlong)
{
    constexpr Result kNo = RESULT_NOT_HANDLED;
    // A stop from pre ends the call. The fallback looks only at main: in the third row keyed gives
    // 3, yet the fallback runs and its 4 wins, while in the last row a main that fails still keeps
    // it out. Post replaces a result only if nothing before it succeeded: 2 stays 2 in the second
    // row, but 5 stands in the fifth.
    const struct {
        Result pre, main, keyed, fallback, post;
        Result result;
        const char* calls;
    } cases[] = {
        {RESULT_HANDLED_STOP, 2, 3, 4, 5, RESULT_HANDLED_STOP, "pre"},
        {1, 2, RESULT_FAIL, 4, 5, 2, "pre main keyed post"},
        {1, kNo, 3, 4, 5, 4, "pre main keyed fallback post"},
        {1, kNo, 3, kNo, 5, 3, "pre main keyed fallback post"},
        {1, kNo, kNo, RESULT_FAIL, 5, 5, "pre main keyed fallback post"},
        {1, RESULT_FAIL, kNo, 4, RESULT_BAD_DATA, RESULT_BAD_DATA, "pre main keyed post"},
    };
    for (const auto& row : cases) {
        // Registered from last stage to first, so the order of the calls comes from the stages.
        // Each row reuses the keys of the row before and thereby replaces its handlers.
        chain.RegisterPostHandler(0, trace.Handler("post", row.post), 1);
        chain.RegisterHandler(trace.Handler("fallback", row.fallback), 9, HandleType::IfUnhandled);
        chain.RegisterHandler(trace.Handler("keyed", row.keyed), 8);
        chain.RegisterHandler(trace.Handler("main", row.main));
        chain.RegisterPreHandler(3, trace.Handler("pre", row.pre), 1);
        EXPECT_EQ(Call(), row.result) << &row - cases;
        EXPECT_EQ(trace.Take(), row.calls) << &row - cases;
    }
}

TEST_F(HandlerChain, RefusesNullAndKeepsKeysThatDifferOnlyAbove32Bits)
{
    EXPECT_EQ(chain.RegisterHandler(nullptr), RESULT_FAIL);
    EXPECT_EQ(chain.RegisterPreHandler(0, nullptr, 1), RESULT_FAIL);
    EXPECT_FALSE(chain.HasHandlers());

    // The low 32 bits of this key are also 5, so a key cut to 32 bits would let one handler
    // replace the other. The smaller key runs first although it is registered second.
    chain.RegisterHandler(trace.Handler("high"), 0x1'0000'0005);
    chain.RegisterHandler(trace.Handler("low"), 5);
    EXPECT_EQ(chain.UnregisterHandler(6), RESULT_NOT_HANDLED);
    Call();
    EXPECT_EQ(trace.Take(), "low high");
}

TEST_F(HandlerChain, ChangesDuringAPassApplyAfterItInTheOrderAsked)
{
    chain.RegisterHandler(Doing([&] {
                              // Applied in another order, the removal of key 1 would take "again"
                              // with it, and "brief" would outlive its own removal.
                              chain.UnregisterHandler(1);
                              chain.RegisterHandler(trace.Handler("again"), 1);
                              chain.UnregisterHandler(2);
                              chain.RegisterHandler(trace.Handler("brief"), 3);
                              chain.UnregisterHandler(3);
                          }),
                          1);
    chain.RegisterHandler(trace.Handler("second"), 2);
    Call();
    EXPECT_EQ(trace.Take(), "second");
    Call();
    EXPECT_EQ(trace.Take(), "again");
}

TEST_F(HandlerChain, ANestedPassLeavesTheOuterOneItsEntries)
{
    bool nested = false;
    chain.RegisterHandler(Doing([&] {
                              if (std::exchange(nested, true))
                                  return;
                              // The inner pass ends while the outer one is still at key 1. If its
                              // end applied the waiting removals, the outer pass would lose the
                              // entries it has yet to walk, and "second" would be heard once
                              // instead of twice.
                              chain.UnregisterHandler(1);
                              Call();
                              chain.UnregisterHandler(2);
                          }),
                          1);
    chain.RegisterHandler(trace.Handler("second"), 2);
    Call();
    EXPECT_EQ(trace.Take(), "second second");
    EXPECT_FALSE(chain.HasHandlers());
}

TEST_F(HandlerChain, OutlivesACallThatDestroysItsMap)
{
    auto map = std::make_unique<CBaseMessageMap<STRING>>();
    map->RegisterMessageProc("go", MakeHandler([&, word = std::string(40, 'm')] {
                                 map->UnregisterMessageProc("go", kMainHandlerKey);
                                 // The closure goes on to read its captured word, and the keyed
                                 // handler is still to run, so the call itself has to keep the
                                 // chain and its handlers alive once the map is gone.
                                 map.reset();
                                 trace.Add(word.substr(0, 1));
                                 return RESULT_OK;
                             }));
    map->RegisterMessageProc("go", trace.Handler("keyed"), 1);
    EXPECT_EQ(map->FindHandlers("go")->Call({}, MSG_STRING, nullptr), RESULT_OK);
    EXPECT_EQ(trace.Take(), "m keyed");
}

TEST_F(HandlerChain, AKeyIsTakenBackFromEveryStageOfEveryChain)
{
    CBaseMessageMap<int> map;
    const HandlerRef handler = trace.Handler("mine");
    map.GetHandleObject(1, true)->RegisterPreHandler(0, handler, 7);
    map.GetHandleObject(1, true)->RegisterPostHandler(2, handler, 7);
    map.RegisterMessageProc(2, handler, 7);
    map.RegisterMessageProc(2, trace.Handler("other"), 8);

    map.UnregisterAllProcByKey(7);
    // Only the local reference is left, so neither the pre, the post nor the main stage still
    // holds the handler. Message 1 has lost its whole chain with it, while message 2 keeps its
    // chain until key 8 goes too.
    EXPECT_EQ(handler->GetReferenceCount(), 1);
    EXPECT_EQ(map.GetHandleObject(1, false), nullptr);
    EXPECT_EQ(map.UnregisterMessageProc(2, 8), RESULT_OK);
    EXPECT_EQ(map.GetHandleObject(2, false), nullptr);
}

TEST_F(HandlerChain, AKeyIsTakenBackEvenWhenAHandlerGoingEmptiesAnotherChain)
{
    CBaseMessageMap<int> map;
    // Its last reference goes with the chain entry, and its end takes back a handler of its own.
    std::shared_ptr<void> leaving(nullptr, [&](void*) { map.UnregisterMessageProc(1, 8); });
    map.RegisterMessageProc(1, MakeHandler([leaving] { return RESULT_OK; }), 7);
    // From here the closure in the chain owns the last copy. Taking back key 7 destroys it, and
    // the deleter, which runs even for a null pointer, empties chain 1 while the map is being
    // walked; messages 2 and 3 must still be reached.
    leaving.reset();
    map.RegisterMessageProc(1, trace.Handler("other"), 8);
    const HandlerRef handler = trace.Handler("mine");
    for (const int message : {2, 3})
        map.RegisterMessageProc(message, handler, 7);

    map.UnregisterAllProcByKey(7);
    EXPECT_EQ(handler->GetReferenceCount(), 1);
    for (const int message : {1, 2, 3})
        EXPECT_EQ(map.GetHandleObject(message, false), nullptr) << message;
}

} // namespace
} // namespace zarn

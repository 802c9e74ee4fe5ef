/*
 * Runs passes over a CNotifier and compares the handlers that answered, in order, with an expected
 * string. Handlers write their names into one CCallTrace, and Take() hands over what was written
 * since the last Take(), so a test can check one pass at a time. The cases cover order, delay,
 * changes made from inside a pass, one-shot passes and copied sets.
 */
#include "Base/BaseFunctionObjects/Components/NotifierSet.h"
#include "tests/BaseFramework/Objects/TracedObject.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

struct Notifier : testing::Test, CTestContext<> {
    std::string Notify(CNotifier& which)
    {
        which.Notify({}, 0, nullptr);
        return trace.Take();
    }

    CCallTrace trace;
    CNotifier notifier{GetContext()};
};

TEST_F(Notifier, CallsInRegistrationOrderAndDelaysThroughATimer)
{
    notifier.RegisterList(5, trace.Handler("five"));
    notifier.RegisterList(1, trace.Handler("one"));
    notifier.RegisterList(3, trace.Handler("three"));
    EXPECT_FALSE(notifier.RegisterList(5, trace.Handler("refused")));
    // With the replace flag key 1 gives way, where key 5 was refused without it. The replacement
    // joins the end instead of taking the old place, and as the last to run it supplies the result
    // 7 below.
    EXPECT_TRUE(notifier.RegisterList(1, trace.Handler("replaced", 7), true));
    notifier.RegisterList(2, trace.Handler("delayed"), false, 20);

    EXPECT_EQ(notifier.Notify({}, 0, nullptr), 7u);
    // 19 falls just short of the delay of 20, so the delayed handler is still silent.
    RunFrames(1, 19);
    EXPECT_EQ(trace.Take(), "five three replaced");
    RunFrames(3, 20);
    EXPECT_EQ(trace.Take(), "delayed");
}

TEST_F(Notifier, ChangesDuringAPassWaitForItsEnd)
{
    notifier.RegisterList(1, Doing([&] {
                              EXPECT_EQ(notifier.Notify({}, 0, nullptr), RESULT_FAIL);
                              // Removals wait, so "old" still answers in this pass, while key 4
                              // comes and goes before the pass ends and never runs.
                              notifier.UnregisterList(1);
                              notifier.UnregisterList(2);
                              notifier.RegisterList(3, trace.Handler("new"));
                              notifier.RegisterList(4, trace.Handler("brief"));
                              notifier.UnregisterList(4);
                          }));
    notifier.RegisterList(2, trace.Handler("old"));
    EXPECT_EQ(Notify(notifier), "old");
    EXPECT_EQ(Notify(notifier), "new");
}

TEST_F(Notifier, AOneShotPassKeepsARetryUnderTheSameKey)
{
    notifier.RegisterList(1, Doing([&] { notifier.RegisterList(1, trace.Handler("retry")); }));
    notifier.RegisterList(2, trace.Handler("done"));
    notifier.NotifyOnce({}, 0, nullptr);
    EXPECT_EQ(trace.Take(), "done");
    EXPECT_EQ(Notify(notifier), "retry");
}

TEST_F(Notifier, ACopiedSetKeepsItsKeysAndOrder)
{
    CNotifierSet set(GetContext());
    EXPECT_TRUE(set.RegisterGroup("loaded"));
    EXPECT_FALSE(set.RegisterGroup("loaded"));
    for (const HandlerKey key : {30, 10, 20})
        set.GetNotifier("loaded")->RegisterList(key, trace.Handler(std::to_string(key)));

    CNotifierSet copy(&set);
    CNotifier& loaded = *copy.GetNotifier("loaded");
    EXPECT_TRUE(loaded.UnregisterList(10));
    // A group refuses to go while its own pass runs; the same call succeeds once the pass is over.
    loaded.RegisterList(5, Doing([&] { EXPECT_FALSE(copy.UnregisterGroup("loaded")); }));
    EXPECT_EQ(Notify(loaded), "30 20");
    EXPECT_TRUE(copy.UnregisterGroup("loaded"));
    EXPECT_EQ(copy.GetNotifier("loaded"), nullptr);
    EXPECT_EQ(Notify(*set.GetNotifier("loaded")), "30 10 20");
}

} // namespace
} // namespace zarn

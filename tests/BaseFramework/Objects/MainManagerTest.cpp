/*
 * Pins down how the main manager names, messages, runs and deletes objects. An id pairs a slot
 * with a ContextID that changes when the slot is reused, so stale ids find nothing; the run map,
 * the message queue and the deletion queue all depend on that. The tests build traced objects,
 * change these structures between frames or from inside callbacks, run frames, and compare the
 * trace with the exact order expected. Entries run by run order first and by id within it, not by
 * order of insertion.
 */
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "tests/BaseFramework/Objects/TracedObject.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using ID = CGeneralID<1000>;

struct MainManager : testing::Test, CTestContext<> {
    // Destroys the remaining objects while the trace, a member that dies before the base class,
    // can still take their entries.
    ~MainManager() override { DestroyContext(); }

    // The context owns the result: a test may delete it or leave it to DestroyContext, but must
    // not hold it in an owning pointer.
    CTracedObject* Make(const char* name) { return new CTracedObject(GetContext(), trace, name); }

    CCallTrace trace;
};

TEST_F(MainManager, ReusesSlotsOldestFirstAndRefusesTheOldIds)
{
    CBase* objects[] = {Make("a"), Make("b"), Make("c")};
    objects[2]->Delete(false);
    objects[0]->Delete(false);
    // Slot 1002 was freed first and is taken first, then 1000; both come back with ContextID 1.
    // With no free slot left, "f" opens 1003 with ContextID 0.
    EXPECT_EQ(Make("d")->GetID(), ID(1002, 1));
    EXPECT_EQ(Make("e")->GetID(), ID(1000, 1));
    EXPECT_EQ(Make("f")->GetID(), ID(1003, 0));

    // The first two name slots that are in use again, so only the ContextID tells them from the
    // new owners. The others lie outside the slots handed out so far, up to both ends of the
    // integer range.
    for (const ID id : {ID(1000, 0), ID(1002, 0), ID(), ID(999, 0), ID(1004, 0), ID(INT32_MIN, 0), ID(INT32_MAX, 0)}) {
        EXPECT_EQ(Objects().FindBase(id), nullptr) << id.ID;
        EXPECT_EQ(Objects().SendMessage({}, id, MSG_DELETE), RESULT_NOT_HANDLED);
        EXPECT_EQ(Objects().PostMessage({}, id, MSG_DELETE), RESULT_NOT_HANDLED);
    }
    EXPECT_EQ(Objects().FindBase(ID(1001, 0)), objects[1]);
}

TEST(IdTable, ContextIdsCycleWithinTheConfiguredRange)
{
    CDataStorage configuration;
    *configuration.GetData("contexIDRange", false) << 5 << 7;
    CTestContext context(&configuration);
    // Each temporary dies at the end of its statement and frees slot 1000 for the next one. The
    // range 5 to 7 leaves out its upper bound, so 5 and 6 alternate.
    for (const int expected : {5, 6, 5, 6})
        EXPECT_EQ(CBase(context.GetContext()).GetID(), ID(1000, expected));
}

TEST(IdTable, SwapsInOnlyAnotherObjectOfALiveId)
{
    CGeneralObjectManager<CGeneralObject<2>> table;
    CGeneralObject<2> first;
    const CGeneralID<2> id = table.NewID(&first);
    // The copy carries the same id as the original, so the table can tell the two apart only by
    // address. Whichever instance it holds at the moment is the one that may delete the id, and
    // the one that cannot be swapped in again.
    CGeneralObject<2> copy = first;
    EXPECT_FALSE(table.DeleteID(&copy));
    EXPECT_FALSE(table.SwapInstance(&first));
    EXPECT_TRUE(table.SwapInstance(&copy));
    EXPECT_EQ(table.FindInstance(id), &copy);
    EXPECT_TRUE(table.DeleteID(&copy));
    EXPECT_FALSE(table.SwapInstance(&first));
}

TEST_F(MainManager, AFrameRunsTimersAndPostsThenDeletionsThenTheRunOrders)
{
    Objects().InsertRunMap(RunOrder::WindowManager, Make("windows"));
    CBase* early = Make("early");
    Objects().InsertRunMap(RunOrder::Object, Make("late"));
    // Inserted after "late" but created before it, so its lower id makes it run first.
    Objects().InsertRunMap(RunOrder::Object, early);
    Objects().InsertRunMap(RunOrder::ResourceManager, Make("resources"));
    CBase* doomed = Make("doomed");
    Objects().InsertRunMap(RunOrder::Object, doomed);

    Time().SetTimer(0, 0, trace.Handler("timer"));
    doomed->RegisterMessageProc(MSG_REDRAW, trace.Handler("post"));
    Objects().PostMessage({}, doomed->GetID(), MSG_REDRAW);
    // The deletion takes effect after the posts and before the first run order, so "doomed"
    // handles its redraw but never runs, although it is in the run map.
    Objects().PostMessage({}, doomed->GetID(), MSG_DELETE);
    Time().SetContentsTime(2.0f);
    early->RegisterIdleLoop(MakeHandler([&](CMessageData* data) {
                                const auto* time = PointerPayloadOf<const SRunTimeData>(data);
                                // At a factor of 2 the 33 ms frame is reported as 33 raw and 66
                                // scaled.
                                trace.Add(std::to_string(time->raw) + "/" + std::to_string(time->scaled));
                                return RESULT_OK;
                            }),
                            1);
    RunFrames(1, 33);
    EXPECT_EQ(trace.Take(), "timer post ~doomed resources 33/66 early late windows");
}

TEST_F(MainManager, PostsCarryClonesAndUniqueOnesMergeWhileTheyWait)
{
    CBase* object = Make("object");
    object->RegisterMessageProc(MSG_SCROLL, MakeHandler([&](CMessageData* data) {
                                    trace.Add(PayloadOf<STRING>(data)->c_str());
                                    return RESULT_OK;
                                }));
    // The data is a local that dies when the lambda returns, so a waiting message needs its own
    // clone. A merged post also answers RESULT_OK.
    const auto post = [&](const char* text, uint32_t delay, bool unique, unsigned flags = 0) {
        const CTemplateMessageData<STRING> data(text);
        EXPECT_EQ(Objects().PostMessage({}, object->GetID(), MSG_SCROLL, &data, delay, unique, flags), RESULT_OK);
    };
    post("delayed", 30, true);
    post("a", 0, false, TIMER_REPEAT);
    // A unique post gives way to a waiting one with the same message, target and delay: here "a"
    // at 0 ms, whose different flags do not matter. The older payload is the one delivered.
    post("merged", 0, true);
    post("b", 0, false);
    RunFrames(1, 20);
    EXPECT_EQ(trace.Take(), "a b");

    post("merged", 30, true);
    // Also unique, but it is delivered: the only message still waiting has a delay of 30, not 0.
    // The "merged" post above matches that delay and is dropped.
    post("c", 0, true);
    RunFrames(3, 10);
    EXPECT_EQ(trace.Take(), "delayed c");

    post("lost", 0, false);
    object->Delete(false);
    // The successor takes over the slot but not the ContextID, so the waiting message, addressed
    // to the old id, must not reach it.
    Make("successor")->RegisterMessageProc(MSG_SCROLL, trace.Handler("misdelivered"));
    RunFrames();
    EXPECT_EQ(trace.Take(), "~object");
}

TEST_F(MainManager, RunMapChangesMadeDuringTheRunWaitForTheNextFrame)
{
    CBase* changer = Make("changer");
    CBase* leaves = Make("leaves");
    CBase* stays = Make("stays");
    CBase* dies = Make("dies");
    CBase* joins = Make("joins");
    for (CBase* object : {changer, leaves, stays, dies})
        Objects().InsertRunMap(RunOrder::Object, object);
    // Insertions, removals and moves wait for the next frame, so "leaves" and "stays" still run
    // once in their old places. Deletions do not wait: "dies" never runs, and the changer deletes
    // itself inside its own loop, after which the run must not touch it.
    changer->RegisterIdleLoop(Doing([&] {
                                  Objects().InsertRunMap(RunOrder::WindowManager, joins);
                                  Objects().DeleteRunMap(leaves);
                                  Objects().DeleteRunMap(stays);
                                  Objects().InsertRunMap(RunOrder::WindowManager, stays);
                                  dies->Delete(false);
                                  changer->Delete(false);
                              }),
                              kMainHandlerKey);
    RunFrames();
    EXPECT_EQ(trace.Take(), "changer ~dies ~changer leaves stays");
    RunFrames();
    EXPECT_EQ(trace.Take(), "stays joins");
    Objects().InsertRunMap(RunOrder::Object, leaves);
    RunFrames();
    EXPECT_EQ(trace.Take(), "leaves stays joins");
}

TEST(RunMap, AnIdThatIsTakenAgainDuringTheRunJoinsOnceAndLeavesAtOnce)
{
    CCallTrace trace;
    CDataStorage configuration;
    // A single ContextID: a freed slot gives its next object the very id that it had.
    *configuration.GetData("contexIDRange", false) << 5 << 6;
    CTestContext context(&configuration);
    CMainManager& objects = context.Objects();
    auto* changer = new CTracedObject(context.GetContext(), trace, "changer");
    auto* doomed = new CTracedObject(context.GetContext(), trace, "doomed");
    objects.InsertRunMap(RunOrder::Object, changer);
    objects.InsertRunMap(RunOrder::Object, doomed);
    CBase* heir = nullptr;
    // The heir has the id that the running frame still has to visit, so it runs in place of
    // "doomed" at once. Its own insertion must not add a second run, in this frame or the next.
    // The early return keeps later frames from using the deleted "doomed".
    changer->RegisterIdleLoop(Doing([&] {
                                  if (heir)
                                      return;
                                  const ID id = doomed->GetID();
                                  doomed->Delete(false);
                                  heir = new CTracedObject(context.GetContext(), trace, "heir");
                                  EXPECT_EQ(heir->GetID(), id);
                                  objects.InsertRunMap(RunOrder::Object, heir);
                              }),
                              kMainHandlerKey);
    context.RunFrames();
    EXPECT_EQ(trace.Take(), "changer ~doomed heir");
    context.RunFrames();
    EXPECT_EQ(trace.Take(), "changer heir");
    objects.DeleteRunMap(heir);
    context.RunFrames();
    EXPECT_EQ(trace.Take(), "changer");
}

TEST_F(MainManager, RunMapChangesBetweenFramesHoldAtOnceAndTheMapRunsInIdOrder)
{
    CBase* first = Make("first");
    CBase* second = Make("second");
    first->Delete(false);
    CBase* reused = Make("reused");
    // Ids compare by slot before ContextID: (1000, 1) sorts ahead of (1001, 0).
    ASSERT_LT(reused->GetID(), second->GetID()) << "the newer object takes the older slot";
    CBase* left = Make("left");
    Objects().InsertRunMap(RunOrder::Object, second);
    Objects().InsertRunMap(RunOrder::Object, left);
    Objects().InsertRunMap(RunOrder::Object, reused);
    Objects().DeleteRunMap(left);
    // Inserting an object that is already in the map moves it to the new run order; it does not
    // run twice.
    Objects().InsertRunMap(RunOrder::WindowManager, second);
    RunFrames();
    EXPECT_EQ(trace.Take(), "~first reused second");

    Objects().DeleteRunMap(second);
    Objects().InsertRunMap(RunOrder::Object, left);
    Objects().DeleteRunMap(reused);
    Objects().InsertRunMap(RunOrder::ResourceManager, reused);
    Objects().DeleteRunMap(left);
    Objects().InsertRunMap(RunOrder::Object, left);
    RunFrames();
    EXPECT_EQ(trace.Take(), "reused left");

    // Deleting an object also takes it out of the run map, with no DeleteRunMap needed.
    left->Delete(false);
    Objects().InsertRunMap(RunOrder::Object, second);
    RunFrames();
    EXPECT_EQ(trace.Take(), "~left reused second");
}

TEST_F(MainManager, EachQueuedObjectIsDeletedExactlyOnce)
{
    CTracedObject* parent = Make("parent");
    CTracedObject* child = Make("child");
    CTracedObject* collects = Make("collects");
    CTracedObject* last = Make("last");
    CTracedObject* queuedLate = Make("queuedLate");
    CTracedObject* queuedLater = Make("queuedLater");
    // The child is queued twice and is also deleted directly here, before its turn comes; the
    // queue must then skip it both times.
    parent->whenDestroyed = [&] { child->Delete(true); };
    // A collection started from within a collection must not delete again what the outer one is
    // working through.
    collects->whenDestroyed = [&] { Objects().GarbageCollection(false); };
    last->whenDestroyed = [&] { Objects().DeleteThisLater(queuedLate); };
    queuedLate->whenDestroyed = [&] { Objects().DeleteThisLater(queuedLater); };
    for (CBase* object : {last, child, collects, parent, child})
        Objects().DeleteThisLater(object, true);

    // One pass, in id order whatever the queuing order. What a destructor queues meanwhile, here
    // "queuedLate", stays for a later call.
    Objects().GarbageCollection(false);
    EXPECT_EQ(trace.Take(), "~parent ~child ~collects ~last");
    // With true it goes on until the queue is empty, so "queuedLater", queued while "queuedLate"
    // dies, goes in the same call.
    Objects().GarbageCollection(true);
    EXPECT_EQ(trace.Take(), "~queuedLate ~queuedLater");
}

TEST_F(MainManager, AQueuedMessageCanBeHeldBackUntilItsDelayHasPassed)
{
    CBase* target = Make("target");
    target->RegisterMessageProc(MSG_RUN, MakeHandler([](CMessageData* data) { return *PayloadOf<unsigned>(data); }));
    // The clock wraps between posting and delivery: UINT32_MAX - 9 plus 50 comes to 40. At 40
    // exactly the delay has not yet passed, at 41 it has. The handler returns its payload, so 7
    // means delivered and 0 held back.
    CMessage message({}, target->GetID(), MSG_RUN, nullptr, UINT32_MAX - 9, 50);
    const CTemplateMessageData answer(7u);
    message.SetMessageData(&answer);

    EXPECT_EQ(message.SendMessage(&Objects(), 40, true), 0u);
    EXPECT_EQ(message.SendMessage(&Objects(), 41, true), 7u);
    // Without the check for the delay, the same message goes out at 40.
    EXPECT_EQ(message.SendMessage(&Objects(), 40, false), 7u);
}

} // namespace
} // namespace zarn

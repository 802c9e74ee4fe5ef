/*
 * Tests when resources are deleted or unloaded, using probes whose living objects are counted on a
 * shared board. Closed resources go in timed passes, released ones at the next pass, and idle ones
 * lose their loaded state but keep their ID. Each test moves the clock to just before and just
 * after a deadline, so the exact frame times matter.
 */
#include "tests/Loading/Manager/ProbeTest.h"

#include <algorithm>

namespace zarn {
namespace {

using Collection = CProbeTest;

TEST_F(Collection, ClosedResourcesGoAfterThreeSecondsTwoToAPass)
{
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        const CGeneralID<2> id = Add(name, 0);
        // Pinning prevents unloading, not deletion, so these resources go all the same.
        Find(id)->SetFlag(FLAG_PINNED);
        Close(id);
    }
    RunFor(3140);
    EXPECT_EQ(m_board.alive, 5);
    RunFor(10);
    // Passes are 150 ms apart. The first to delete anything comes at 3150 ms, and the five go as
    // 5, 3, 1, 0.
    for (const int left : {3, 1, 0}) {
        EXPECT_EQ(m_board.alive, left);
        RunFor(140);
        EXPECT_EQ(m_board.alive, left);
        RunFor(10);
    }
    EXPECT_EQ(Request(folder.Path("a"), REQUEST_FIND_ONLY), nullptr);
}

TEST_F(Collection, ANewRequestOrTheKeepFlagSavesAClosedResource)
{
    const CGeneralID<2> again = Add("a", 0), kept = Add("b", 0);
    Find(kept)->SetFlag(FLAG_KEEP_IDLE);
    Close(again);
    Close(kept);
    RunFor(2900);
    EXPECT_EQ(Add("a", 0), again);
    RunFor(10000);
    EXPECT_EQ(m_board.alive, 2);
}

TEST_F(Collection, AReleasedResourceLosesItsNameAtOnceAndGoesAtTheNextPass)
{
    const CGeneralID<2> released = Add("a");
    Find(released)->SetFlag(FLAG_KEEP_IDLE);
    Close(released, true);
    // The name is free although the old object still exists. When that one is deleted, it must not
    // take its successor's name along.
    const CGeneralID<2> successor = Add("a");
    EXPECT_NE(successor, released);

    RunFor(150);
    EXPECT_EQ(Find(released), nullptr);
    EXPECT_EQ(Add("a"), successor);
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(Collection, AForcedCollectionAlsoTakesWhatTheDeletedResourcesHeld)
{
    // A held resource becomes free only when its holder is deleted, so the collection has to look
    // again within the same call. It takes all six, not just two.
    for (const char* name : {"a", "b", "c"}) {
        const CGeneralID<2> held = Add(name + std::string(".png"), 0), holder = Add(name, 0);
        Find(holder)->held = held;
        Close(holder);
    }
    // Makes the closed resources older than the age limit of zero.
    clock.Advance(1);
    Resources().DoGarbageCollection(0);
    EXPECT_EQ(m_board.alive, 0);
}

TEST_F(Collection, AnIdleResourceIsUnloadedUnlessPinnedAndFindsItsStorageAgain)
{
    const CGeneralID<2> idle = Add("a"), pinned = Add("b"), used = Add("c");
    const auto storage = Find(idle)->storage = MakeReference<CResourceDataStorage>(GetContext());
    Find(pinned)->SetFlag(FLAG_PINNED);

    // Its load at 100 ms is its last access. The check at 5200 finds it, and the pass 150 later unloads it.
    RunFor(5340);
    EXPECT_TRUE(Find(idle)->IsOnDevice());
    // An access between the check and the pass takes the resource off the list for unloading.
    Resources().GetResource<CProbe>(used);
    RunFor(10);
    EXPECT_EQ(StateOf(idle), 0u);
    RunFor(1000);
    EXPECT_TRUE(Find(pinned)->IsOnDevice());
    EXPECT_TRUE(Find(used)->IsOnDevice());

    // The storage outlives the unloading and is handed out once, so the second call finds none.
    EXPECT_EQ(Resources().GetResourceDataStorage(idle), storage);
    EXPECT_FALSE(Resources().GetResourceDataStorage(idle));
    Resources().GetResource<CProbe>(idle);
    RunFor(100);
    EXPECT_TRUE(Find(idle)->IsOnDevice());
}

TEST_F(Collection, TheIdleCheckLooksAtThirtyResourcesInATick)
{
    std::vector<CGeneralID<2>> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(Add(std::to_string(i), REQUEST_LOAD_AT_ONCE | REQUEST_NO_DEVICE_LOAD));
    // One long frame makes all 40 idle at once but gives the check a single tick, enough for 30.
    RunFrames(1, 6000);
    EXPECT_EQ(std::ranges::count_if(ids, [this](auto id) { return Find(id)->HasFlag(FLAG_UNLOAD_CANDIDATE); }), 30);
    RunFor(130);
    EXPECT_TRUE(Find(ids.back())->HasFlag(FLAG_UNLOAD_CANDIDATE));
}

} // namespace
} // namespace zarn

/*
 * Pushes small test resources through the loading pipeline and checks its stages: the search for a
 * file, the read, the device queue, and the swap when a worker's clone has read for the original.
 * A shared board steers the device step and holds workers back, and it counts reads and live
 * probes. Tests alternate between changing the board or the folder and running frames, so the
 * order of those steps is what a test is about. The first fixture reads without loader threads,
 * the second has two, and the last tests fetch from a test server.
 */
#include "Main/ResourceFramework/Loading/Manager/ResourceLoadingMonitor.h"
#include "tests/Loading/Manager/ProbeTest.h"
#include "tests/Support/Loading/DownloadTest.h"

#include <cstdio>

namespace zarn {
namespace {

// Runs with the default of no loader threads, so reads happen on the test's own thread.
// QueueUntilUnloaded has to come before LetTheQueueMove, which closes the resource that the first
// one left in m_slow.
class Pipeline : public CProbeTest {
protected:
    /// "b" waits for the device behind "a", which takes tick after tick, until "b" is unloaded for being idle.
    CGeneralID<2> QueueUntilUnloaded()
    {
        // LoadBody gives this answer for the device step, so "a" never finishes and keeps its
        // place at the front.
        m_board.deviceResult = RESULT_RESUME_LATER;
        m_slow = Add("a");
        const CGeneralID<2> behind = Add("b");
        RunFor(6000);
        // Only the queue bit is left: the bits for a present and a read file went with the
        // unloading, while the place in the queue stayed.
        EXPECT_EQ(StateOf(behind), FLAG_DEVICE_QUEUED);
        return behind;
    }

    /// "a" goes, and the next tick is b's.
    void LetTheQueueMove()
    {
        // The board still answers RESULT_RESUME_LATER during the next second, so nothing can
        // finish on the device until "a" is out of the way and the answer changes.
        Close(m_slow, true);
        RunFor(1000);
        m_board.deviceResult = RESULT_OK;
        RunFor(100);
    }

    CGeneralID<2> m_slow;
};

// Looks come at multiples of 3000 ms after the request. The file appears at 5000, nothing has
// happened at 5990, and the look at 6000 finds and reads it within one frame. The device step
// follows in the next 100 ms.
TEST_F(Pipeline, AMissingFileIsLookedForEveryThreeSecondsAndEachGroupIsToldOnce)
{
    CProbe* probe = Request("late", REQUEST_LOAD_AT_ONCE);
    // The next registration has the same group and key and takes this one's place, so "replaced"
    // must never turn up among the events.
    probe->RegisterNotifyHandler(NOTIFY_LOADED, 1, Note("replaced"));
    probe->RegisterNotifyHandler(NOTIFY_LOADED, 1, Note("loaded"));
    probe->RegisterNotifyHandler(NOTIFY_FILE_LOADED, 1, Note("read"));
    probe->RegisterNotifyHandler(NOTIFY_DOWNLOADED, 1, Note("there"));
    probe->RegisterNotifyHandler(NOTIFY_DOWNLOADED, 2, Note("withdrawn"));
    // Removes by key: key 2 loses its handler, while key 1 of the same group keeps its own.
    probe->UnregisterNotifyHandler(2);

    RunFor(5000);
    folder.Write("late", "good");
    RunFor(990);
    EXPECT_EQ(TakeEvents(), Events{});
    RunFor(10);
    EXPECT_EQ(TakeEvents(), (Events{"there", "read"}));
    RunFor(100);
    EXPECT_EQ(TakeEvents(), Events{"loaded"});

    // The data is already there, so a plain load reads nothing. Only LOAD_FORCE brings the count
    // to 2, and even then no group is told a second time.
    probe->Load(LOAD_FILE);
    EXPECT_EQ(m_board.reads, 1);
    probe->Load(LOAD_FORCE | LOAD_ALL);
    EXPECT_EQ(m_board.reads, 2);
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(Pipeline, ACollectedResourceIsNoLongerLookedFor)
{
    Close(Request("never")->GetID(), true);
    RunFor(300);
    log.Clear();
    // Long enough for two more looks at 3000 ms each. An empty log shows that neither took place.
    RunFor(7000);
    EXPECT_EQ(log.Text(), "");
}

// RESULT_RESUME_LATER and RESULT_NO_DEVICE leave "a" in front, so it is the one that loads once
// the device answers RESULT_OK. RESULT_FAIL instead costs "b" its place for good.
TEST_F(Pipeline, OnlyALoadThatCanStillSucceedKeepsTheFrontOfTheQueue)
{
    const CGeneralID<2> first = Add("a"), second = Add("b");
    for (const Result later : {RESULT_RESUME_LATER, RESULT_NO_DEVICE}) {
        m_board.deviceResult = later;
        RunFor(300);
    }
    m_board.deviceResult = RESULT_OK;
    // Enough for "a" alone. "b" must still be waiting here, or the failure set below would not hit
    // it.
    RunFor(100);
    EXPECT_TRUE(Find(first)->IsOnDevice());

    m_board.deviceResult = RESULT_FAIL;
    RunFor(100);
    m_board.deviceResult = RESULT_OK;
    const CGeneralID<2> third = Add("c");
    // Asking for "b" again does not bring it back into the queue: "c" gets through and the failure
    // stays logged once.
    Resources().GetResource<CProbe>(second);
    RunFor(500);
    EXPECT_FALSE(Find(second)->IsOnDevice());
    EXPECT_TRUE(Find(third)->IsOnDevice());
    EXPECT_EQ(log.Count("CheckLoad - failure on loading resource."), 1);
}

TEST_F(Pipeline, AResourceThatWentIdleInTheQueueIsReadOnceMoreAndCountsAsPresent)
{
    const CGeneralID<2> behind = QueueUntilUnloaded();
    Find(behind)->RegisterNotifyHandler(NOTIFY_DOWNLOADED, 1, Note("there"));
    LetTheQueueMove();
    // One read for "a", one for "b" before it was unloaded and one more when its turn came.
    EXPECT_EQ(m_board.reads, 3);
    EXPECT_EQ(StateOf(behind), FLAG_DOWNLOADED | FLAG_FILE_LOADED | FLAG_ON_DEVICE);
    EXPECT_EQ(TakeEvents(), Events{"there"});
}

// The steps are written through the clone's monitor and read back through the original's, 1 of 5,
// although the original has read nothing itself.
TEST_F(Pipeline, AResourceReportsTheProgressOfTheCloneThatReadsForIt)
{
    CProbe* probe = Find(Add("a", 0));
    const auto clone = probe->CloneForWorker();
    clone->GetMonitor()->SetLoadingFullStep(5);
    clone->GetMonitor()->AddLoadingStep();
    EXPECT_EQ(probe->GetMonitor()->GetLoadingStep(), 1);
    EXPECT_EQ(probe->GetMonitor()->GetLoadingFullStep(), 5);
    probe->DeleteMonitor();
}

// Each round collects the resource from inside a different group's handler. The second handler of
// that group still has to run, so the object must survive until the whole group has been told, and
// be gone afterwards.
TEST_F(Pipeline, AHandlerThatCollectsItsResourceHasItDeletedOnlyAfterwards)
{
    for (const NotifyGroup group : {NOTIFY_DOWNLOADED, NOTIFY_FILE_LOADED, NOTIFY_LOADED}) {
        const std::string name = std::to_string(group);
        CProbe* probe = Request(name, REQUEST_LOAD_AT_ONCE);
        const CGeneralID<2> id = probe->GetID();
        // The handler captures the id rather than the pointer, as the probe is to be deleted as a
        // result of what it does.
        probe->RegisterNotifyHandler(group, 1, MakeHandler([this, id] {
                                         Close(id, true);
                                         Resources().DoGarbageCollection(0);
                                         return RESULT_OK;
                                     }));
        probe->RegisterNotifyHandler(group, 2, Note("next"));
        folder.Write(name, "good");
        // Covers the next look for the file, which is at most 3000 ms away, and the stages after
        // it.
        RunFor(3500);
        EXPECT_EQ(TakeEvents(), Events{"next"}) << group;
        EXPECT_EQ(Find(id), nullptr) << group;
    }
}

TEST_F(Pipeline, WithoutThreadsACopyReadsItsOwnFileAndLeavesTheNameToItsSource)
{
    const CGeneralID<2> source = Add("a");
    // Copied before any frame has run. A copied probe starts with empty text, so the "good" found
    // below comes from a read of its own.
    const CGeneralID<2> copy = Resources().Clone(source);
    RunFor(200);
    ASSERT_NE(Find(copy), nullptr);
    EXPECT_TRUE(Find(copy)->IsOnDevice());
    EXPECT_EQ(Find(copy)->text, "good");

    Close(copy, true);
    RunFor(150);
    EXPECT_EQ(Find(copy), nullptr);
    // If the copy had taken the name with it, this request would create a new probe instead of
    // finding the source.
    EXPECT_EQ(Request(folder.Path("a")), Find(source));
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

// A file that is missing when the turn comes is logged as a failure, but unlike a failed device
// step it does not end the matter: the search starts again and the resource loads once the file is
// back.
TEST_F(Pipeline, AQueuedResourceWhoseFileWentWhileItWasUnloadedIsLookedForAgain)
{
    const CGeneralID<2> behind = QueueUntilUnloaded();
    Find(behind)->RegisterNotifyHandler(NOTIFY_LOADED, 1, Note("loaded"));
    ASSERT_EQ(std::remove(folder.Path("b").c_str()), 0);
    LetTheQueueMove();
    EXPECT_EQ(log.Count("CheckLoad - failure on loading resource."), 1);

    folder.Write("b", "back");
    ASSERT_TRUE(RunUntilOnDevice(behind));
    EXPECT_EQ(Find(behind)->text, "back");
    EXPECT_EQ(TakeEvents(), Events{"loaded"});
}

TEST_F(Pipeline, AReadThatWentIdleWhileItWaitedForTheDeviceIsDoneAgain)
{
    HandlerRef goAhead;
    // Keeps the handler for later. The board's function is taken out when it is used, so the
    // second pass through the device step does not wait.
    m_board.waitBeforeDevice = [&goAhead](HandlerRef handler) { goAhead = std::move(handler); };
    const CGeneralID<2> id = Add("a");
    Find(id)->RegisterNotifyHandler(NOTIFY_LOADED, 1, Note("loaded"));
    RunFor(6000);
    ASSERT_TRUE(goAhead);
    // Idle for 6 s, the resource has lost its read data although its device step was still
    // pending.
    ASSERT_EQ(StateOf(id), 0u);

    // The new text tells the two reads apart: "good" on the device would mean that the go-ahead
    // had used the read that was given up.
    folder.Write("a", "newer");
    (*goAhead)({}, 0, nullptr);
    RunFor(200);
    EXPECT_TRUE(Find(id)->IsOnDevice());
    EXPECT_EQ(Find(id)->text, "newer");
    EXPECT_EQ(TakeEvents(), Events{"loaded"});
}

// Two loader threads read through clones of the resources. Tests stop those clones in the middle
// of a read, change something on the main thread and then let the swap happen.
class LoaderThreads : public CProbeTest {
protected:
    LoaderThreads() : CProbeTest(2) {}

    /// A resource whose clone is on a worker, and stays there until FinishReads.
    CGeneralID<2> StartRead(const std::string& name, ResourceFlag request = 0)
    {
        m_board.holdWorkers = true;
        // Taken before the resource is added. LoadBody raises the count before it starts to wait,
        // so a higher number means that a worker is inside the read and held there.
        const int reads = m_board.reads;
        const CGeneralID<2> id = Add(name, request | REQUEST_LOAD_AT_ONCE);
        RunFor(100);
        EXPECT_TRUE(Eventually([&] { return m_board.reads > reads; }));
        return id;
    }

    /// Until only that many probes are left: each swap or drop deletes one.
    void FinishReads(int survivors)
    {
        m_board.holdWorkers = false;
        // Originals and clones both count as alive. One resource being read makes 2, and after the
        // swap or the drop 1 is left. Frames have to run meanwhile, as probes may be deleted only
        // on the creating thread.
        EXPECT_TRUE(RunUntil([&] { return m_board.alive == survivors; }));
    }
};

TEST_F(LoaderThreads, TheCloneTakesOverTheIdAndAllThatHappenedDuringTheRead)
{
    const CGeneralID<2> id = StartRead("a", REQUEST_NO_DEVICE_LOAD);
    // A second request by path, without REQUEST_NO_DEVICE_LOAD. It lifts that limit and raises the
    // access count to 2, both while the clone is already reading.
    CProbe* before = Request(folder.Path("a"));
    before->SetFlag(FLAG_PINNED);
    before->RegisterNotifyHandler(NOTIFY_FILE_LOADED, 1, Note("read"));
    before->RegisterNotifyHandler(NOTIFY_LOADED, 1, Note("loaded"));

    FinishReads(1);
    RunFor(100);
    EXPECT_EQ(TakeEvents(), (Events{"read", "loaded"}));
    // Only the clone read on a worker, so this shows that the object behind the id is now the
    // clone. The pointer taken before the swap is no longer valid.
    EXPECT_TRUE(Find(id)->wasReadOnWorker);
    EXPECT_EQ(Find(id)->GetFlags(), FLAG_DOWNLOADED | FLAG_FILE_LOADED | FLAG_ON_DEVICE | FLAG_PINNED);
    // Checked before the next request by path, which would add a third access.
    EXPECT_EQ(Find(id)->GetAccessCount(), 2);
    EXPECT_EQ(Request(folder.Path("a")), Find(id));
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(LoaderThreads, ACloneThatIsNoLongerNeededIsDropped)
{
    const CGeneralID<2> readMeanwhile = StartRead("a");
    const CGeneralID<2> deleted = StartRead("b");
    // Both workers are held by the first two reads, so this one can only wait in line.
    const CGeneralID<2> neverStarted = Add("c");

    // Reads on the main thread, which is not held. The clone's later result is therefore out of
    // date and must not overwrite the edited text.
    Find(readMeanwhile)->Load(LOAD_FILE);
    Find(readMeanwhile)->text = "edited";
    Find(readMeanwhile)->SetFlag(FLAG_PINNED);
    Close(deleted, true);
    Close(neverStarted, true);
    Resources().DoGarbageCollection(0);

    FinishReads(1);
    RunFor(100);
    // Two reads by the clones and one on the main thread. "c" was closed before its turn and is
    // never read.
    EXPECT_EQ(m_board.reads, 3);
    EXPECT_EQ(Find(readMeanwhile)->text, "edited");
    EXPECT_TRUE(Find(readMeanwhile)->IsOnDevice());
}

TEST_F(LoaderThreads, ACollectionDuringTheSwapSparesTheResource)
{
    const CGeneralID<2> id = StartRead("a");
    // Set while the worker is still held, so the hook is in place before the read can end.
    m_board.afterRead = [this, id] {
        Close(id, true);
        Resources().DoGarbageCollection(0);
        m_events.push_back(Find(id) ? "spared" : "deleted");
    };
    // The resource was released during the swap, so once the swap is over it is deleted too and
    // none is left.
    FinishReads(0);
    EXPECT_EQ(TakeEvents(), Events{"spared"});
}

TEST_F(LoaderThreads, ACopyIsSwappedInWithoutGainingTheName)
{
    const CGeneralID<2> source = StartRead("a");
    const CGeneralID<2> copy = Resources().Clone(source);
    // The source and its copy remain. The clones that read for them have been used up by the
    // swaps.
    FinishReads(2);
    EXPECT_TRUE(Find(copy)->wasReadOnWorker);
    Close(copy, true);
    RunFor(150);
    EXPECT_EQ(Request(folder.Path("a"), REQUEST_FIND_ONLY), Find(source));
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

// There are more corrupt files than workers. If a failed read were repeated at once, or kept its
// thread, the good file would never get its turn.
TEST_F(LoaderThreads, CorruptFilesNeitherDelayAGoodOneNorKeepAWorkerBusy)
{
    constexpr int kCorrupt = 4;
    std::vector<CGeneralID<2>> corrupt;
    for (int i = 0; i < kCorrupt; ++i)
        corrupt.push_back(Add(std::to_string(i), REQUEST_LOAD_AT_ONCE, "corrupt"));
    ASSERT_TRUE(RunUntil([&] { return m_board.reads >= kCorrupt; }));

    const CGeneralID<2> good = Add("good");
    ASSERT_TRUE(RunUntil([&] { return Find(good)->IsOnDevice(); }));
    ASSERT_TRUE(RunUntil([&] { return m_board.reads >= 3 * kCorrupt; }));
    const int seconds = static_cast<int>(clock.Now() - kStartTime) / 1000;
    // The first try of each corrupt file and the single read of the good one are taken off. With
    // 12 reads that leaves 7 repeats, which need at least 7 simulated seconds.
    EXPECT_LE(m_board.reads - kCorrupt - 1, seconds) << "at most one more try in a second";

    // The tries go on until the file is mended or the resource is gone.
    for (int i = 1; i < kCorrupt; ++i)
        Close(corrupt[i], true);
    folder.Write("mended", "good");
    // Renaming puts the finished text in place in one step, so a worker does not meet a
    // half-written file.
    std::rename(folder.Path("mended").c_str(), folder.Path("0").c_str());
    // The mended probe and the good one are left. The three closed ones and their clones must be
    // gone.
    ASSERT_TRUE(RunUntil([&] { return Find(corrupt[0])->IsOnDevice() && m_board.alive == 2; }));
    const int reads = m_board.reads;
    RunFor(4000);
    EXPECT_EQ(m_board.reads, reads);
    EXPECT_EQ(m_board.alive, 2);
}

TEST_F(LoaderThreads, ShutdownDeletesRunningAndQueuedClones)
{
    StartRead("a");
    for (const char* name : {"b", "c", "d"})
        Add(name);
    // A held read waits for this flag, so it is cleared before the shutdown has to deal with the
    // running clone.
    m_board.holdWorkers = false;
    Resources().Uninitialize();
    EXPECT_EQ(m_board.alive, 0);

    // A second shutdown and further frames must find nothing left to do.
    Resources().Uninitialize();
    RunFor(2000);
    EXPECT_EQ(Resources().GetSoundPlayer(), nullptr);
}

using FailedDownloadThreads = CDownloadTest;

// A handler is told once, so it registers itself again before it asks for the resource again. The
// first failure leads to another failure; at the second the server has the file, and that try
// succeeds.
TEST_F(FailedDownloadThreads, AFailureHandlerCanTryAgain)
{
    SProbeBoard board;
    CProbe* probe = Resources().GetResource<CProbe>(Url("/a"), REQUEST_FAIL_AT_ONCE, &board);
    int failures = 0;
    std::function<Result()> retry = [&] {
        if (++failures == 2)
            m_server.Serve("/a", "good");
        probe->RegisterNotifyHandler(NOTIFY_DOWNLOAD_FAILED, 1, MakeHandler(retry));
        Resources().GetResource<CProbe>(probe->GetID());
        return RESULT_OK;
    };
    probe->RegisterNotifyHandler(NOTIFY_DOWNLOAD_FAILED, 1, MakeHandler(retry));

    EXPECT_TRUE(RunUntilFlag(probe, FLAG_DOWNLOADED));
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(probe->HasFlag(FLAG_DOWNLOAD_FAILED));
    // The probe writes to the board in its destructor, so it has to go before the local board
    // does.
    GetContext()->StopResources();
}

TEST_F(FailedDownloadThreads, AnOldCopyServesWhereTheRequestAllowsIt)
{
    SProbeBoard board;
    for (const ResourceFlag leave : {REQUEST_LOCAL_IF_DOWNLOAD_FAILS, REQUEST_SKIP_VERSION_CHECK}) {
        const std::string path = "/" + std::to_string(leave);
        // Write takes a name inside the folder, so the folder's path and the separator after it
        // are cut off the cache path.
        folder.Write(CachePath(path).View().substr(folder.Path().size() + 1), "old");
        const ResourceFlag request = leave | REQUEST_FAIL_AT_ONCE | REQUEST_LOAD_AT_ONCE;
        EXPECT_TRUE(RunUntilFlag(Resources().GetResource<CProbe>(Url(path), request, &board), FLAG_ON_DEVICE));
        // Still 1 after the second round: REQUEST_SKIP_VERSION_CHECK takes the cached copy without
        // a request, while the other flag falls back on it only after the server has failed.
        EXPECT_EQ(Fetched().size(), 1u) << "only the first asks the server";
    }
    GetContext()->StopResources();
}

} // namespace
} // namespace zarn

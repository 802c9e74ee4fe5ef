/*
 * Runs downloads against a local test server and checks the order of results, the number of
 * fetches and the files left on disk. Requests go to a downloader built with a chosen number of
 * threads, or through the resource managers when a cache folder is involved. Handlers note their
 * outcome in a shared list while frames are run, and the tests wait on that list or on the
 * server's record of requests. Blocking and releasing an address holds a transfer at a known
 * point.
 */
#include "Main/ResourceFramework/Loading/Download/Downloader.h"

#include "Base/BaseFramework/Messages/MessageID.h"
#include "Main/ResourceFramework/Loading/Download/ScriptPackage.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "tests/Support/Loading/Cabinet.h"
#include "tests/Support/Loading/DownloadTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

namespace zarn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class DownloadThreads : public CDownloadTest {
protected:
    /// Notes "<name> ok" or "<name> failed" in m_results.
    HandlerRef Note(
        const std::string& name, std::function<void()> then = [] {})
    {
        // The name and the follow-up are captured by value, since the handler is called long after
        // Note has returned.
        return MakeHandler([=, this](const CGeneralID<1000>&, int message, CMessageData*) {
            m_results.push_back(name + (message == MSG_DOWNLOAD_OK ? " ok" : " failed"));
            then();
            return RESULT_OK;
        });
    }

    // One attempt is the default, so an address that is not served fails at once instead of
    // waiting for a retry.
    void Download(CDownloader& downloader, const std::string& path, HandlerRef handler,
                  uint32_t timeout = CDownloadProxy::kOneAttempt)
    {
        downloader.Download(Url(path), folder.Path("got" + path), std::move(handler), true, timeout);
    }

    bool RunUntilResults(size_t count, uint32_t frameTime = 10)
    {
        return RunUntil([&] { return m_results.size() >= count; }, frameTime);
    }

    std::vector<std::string> m_results;
};

TEST_F(DownloadThreads, RequestsForOneAddressShareATransferAndMayCancelOrRepeatFromAHandler)
{
    CDownloader downloader(&Resources(), 2);
    // Kept in a variable because cancelling identifies a request by its handler.
    const HandlerRef third = Note("third");
    // Nothing is served yet, so the shared transfer fails for all three. While that failure is
    // being reported, the first handler removes the third and asks for the same address anew. The
    // second must still hear the old failure, and the repeat must start a transfer of its own,
    // hence two fetches.
    Download(downloader, "/f", Note("first", [&] {
                 downloader.Cancel(third.Get());
                 m_server.Serve("/f", "content");
                 Download(downloader, "/f", Note("retry"));
             }));
    Download(downloader, "/f", Note("second"));
    Download(downloader, "/f", third);

    ASSERT_TRUE(RunUntilResults(3));
    EXPECT_THAT(m_results, ElementsAre("first failed", "second failed", "retry ok"));
    EXPECT_THAT(Fetched(), ElementsAre("/f", "/f"));
    EXPECT_EQ(folder.Read("got/f"), "content");
}

TEST_F(DownloadThreads, AFailedTransferWaitsTenSecondsWithoutHoldingUpOthersAndEndsWithItsTimeOut)
{
    CDownloader downloader(&Resources(), 1);
    m_server.Serve("/good", "");
    const HandlerRef cancelled = Note("cancelled");
    Download(downloader, "/late", Note("late"), CDownloadProxy::kNeverGiveUp);
    // This limit is shorter than the ten seconds between attempts, yet one more attempt is made
    // before the failure is reported, so /lost is fetched twice below.
    Download(downloader, "/lost", Note("lost"), 9000);
    Download(downloader, "/unwanted", cancelled, CDownloadProxy::kNeverGiveUp);
    // Last in line for a single thread, yet first to finish: a failed transfer must not occupy the
    // thread while it waits.
    Download(downloader, "/good", Note("good"));

    // The clock creeps, so that a slow machine does not reach the first retry meanwhile.
    ASSERT_TRUE(RunUntilResults(1, 1));
    // The addresses are compared in sorted order, not in the order of the requests.
    EXPECT_THAT(Fetched(), ElementsAre("/good", "/late", "/lost", "/unwanted"));

    // Cancelled during its wait, it must neither be fetched a second time nor report a result.
    downloader.Cancel(cancelled.Get());
    m_server.Serve("/late", "");
    // Larger steps carry the clock past the retry in few frames.
    ASSERT_TRUE(RunUntilResults(3, 500));
    EXPECT_THAT(m_results, ElementsAre("good ok", "late ok", "lost failed"));
    EXPECT_THAT(Fetched(), ElementsAre("/good", "/late", "/late", "/lost", "/lost", "/unwanted"));
}

TEST_F(DownloadThreads, WithoutThreadsAContainerIsUnpackedWithinTheCallAndAFailureKeepsTheOldCopy)
{
    // With no threads each Download returns after its handler has run, so the server's answer can
    // be changed between calls and no frames are needed.
    CDownloader downloader(&Resources(), 0);
    const std::string container = MakeContainer("inside");
    m_server.Serve("/f", container);
    Download(downloader, "/f", Note("packed"));
    // The first download left a good copy. The next two fail in different places, one during the
    // transfer and one while unpacking, and both must bring that copy back.
    m_server.DieHalfway("/f", std::string(1000, 'x'));
    Download(downloader, "/f", Note("cut"));
    m_server.Serve("/f", container.substr(0, container.size() - 4));
    Download(downloader, "/f", Note("corrupt"));

    EXPECT_THAT(m_results, ElementsAre("packed ok", "cut failed", "corrupt failed"));
    EXPECT_EQ(folder.Read("got/f"), "inside");
    EXPECT_TRUE(CDownloadProxy::IsCached(folder.Path("got/f")));
}

TEST_F(DownloadThreads, AFailureIsLoggedWithoutTheQuery)
{
    CDownloader downloader(&Resources(), 0);
    Download(downloader, "/f?token=secret", Note("f"));
    // This must hold for the next check to mean anything: an empty log would not contain the query
    // either.
    EXPECT_TRUE(log.Contains("GetHttpFile - download error"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(DownloadThreads, ADownloadThatACrashCutShortIsFetchedAgainUnderTheSameFolderNumber)
{
    // Without a version check a complete copy is accepted as it is, so a second fetch can have no
    // other cause than the interrupted transfer.
    constexpr ResourceFlag kAnyCopy = REQUEST_DOWNLOAD_ONLY | REQUEST_SKIP_VERSION_CHECK;
    m_server.Serve("/one/whole", "whole");
    m_server.Serve("/two/cut", "all of it");
    // The transfer hangs after its request has arrived, which gives a fixed moment for the copy of
    // the cache below.
    m_server.Block("/two/cut");
    ASSERT_TRUE(RunUntilFlag(Resources().GetAnyFile(Url("/one/whole"), kAnyCopy), FLAG_DOWNLOADED));
    Resources().GetAnyFile(Url("/two/cut"), kAnyCopy);
    ASSERT_TRUE(RunUntil([&] { return m_server.Requests().size() == 2; }));
    RunFrames(2, 140);

    // What the storage holds at this moment, with a host that writes straight into the file.
    WriteWholeFile(CachePath("/two/cut"), "all o");
    std::filesystem::copy(folder.Path("cache"), folder.Path("crashed"), std::filesystem::copy_options::recursive);
    m_server.Release("/two/cut");
    Restart(2, "crashed");

    ASSERT_TRUE(RunUntilFlag(Resources().GetAnyFile(Url("/two/cut"), kAnyCopy), FLAG_DOWNLOADED));
    // The finished file is taken from the copied cache, so the server sees it requested just once.
    EXPECT_TRUE(Resources().GetAnyFile(Url("/one/whole"), kAnyCopy)->IsDownloaded());
    EXPECT_THAT(Fetched(), ElementsAre("/one/whole", "/two/cut", "/two/cut"));
    // The folder /one took number 0 and /two number 1. The restarted manager must read that from
    // the copied path list, or the first folder it asks for would get 0.
    EXPECT_EQ(folder.Read("crashed/127.0.0.1_" + std::to_string(m_server.Port()) + "/1/cut"), "all of it");
}

TEST_F(DownloadThreads, ShutdownLeavesABlockedTransferToEndByItselfAndReadsLeaveNothingBehind)
{
    m_server.Serve("/blocked", "late");
    m_server.Block("/blocked");
    // Worked out now, because the context is gone by the time the file is read.
    const STRING cached = CachePath("/blocked");
    Resources()
        .GetAnyFile(Url("/blocked"), REQUEST_DOWNLOAD_ONLY)
        ->RegisterNotifyHandler(NOTIFY_DOWNLOADED, 1, Note(""));
    ASSERT_TRUE(RunUntil([&] { return m_server.Requests().size() == 1; }));

    const std::string package = MakeCabinet({{"a", "a"}, {"b", "b"}});
    // These reads are started just before the context is destroyed, so the shutdown has to deal
    // with packages whose entries may already lie in temporary files.
    for (const char* name : {"reads/1.pak", "reads/2.pak", "reads/3.pak", "reads/4.pak"})
        Resources().GetPackage(folder.Write(name, package), 1, REQUEST_LOAD_AT_ONCE);
    RunFrames(1, 101);
    DestroyContext();
    m_host.FreeInterface();

    m_server.Release("/blocked");
    // The threads outlive the context and end in their own time. Waiting for both closing messages
    // ensures that the released transfer has written its file before it is read.
    ASSERT_TRUE(Eventually([&] { return log.Count("CDownloadThread::CloseThreadBody") == 2; }));
    EXPECT_EQ(ReadWholeFile(cached), "late");
    EXPECT_THAT(m_results, IsEmpty());
    // The four packages and nothing else: no unpacked entry may stay beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("reads")), {}), 4);
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

} // namespace
} // namespace zarn

/*
 * Tests the load call that reports its end through handlers, for each depth of loading and for
 * local and remote files. Local tests register a probe as the model type and compare the noted
 * events with the state reached, while remote ones collect the words of their handlers in a
 * string. The common rule is that an accepted load has one outcome, delivered in a later frame,
 * and that a synchronous load answers by its result alone.
 */
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "tests/Loading/Manager/ProbeTest.h"
#include "tests/Support/Loading/DownloadTest.h"

namespace zarn {
namespace {

constexpr ResourceFlag kRead = FLAG_DOWNLOADED | FLAG_FILE_LOADED;

// Pairs each mode with the exact state at which its load must stop. Mode 0 goes all the way to the
// device.
constexpr struct {
    int mode;
    ResourceFlag state;
} kGoals[] = {{FULLLOAD_DOWNLOAD_ONLY, FLAG_DOWNLOADED}, {FULLLOAD_FILE_ONLY, kRead}, {0, kRead | FLAG_ON_DEVICE}};

// Makes model loads create probes that report to this fixture's board. The request function is
// static and has no access to the fixture, so the board is passed through a static pointer that
// each new fixture sets again.
class FullLoadThreads : public CProbeTest {
protected:
    FullLoadThreads() : CProbeTest(2)
    {
        s_board = &m_board;
        Resources().SetFullLoadRequest(RESOURCE_MODEL, RequestProbe);
    }

    Result Load(const std::string& name, int mode, HandlerRef failed = nullptr, ResourceType type = RESOURCE_MODEL)
    {
        return Resources().FullLoad(type, folder.Path(name), Note("done"), {}, mode, std::move(failed));
    }

    // The name must already be known, as the result of the lookup is used without a check.
    CGeneralID<2> IdOf(const std::string& name) const { return Resources().FindByName(folder.Path(name))->GetID(); }

private:
    static CResourceObject* RequestProbe(CResourceManager& manager, const STRING& path, ResourceFlag request,
                                         const SFullLoadData& /*data*/)
    {
        return manager.GetResource<CProbe>(path, request, s_board);
    }

    static inline SProbeBoard* s_board = nullptr;
};

TEST_F(FullLoadThreads, EachModeCallsBackOnceAtItsGoalAndNeverWithinTheCall)
{
    for (const auto& [mode, state] : kGoals) {
        // In the late case the file is written only after the call. With no failure handler given,
        // the load keeps waiting for it instead of failing.
        for (const bool isLate : {false, true}) {
            const std::string name = std::to_string(mode) + (isLate ? "late" : "");
            SCOPED_TRACE(name);
            if (!isLate)
                folder.Write(name, "good");
            // The pin keeps the state through the 6000 ms below, which is longer than an idle
            // resource stays loaded.
            EXPECT_EQ(Load(name, mode | FULLLOAD_PIN), RESULT_WILL_NOTIFY);
            EXPECT_EQ(TakeEvents(), Events{});
            if (isLate)
                folder.Write(name, "good");

            ASSERT_TRUE(RunUntil([this] { return !m_events.empty(); }, 50));
            EXPECT_EQ(StateOf(IdOf(name)), state);
            RunFor(6000);
            EXPECT_EQ(StateOf(IdOf(name)), state);
            EXPECT_EQ(TakeEvents(), Events{"done"});

            // The goal is already reached, but the handler still waits for a later frame, so a
            // caller need not expect it inside the call.
            EXPECT_EQ(Load(name, mode), RESULT_WILL_NOTIFY);
            EXPECT_EQ(TakeEvents(), Events{});
            RunFrames(2);
            EXPECT_EQ(TakeEvents(), Events{"done"});
        }
    }
}

TEST_F(FullLoadThreads, ASynchronousLoadEndsWithinTheCallAndCallsNothing)
{
    for (const auto& [mode, state] : kGoals) {
        const std::string name = std::to_string(mode);
        SCOPED_TRACE(name);
        // The file does not exist yet. This failure must not spoil the second attempt, made under
        // the same name once the file is there.
        EXPECT_EQ(Load(name, mode | FULLLOAD_SYNCHRONOUS), RESULT_FAIL);
        EXPECT_EQ(Load("missing" + name, mode | FULLLOAD_SYNCHRONOUS, Note("failed")), RESULT_FAIL);
        folder.Write(name, "good");
        EXPECT_EQ(Load(name, mode | FULLLOAD_SYNCHRONOUS), RESULT_OK);
        EXPECT_EQ(StateOf(IdOf(name)), state);
    }
    folder.Write("bad", "corrupt");
    EXPECT_EQ(Load("bad", FULLLOAD_SYNCHRONOUS), RESULT_FAIL);
    // Leaves time for a stray notification, including one to the failure handler passed above.
    RunFor(4000);
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(FullLoadThreads, AMissingFileIsReportedOnceToAFailureHandler)
{
    for (const ResourceType type : {RESOURCE_MODEL, RESOURCE_BITMAPIMAGE, RESOURCE_SOUND, RESOURCE_FILE,
                                    RESOURCE_LUASCRIPT, RESOURCE_SCRIPTPACKAGE}) {
        for (const auto& [mode, state] : kGoals) {
            const std::string name = std::to_string(type) + "_" + std::to_string(mode);
            // With a failure handler, a missing local file is known within the call, which returns
            // the failure at once. The handler still hears of it only in a later frame.
            EXPECT_EQ(Load(name, mode, Note("failed"), type), RESULT_FAIL) << name;
            EXPECT_EQ(TakeEvents(), Events{}) << name;
            RunFor(200);
            EXPECT_EQ(TakeEvents(), Events{"failed"}) << name;
        }
    }
}

TEST_F(FullLoadThreads, RefusesAnUnknownTypeAndAMissingHandler)
{
    // No request function exists for this type. Both refusals come before a resource is created,
    // as the instance count shows.
    EXPECT_EQ(Load("a", 0, nullptr, RESOURCE_KDTREE), RESULT_FAIL);
    EXPECT_EQ(Resources().FullLoad(RESOURCE_MODEL, "a", nullptr, {}, 0), RESULT_FAIL);
    EXPECT_TRUE(log.Contains("FullLoad - not supported type."));
    EXPECT_TRUE(log.Contains("FullLoad - pCallback is null."));
    EXPECT_EQ(Resources().GetInstanceCount(), 0u);
}

class RemoteFullLoadThreads : public CDownloadTest {
protected:
    // The handler appends its word to the fixture's string, so repeated or wrongly ordered calls
    // are visible. It captures the fixture and must not be called after its end.
    HandlerRef hear(const char* word)
    {
        return MakeHandler([this, word] {
            heard += word;
            return RESULT_OK;
        });
    }

    std::string heard;
};

TEST_F(RemoteFullLoadThreads, OnlyASynchronousLoadDownloadsWithinTheCall)
{
    m_server.Serve("/a.txt", "text");
    EXPECT_EQ(Resources().FullLoad(RESOURCE_FILE, Url("/a.txt"), hear("done"), {}, FULLLOAD_SYNCHRONOUS), RESULT_OK);
    EXPECT_EQ(ReadWholeFile(CachePath("/a.txt").c_str()), "text");

    // Nothing is served at this address, but that is known only after the server answers. The call
    // therefore promises a notification, unlike one for a missing local file. The final text also
    // shows that the synchronous load called no handler.
    EXPECT_EQ(Resources().FullLoad(RESOURCE_FILE, Url("/b.txt"), hear("done"), {}, 0, hear("failed")),
              RESULT_WILL_NOTIFY);
    EXPECT_TRUE(RunUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, "failed");
}

TEST_F(RemoteFullLoadThreads, ALoadHasOneOutcomeAlsoWhenALaterRequestBringsTheFile)
{
    const auto load = [&] {
        return Resources().FullLoad(RESOURCE_FILE, Url("/b.txt"), hear("done"), {}, 0, hear("failed"));
    };
    EXPECT_EQ(load(), RESULT_WILL_NOTIFY);
    EXPECT_TRUE(RunUntil([&] { return !heard.empty(); }));

    m_server.Serve("/b.txt", "late");
    // The guard holds the resource while another request brings the file. The first load has
    // already failed, so its handlers must stay silent now.
    const CResourceIDGuard held(GetContext(), Resources().GetAnyFile(Url("/b.txt"), REQUEST_DOWNLOAD_ONLY)->GetID());
    EXPECT_TRUE(RunUntil([&] { return Resources().FindByName(Url("/b.txt"))->IsDownloaded(); }));
    RunFrames(2);
    EXPECT_EQ(heard, "failed");

    // A new load of the same file is independent of the failed one and adds its own single
    // outcome.
    EXPECT_EQ(load(), RESULT_WILL_NOTIFY);
    RunFrames(2);
    EXPECT_EQ(heard, "faileddone");
}

} // namespace
} // namespace zarn

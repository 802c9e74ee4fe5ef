#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Host/JavaThread.h"
#include "tests/Support/BaseLibrary/Eventually.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/Bridge/PageTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

namespace zarn {
namespace {

constexpr const char* kRequestingPage = R"(
    Box(Scene(), 0, 0, 0, RED)
    Text(nil, 0, 0, 60, 20, "cycle")
    local connector = Object(G.CreateConnector("server", 1, "127.0.0.1", PORT))
    ListenWithText(connector, MSG_RESPONSE, "answer")
    G.SendRequest(connector, "", "ask", "", 0, "")
    Report("page", page.id, page.contextId, connector)
)";

std::string ThreadName(const std::filesystem::path& task)
{
    std::string name;
    std::getline(std::ifstream(task / "comm"), name);
    return name;
}

/// Java's and the GL driver's threads have names of their own; the engine's keep that of the program.
int CountUnnamedThreads()
{
    const std::string program = ThreadName("/proc/self");
    return int(std::ranges::count_if(std::filesystem::directory_iterator("/proc/self/task"),
                                     [&](const auto& task) { return ThreadName(task) == program; }));
}

class RestartThreads : public CPageTest {
protected:
    struct SOutcome {
        int64_t handle = 0;
        jweak host = nullptr;
        Texts reports;
        std::optional<CPicture> picture;
    };

    void SetUp() override {}

    /// From `init` to `uninit`, with a host and a GL context of its own. It ends once the request has been answered or,
    /// if it is `blocked`, has arrived.
    SOutcome RunCycle(const std::string& page, bool blocked)
    {
        SOutcome outcome;
        const CGLContext surface(kDefaultSide, kDefaultSide);
        CBrowser browser([&](const std::string& name, const std::string& value) {
            if (name != "test.started")
                outcome.reports.push_back(value);
            return 0;
        });
        outcome.host = JavaEnvironment()->NewWeakGlobalRef(browser.Object());
        outcome.handle = browser.Init(m_folder.Path().c_str(), m_cache.Path().c_str(), kDefaultSide, kDefaultSide);
        CLogger::Instance()->Enable();
        const auto runFrame = [&] {
            m_clock.Advance(kFrameTime);
            browser.Run(outcome.handle);
        };

        const size_t requests = m_server.Requests().size();
        browser.Notify(outcome.handle, "_GO_TO_URL", page.c_str());
        EXPECT_TRUE(Eventually([&] {
            runFrame();
            return blocked ? m_server.Requests().size() > requests : outcome.reports.size() > 1;
        }));
        for (int frame = 0; frame < 30; ++frame)
            runFrame();
        outcome.picture = CPicture::ReadFramebuffer(kDefaultSide, kDefaultSide);
        browser.Uninit(outcome.handle);
        EXPECT_EQ(browser.Notify(outcome.handle, "_GO_TO_URL", page.c_str()), -1);
        return outcome;
    }

    static bool IsCollected(jweak object)
    {
        JNIEnv* env = JavaEnvironment();
        const jclass system = env->FindClass("java/lang/System");
        env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "gc", "()V"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(system);
        return env->IsSameObject(object, nullptr);
    }

    CLoopbackServer m_server;
};

TEST_F(RestartThreads, TwentyEnginesInTurnDoTheSameAndLeaveNothing)
{
    constexpr int kCycles = 20;
    constexpr int kBlockedCycle = 7;
    const std::string page = WritePage("Cycle", "PORT = " + std::to_string(m_server.Port()) + kRequestingPage);
    m_server.Serve("/ask", "42");
    const int threads = CountUnnamedThreads();
    JavaVM* vm = nullptr;
    JavaEnvironment()->GetJavaVM(&vm);

    std::vector<SOutcome> outcomes;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        if (cycle == kBlockedCycle)
            m_server.Block("/ask");
        std::thread([&] {
            const CJavaThread attached(vm);
            outcomes.push_back(RunCycle(page, cycle == kBlockedCycle));
        }).join();
        m_server.Release("/ask");
    }

    const SOutcome& first = outcomes.front();
    ASSERT_THAT(first.reports, testing::ElementsAre(testing::StartsWith("page "), "answer 42"));
    EXPECT_TRUE(IsColor(first.picture->At(64, 64), colors::kRed));
    // The class of the hosts keeps the newest.
    const CBrowser newest({});
    std::set<int64_t> handles{0};
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        const SOutcome& outcome = outcomes[size_t(cycle)];
        EXPECT_TRUE(handles.insert(outcome.handle).second) << cycle;
        EXPECT_EQ(outcome.reports, cycle == kBlockedCycle ? Texts{first.reports[0]} : first.reports) << cycle;
        EXPECT_TRUE(outcome.picture == first.picture) << cycle;
        EXPECT_TRUE(Eventually([&] { return IsCollected(outcome.host); })) << cycle;
        JavaEnvironment()->DeleteWeakGlobalRef(outcome.host);
    }
    EXPECT_TRUE(Eventually([&] { return CountUnnamedThreads() <= threads; }));
}

} // namespace
} // namespace zarn

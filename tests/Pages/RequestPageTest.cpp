/*
 * Sends requests from a page's script through a connector to a local server, and checks what comes
 * back as messages. A request goes from the script to a worker, from there through the host to the
 * server, and its answer returns to the handler of the object that asked. Both tests block one
 * path on the server to hold the worker at a known point, and must release it before they can
 * finish.
 */
#include "tests/Support/BaseLibrary/Eventually.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/Bridge/PageTest.h"

#include <algorithm>
#include <thread>

namespace zarn {
namespace {

using RequestThreads = CPageTest;

TEST_F(RequestThreads, FramesGoOnWhileOneBlocksAndEachOutcomeReachesItsHandler)
{
    CLoopbackServer server;
    server.Serve("/first", "one");
    server.Serve("/second", "two");
    server.Block("/first");
    Open("line = Object(G.CreateConnector('line', 1, '127.0.0.1', " + std::to_string(server.Port()) + R"())
        ListenWithText(line, MSG_RESPONSE, "response")
        ListenWithText(line, "score", "score")
        ListenWithText(line, MSG_REQUEST_FAILED, "failed"))");
    Execute(R"(
        G.SendRequest(line, "a", "first")
        G.SendRequest(line, "b", "second", "score")
        G.SendRequest(line, "c&d", "missing"))");
    // Once the server has the first request, the worker is surely waiting for its answer.
    ASSERT_TRUE(RunUntil([&] { return !server.Requests().empty(); }));

    // The panel is made only by a timer, so its red shows that scripts and drawing go on
    // meanwhile.
    Execute("Every(100, function() panel = panel or Panel(nil, 0, 0, 8, 8, RED) end)");
    RunFor(1000);
    EXPECT_TRUE(Picture().HasOnlyIn({0, 0, 8, 8}, colors::kRed));
    // The other two requests wait their turn behind the blocked one.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(TakeReports(), Texts{});

    server.Release("/first");
    // The failure belongs to the last request, so by then the other two have been answered.
    ASSERT_TRUE(RunUntilReport("failed c&d"));
    EXPECT_EQ(TakeReports(), (Texts{"response one", "score two", "failed c&d"}));
    Texts sent;
    for (const SHttpRequest& request : server.Requests())
        sent.push_back(request.target + ' ' + request.body);
    EXPECT_EQ(sent, (Texts{"/first data=a", "/second data=b", "/missing data=c%26d"}));
}

TEST_F(RequestThreads, AfterUninitNoRequestReachesTheHostNotEvenOneThatTheWorkerHolds)
{
    CLoopbackServer server;
    server.Serve("/warm", "ready");
    server.Serve("/slow", "late");
    server.Serve("/behind", "never");
    server.Block("/slow");
    Open("line = Object(G.CreateConnector('line', 1, '127.0.0.1', " + std::to_string(server.Port()) + R"())
        ListenWithText(line, MSG_RESPONSE, "response"))");
    Execute("G.SendRequest(line, 'w', 'warm')");
    ASSERT_TRUE(RunUntilReport("response ready"));

    // Both are handed over in one frame, while the worker sleeps, so that its next pass holds both.
    Execute("G.SendRequest(line, 'a', 'slow')  G.SendRequest(line, 'b', 'behind')");
    ASSERT_TRUE(server.WaitForRequests(2));
    // The calls up to now are dropped, so that the count below covers only those made after this
    // point.
    m_browser.TakeCalls();

    // The host answers only once uninit has closed the way to it, which it does before this line.
    std::thread host([&] {
        EXPECT_TRUE(Eventually([&] { return m_log.Contains("CAndroidInterface::Uninitialize"); }));
        server.Release("/slow");
    });
    StopEngine();
    host.join();
    // The calls are counted only when the worker has ended and can add no more.
    ASSERT_TRUE(Eventually([&] { return m_log.Contains("CHTTPThread::CloseThreadBody"); }));

    const Texts calls = m_browser.TakeCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.starts_with("sendHttpData"); }),
              0);
    // These are "/warm" and "/slow"; "/behind" never left the worker.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(m_log.Contains("GetHttpData - download error [" + server.Url("/slow") + "]"))
        << "its answer is dropped";
}

} // namespace
} // namespace zarn

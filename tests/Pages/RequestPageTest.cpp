#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/Bridge/PageTest.h"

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
    ASSERT_TRUE(RunUntil([&] { return !server.Requests().empty(); }));

    Execute("Every(100, function() panel = panel or Panel(nil, 0, 0, 8, 8, RED) end)");
    RunFor(1000);
    EXPECT_TRUE(Picture().HasOnlyIn({0, 0, 8, 8}, colors::kRed));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(TakeReports(), Texts{});

    server.Release("/first");
    ASSERT_TRUE(RunUntilReport("failed c&d"));
    EXPECT_EQ(TakeReports(), (Texts{"response one", "score two", "failed c&d"}));
    Texts sent;
    for (const SHttpRequest& request : server.Requests())
        sent.push_back(request.target + ' ' + request.body);
    EXPECT_EQ(sent, (Texts{"/first data=a", "/second data=b", "/missing data=c%26d"}));
}

} // namespace
} // namespace zarn

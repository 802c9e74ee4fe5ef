#include "Main/NetworkFramework/HTTPConnector.h"

#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "tests/Network/NetworkTest.h"
#include "tests/Support/BaseLibrary/Eventually.h"
#include "tests/Support/BaseLibrary/JavaHost.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"

namespace zarn {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Field;
using testing::IsEmpty;

class CConnectorTest : public CNetworkTest {
protected:
    CConnectorTest() { GetContext()->SetHostInterface(&java.Interface()); }
    ~CConnectorTest() override { DestroyContext(); }

    /// Gives scripts `Send(...)` for a connector, and records its outcomes.
    void Use(CBase& connector)
    {
        Execute("function Send(...) ZARNGLUE.SendRequest(" + LuaID(connector.GetID()) + ", ...) end");
        const auto recorder = [this](const char* kind) {
            return MakeHandler([this, kind](CMessageData* data) {
                const auto* named = PayloadOf<STRING, STRING>(data);
                outcomes.push_back(kind + (named ? named->second : *PayloadOf<STRING>(data)));
                return RESULT_OK;
            });
        };
        connector.RegisterMessageProc(MSG_RESPONSE, recorder("response: "));
        connector.RegisterMessageProc(MSG_REQUEST_FAILED, recorder("failed: "));
        connector.GetStringMessageMap(true)->RegisterMessageProc("Scores", recorder("Scores: "));
    }

    CJavaHost java;
    std::vector<STRING> outcomes;
};

/// A connector without workers, whose requests end at a host that answers them itself.
class HTTPConnector : public CConnectorTest {
protected:
    HTTPConnector()
    {
        java.Replace("sendHttpData", "secret answer");
        connector->Init();
        connector->SetServerInfo("h", 80);
        Use(*connector);
    }

    CHTTPConnector* connector = new CHTTPConnector(GetContext(), "direct", false, 0);
};

TEST_F(HTTPConnector, BuildsTheAddressFromHostPortAndUrl)
{
    const struct {
        const char* host;
        unsigned port;
        std::string url, address;
    } cases[] = {
        {"Example.COM/", 80, "A/b", "http://example.com/A/b"},
        {"example.com", 0, "a", "http://example.com/a"},
        {"example.com/", 8080, "a", "http://example.com:8080/a"},
        {"HTTP://example.com", 443, "a", "http://example.com:443/a"},
        {"https://example.com", 443, "a", "https://example.com/a"},
        {"https://example.com", 0, "a", "https://example.com/a"},
        {"https://example.com", 80, "a", "https://example.com:80/a"},
        {"example.com", 80, "/x", "http://example.com//x"},
        {"example.com", 80, "api?t=12:30", "http://example.com/api?t=12:30"},
        {"example.com", 80, "a/b:c", "http://example.com/a/b:c"},
        {"example.com", 8080, "https://Other/x", "https://Other/x"},
        {"", 80, "http://other/x", "http://other/x"},
    };
    for (const auto& row : cases) {
        connector->SetServerInfo(row.host, row.port);
        Execute("Send('', '" + row.url + "')");
        EXPECT_THAT(java.TakeCalls(), ElementsAre("sendHttpData(" + row.address + ", , 0, , , data)"));
    }
}

TEST_F(HTTPConnector, SendsOneEscapedBodyForATextOrForEachSection)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"'50%+x=1&y z/?'", {"50%25%2Bx%3D1%26y z/?"}},
        {"{'b', 'a', a = {'abc', {100, 7}}, b = {5, 'k=v'}, unnamed = {1}}", {"abc|7|", "5.000000|k%3Dv|"}},
        {"{}", {""}},
        {"12", {""}},
    };
    for (const auto& [data, bodies] : cases) {
        std::vector<std::string> calls;
        for (const std::string& body : bodies)
            calls.push_back("sendHttpData(http://h/u, " + body + ", -2, up/f.png, f.png, form)");
        Execute("Send(" + data + ", 'u', '', -2, 'up/f.png', 'form')");
        EXPECT_THAT(java.TakeCalls(), ElementsAreArray(calls)) << data;
    }
}

TEST_F(HTTPConnector, KeepsSecretsOutOfTheLog)
{
    Execute("Send('secret', 'http://me:secret@h/a?token=secret')");
    java.Replace("sendHttpData", nullptr);
    Execute("Send('secret', 'b?token=secret')");
    EXPECT_TRUE(log.Contains("GetHttpData - (http://***@h/a?***) is completed.")) << log.Text();
    EXPECT_TRUE(log.Contains("GetHttpData - download error [http://h/b?***]."));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(HTTPConnector, FailsWithoutCallingTheHostWhenThereIsNothingToSendOrNowhereToSendIt)
{
    CBinaryPacketMessageData binary;
    EXPECT_EQ(connector->SendToSelf(MSG_SEND_PACKET, &binary), RESULT_INVALID_CALL);
    connector->SetServerInfo("", 80);
    Execute("Send('refused', 'a') Send('a=1', '/a')");
    RunFrames(2);
    EXPECT_THAT(outcomes, ElementsAre("failed: a=1"));
    EXPECT_THAT(java.TakeCalls(), IsEmpty());
}

/// A connector as scripts make it, with a real server.
class HTTPConnectorThread : public CConnectorTest {
protected:
    HTTPConnectorThread()
    {
        server.Serve("/slow", "first");
        server.Serve("/scores", "second");
        server.Block("/slow");
        Execute("id, contextId, problem = ZARNGLUE.CreateConnector('net', 1, '127.0.0.1', " +
                std::to_string(server.Port()) + ") assert(problem == '')");
        Use(*Objects().FindBase(STRING("net")));
    }

    static auto Target(const char* target) { return Field(&SHttpRequest::target, target); }

    CLoopbackServer server;
};

TEST_F(HTTPConnectorThread, RequestsLeaveInOrderWhileFramesGoOn)
{
    Execute("Send('1', 'slow') Send('2', 'scores', 'Scores') Send('a=3', 'missing')");
    ASSERT_TRUE(server.WaitForRequests(1));
    RunFrames(100);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(outcomes, IsEmpty());

    server.Release("/slow");
    EXPECT_TRUE(Eventually([&] { return RunFrames(), outcomes.size() == 3; }));
    EXPECT_THAT(outcomes, ElementsAre("response: first", "Scores: second", "failed: a=3"));
    EXPECT_THAT(server.Requests(), ElementsAre(Target("/slow"), Target("/scores"), Target("/missing")));
    EXPECT_EQ(server.Requests().back().body, "data=a%3D3");
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(HTTPConnectorThread, DeletionDuringARequestNeitherWaitsNorDelivers)
{
    Execute("function ZARN.CallDestructor(a, b) destroyed = a == id and b == contextId end Send('1', 'slow')");
    ASSERT_TRUE(server.WaitForRequests(1));
    Execute("Send('2', 'scores')");

    EXPECT_EQ(Objects().FindBase(STRING("net"))->SendToSelf(MSG_DELETE), RESULT_OK);
    RunFrames(20);
    EXPECT_TRUE(Script().GetBooleanValue("destroyed"));
    EXPECT_EQ(Objects().FindBase(STRING("net")), nullptr);
    EXPECT_FALSE(log.Contains("timed out"));

    const auto link = java.Interface().GetLink();
    GetContext()->SetHostInterface(nullptr);
    java.FreeInterface();
    server.Release("/slow");
    EXPECT_TRUE(Eventually([&] { return link.use_count() == 1; })) << "the worker has not ended";
    RunFrames(20);
    EXPECT_THAT(outcomes, IsEmpty());
    EXPECT_THAT(server.Requests(), ElementsAre(Target("/slow")));
}

} // namespace
} // namespace zarn

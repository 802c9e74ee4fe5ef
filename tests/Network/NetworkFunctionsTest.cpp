#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"
#include "Base/BaseFramework/Objects/Network.h"
#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"
#include "Base/BaseLibrary/Streams/StringSet.h"
#include "Main/NetworkFramework/StringPacketMessageData.h"
#include "tests/Network/NetworkTest.h"

#include <functional>

namespace zarn {
namespace {

using namespace std::literals;
using testing::ElementsAre;

/// A connection object of another kind than HTTP, which scripts know as `id, contextId`.
class CChannel : public CBase {
public:
    explicit CChannel(CGlobalData* context) : CBase(context)
    {
        context->GetScriptManager()->SetValue("id", int(GetID().ID));
        context->GetScriptManager()->SetValue("contextId", int(GetID().ContextID));
    }

    Result MessageProc(const CGeneralID<1000>&, int message, CMessageData* data) override
    {
        if (message == MSG_QUERY_STRING_PACKET && takesStrings)
            return RESULT_OK;
        if (message == MSG_QUERY_PACKET_FLAGS)
            *PayloadOf<unsigned>(data) = flags;
        if (message == MSG_SET_CRYPTOR_KEY)
            key = *PayloadOf<unsigned>(data);
        if (message == MSG_SEND_PACKET)
            onPacket(data);
        return RESULT_NOT_HANDLED;
    }

    bool takesStrings = false;
    unsigned flags = 0;
    unsigned key = 0;
    std::function<void(CMessageData*)> onPacket;
};

std::string BytesOf(CMessageData* data)
{
    if (const auto* text = dynamic_cast<CStringPacketMessageData*>(data))
        return text->body->GetText().c_str();
    const auto bytes = dynamic_cast<CBinaryPacketMessageData&>(*data).GetPacket()->GetBytes();
    return {bytes.begin(), bytes.end()};
}

using NetworkFunctions = CNetworkTest;

TEST_F(NetworkFunctions, PacketsTakeTheFormThatTheConnectionAsksFor)
{
    const struct {
        bool takesStrings;
        unsigned flags;
        std::string packet;
        const char* logged;
    } cases[] = {
        {false, 0, "\0\0\0\3\1\2\x1F"s},
        {false, PACKET_NO_LENGTH | PACKET_LOG, "\1\2\x1F", "GlueSendRequest - packet[0] ascii = 1 2 1f "},
        {false, PACKET_TYPE_TAGS, "\0\0\0\5s\1\2y\x1F"s},
        {true, PACKET_LOG, "258|31|", "GlueSendRequest - packet[0] = 258|31|"},
        {true, PACKET_TYPE_TAGS, "s|258|y|31|"},
    };
    CChannel channel(GetContext());
    for (const auto& row : cases) {
        std::vector<std::string> packets;
        channel.takesStrings = row.takesStrings;
        channel.flags = row.flags;
        channel.onPacket = [&](CMessageData* data) { packets.push_back(BytesOf(data)); };
        log.Clear();
        Execute("ZARNGLUE.SendRequest(id, contextId, {'a', a = {{115, 258}, {121, 31}}}, 'url')");
        EXPECT_THAT(packets, ElementsAre(row.packet));
        EXPECT_EQ(log.Contains(row.logged ? row.logged : "packet["), row.logged != nullptr) << log.Text();
    }
}

TEST_F(NetworkFunctions, ScriptsReadBinaryPacketsBack)
{
    CChannel channel(GetContext());
    channel.onPacket = [&](CMessageData* data) { Script().CallFunction("Read", static_cast<void*>(data)); };
    Execute(R"(
        local G = ZARNGLUE
        function Read(p)
            local length = G.GetInt32(p)
            values = { G.GetInt32(p), G.GetInt16(p), G.GetInt8(p), G.GetFloat(p), G.GetString(p),
                       G.GetBinaryBylstring(p, 3), #G.GetBinaryBylstring(p, -1) - length }
        end
        G.SendRequest(id, contextId, {'a', a = {{100, -70000}, {115, -2}, {121, 200}, {102, 1.5}, 'text', {116, 'raw'}}})
    )");
    EXPECT_EQ(Eval("table.unpack(values)"), R"(-70000, -2, 200, 1.5, "text", "raw", 4)");
}

TEST_F(NetworkFunctions, ATableThatHoldsItselfSendsNoneOfItsSections)
{
    CChannel channel(GetContext());
    std::vector<std::string> packets;
    channel.onPacket = [&](CMessageData* data) { packets.push_back(BytesOf(data)); };
    Execute("endless = {'a', 'b', a = {{121, 7}}} endless.b = {{0, endless}}");
    for (const bool takesStrings : {false, true}) {
        channel.takesStrings = takesStrings;
        packets.clear();
        log.Clear();
        Execute("ZARNGLUE.SendRequest(id, contextId, endless, 'url')");
        EXPECT_EQ(packets, takesStrings ? std::vector<std::string>{""} : std::vector<std::string>{});
        EXPECT_GE(log.FailedChecks(), 1);
    }
}

TEST_F(NetworkFunctions, AConnectionThatIsDeletedByOnePacketGetsNoMore)
{
    int packets = 0;
    auto* channel = new CChannel(GetContext());
    channel->onPacket = [&](CMessageData*) {
        ++packets;
        channel->Delete(false);
    };
    Execute("ZARNGLUE.SendRequest(id, contextId, {'a', 'b', a = {1}, b = {2}})");
    EXPECT_EQ(packets, 1);
}

TEST_F(NetworkFunctions, TheKeyAndTheUpdateTimeReachTheirObjects)
{
    CChannel channel(GetContext());
    auto* network = new CNetwork;
    GetContext()->SetData(GLOBAL_NETWORK, network);
    Execute("ZARNGLUE.SetCryptorKey(id, contextId, 77) ZARNGLUE.SetNetworkUpdateTime(10)");
    EXPECT_EQ(channel.key, 77u);
    EXPECT_FALSE(network->CheckTimer(9));
    EXPECT_TRUE(network->CheckTimer(1));
}

TEST_F(NetworkFunctions, RefusalsAreLogged)
{
    const struct {
        std::string call;
        const char* line = "not verified in Main/NetworkFramework/";
        const char* results = "";
    } cases[] = {
        {"CreateConnector('', 0, 'h', 80)"},
        {"CreateConnector('', 2, 'h', 80)", "not verified", R"(0, 0, "We can not support this network type.")"},
        {"SendRequest(0, 0, 'text', 'url')", "GlueSendRequest - channelID is null."},
        {"SendRequest(id, contextId + 1, 'text', 'url')", "GlueSendRequest - channel is null."},
        {"SendRequest(id, contextId, 'text', '')", "GlueSendRequest - url is null."},
        {"SendRequest(id, contextId, 'text', 'api?t=12:30')", "CHTTPConnector::SendPacketHandler - host is null."},
        {"SetCryptorKey(0, 0, 1)", "GlueSetCryptorKey - channelID is null."},
        {"SetCryptorKey(id, contextId + 1, 1)", "GlueSetCryptorKey - pChannel is null."},
        {"SetNetworkUpdateTime(-1)", "GlueSetNetworkUpdateTime - timer must be zero or a positive number."},
        {"SetNetworkUpdateTime(10)"},
        {"CreateAcceptor()"},
        {"SHAEncoding('text')"},
        {"FTPConnect()"},
        {"FTPDisconnect()"},
        {"FTPUploadFile()"},
    };
    Execute("id, contextId = ZARNGLUE.CreateConnector('no host', 1, '', 80)");
    for (const auto& row : cases) {
        log.Clear();
        EXPECT_EQ(Eval("ZARNGLUE." + row.call), row.results) << row.call;
        EXPECT_TRUE(log.Contains(row.line)) << row.call << ": " << log.Text();
    }
}

} // namespace
} // namespace zarn

/*
 * Gives scripts their network functions: creating a connector, sending requests through it,
 * setting its key, and computing checksums. Each function reads its arguments by position from the
 * call object, checks them, and answers through the same object. Scripts hold a connector only by
 * its ID, so GlueSendRequest and GlueSetCryptorKey look the object up again on each call. The
 * table at the end ties script names to functions, and InitializeScriptManager hands it to the
 * manager.
 */
#include "Main/NetworkFramework/NetworkScriptManagerInitializer.h"

#include "Base/BaseFramework/Objects/Network.h"
#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Main/NetworkFramework/Crc32.h"
#include "Main/NetworkFramework/HTTPConnector.h"
#include "Main/NetworkFramework/MD5.h"
#include "Main/NetworkFramework/PacketSender.h"

namespace zarn {
namespace {

// Scripts pass these values as the second argument of CreateConnector, so they must not change.
constexpr unsigned kSocketConnector = 0;
constexpr unsigned kHttpConnector = 1;

/// For a function that scripts know and this edition lacks. The failed check names the caller's line.
int Unsupported(int line = __builtin_LINE())
{
    Verify(false, line);
    return 0;
}

int GlueCreateConnector(CGlueCall& call)
{
    const unsigned type = call.GetUnsignedArgument(2);
    if (type == kSocketConnector)
        return Unsupported();
    // An unknown type answers a null ID and a reason, in the same two places where success puts
    // the new ID and an empty text.
    if (!Verify(type == kHttpConnector))
        return call.Return(CGeneralID<1000>(), "We can not support this network type.");

    // Not recorded as the calling script's: a connector outlives its page.
    auto* connector = new CHTTPConnector(call.GetGlobalData(), call.GetStringArgument(1), false, 1);
    connector->Init();
    connector->SetServerInfo(call.GetStringArgument(3), call.GetUnsignedArgument(4));
    return call.Return(connector->GetID(), "");
}

int GlueSetNetworkUpdateTime(CGlueCall& call)
{
    const int interval = call.GetIntegerArgument(1);
    if (!Verify(interval >= 0))
        return call.Fail("timer must be zero or a positive number.");
    if (CNetwork* network = call.GetGlobalData()->GetNetwork(); Verify(network))
        network->SetUpdateTimer(interval);
    return 0;
}

int GlueSendRequest(CGlueCall& call)
{
    // A null ID is reported apart from an ID that finds no object, such as that of a deleted
    // channel.
    if (!Verify(!call.GetIDArgument(1).IsNull()))
        return call.Fail("channelID is null.");
    CBase* channel = call.FindBase(1);
    if (!Verify(channel))
        return call.Fail("channel is null.");

    // The sender must exist before argument 3 is read: its constructor asks the channel for the
    // packet form and prepares the sections that the table is written into.
    CPacketSender sender(*channel);
    STRING text;
    // A string becomes the body of a single packet, and only a channel that takes string packets
    // uses it. Anything else is read as a table of sections.
    if (call.IsStringArgument(3))
        text = call.GetStringArgument(3);
    else if (!call.GetDataStorageArgument(3, &sender.GetSections()))
        sender.GetSections().Reset(); // A table that nests without end would otherwise leave a part of it sent.

    CStringPacketMessageData header;
    header.url = call.GetStringArgument(4);
    header.resultName = call.GetStringArgument(5);
    header.option = call.GetUnsignedArgument(6);
    header.filePath = call.GetStringArgument(7);
    // Only nil selects the default name; an empty string is passed on as it is.
    header.dataName = call.IsNilArgument(8) ? STRING("data") : call.GetStringArgument(8);
    // Binary packets carry no url, so only string packets need one.
    if (sender.UsesStringPackets() && !Verify(!header.url.empty()))
        return call.Fail("url is null.");

    sender.Send(header, text);
    return 0;
}

int GlueSetCryptorKey(CGlueCall& call)
{
    Verify(call.GetGlobalData()->GetNetwork());
    if (!Verify(!call.GetIDArgument(1).IsNull()))
        return call.Fail("channelID is null.");
    CBase* channel = call.FindBase(1);
    if (!Verify(channel))
        return call.Fail("pChannel is null.");

    // The key can be a local variable because the message is handled directly, not posted.
    CTemplateMessageData key(call.GetUnsignedArgument(3));
    channel->MessageProc({}, MSG_SET_CRYPTOR_KEY, &key);
    return 0;
}

int GlueSimpleSequenceEncoding(CGlueCall& call)
{
    const uint32_t crc = ComputeCrc32(call.GetUnsignedArgument(1));
    // Returns the high half first: a checksum of 0x12345678 gives 0x1234 and 0x5678.
    return call.Return(crc >> 16, crc & 0xFFFF);
}

int GlueMD5Encode(CGlueCall& call)
{
    uint8_t digest[Vo::CMD5::kDigestSize];
    Vo::CMD5::getMD5Encoding(call.GetStringArgument(1).c_str(), digest);
    STRING digits;
    // Two digits for each byte keep leading zeros, so 0x0A gives "0a" and the result has 32
    // digits.
    for (const uint8_t byte : digest)
        digits += STRING::Formatted("%02x", byte);
    return call.Return(digits);
}

int GlueCreateAcceptor(CGlueCall&)
{
    return Unsupported();
}

int GlueSHAEncoding(CGlueCall&)
{
    return Unsupported();
}

int GlueFTPConnect(CGlueCall&)
{
    return Unsupported();
}

int GlueFTPDisconnect(CGlueCall&)
{
    return Unsupported();
}

int GlueFTPUploadFile(CGlueCall&)
{
    return Unsupported();
}

// Unsupported names stay registered, so a script that calls one reaches the failed check. The
// entries marked Unused are the functions that ignore their call object.
constexpr SGlueFunction kFunctions[] = {
    {"CreateConnector", GlueCreateConnector},
    {"CreateAcceptor", GlueCreateAcceptor, GlueContext::Unused},
    {"SetNetworkUpdateTime", GlueSetNetworkUpdateTime},
    {"SendRequest", GlueSendRequest},
    {"SimpleSequenceEncoding", GlueSimpleSequenceEncoding},
    {"SHAEncoding", GlueSHAEncoding, GlueContext::Unused},
    {"SetCryptorKey", GlueSetCryptorKey},
    {"MD5Encode", GlueMD5Encode},
    {"FTPConnect", GlueFTPConnect, GlueContext::Unused},
    {"FTPDisconnect", GlueFTPDisconnect, GlueContext::Unused},
    {"FTPUploadFile", GlueFTPUploadFile, GlueContext::Unused},
};

} // namespace

void CNetworkScriptManagerInitializer::InitializeScriptManager(CScriptManager* manager)
{
    if (manager)
        manager->AddGlueFunctions(kFunctions);
}

} // namespace zarn

/*
 * Turns a set of data sections into packets and delivers them to one channel object. The
 * constructor asks the channel whether it takes strings and which flags apply, and shapes the
 * storage to match, so the sections must be filled after it and before Send. Send then delivers
 * one message for each section, as text or as binary. Messages go straight to the channel's
 * MessageProc, so packets may borrow local data.
 */
#include "Main/NetworkFramework/PacketSender.h"

#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"
#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/SystemLog.h"
#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"
#include "Base/BaseLibrary/Streams/StringSet.h"

#include <bit>

namespace zarn {
namespace {

/// Integers travel big-endian.
constexpr bool kSwapBytes = std::endian::native == std::endian::little;
constexpr char kValueDelimiter = '|';

} // namespace

CPacketSender::CPacketSender(CBase& channel) : m_channel(channel), m_sections(channel.GetGlobalData())
{
    m_usesStrings = IsSucceeded(Deliver(MSG_QUERY_STRING_PACKET, nullptr));
    // The flags start at zero, so a channel that leaves them alone gets a length prefix, no type
    // tags and no logging.
    CTemplateMessageData flags(0u);
    Deliver(MSG_QUERY_PACKET_FLAGS, &flags);
    m_flags = flags.first;

    __android_log_print(ANDROID_LOG_INFO, "Log", "swapOrder = %d", kSwapBytes);
    m_sections.UseTypeChecker(m_flags & PACKET_TYPE_TAGS);
    m_sections.SwapByteOrder(kSwapBytes);
    m_sections.UseAnsiString(true);
    if (m_usesStrings)
        m_sections.UseStringSet(kValueDelimiter);
}

void CPacketSender::Send(const CStringPacketMessageData& header, const STRING& text)
{
    if (m_usesStrings && m_sections.GetTotalData() == 0) {
        CStringSet body(text, false);
        SendString(header, body);
    }

    int index = 0;
    // The casts rely on the constructor's choice of storage form; a section of the other kind
    // would throw std::bad_cast.
    for (const auto& [name, section] : m_sections.GetSections()) {
        if (m_usesStrings)
            SendString(header, dynamic_cast<CStringSet&>(*section));
        else
            SendBinary(dynamic_cast<CBinarySet&>(*section));
        if (m_flags & PACKET_LOG)
            LogPacket(index++, *section);
    }
}

// The packet is taken by value, so setting its body leaves the caller's header unchanged for the
// next section.
void CPacketSender::SendString(CStringPacketMessageData packet, CStringSet& body)
{
    packet.body = &body;
    Deliver(MSG_SEND_PACKET, &packet);
}

void CPacketSender::SendBinary(const CBinarySet& section)
{
    CBinarySetForPacket packet(kSwapBytes, true, !(m_flags & PACKET_NO_LENGTH));
    packet.WriteArray(unsigned(section.GetBytes().size()), section.GetBytes().data(), false);
    packet.SetLength();
    CBinaryPacketMessageData data(&packet);
    Deliver(MSG_SEND_PACKET, &data);
}

void CPacketSender::LogPacket(int index, const CParamSet& section) const
{
    if (m_usesStrings) {
        LogDebug("GlueSendRequest - packet[%d] = %s", index, static_cast<const CStringSet&>(section).GetText().c_str());
        return;
    }
    STRING bytes;
    for (const uint8_t byte : static_cast<const CBinarySet&>(section).GetBytes())
        bytes += STRING::Formatted("%x ", byte);
    LogDebug("GlueSendRequest - packet[%d] ascii = %s", index, bytes.c_str());
}

Result CPacketSender::Deliver(int message, CMessageData* data)
{
    // A handler may have deleted the channel during an earlier message. The pin keeps it readable
    // for this test, and the remaining packets are dropped.
    return m_channel.IsDeleted() ? RESULT_NOT_HANDLED : m_channel.MessageProc({}, message, data);
}

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/DeletionPin.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/NetworkFramework/StringPacketMessageData.h"

namespace zarn {

class CBase;
class CBinarySet;

/// Sends one call's worth of packets to a connection object, in the form that the object asks for. A local variable.
class CPacketSender {
public:
    /// Asks the object for that form.
    explicit CPacketSender(CBase& channel);

    bool UsesStringPackets() const { return m_usesStrings; }

    /// To be filled before `Send`, with one section for each packet.
    CDataStorage& GetSections() { return m_sections; }

    /// String packets take all but their body from `header`; without sections, `text` is the body of the only one.
    void Send(const CStringPacketMessageData& header, const STRING& text);

private:
    void SendString(CStringPacketMessageData packet, CStringSet& body);
    void SendBinary(const CBinarySet& section);
    void LogPacket(int index, const CParamSet& section) const;
    Result Deliver(int message, CMessageData* data);

    CDeletionPin m_pin; ///< A handler may delete the object between two packets.
    CBase& m_channel;
    bool m_usesStrings = false;
    unsigned m_flags = 0;
    CDataStorage m_sections;
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CStringSet;

// What a connection object may answer to MSG_QUERY_PACKET_FLAGS.
constexpr unsigned PACKET_TYPE_TAGS = 0x10;
constexpr unsigned PACKET_NO_LENGTH = 0x20; ///< A binary packet has no length prefix.
constexpr unsigned PACKET_LOG = 0x40;       ///< The sender logs the packet of each section.

/// The payload of MSG_SEND_PACKET for a connection object that takes text.
/// It borrows its body, as do its clones, so it is only ever sent and never posted.
class CStringPacketMessageData : public CMessageData {
public:
    std::unique_ptr<CMessageData> Clone() const override { return std::make_unique<CStringPacketMessageData>(*this); }

    CStringSet* body = nullptr;
    STRING url;        ///< An absolute address, or a path on the connection's host.
    STRING resultName; ///< The string message that is to deliver the response; may be empty.

    // Passed on to the host.
    uint32_t option = 0;
    STRING filePath;
    STRING dataName;
};

} // namespace zarn

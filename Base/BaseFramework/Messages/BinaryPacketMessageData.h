#pragma once

#include "Base/BaseFramework/Messages/MessageData.h"

#include <cstddef>

namespace zarn {

class CBinarySetForPacket;

/// A payload that borrows a binary packet, as do its clones. Scripts are given its address and can hand back any
/// other, so each thread keeps track of the ones that live on it.
class CBinaryPacketMessageData : public CMessageData {
public:
    explicit CBinaryPacketMessageData(CBinarySetForPacket* packet = nullptr);
    CBinaryPacketMessageData(const CBinaryPacketMessageData& other) : CBinaryPacketMessageData(other.m_packet) {}
    CBinaryPacketMessageData& operator=(const CBinaryPacketMessageData&) = delete;
    ~CBinaryPacketMessageData() override;

    CBinarySetForPacket* GetPacket() const { return m_packet; }

    std::unique_ptr<CMessageData> Clone() const override;

    /// The live payload at an untrusted address, or null.
    static CBinaryPacketMessageData* FindLive(const void* address);
    /// True when all `size` bytes at an untrusted address lie in the packet of a live payload.
    static bool IsInLivePacket(const void* address, size_t size);

private:
    CBinarySetForPacket* m_packet;
    CBinaryPacketMessageData* m_nextLive;
};

} // namespace zarn

/*
 * Links the payloads living on a thread into a list, newest first: construction, copies included,
 * adds to its head and destruction unlinks. Lookups compare a given address with the list and the
 * packets' bounds without reading through it.
 */
#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"

#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"

#include <cstdint>
#include <span>

namespace zarn {

namespace {

thread_local CBinaryPacketMessageData* newestLive = nullptr;

bool Contains(std::span<const uint8_t> bytes, const void* address, size_t size)
{
    // An address before the packet wraps to a huge offset and fails the first test. Comparing with
    // what remains avoids an overflowing sum: in 100 bytes, offset 90 admits size 10 but not 11.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(bytes.data());
    return offset <= bytes.size() && size <= bytes.size() - offset;
}

} // namespace

CBinaryPacketMessageData::CBinaryPacketMessageData(CBinarySetForPacket* packet)
    : m_packet(packet), m_nextLive(newestLive)
{
    newestLive = this;
}

CBinaryPacketMessageData::~CBinaryPacketMessageData()
{
    CBinaryPacketMessageData** link = &newestLive;
    while (*link && *link != this)
        link = &(*link)->m_nextLive;
    if (Verify(*link))
        *link = m_nextLive;
}

std::unique_ptr<CMessageData> CBinaryPacketMessageData::Clone() const
{
    return std::make_unique<CBinaryPacketMessageData>(*this);
}

CBinaryPacketMessageData* CBinaryPacketMessageData::FindLive(const void* address)
{
    CBinaryPacketMessageData* live = newestLive;
    while (live && live != address)
        live = live->m_nextLive;
    return live;
}

bool CBinaryPacketMessageData::IsInLivePacket(const void* address, size_t size)
{
    for (const CBinaryPacketMessageData* live = newestLive; live; live = live->m_nextLive) {
        if (live->m_packet && Contains(live->m_packet->GetBytes(), address, size))
            return true;
    }
    return false;
}

} // namespace zarn

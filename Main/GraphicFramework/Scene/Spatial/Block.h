#pragma once

#include "Include/GeneralID.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarn {

/// One cell of a block index: the places in the index's flat list of the objects that reach into it, by their
/// owners' ids. Owned by the index. The block components take themselves out before they go.
///
/// The members lie in two flat arrays in the order of the ids, which the walk of every frame reads as they are. A
/// member that leaves is only marked, and its place is taken again by the same owner or by a neighbour in the order;
/// once the marked places outnumber the members, they are swept out. So neither a query nor an object that moves to
/// and fro over a border allocates.
class CBlock {
public:
    /// Which objects a box query finds.
    enum class GetMode { All = 0, Lights = 1 };

    /// In the slots of a walk: a place whose member has left.
    static constexpr uint32_t kLeft = UINT32_MAX;

    /// An owner that is here already takes the new slot.
    void InsertObject(const CGeneralID<1000>& owner, uint32_t slot)
    {
        const size_t place = std::ranges::lower_bound(m_owners, owner) - m_owners.begin();
        if (place < m_owners.size() && (m_owners[place] == owner || m_slots[place] == kLeft)) {
            Take(place, owner, slot);
        } else if (place > 0 && m_slots[place - 1] == kLeft) {
            Take(place - 1, owner, slot);
        } else {
            if (m_owners.size() == m_owners.capacity())
                Grow();
            m_owners.insert(m_owners.begin() + static_cast<std::ptrdiff_t>(place), owner);
            m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(place), slot);
        }
    }

    bool DeleteObject(const CGeneralID<1000>& owner)
    {
        const size_t place = std::ranges::lower_bound(m_owners, owner) - m_owners.begin();
        if (place == m_owners.size() || m_owners[place] != owner || m_slots[place] == kLeft)
            return false;
        m_slots[place] = kLeft;
        if (++m_left > m_owners.size() / 2)
            Sweep();
        return true;
    }

    size_t GetTotal() const { return m_owners.size() - m_left; }
    bool IsEmpty() const { return GetTotal() == 0; }

    /// In the order of the ids, with kLeft for the places of those that have left. Valid until the next change.
    const std::vector<uint32_t>& GetSlots() const { return m_slots; }

private:
    /// A full block grows by an eighth of its members, and by two at the least, instead of doubling: a block
    /// keeps its room for good, and most of them fill once as a page loads.
    static constexpr size_t kGrowthShare = 8;
    static constexpr size_t kLeastGrowth = 2;

    void Grow()
    {
        const size_t room = m_owners.size() + std::max(kLeastGrowth, m_owners.size() / kGrowthShare);
        m_owners.reserve(room);
        m_slots.reserve(room);
    }

    void Take(size_t place, const CGeneralID<1000>& owner, uint32_t slot)
    {
        if (m_slots[place] == kLeft)
            --m_left;
        m_owners[place] = owner;
        m_slots[place] = slot;
    }

    /// Takes out the places of those that have left, and gives back the storage when none is left.
    void Sweep()
    {
        size_t kept = 0;
        for (size_t place = 0; place < m_owners.size(); ++place) {
            if (m_slots[place] != kLeft) {
                m_owners[kept] = m_owners[place];
                m_slots[kept++] = m_slots[place];
            }
        }
        m_owners.resize(kept);
        m_slots.resize(kept);
        m_left = 0;
        if (kept == 0) {
            m_owners.shrink_to_fit();
            m_slots.shrink_to_fit();
        }
    }

    std::vector<CGeneralID<1000>> m_owners; ///< Ascending, with each owner once.
    std::vector<uint32_t> m_slots;          ///< For each owner; kLeft where it has left.
    size_t m_left = 0;                      ///< The places marked kLeft.
};

} // namespace zarn

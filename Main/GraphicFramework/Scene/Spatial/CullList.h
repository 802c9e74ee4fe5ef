#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Include/PagedArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarn {

class CBase;
class CBlockObject;

/// The flat list of a block index: an entry for each block component that has joined it, with what a walk over the
/// objects of many blocks needs, so that the walk reads one array and touches an object only when it calls it.
/// An entry keeps its place, its slot, for as long as its component stays in the index, however often the object
/// moves; blocks and running queries hold slots. A slot that is freed has a new generation when it is taken again,
/// by which a query tells the object that it gathered from a newcomer. Owned by CBlockManager. Main thread only.
///
/// The memo that a camera's walk keeps of an object that it culls without a message lies beside the entries, in a
/// second array that reaches only as far as the last such object: an index that holds none, as a space of logic
/// objects, keeps none.
class CCullList {
public:
    /// The last test of an object's bounds against a camera's view, and the stamps of what it read.
    struct SCullMemo {
        uint64_t view = 0; ///< 0 before the first.
        uint64_t bounds = 0;
        uint64_t place = 0;
        bool visible = false;
        CBox projected;

        bool Holds(uint64_t newView, uint64_t newBounds, uint64_t newPlace) const
        {
            return view == newView && bounds == newBounds && place == newPlace && view != 0 && bounds != 0;
        }
    };

    struct SEntry {
        CBlockObject* block = nullptr; ///< Null while the slot is free.
        CBase* owner = nullptr;        ///< As it was when the object last entered its blocks.
        uint32_t generation = 0;
        uint32_t lastGathering : 31 = 0; ///< The latest of the index's queries that has met it, or 0.
        /// The owner is a C3DObject that a camera may cull without a message, and the entry has a memo.
        uint32_t culledDirectly : 1 = 0;
    };

    /// The slot of a component that joins the index.
    uint32_t Join(CBlockObject& block)
    {
        uint32_t slot;
        if (m_free.empty()) {
            slot = static_cast<uint32_t>(m_entries.Append());
        } else {
            slot = m_free.back();
            m_free.pop_back();
        }
        Renew(slot).block = &block;
        return slot;
    }

    void Leave(uint32_t slot)
    {
        Renew(slot);
        m_free.push_back(slot);
    }

    SEntry& operator[](uint32_t slot) { return m_entries[slot]; }
    const SEntry& operator[](uint32_t slot) const { return m_entries[slot]; }

    /// Enters the owner that the entry's object now has. A new owner forgets the culling of the one before.
    void SetOwner(uint32_t slot, CBase* owner, bool culledDirectly)
    {
        SEntry& entry = m_entries[slot];
        if (entry.owner == owner)
            return;
        entry.owner = owner;
        entry.culledDirectly = culledDirectly;
        if (culledDirectly) {
            while (m_memos.size() <= slot)
                m_memos.Append();
        }
        if (slot < m_memos.size())
            m_memos[slot] = SCullMemo();
    }

    /// Of an entry that is culled directly, which has one.
    SCullMemo& GetMemo(uint32_t slot) { return m_memos[slot]; }

    /// The number of a new query, never 0. When the numbers run out, every entry forgets the queries that have met
    /// it: each query has gathered all of its objects before it calls any, so none that still gathers is running.
    uint32_t StartGathering()
    {
        if (m_lastGathering == kLastGathering) {
            for (size_t slot = 0; slot < m_entries.size(); ++slot)
                m_entries[slot].lastGathering = 0;
            m_lastGathering = 0;
        }
        return ++m_lastGathering;
    }

    /// The joined components.
    size_t GetCount() const { return m_entries.size() - m_free.size(); }

private:
    static constexpr uint32_t kLastGathering = (uint32_t{1} << 31) - 1;

    /// Empties the entry, under the next generation.
    SEntry& Renew(uint32_t slot)
    {
        SEntry& entry = m_entries[slot];
        const uint32_t generation = entry.generation + 1;
        entry = SEntry();
        entry.generation = generation;
        if (slot < m_memos.size())
            m_memos[slot] = SCullMemo();
        return entry;
    }

    /// Pages of 64 entries: small beside the objects that fill them.
    CPagedArray<SEntry, 6> m_entries;
    CPagedArray<SCullMemo, 6> m_memos; ///< As far as the last entry that has been culled directly.
    std::vector<uint32_t> m_free;
    uint32_t m_lastGathering = 0;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Include/PagedArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarn {

class C3DObject;
class CBase;
class CBlockObject;

/// The flat list of a block index: an entry for each block component that has joined it, with what a walk over the
/// objects of many blocks needs, so that the walk reads one array and touches an object only when it calls it.
/// An entry keeps its place, its slot, for as long as its component stays in the index, however often the object
/// moves; blocks and running queries hold slots. A slot that is freed has a new generation when it is taken again,
/// by which a query tells the object that it gathered from a newcomer. Owned by CBlockManager. Main thread only.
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
        CBlockObject* block = nullptr;       ///< Null while the slot is free.
        CBase* owner = nullptr;              ///< As it was when the object last entered its blocks.
        C3DObject* culledDirectly = nullptr; ///< The owner, when a camera may cull it without a message.
        uint64_t lastGathering = 0;          ///< The index's latest query that has met it.
        uint32_t generation = 0;
        SCullMemo memo;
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

    /// The joined components.
    size_t GetCount() const { return m_entries.size() - m_free.size(); }

private:
    /// Empties the entry, under the next generation.
    SEntry& Renew(uint32_t slot)
    {
        SEntry& entry = m_entries[slot];
        const uint32_t generation = entry.generation + 1;
        entry = SEntry();
        entry.generation = generation;
        return entry;
    }

    /// Pages of 64 entries, 6 kB: small beside the objects that fill them.
    CPagedArray<SEntry, 6> m_entries;
    std::vector<uint32_t> m_free;
};

} // namespace zarn

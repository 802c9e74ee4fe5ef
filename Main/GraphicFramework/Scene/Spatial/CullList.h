#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zarn {

class C3DObject;
class CBase;
class CBlockObject;

/// The flat list of a block index: an entry for each block component that has joined it, with what a walk over the
/// objects of many blocks needs, so that the walk reads one array and touches an object only when it calls it.
/// An entry keeps its place, its slot, for as long as its component stays in the index, however often the object
/// moves; blocks and running queries hold slots. A slot that is freed has a new generation when it is taken again,
/// by which a query tells the object that it gathered from a newcomer. The entries lie in pages of a fixed size, which
/// never move: growing copies no entry, and leaves at most one page partly empty, where a doubled array would leave up
/// to half of itself. Owned by CBlockManager. Main thread only.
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
            slot = m_size++;
            if ((slot & kPageMask) == 0)
                m_pages.push_back(std::make_unique<SEntry[]>(kPageEntries));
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

    SEntry& operator[](uint32_t slot) { return m_pages[slot >> kPageShift][slot & kPageMask]; }
    const SEntry& operator[](uint32_t slot) const { return m_pages[slot >> kPageShift][slot & kPageMask]; }

    /// The joined components.
    size_t GetCount() const { return m_size - m_free.size(); }

private:
    /// 64 entries, 6 kB: a page is small beside the objects that fill it.
    static constexpr uint32_t kPageShift = 6;
    static constexpr uint32_t kPageEntries = 1u << kPageShift;
    static constexpr uint32_t kPageMask = kPageEntries - 1;

    /// Empties the entry, under the next generation.
    SEntry& Renew(uint32_t slot)
    {
        SEntry& entry = (*this)[slot];
        const uint32_t generation = entry.generation + 1;
        entry = SEntry();
        entry.generation = generation;
        return entry;
    }

    std::vector<std::unique_ptr<SEntry[]>> m_pages;
    uint32_t m_size = 0; ///< The slots ever taken, free or not.
    std::vector<uint32_t> m_free;
};

} // namespace zarn

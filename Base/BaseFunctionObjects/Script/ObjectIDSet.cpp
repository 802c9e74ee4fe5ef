#include "Base/BaseFunctionObjects/Script/ObjectIDSet.h"

#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <iterator>

namespace zarn {

namespace {

/// Spreads neighbouring slots over the table.
constexpr uint32_t kHashFactor = 0x9E3779B1u;

} // namespace

size_t CObjectIDSet::HomeOf(int32_t slot) const
{
    return static_cast<size_t>(static_cast<uint32_t>(slot) * kHashFactor) & (m_entries.size() - 1);
}

size_t CObjectIDSet::Find(int32_t slot) const
{
    const size_t mask = m_entries.size() - 1;
    size_t index = HomeOf(slot);
    while (m_entries[index].ID != kFree && m_entries[index].ID != slot)
        index = (index + 1) & mask;
    return index;
}

void CObjectIDSet::Grow()
{
    std::vector<ID> old(m_entries.empty() ? kFirstCapacity : m_entries.size() * 2, ID(kFree, 0));
    old.swap(m_entries);
    for (const ID& id : old) {
        if (id.ID != kFree)
            m_entries[Find(id.ID)] = id;
    }
}

void CObjectIDSet::Insert(ID id)
{
    if (!Verify(id.ID != kFree))
        return;
    if ((m_count + 1) * 4 > m_entries.size() * 3)
        Grow();
    ID& entry = m_entries[Find(id.ID)];
    if (entry.ID == kFree)
        ++m_count;
    entry = id;
}

void CObjectIDSet::Erase(ID id)
{
    if (m_entries.empty())
        return;
    size_t hole = Find(id.ID);
    if (m_entries[hole] != id)
        return;

    // Each entry after the hole that could not be put before it moves back into it, so that no search stops short.
    const size_t mask = m_entries.size() - 1;
    for (size_t next = (hole + 1) & mask; m_entries[next].ID != kFree; next = (next + 1) & mask) {
        const size_t home = HomeOf(m_entries[next].ID);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_entries[hole] = m_entries[next];
            hole = next;
        }
    }
    m_entries[hole] = ID(kFree, 0);
    --m_count;
}

std::vector<CObjectIDSet::ID> CObjectIDSet::GetSorted() const
{
    std::vector<ID> sorted;
    sorted.reserve(m_count);
    std::ranges::copy_if(m_entries, std::back_inserter(sorted), [](const ID& id) { return id.ID != kFree; });
    std::ranges::sort(sorted);
    return sorted;
}

} // namespace zarn

#pragma once

#include "Include/GeneralID.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarn {

/// The ids of the objects that one script made, for the script manager that owns it. It holds one id for each slot of
/// the id table, so that putting in an id drops the one that had its slot before: the set never outgrows the table.
/// Its entries lie in one flat table, found by slot with linear probing, so that each costs about 11 bytes and no
/// allocation of its own. Used on the thread of its owner.
class CObjectIDSet {
public:
    using ID = CGeneralID<1000>;

    /// Puts `id` in, in place of whatever id had its slot.
    void Insert(ID id);
    /// Takes out `id` itself, and leaves another id of its slot.
    void Erase(ID id);

    bool IsEmpty() const { return m_count == 0; }
    size_t GetCount() const { return m_count; }
    /// In the order of their slots.
    std::vector<ID> GetSorted() const;

private:
    /// No slot has this number, so it marks a free entry.
    static constexpr int32_t kFree = INT32_MIN;
    static constexpr size_t kFirstCapacity = 8;

    size_t HomeOf(int32_t slot) const;
    /// The entry that holds `slot`, or the free one where it would go.
    size_t Find(int32_t slot) const;
    void Grow();

    std::vector<ID> m_entries; ///< Empty, or a power of two of them, at most three quarters in use.
    size_t m_count = 0;
};

} // namespace zarn

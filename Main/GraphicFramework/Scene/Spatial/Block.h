#pragma once

#include "Include/GeneralID.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace zarn {

/// One cell of a block index: the places in the index's flat list of the objects that reach into it, by their
/// owners' ids. Owned by the index. The block components take themselves out before they go.
class CBlock {
public:
    /// Which objects a box query finds.
    enum class GetMode { All = 0, Lights = 1 };

    void InsertObject(const CGeneralID<1000>& owner, uint32_t slot)
    {
        m_objects[owner] = slot;
        m_listed.clear();
    }
    bool DeleteObject(const CGeneralID<1000>& owner)
    {
        m_listed.clear();
        return m_objects.erase(owner) != 0;
    }

    size_t GetTotal() const { return m_objects.size(); }
    bool IsEmpty() const { return m_objects.empty(); }

    /// In the order of the ids. Valid until the next change.
    std::span<const uint32_t> GetObjects() const
    {
        if (m_listed.empty()) {
            for (const auto& [owner, slot] : m_objects)
                m_listed.push_back(slot);
        }
        return m_listed;
    }

private:
    std::map<CGeneralID<1000>, uint32_t> m_objects;
    mutable std::vector<uint32_t> m_listed; ///< The same, flat, for the walk of every frame. Empty when stale.
};

} // namespace zarn

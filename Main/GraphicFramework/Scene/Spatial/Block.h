#pragma once

#include "Include/GeneralID.h"

#include <cstddef>
#include <map>
#include <span>
#include <vector>

namespace zarn {

class CBlockObject;

/// One cell of a block index: the block components of the objects that reach into it, by their owners' ids.
/// Owned by the index. It borrows the components, which take themselves out before they go.
class CBlock {
public:
    /// Which objects a box query finds.
    enum class GetMode { All = 0, Lights = 1 };

    void InsertObject(const CGeneralID<1000>& owner, CBlockObject* object)
    {
        m_objects[owner] = object;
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
    std::span<CBlockObject* const> GetObjects() const
    {
        if (m_listed.empty()) {
            for (const auto& [owner, object] : m_objects)
                m_listed.push_back(object);
        }
        return m_listed;
    }

private:
    std::map<CGeneralID<1000>, CBlockObject*> m_objects;
    mutable std::vector<CBlockObject*> m_listed; ///< The same, flat, for the walk of every frame. Empty when stale.
};

} // namespace zarn

#pragma once

#include "Include/GeneralID.h"

#include <cstddef>
#include <map>

namespace zarn {

class CBlockObject;

/// One cell of a block index: the block components of the objects that reach into it, by their owners' ids.
/// Owned by the index. It borrows the components, which take themselves out before they go.
class CBlock {
public:
    /// Which objects a box query finds.
    enum class GetMode { All = 0, Lights = 1 };

    void InsertObject(const CGeneralID<1000>& owner, CBlockObject* object) { m_objects[owner] = object; }
    bool DeleteObject(const CGeneralID<1000>& owner) { return m_objects.erase(owner) != 0; }

    size_t GetTotal() const { return m_objects.size(); }
    bool IsEmpty() const { return m_objects.empty(); }

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    std::map<CGeneralID<1000>, CBlockObject*> m_objects;
};

} // namespace zarn

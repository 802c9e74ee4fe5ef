#pragma once

#include "Base/BaseLibrary/Core/Verify.h"

#include <compare>
#include <cstdint>

namespace zarn {

/// Names a slot of an id table and one use of that slot, so that the id of a deleted object finds nothing.
/// FirstID is 1000 for engine objects, 2 for resources and 1 for device objects. The null id is (0, 0).
template <int FirstID>
struct CGeneralID {
    int32_t ID = 0;        ///< The slot's index plus FirstID.
    int32_t ContextID = 0; ///< The slot's reuse counter.

    constexpr CGeneralID() = default;
    constexpr CGeneralID(int32_t id, int32_t contextID) : ID(id), ContextID(contextID) {}

    constexpr bool IsNull() const { return ID == 0 && ContextID == 0; }

    /// The slot's index, or -1 after a failed check when the id names no slot.
    int32_t ConvertToIndex() const { return Verify(ID >= FirstID) ? ID - FirstID : -1; }

    auto operator<=>(const CGeneralID&) const = default;
};

/// Base of an object that knows its own id. Its id table sets it, and makes it null again on release.
template <int FirstID>
class CGeneralObject {
public:
    const CGeneralID<FirstID>& GetID() const { return m_generalID; }
    void SetID(CGeneralID<FirstID> id) { m_generalID = id; }

private:
    CGeneralID<FirstID> m_generalID;
};

} // namespace zarn

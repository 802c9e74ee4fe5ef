#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/GeneralID.h"
#include "Include/SimpleFlag.h"

#include <cstdint>

namespace zarn {

enum ListItemFlag : uint8_t {
    LIST_ITEM_SELECTED = 0x1,
    LIST_ITEM_DISABLED = 0x2,
    LIST_ITEM_UNDER_POINTER = 0x4,
    LIST_ITEM_EMPTY_SLOT = 0x8,
};

/// A slot of a list box: the object that is shown there, its state and its place.
class CListItem : public CSimpleFlag<uint8_t> {
public:
    explicit CListItem(const CGeneralID<1000>& object = {}, uint8_t flags = 0) : id(object) { AssignFlag(flags); }

    CRect4 GetItemRect() const
    {
        return {position.x, position.y, WrappingAdd(position.x, size.cx), WrappingAdd(position.y, size.cy)};
    }
    bool Culling(const CRect4& viewport) const { return GetItemRect().CollideWithRect(viewport); }
    void SetPositionRelativeToViewport(const CRect4& viewport)
    {
        position = position - CPoint2(viewport.left, viewport.top);
    }

    CGeneralID<1000> id; ///< Empty slots share that of the empty-slot icon, which may be null.
    CPoint2 position;    ///< In the list's content, as of its last layout.
    tagSIZE size;
};

} // namespace zarn

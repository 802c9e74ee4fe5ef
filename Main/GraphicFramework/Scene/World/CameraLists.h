#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/GeneralID.h"

#include <compare>
#include <cstdint>
#include <vector>

// What a camera keeps of the objects in its view. Script handlers run while it walks these lists, so they hold ids.
// Boxes are in normalised device coordinates.

namespace zarn {

/// What decides which of two objects is drawn first: the lower render order, then the nearer.
struct SSortData {
    uint32_t order = 0;
    float depth = 0.0f;

    auto operator<=>(const SSortData&) const = default;
};

/// The corners of a box, and no more: a list keeps one for each object.
struct SListedBox {
    CVector3 min;
    CVector3 max;

    SListedBox() = default;
    SListedBox(const CBox& box) : min(box.min), max(box.max) {}

    /// As it was given.
    CBox ToBox() const
    {
        CBox box;
        box.min = min;
        box.max = max;
        return box;
    }
};

struct STempCulledGraphicData {
    CGeneralID<1000> id;
    SListedBox box;
    bool inside = false; ///< No part of the box is clipped.
};

/// A GUI object that hangs below a 3D object, and the pixels of the view that the latter covers.
struct STempCulledGUIData {
    CGeneralID<1000> id;
    CRect4 rect;
};

struct SRenderedGraphicData {
    CGeneralID<1000> id;
    SListedBox box;
};

/// A place in a draw list. Equal keys keep the order of culling: otherwise coplanar objects flicker.
struct SDrawEntry {
    SSortData key;
    uint32_t culledIndex = 0;

    auto operator<=>(const SDrawEntry&) const = default;
};

/// The lists of one view. They keep their storage from frame to frame.
struct SCameraLists {
    std::vector<STempCulledGraphicData> culled;
    std::vector<SDrawEntry> sky;
    std::vector<SDrawEntry> main;
    std::vector<SDrawEntry> twoPass; ///< Drawn over the finished view, when a post effect asks for it.
    std::vector<STempCulledGUIData> gui;
    std::vector<SRenderedGraphicData> rendered; ///< What picking works on.
    std::vector<SDrawEntry> sorting;            ///< Where a draw list is sorted.
};

} // namespace zarn

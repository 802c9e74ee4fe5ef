#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/Flag.h"
#include "Include/Result.h"

#include <optional>

namespace zarn {

class CDataStorage;
class CMatrix4;
class CPositionObject;
class CRect4;

// Scripts and saved properties use these numbers. The stored position is an offset from the place that they give.
constexpr unsigned LAYOUT_CENTER_X = 0x1;
constexpr unsigned LAYOUT_CENTER_Y = 0x2;
constexpr unsigned LAYOUT_RIGHT = 0x4;
constexpr unsigned LAYOUT_BOTTOM = 0x8;
constexpr unsigned LAYOUT_FILL_WIDTH = 0x10;
constexpr unsigned LAYOUT_FILL_HEIGHT = 0x20;
constexpr unsigned LAYOUT_KEEP_IN_WINDOW = 0x40;
constexpr unsigned LAYOUT_KEEP_IN_PARENT_X = 0x80;
constexpr unsigned LAYOUT_WIDTH_FROM_CHILDREN = 0x100;  ///< Wins over LAYOUT_FILL_WIDTH.
constexpr unsigned LAYOUT_HEIGHT_FROM_CHILDREN = 0x200; ///< Wins over LAYOUT_FILL_HEIGHT.
constexpr unsigned LAYOUT_OUTSIDE_X = 0x400;            ///< Beyond the left edge or, with LAYOUT_RIGHT, the right.
constexpr unsigned LAYOUT_OUTSIDE_Y = 0x800;            ///< Above the top or, with LAYOUT_BOTTOM, below the bottom.
constexpr unsigned LAYOUT_KEEP_IN_PARENT_Y = 0x1000;

/// Places and sizes an object in window coordinates within its parent's rectangle, by its LAYOUT_ flags.
/// Owned by the position component, or made on the stack to ask where other flags would put the object.
/// It keeps no result, and leaves an object in world coordinates alone. Main thread only.
class CLayoutObject final : public CFlag<unsigned> {
public:
    explicit CLayoutObject(CPositionObject* position);
    CLayoutObject(const CLayoutObject&) = delete;
    CLayoutObject& operator=(const CLayoutObject&) = delete;

    Result LoadProperty(CDataStorage* storage);
    Result SaveProperty(CDataStorage* storage) const;

    // Both conversions also give the object the size that the flags ask for.

    /// Where a stored position puts the object. The parent's matrix and rectangle serve where the tree gives none.
    CVector3 GetLayoutPosition(const CVector3& stored, const CMatrix4* parentMatrix = nullptr,
                               const CRect4* parentRect = nullptr) const;
    /// The inverse, in which nothing is kept inside. `ok` is false when the flags need a parent rectangle and there
    /// is none.
    CVector3 GetOriginPosition(const CVector3& laidOut, bool& ok) const;

private:
    struct SFrame;

    void FlagChanged(unsigned bits, bool set) override;

    std::optional<SFrame> Measure(const CMatrix4* parentMatrix, const CRect4* parentRect) const;
    void KeepInWindow(const SFrame& frame, CVector3& position) const;
    static void Resize(const SFrame& frame);

    CPositionObject* m_position;
};

} // namespace zarn

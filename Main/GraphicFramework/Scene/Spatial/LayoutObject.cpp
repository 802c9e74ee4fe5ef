/*
 * Turns the position that an object stores into the one its layout flags ask for, and back again.
 * Measure collects the rectangles of the parent and the object in an SFrame, FindAnchor reduces
 * each axis to an origin and a sign, and one conversion applies that pair while the other undoes
 * it. The forward path may then push the result inside the parent and the window. Resize goes
 * last, because a new view rectangle can start another layout of the same object.
 */
#include "Main/GraphicFramework/Scene/Spatial/LayoutObject.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr char kSection[] = "CLayoutObject";
constexpr char kVersion[] = "CLayoutObject-2";
constexpr int32_t kClearAllBits = -1;

// An object with an empty rectangle is still laid out when these are set, because they can give it
// a size.
constexpr unsigned kSizeFlags =
    LAYOUT_FILL_WIDTH | LAYOUT_FILL_HEIGHT | LAYOUT_WIDTH_FROM_CHILDREN | LAYOUT_HEIGHT_FROM_CHILDREN;
// Without a parent rectangle GetOriginPosition cannot undo these, so it clears `ok`.
constexpr unsigned kParentFlags = LAYOUT_CENTER_X | LAYOUT_CENTER_Y | LAYOUT_RIGHT | LAYOUT_BOTTOM | LAYOUT_FILL_WIDTH |
                                  LAYOUT_FILL_HEIGHT | LAYOUT_KEEP_IN_PARENT_X | LAYOUT_KEEP_IN_PARENT_Y;

/// The edges and the flags of one direction.
struct SAxis {
    size_t index;
    int32_t CRect4::*low;
    int32_t CRect4::*high;
    unsigned center;
    unsigned anchorHigh;
    unsigned outside;
    unsigned fill;
    unsigned fromChildren;
    unsigned keepInParent;

    void TakeEdges(CRect4& rect, const CRect4& source) const
    {
        rect.*low = source.*low;
        rect.*high = source.*high;
    }

    /// Where the low edge of `rect` lies once that is moved inside `bounds`. Too large for it, it sticks out high.
    float KeepInside(const CRect4& rect, const CRect4& bounds) const
    {
        // In bounds from 0 to 100, a rectangle from 90 to 130 has an excess of 30 and its low edge
        // goes to 60. One from -20 to 20 has none and goes to 0. The 64-bit difference cannot
        // overflow.
        const int64_t excess = std::max<int64_t>(int64_t{rect.*high} - bounds.*high, 0);
        return static_cast<float>(std::max<int64_t>(rect.*low - excess, bounds.*low));
    }
};

constexpr SAxis kAxes[] = {
    {0, &CRect4::left, &CRect4::right, LAYOUT_CENTER_X, LAYOUT_RIGHT, LAYOUT_OUTSIDE_X, LAYOUT_FILL_WIDTH,
     LAYOUT_WIDTH_FROM_CHILDREN, LAYOUT_KEEP_IN_PARENT_X},
    {1, &CRect4::top, &CRect4::bottom, LAYOUT_CENTER_Y, LAYOUT_BOTTOM, LAYOUT_OUTSIDE_Y, LAYOUT_FILL_HEIGHT,
     LAYOUT_HEIGHT_FROM_CHILDREN, LAYOUT_KEEP_IN_PARENT_Y},
};

/// Along one axis, the laid-out position is `origin + direction * stored`.
struct SAnchor {
    float origin = 0.0f;
    float direction = 1.0f;
};

// Take a parent from 0 to 200, an object from 0 to 50 and a stored 10. Centring gives 75 + 10 =
// 85. The high anchor gives 150 - 10 = 140, a gap of 10 before the parent's edge. Outside gives
// 200 + 10 = 210 on the high side and -50 - 10 = -60 on the low one.
SAnchor FindAnchor(const SAxis& axis, unsigned flags, const CRect4& parent, const CRect4& own)
{
    const auto between = [](int32_t from, int32_t to) { return static_cast<float>(int64_t{to} - from); };
    const bool outside = flags & axis.outside;

    // Centring is tested first, so it overrides the anchor and outside flags of the same axis.
    if (flags & axis.center)
        return {between(own.GetCenter()[axis.index], parent.GetCenter()[axis.index]), 1.0f};
    if ((flags & axis.anchorHigh) && outside)
        return {static_cast<float>(parent.*axis.high), 1.0f};
    if (flags & axis.anchorHigh)
        return {between(own.*axis.high, parent.*axis.high), -1.0f};
    if (outside)
        return {between(own.*axis.high, parent.*axis.low), -1.0f};
    return {};
}

CRect4 MovedBy(const CRect4& rect, const CVector3& offset)
{
    const CPoint2 topLeft(offset + CPoint2(rect.left, rect.top));
    const CPoint2 bottomRight(offset + CPoint2(rect.right, rect.bottom));
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace

/// What one conversion works with. The object's rectangles are rotated and scaled as it is, but not moved.
struct CLayoutObject::SFrame {
    CRect4 parent;
    const CMatrix4* parentMatrix = nullptr;
    CBoundingInterface* bounding = nullptr;
    CMatrix4 turnAndScale;
    CRect4 present;
    CRect4 own; ///< With the size that the flags ask for.

    bool HasParentRect() const { return parent.GetWidth() > 0; }
};

CLayoutObject::CLayoutObject(CPositionObject* position) : m_position(position)
{
    Verify(position);
}

void CLayoutObject::FlagChanged(unsigned /*bits*/, bool /*set*/)
{
    if (m_position)
        m_position->RecalcMatrix();
}

// Properties

Result CLayoutObject::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    // The mask of all bits comes before the flags, so that loading replaces whatever flags the
    // object has. LoadProperty reads the two in this order.
    storage->WriteSection(kSection, kVersion) << kClearAllBits << static_cast<int32_t>(GetFlag());
    return RESULT_OK;
}

Result CLayoutObject::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    if (!section)
        return storage->GetData(kSection, true) ? RESULT_NO_DATA : RESULT_NOT_HANDLED;

    // Sections with a lower version string hold the flags alone; reading a mask from them would
    // take the flags for it.
    const bool hasClearMask = version >= kVersion;
    const auto clearMask = static_cast<unsigned>(hasClearMask ? section->Read<int32_t>() : 0);
    const auto flags = static_cast<unsigned>(section->Read<int32_t>());

    const CDeletionPin pin;
    // Old sections replace all flags. A newer one clears just the bits of its mask: flags 0x5 with
    // mask 0x4 and new flags 0x8 end up as 0x9.
    if (!hasClearMask)
        AssignFlag(0);
    else if (clearMask != 0)
        ResetFlag(clearMask, true);
    SetFlag(flags);
    return RESULT_OK;
}

// Conversions

/// Nothing when the layout leaves the object alone.
std::optional<CLayoutObject::SFrame> CLayoutObject::Measure(const CMatrix4* parentMatrix,
                                                            const CRect4* parentRect) const
{
    CBase* owner = m_position ? m_position->GetOwner() : nullptr;
    if (!owner || !m_position->IsMatViewCoord())
        return std::nullopt;

    SFrame frame;
    frame.parentMatrix = parentMatrix;
    // `parentRect` counts only for an object without a parent, while `parentMatrix` also stays in
    // use when the parent has no position in window coordinates.
    if (CBase* parent = ParentOf(owner)) {
        if (const CBoundingInterface* bounding = BoundingOf(parent))
            frame.parent = bounding->GetViewRect();
        if (const CPositionObject* position = PositionOf(parent); position && position->IsMatViewCoord())
            frame.parentMatrix = &position->GetWorldMatrix();
    } else if (parentRect) {
        frame.parent = *parentRect;
    }

    frame.turnAndScale = m_position->GetRelativeMatrix();
    // Without its translation the matrix gives rectangles relative to the object's own origin, so
    // the position under calculation does not enter into them.
    frame.turnAndScale.SetOrigin(kZeroVector);
    frame.bounding = BoundingOf(owner);
    CRect4 whole;
    if (Verify(frame.bounding)) {
        frame.own = frame.present = frame.turnAndScale * frame.bounding->GetViewRect();
        whole = frame.turnAndScale * frame.bounding->GetViewRectIncludingAllChilds();
    }
    if (frame.present.GetWidth() == 0 && !HasFlag(kSizeFlags))
        return std::nullopt;

    // Both edges are replaced, not just the distance between them: filling a parent from 20 to 120
    // gives `own` the edges 20 and 120.
    for (const SAxis& axis : kAxes) {
        if (HasFlag(axis.fromChildren))
            axis.TakeEdges(frame.own, whole);
        else if (HasFlag(axis.fill) && frame.HasParentRect())
            axis.TakeEdges(frame.own, frame.parent);
    }
    return frame;
}

CVector3 CLayoutObject::GetLayoutPosition(const CVector3& stored, const CMatrix4* parentMatrix,
                                          const CRect4* parentRect) const
{
    CVector3 position = stored;
    const auto frame = Measure(parentMatrix, parentRect);
    if (!frame)
        return position;

    if (frame->HasParentRect()) {
        for (const SAxis& axis : kAxes) {
            const SAnchor anchor = FindAnchor(axis, GetFlag(), frame->parent, frame->own);
            position[axis.index] = anchor.origin + anchor.direction * stored[axis.index];
            if (HasFlag(axis.keepInParent))
                position[axis.index] = axis.KeepInside(MovedBy(frame->own, position), frame->parent);
        }
    }
    // The window check comes after the parent check, so the window wins where they conflict. It
    // needs no parent rectangle.
    if (HasFlag(LAYOUT_KEEP_IN_WINDOW))
        KeepInWindow(*frame, position);
    Resize(*frame);
    return position;
}

CVector3 CLayoutObject::GetOriginPosition(const CVector3& laidOut, bool& ok) const
{
    ok = true;
    CVector3 stored = laidOut;
    const auto frame = Measure(nullptr, nullptr);
    if (!frame)
        return stored;

    if (frame->HasParentRect()) {
        for (const SAxis& axis : kAxes) {
            const SAnchor anchor = FindAnchor(axis, GetFlag(), frame->parent, frame->own);
            // The direction is 1 or -1 and thus its own inverse: 140 with origin 150 and direction
            // -1 gives back 10.
            stored[axis.index] = anchor.direction * (laidOut[axis.index] - anchor.origin);
        }
    } else {
        ok = !HasFlag(kParentFlags);
    }
    Resize(*frame);
    return stored;
}

void CLayoutObject::KeepInWindow(const SFrame& frame, CVector3& position) const
{
    const CGraphicAPI* device = GetGraphicAPI(m_position->GetOwner()->GetGlobalData());
    const CRect4* window = device ? device->GetWindowSize() : nullptr;
    if (!window)
        return;

    // Without a parent matrix, the one that was last applied.
    const CMatrix4 toWindow = frame.parentMatrix
                                  ? *frame.parentMatrix
                                  : m_position->GetWorldMatrix() * m_position->GetRelativeMatrix().Invert();
    CMatrix4 placement = kIdentityMatrix;
    placement.SetOrigin(position);
    const CRect4 inWindow = toWindow * placement * frame.own;

    CVector3 corner;
    for (const SAxis& axis : kAxes)
        corner[axis.index] = axis.KeepInside(inWindow, *window);
    // The clamp ran in window coordinates, but positions are relative to the parent. z is kept,
    // since the window bounds only x and y.
    corner = toWindow.Invert() * corner;
    position = {corner.x, corner.y, position.z};
}

/// The bounds then have the object laid out again, and limit how deep that goes.
void CLayoutObject::Resize(const SFrame& frame)
{
    // An unchanged rectangle must not be set again, or each layout could start another.
    if (!frame.bounding || frame.own == frame.present)
        return;
    // An object scaled to nothing keeps its rectangle for when it grows again.
    const CMatrix4 inverse = frame.turnAndScale.Invert();
    // SetViewRect takes the rectangle before rotation and scale: at scale 2, a wanted width of 100
    // is stored as 50.
    if (inverse != kZeroMatrix)
        frame.bounding->SetViewRect(inverse * frame.own);
}

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/Flag.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CBox;
class CFrustum;
class CMatrix4;
class COBBox;
class CPlane;
class CPositionObject;
class CWindowManagerBase;
struct SCheckCollisionWithLine;
struct SCheckCollisionWithOBB;
struct SRunTimeData;

/// The counted flags of a bounding component. Scripts and saved properties use these numbers.
enum BoundingFlag : uint16_t {
    BOUNDING_DRAW = 0x1,
    BOUNDING_NO_PROPAGATION = 0x2, ///< Its changes ask for no new whole rectangle.
    BOUNDING_ALWAYS_VISIBLE = 0x4, ///< Endless: never culled, and found by every query.
    BOUNDING_PARTLY_VISIBLE = 0x8, ///< Set by a camera while it draws an object that crosses the edge of its view.
    BOUNDING_FROM_RENDER = 0x10,   ///< A model's render component sets the box.
    BOUNDING_SECOND_COLOR = 0x20,
    BOUNDING_IGNORE_CHILDREN = 0x40, ///< The whole rectangle leaves the children out.
    BOUNDING_ONLY_FOR_BOXES = 0x80,  ///< Box queries test the volume, not the model.
    BOUNDING_ONLY_FOR_LINES = 0x100, ///< Line queries likewise.
    BOUNDING_FIXED_SCALE = 0x200,    ///< Cameras scale the object so that its box keeps its size on the screen.
};

/// What a camera culls with. Each pointer may be null, and then its test is left out.
struct SCullingData {
    const CMatrix4* viewProjection = nullptr;
    const CMatrix4* world = nullptr;
    CBox* projected = nullptr; ///< The bounds in device coordinates are merged into it.
    const CFrustum* frustum = nullptr;
    const CBox* clipVolume = nullptr;  ///< What the projected bounds must touch when there is no frustum.
    const CPlane* clipPlane = nullptr; ///< In world space.
};

/// The bounds of a graphic object. This plain form, for the GUI, has the view rectangle in the object's own
/// coordinates, and a whole rectangle that also covers its children. Boxes and spheres add a volume.
class CBoundingInterface : public CFunctionObject, public CFlag<uint16_t> {
public:
    explicit CBoundingInterface(int foid = FOID_BOUNDING_INTERFACE, CDataStorage* properties = nullptr);
    /// Starts from the defaults: Clone loads the rest.
    explicit CBoundingInterface(const CBoundingInterface* source);
    ~CBoundingInterface() override;

    int GetFOID() const override { return FOID_BOUNDING_INTERFACE; }
    bool IsFOMember(int kind) const override { return kind == FOID_BOUNDING_INTERFACE; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;
    /// MSG_BOUNDING with a CBox fits the bounds to that box.
    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

    // The rectangles

    const CRect4& GetViewRect() const { return m_viewRect; }
    /// Puts the corners in order. A change is told to the owner by MSG_VIEW_RECT_CHANGED.
    void SetViewRect(const CRect4& rect);
    /// The whole rectangle as of the last MSG_RECALC_BOUNDING_RECT, and before that the view rectangle.
    const CRect4& GetViewRectIncludingAllChilds() const;

    CRect4 GetWindowRect() const { return ToWindow(m_viewRect); }
    CRect4 GetWindowRectIncludingAllChilds() const { return ToWindow(GetViewRectIncludingAllChilds()); }
    CPoint2 GetWindow2Local(const CPoint2& point) const;
    /// Whether a window point lies in the view rectangle, or in the whole one.
    bool CheckInRect(const CPoint2& point, bool includeChildren) const;

    // The volume, which a plain rectangle lacks

    /// In world space.
    virtual const COBBox* GetOBB() const { return nullptr; }
    /// The box in the owner's space, or around it in world space. False, and `box` stays, without a volume.
    virtual bool GetRealBox(CBox& /*box*/, bool /*local*/) const { return false; }
    /// True when the volume is to be drawn.
    virtual bool Culling(const SCullingData* /*data*/) const { return false; }
    /// Changes whenever what Culling reads of the component changes; 0 when Culling is not to be remembered.
    virtual uint64_t GetCullingStamp() const { return 0; }
    /// A hook for a test in every frame, which no kind of bounds has.
    virtual Result CollisionCheck(const SRunTimeData& /*time*/) { return RESULT_NOT_HANDLED; }
    /// The queries are in the owner's space.
    virtual Result CheckCollisionWithLine(SCheckCollisionWithLine* /*query*/) const { return RESULT_NOT_HANDLED; }
    /// Without `sweep` the query's box stands still, and only an overlap is looked for.
    virtual Result CheckCollisionWithOBB(SCheckCollisionWithOBB* /*query*/, bool /*sweep*/) const
    {
        return RESULT_NOT_HANDLED;
    }
    /// Brings the volume in world space up to date.
    virtual Result Calc3DBox() { return RESULT_NOT_HANDLED; }

    // Drawing the bounds themselves. Colours are 0xAARRGGBB.

    virtual Result Render(CWindowManagerBase* manager) const;
    uint32_t GetRenderColor() const;
    void SetRenderColor(uint32_t color);
    void SetRenderSecondColor(uint32_t color);
    bool IsRenderFill() const { return m_fill; }
    void SetRenderFill(bool fill) { m_fill = fill; }

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    uint32_t GetCurrentColor() const;
    /// The owner's. Null without an owner or, after a failed check, without its position.
    const CPositionObject* FindPosition() const;
    const CMatrix4* FindWorldMatrix() const;

private:
    struct SRare;

    CRect4 ToWindow(const CRect4& rect) const;
    /// The inverse of the world matrix, which is kept until that changes: every pointer message asks for it.
    const CMatrix4& GetWindowToLocalMatrix() const;
    CRect4 CalcWholeRect() const;
    void RecalcLayout();
    Result RecalcWholeBoundingRect(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result NodeFlagChangedHandler(CMessageData* data);

    /// Made on first need, and kept: most bounds are never pointed at, have no children and keep their colours.
    SRare& Rare() const;

    // In this order the members leave no holes, and a bounding box fits a block of the object pool three sizes
    // smaller: the small ones take the room after the flag word.
    uint8_t m_layoutDepth = 0;
    bool m_fill = false;
    mutable std::unique_ptr<SRare> m_rare;
    CRect4 m_viewRect{0, 0, 1, 1};
};

/// Posts MSG_RECALC_BOUNDING_RECT to an object, which may be null, unless one is on its way.
void PostRecalcBoundingRect(CBase* object);

} // namespace zarn

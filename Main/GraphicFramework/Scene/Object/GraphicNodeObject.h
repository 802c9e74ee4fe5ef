#pragma once

#include "Base/BaseFunctionObjects/Components/NodeObject.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"

#include <cstdint>

namespace zarn {

class CPoint2;

/// The counted flags of a graphic node. Scripts and saved properties use these numbers.
enum NodeFlag : unsigned {
    NODE_HIDDEN = 0x1,            ///< Not drawn, and its render component does not run.
    NODE_DRAW_ON_REDRAW = 0x2,    ///< Drawn only while its redraw mark is set.
    NODE_DIFFERENT_COORD = 0x4,   ///< Has a child in the other coordinate system.
    NODE_HOVERED = 0x8,           ///< The pointer is over it.
    NODE_DELETE_ON_LEAVE = 0x10,  ///< Deletes itself when the pointer leaves it.
    NODE_IGNORE_INPUT = 0x20,     ///< Never hit or picked, and takes no keys or touches.
    NODE_NO_COLLISION = 0x40,     ///< No obstacle to moving objects.
    NODE_NO_CULLING = 0x80,       ///< Cameras do not see it.
    NODE_WIDGET_OPTION = 0x100,   ///< Widgets give it a meaning of their own.
    NODE_KEYS_NEED_FOCUS = 0x200, ///< Takes keys only while it has the focus.
    NODE_NO_HORIZONTAL_COLLISION = 0x400,
    NODE_NO_VERTICAL_COLLISION = 0x800,
    NODE_BLOCKS_CAMERA = 0x1000, ///< Stops the eye of a camera that collides.
    NODE_HIT_OWN_RECT = 0x2000,  ///< Takes the pointer only in its own rectangle, not in those of its children.
};

// The actions that graphic nodes add to TraverseMode.
constexpr uint32_t TRAVERSE_RENDER = TRAVERSE_FIRST_DERIVED;    ///< With a CWindowManagerBase* payload.
constexpr uint32_t TRAVERSE_RUN = TRAVERSE_FIRST_DERIVED + 1;   ///< With a const SRunTimeData* payload.
constexpr uint32_t TRAVERSE_INPUT = TRAVERSE_FIRST_DERIVED + 2; ///< Routes a pointer, key or touch message.

/// Top-most first. The pointer and keys go to the first that takes them; touches go to every branch that they hit.
constexpr uint32_t TRAVERSE_TOUCHES = TRAVERSE_INPUT | TRAVERSE_REVERSE;
constexpr uint32_t TRAVERSE_POINTER_AND_KEYS = TRAVERSE_TOUCHES | TRAVERSE_STOP_ON_SUCCESS;

/// The node that links a graphic object into a scene or a GUI, which it can draw, run and route input through.
class CGraphicNodeObject : public CNodeObject {
public:
    explicit CGraphicNodeObject(int foid = FOID_GRAPHIC_NODE_OBJECT, CDataStorage* properties = nullptr)
        : CNodeObject(foid, properties)
    {}
    explicit CGraphicNodeObject(const CGraphicNodeObject* source) : CNodeObject(source) {}

    int GetFOID() const override { return FOID_GRAPHIC_NODE_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_GRAPHIC_NODE_OBJECT || kind == FOID_NODE_OBJECT; }

    /// Makes the object's node the last child. Refuses one that has a parent, this node and its ancestors.
    bool Attach(CBase* child);
    /// Leaves the parent.
    bool Detach(bool notify);

    /// Null for a root.
    CBase* GetParentOwner() const { return GetParent() ? GetParent()->GetOwner() : nullptr; }
    /// Whether one of the two, the owner and `other`, is in window coordinates and the other in world coordinates.
    bool IsDifferentCoord(CBase* other) const;

    /// Lets a NODE_DRAW_ON_REDRAW node be drawn once more.
    void SetRedraw(bool redraw = true) { m_redraw = redraw; }
    /// Whether the flags and the redraw mark let it be drawn.
    bool IsShown() const { return !HasFlag(NODE_HIDDEN) && (m_redraw || !HasFlag(NODE_DRAW_ON_REDRAW)); }
    /// IsShown, and the owner agrees to MSG_CAN_RENDER.
    bool CanRender(CMessageData* data) const;

    /// Sends MSG_MOUSE_LEAVE to the hovered children that the window point has left and, with `checkSelf`, to the
    /// owner likewise. Without `hasPoint` it has left them all. Answers whether the point is over the owner's subtree.
    bool CheckMouseLeave(bool checkSelf, bool hasPoint, const CPoint2& point, CMessageData* data);

    Result TraverseProcess(CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                           CMessageData* data) override;

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    void ChildAdded(CNodeObject* child, CParamSet* info) override;
    void ChildRemoved(CNodeObject* child, CParamSet* info) override;

private:
    // The two of these names above have nothing to do with the component's hooks.
    using CFunctionObject::Attach;
    using CFunctionObject::Detach;

    void RenderSubtree(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result RoutePointer(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result RouteKey(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result RouteTouches(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data);
    bool HasChildInDifferentCoord() const;
    void PostRecalcBoundingRect() const;

    bool m_redraw = true;
};

/// The object above another in its scene or GUI. Null for a root, and when there is no object.
inline CBase* ParentOf(CBase* object)
{
    const CGraphicNodeObject* node = NodeOf(object);
    return node ? node->GetParentOwner() : nullptr;
}

} // namespace zarn

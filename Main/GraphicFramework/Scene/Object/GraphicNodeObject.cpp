/*
 * Links graphic objects into a tree and carries drawing, running and input through it.
 * TraverseProcess sorts the actions: drawing puts the children between the owner's render and
 * after-render messages, running visits the owner before its children, and input goes by message
 * group to a route of its own, where the children are asked before the owner. Adding and removing
 * children also keeps the flag for mixed coordinate systems up to date and asks for new bounding
 * rectangles.
 */
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"

#include "Base/BaseFramework/Messages/TouchesMessageData.h"
#include "Base/BaseFramework/Objects/Base.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <optional>
#include <utility>
#include <vector>

namespace zarn {

namespace {

/// Whether a point that lies in the node's subtree is also for its owner.
bool TakesPoint(const CNodeObject& node, const CPoint2& point)
{
    // With the flag, a node that spans 0 to 100 and has a child reaching to 150 lets a pointer at
    // 120 through to the child, but does not take it for its owner.
    if (!node.HasFlag(NODE_HIT_OWN_RECT))
        return true;
    const CBoundingInterface* bounding = BoundingOf(node.GetOwner());
    return bounding && bounding->CheckInRect(point, false);
}

bool IsInSubtree(const CNodeObject& node, const CPoint2& point)
{
    // A node that ignores input is treated like one without a bounding, which puts the whole
    // branch below it out of the pointer's reach.
    const CBoundingInterface* bounding = node.HasFlag(NODE_IGNORE_INPUT) ? nullptr : BoundingOf(node.GetOwner());
    return bounding && bounding->CheckInRect(point, true);
}

std::vector<STouchData> TouchesInside(const CTouchesMessageData& touches, const CBoundingInterface& bounding)
{
    std::vector<STouchData> inside;
    for (const STouchData& touch : touches.GetTouches()) {
        // A touch on a child outside the owner's own rectangle counts too, as the child has yet to
        // be offered it.
        if (bounding.CheckInRect({touch.x, touch.y}, true))
            inside.push_back(touch);
    }
    return inside;
}

} // namespace

CReferenceGuard<CFunctionObject> CGraphicNodeObject::CloneBody() const
{
    return MakeReference<CGraphicNodeObject>(this);
}

// The tree

bool CGraphicNodeObject::Attach(CBase* child)
{
    return Verify(child) && IsSucceeded(AddChild(child->GetFO<CNodeObject>(FOID_NODE_OBJECT)));
}

bool CGraphicNodeObject::Detach(bool notify)
{
    return IsSucceeded(RemoveNode(nullptr, notify));
}

bool CGraphicNodeObject::IsDifferentCoord(CBase* other) const
{
    // Without two positions there is nothing to compare, and the answer is no.
    const CPositionObject* own = PositionOf(GetOwner());
    const CPositionObject* others = PositionOf(other);
    return own && others && own->IsMatViewCoord() != others->IsMatViewCoord();
}

bool CGraphicNodeObject::HasChildInDifferentCoord() const
{
    for (const CNodeObject* child = GetChild(); child; child = child->GetNext()) {
        if (IsDifferentCoord(child->GetOwner()))
            return true;
    }
    return false;
}

void CGraphicNodeObject::PostRecalcBoundingRect() const
{
    // Only an owner in window coordinates asks for a new rectangle. The qualifier on the call is
    // needed, as the plain name would find this method, which takes no argument.
    const CPositionObject* position = PositionOf(GetOwner());
    if (position && position->IsMatViewCoord())
        zarn::PostRecalcBoundingRect(GetOwner());
}

void CGraphicNodeObject::ChildAdded(CNodeObject* child, CParamSet* info)
{
    if (IsDifferentCoord(child->GetOwner()))
        SetFlag(NODE_DIFFERENT_COORD);
    PostRecalcBoundingRect();
    CNodeObject::ChildAdded(child, info);
}

void CGraphicNodeObject::ChildRemoved(CNodeObject* child, CParamSet* info)
{
    // With two such children, removing the first leaves the flag set, because the search still
    // finds the second. It counts on the removed child being out of the list by now, or the search
    // would find that one.
    if (IsDifferentCoord(child->GetOwner()) && !HasChildInDifferentCoord())
        ResetFlag(NODE_DIFFERENT_COORD, true);
    PostRecalcBoundingRect();
    CNodeObject::ChildRemoved(child, info);
}

Result CGraphicNodeObject::TraverseProcess(CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                                           CMessageData* data)
{
    const uint32_t action = mode.GetValue();
    // The base's own actions pass before the owner is tested, so they still reach a node whose
    // owner has been deleted.
    if (action < TRAVERSE_FIRST_DERIVED)
        return CNodeObject::TraverseProcess(mode, sender, message, data);
    // A handler has deleted the owner or taken its node away, and the node only waits for the deletion pin.
    if (!GetOwner() || GetOwner()->IsDeleted())
        return RESULT_NOT_HANDLED;

    if (action == TRAVERSE_RENDER) {
        // A subtree that is not drawn answers OK as well, since being hidden is no failure.
        RenderSubtree(mode, sender, message, data);
        return RESULT_OK;
    }
    if (action == TRAVERSE_RUN) {
        // The owner's answer is dropped, so a handler that fails does not keep the children from
        // running.
        TraverseHandler(sender, MSG_RUN, data);
        return TraverseChild(mode, sender, message, data);
    }
    if (action != TRAVERSE_INPUT)
        return CNodeObject::TraverseProcess(mode, sender, message, data);

    switch (GetMessageGroup(message)) {
    case MSG_GROUP_MOUSE:
        return RoutePointer(mode, sender, message, data);
    case MSG_GROUP_KEY:
        return RouteKey(mode, sender, message, data);
    case MSG_GROUP_TOUCH:
        return RouteTouches(mode, sender, message, data);
    default:
        return RESULT_FAIL;
    }
}

// Drawing

bool CGraphicNodeObject::CanRender(CMessageData* data) const
{
    // The flags are tested first, so a hidden owner is not sent MSG_CAN_RENDER at all.
    return GetOwner() && IsShown() && IsSucceeded(GetOwner()->MessageProc({}, MSG_CAN_RENDER, data));
}

void CGraphicNodeObject::RenderSubtree(CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                                       CMessageData* data)
{
    // The one that began is the one to end, even if it has lost this node meanwhile.
    CBase* owner = GetOwner();
    if (!CanRender(data))
        return;
    owner->MessageProc({}, MSG_BEFORE_RENDER, data);
    owner->MessageProc({}, MSG_RENDER, data);
    // This uses up the mark, and a NODE_DRAW_ON_REDRAW node then fails IsShown until the next
    // SetRedraw. A SetRedraw made while the children draw survives, one made during MSG_RENDER is
    // wiped here.
    m_redraw = false;
    TraverseChild(mode, sender, message, data);
    owner->MessageProc({}, MSG_AFTER_RENDER, data);
}

// Input

bool CGraphicNodeObject::CheckMouseLeave(bool checkSelf, bool hasPoint, const CPoint2& point, CMessageData* data)
{
    // Handlers of the leave may delete objects, as NODE_DELETE_ON_LEAVE asks for, while the nodes
    // are still in use here.
    const CDeletionPin pin;
    CBase* owner = GetOwner();
    // Without checkSelf the children are checked even if the owner has no bounding, and the answer
    // is false wherever the point is.
    if (checkSelf && !BoundingOf(owner))
        return false;
    const CGeneralID<1000> sender = owner ? owner->GetID() : CGeneralID<1000>();

    // A node is no longer hovered before it hears of the leave: a view inside its own camera's scene hands the leave
    // to that camera, which comes back here for the same node.
    const bool hit = checkSelf && IsInSubtree(*this, point);
    // The owner can be left while the point is still in its subtree, as when the pointer moves
    // from a NODE_HIT_OWN_RECT node onto a child that sticks out of it. The answer then stays
    // true, so that the children are still asked.
    if (checkSelf && HasFlag(NODE_HOVERED) && !(hasPoint && hit && TakesPoint(*this, point))) {
        ResetFlagQuietly(NODE_HOVERED, true);
        owner->MessageProc(sender, MSG_MOUSE_LEAVE, data);
    }

    // The children are not left to find this out in their own turn: when the first one that takes
    // a pointer message ends the traversal, a hovered sibling behind it would not hear that the
    // pointer has gone.
    for (CChildWalk walk(*this); CNodeObject* child = walk.Next();) {
        if (!child->HasFlag(NODE_HOVERED) || !Verify(child->GetOwner()))
            continue;
        if (!(hasPoint && IsInSubtree(*child, point) && TakesPoint(*child, point))) {
            child->ResetFlagQuietly(NODE_HOVERED, true);
            child->GetOwner()->MessageProc(sender, MSG_MOUSE_LEAVE, data);
        }
    }
    return hit;
}

Result CGraphicNodeObject::RoutePointer(CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                                        CMessageData* data)
{
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input))
        return RESULT_BAD_DATA;
    CBase* owner = GetOwner();
    const CPoint2 point = input->GetMousePoint();
    // Coming first, this sends the leaves before the new MSG_MOUSE_OVER, and its answer serves as
    // the hit test for the whole branch.
    if (!CheckMouseLeave(true, true, point, data))
        return RESULT_NOT_HANDLED;

    const bool takesPoint = TakesPoint(*this, point);
    // Sent ahead of the children's turn, so outer objects are told of the pointer before inner
    // ones.
    if (takesPoint && !HasFlag(NODE_HOVERED))
        owner->SendToSelf(MSG_MOUSE_OVER, data);

    const Result result = TraverseChild(mode, sender, message, data);
    // The owner is passed over when a child has ended the traversal, and also when the point is
    // only over children of a NODE_HIT_OWN_RECT node.
    return CanReturn(mode, result) || !takesPoint ? result : TraverseHandler(sender, message, data);
}

Result CGraphicNodeObject::RouteKey(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (!Verify(dynamic_cast<CWindowMessageData*>(data)))
        return RESULT_BAD_DATA;
    const CWindowManagerBase* manager = GetWindowManager(GetOwner()->GetGlobalData());
    if (!Verify(manager))
        return RESULT_FAIL;

    // MSG_IME_CHAR needs the focus whatever the flag says. The test comes before the children are
    // asked, so a node that is refused shuts off its whole subtree, even a child that has the
    // focus itself.
    const bool needsFocus = HasFlag(NODE_KEYS_NEED_FOCUS) || message == MSG_IME_CHAR;
    if (HasFlag(NODE_IGNORE_INPUT) || (needsFocus && !manager->IsFocused(GetOwner()->GetID())))
        return RESULT_NOT_HANDLED;

    const Result result = TraverseChild(mode, sender, message, data);
    return CanReturn(mode, result) ? result : TraverseHandler(sender, message, data);
}

Result CGraphicNodeObject::RouteTouches(CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                                        CMessageData* data)
{
    auto* touches = dynamic_cast<CTouchesMessageData*>(data);
    if (!Verify(touches))
        return RESULT_BAD_DATA;
    const CBoundingInterface* bounding = BoundingOf(GetOwner());
    if (!bounding || HasFlag(NODE_IGNORE_INPUT))
        return RESULT_NOT_HANDLED;

    const CRect4 area = bounding->GetWindowRectIncludingAllChilds();
    // A cheap first test: if the box around the touches misses the area, no single touch can be
    // inside.
    if (!area.CollideWithRect(touches->GetBoundingBox()))
        return RESULT_NOT_HANDLED;

    // Declared out here because `touches` may point into it until the handlers have returned.
    std::optional<CTouchesMessageData> filtered;
    // An area that holds the whole box needs no filter. With an area from 0 to 100 and touches at
    // 50 and 150, only the first is passed on. With touches at -10 and 110 the box overlaps the
    // area although neither touch is in it, and the list comes out empty.
    if (!area.IsIn(touches->GetBoundingBox())) {
        std::vector<STouchData> inside = TouchesInside(*touches, *bounding);
        if (inside.empty())
            return RESULT_NOT_HANDLED;
        touches = &filtered.emplace(*touches, std::move(inside));
    }

    const Result result = TraverseChild(mode, sender, message, touches);
    // Touches are routed without TRAVERSE_STOP_ON_SUCCESS, so the result itself decides whether
    // the owner is still asked, and not CanReturn as for keys.
    return IsSucceeded(result) ? result : TraverseHandler(sender, message, touches);
}

} // namespace zarn

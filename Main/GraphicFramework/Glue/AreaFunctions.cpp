// The room that an object takes or may move in, and what is around it: see docs/reference/objects.md.

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Geometry/ClientOBBox.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/MotionObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"

namespace zarn {
namespace {

// Bounds and area boxes

int GlueGetBoundingArea(CGlueCall& call)
{
    // An id that names no object gives no results silently, while an object without bounds also
    // fails a check.
    const auto* bounds = FindComponent<CBoundingInterface>(call, 1, FOID_BOUNDING_INTERFACE, kSilent, kChecked);
    if (!bounds)
        return 0;

    const bool local = call.GetBooleanArgument(3);
    CBox box;
    // The number of results tells the caller which form it got: four for a flat rectangle, six for
    // the two corners of a box. Without a real box, argument 3 chooses between the view rectangle
    // and the window rectangle.
    if (!bounds->GetRealBox(box, true)) {
        const CRect4 rect = local ? bounds->GetViewRect() : bounds->GetWindowRect();
        return call.Return(rect.left, rect.top, rect.right, rect.bottom);
    }
    if (local)
        return ReturnBox(call, box);
    // The box is still in the object's own space here, so the world form needs the object's world
    // matrix and thus a position component.
    const CPositionObject* position = PositionOf(call.FindBase(1));
    return Verify(position) ? ReturnBox(call, box.Projected(position->GetWorldMatrix())) : 0;
}

int GlueShowBoundingArea(CGlueCall& call)
{
    // SwitchFlag does not count, so one call that hides the box undoes any number of calls that
    // showed it.
    if (auto* bounds = FindComponent<CBoundingInterface>(call, 1, FOID_BOUNDING_INTERFACE, kSilent, kChecked))
        SwitchFlag(*bounds, BOUNDING_DRAW, call.GetBooleanArgument(3));
    return 0;
}

int GlueSetAreaBox(CGlueCall& call)
{
    // Arguments 3 to 5 are the lowest corner and 6 to 8 the highest.
    if (CPositionObject* position = PositionOf(call.FindBase(1)); Verify(position))
        position->AddAreaBox(GetBoxArgument(call, 3));
    return 0;
}

int GlueClearAreaBox(CGlueCall& call)
{
    if (CPositionObject* position = PositionOf(call.FindBase(1)); Verify(position))
        position->ClearAreaBox();
    return 0;
}

// Neighbours

CBlockManager* FindBlockManager(CBase* object)
{
    const CBlockObject* block = BlockOf(object);
    return block ? block->GetBlockManager() : nullptr;
}

/// The graphic of what a query found around `self`, if it has an owner and is no part of `self`.
CGraphicObject* FindNeighbour(CBase* found, CBase* self)
{
    // Comparing both the owner and the graphic lets `self` be either the owning object or the
    // graphic itself; in both cases its own graphic is left out.
    CGraphicObject* graphic = GraphicOf(found);
    const CBase* owner = graphic ? graphic->GetOwner() : nullptr;
    return owner && owner != self && graphic != GraphicOf(self) ? graphic : nullptr;
}

int GlueGetObjectsAround(CGlueCall& call)
{
    CBase* object = call.FindBase(1);
    const CPositionObject* position = PositionOf(object);
    CBlockManager* index = FindBlockManager(GraphicOf(object));
    if (!Verify(position && index))
        return 0;

    // The corners are offsets from the object: (-5, -5, -5) and (5, 5, 5) around an object at x =
    // 100 search from x = 95 to 105.
    const CBox around(call.GetVector3Argument(3), call.GetVector3Argument(6));
    CBlockManager::ObjectList found;
    index->GetObjects(around + position->GetWorldPosition(), found, false);

    // Builds one string of id pairs, such as "12 0 15 0" for two neighbours. The separating space
    // comes before each pair but the first, and the string stays empty when nothing is found.
    STRING ids;
    for (CBase* each : found) {
        if (const CGraphicObject* neighbour = FindNeighbour(each, object)) {
            const CGeneralID<1000>& id = neighbour->GetOwner()->GetID();
            ids += STRING::Formatted(ids.empty() ? "%d %d" : " %d %d", id.ID, id.ContextID);
        }
    }
    return call.Return(ids);
}

/// A vector of the space in which the object is placed, in world space.
CVector3 ParentToWorld(const CPositionObject& position, const CVector3& vector)
{
    // The world matrix is parent times relative, so multiplying by the inverse of the relative
    // matrix leaves the parent. Subtracting the parent's position then removes the translation,
    // because the vector is a direction: with an unrotated parent at (10, 0, 0), (0, 0, 5) becomes
    // (10, 0, 5) and then (0, 0, 5) again.
    const CMatrix4 parent = position.GetWorldMatrix() * position.GetRelativeMatrix().Invert();
    return parent * vector - parent.GetPosition();
}

/// Where the way out of an object starts: just inside its box, so that what touches the box is still ahead.
CVector3 FindExit(const CPositionObject& position, const CBoundingInterface& bounds, const CVector3& direction)
{
    constexpr float kInset = 0.001f;
    constexpr float kShortestInsetWay = 0.01f;

    const COBBox* box = bounds.GetOBB();
    if (!box)
        return position.GetWorldPosition();
    // Goes in as the direction and comes back as the way from the centre of the box to its
    // surface. If there is no such contact, the ray starts at the centre.
    CVector3 toSurface = direction;
    if (!CMotionObject::GetContactVectorWithBox(*box, toSurface))
        return box->GetCenter();
    // A way of length 2 is cut to 1.999. One of 0.01 or less is kept whole, since taking the inset
    // from a tiny length could turn the start to the other side of the centre.
    const float length = toSurface.Length();
    return box->GetCenter() + (length > kShortestInsetWay ? toSurface.Normalized() * (length - kInset) : toSurface);
}

SCheckCollisionWithLine CastRay(CBlockManager& index, CBase* self, const CVector3& start, const CVector3& end)
{
    CBlockManager::ObjectList found;
    index.GetObjects(start, end, found);

    // One query is handed to the neighbours in turn, so each sees what the earlier ones left in
    // it. If none records a hit, hitObject stays null, which the caller reads as a free way.
    CTemplateMessageData<SCheckCollisionWithLine> query({start, end, SCheckCollisionWithLine::kRayCast});
    for (CBase* each : found) {
        CGraphicObject* neighbour = FindNeighbour(each, self);
        const CGraphicNodeObject* node = NodeOf(neighbour);
        if (node && !node->HasFlag(NODE_NO_COLLISION | NODE_NO_HORIZONTAL_COLLISION))
            neighbour->MessageProc({}, MSG_CHECK_LINE_COLLISION, &query);
    }
    return *PayloadOf<SCheckCollisionWithLine>(&query);
}

int GlueCheckOcclusion(CGlueCall& call)
{
    // As the first local, the pin is destroyed last, so it covers the messages that CastRay sends
    // and the look-ups after them.
    const CDeletionPin pin;
    CBase* object = call.FindBase(1);
    if (!Verify(object))
        return call.Fail("no object.");
    CBlockManager* index = FindBlockManager(object);
    const CPositionObject* position = PositionOf(object);
    const CBoundingInterface* bounds = BoundingOf(object);
    if (!Verify(index && position && bounds))
        return 0;

    // The length of the vector is the reach of the ray. Argument 6 says that it is given in the
    // space of the object's parent.
    const CVector3 given = call.GetVector3Argument(3);
    const CVector3 way = call.GetBooleanArgument(6) ? ParentToWorld(*position, given) : given;
    // The reach counts from the exit, not from the centre: with the surface 2 away, a way of (0,
    // 0, 50) runs from 1.999 to 51.999 along z.
    const CVector3 start = FindExit(*position, *bounds, way);
    const SCheckCollisionWithLine ray = CastRay(*index, object, start, start + way);
    // A free way gives no results and is no failure.
    if (ray.hitObject.IsNull())
        return 0;

    CBase* target = call.FindBase(ray.hitObject);
    if (!Verify(target))
        return call.Fail("no target.");
    if (!Verify(GraphicOf(target)))
        return call.Fail("no target graphic.");
    // The ray hits graphics, but scripts know their owners, so the id is translated before it is
    // returned.
    return call.Return(ray.hitRatio, OwnerOrSelf(call, ray.hitObject));
}

// The names by which scripts call these functions. A function that is not listed here cannot be
// reached from outside, because the namespace is unnamed.
constexpr SGlueFunction kFunctions[] = {
    {"GetBoundingArea", GlueGetBoundingArea},
    {"ShowBoundingArea", GlueShowBoundingArea},
    {"SetAreaBox", GlueSetAreaBox},
    {"ClearAreaBox", GlueClearAreaBox},
    {"GetObjectsAround", GlueGetObjectsAround},
    {"CheckOcclusion", GlueCheckOcclusion},
};

} // namespace

void AddAreaFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

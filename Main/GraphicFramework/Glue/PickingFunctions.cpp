// What lies under the pointer or along a line: see docs/reference/cameras-and-lights.md.

#include "Base/BaseLibrary/Geometry/ClientPlane.h"
#include "Main/GraphicFramework/GUI/Frame/View.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

// Reads x at `index` and y right after it, so both positions belong to the point: 7 takes
// arguments 7 and 8.
CPoint2 GetPointArgument(const CGlueCall& call, int index)
{
    return {call.GetIntegerArgument(index), call.GetIntegerArgument(index + 1)};
}

/// All of a pick but its point. The two arguments at `options` ask for the model's file name and for the details.
int ReturnPick(CGlueCall& call, const CMousePosInfo& pick, int options)
{
    // Position and object go out before the check, so a miss still gives these two, after whatever
    // the caller has returned already.
    call.Return(pick.position, OwnerOrSelf(call, pick.object));
    if (pick.object.IsNull())
        return call.GetReturnCount();

    // `options` differs by caller because their own arguments differ in length: with 9, argument 9
    // asks for the file name and 10 for the details; with 1, these are 1 and 2. A model that is
    // not found adds no result.
    const CResourceManager* resources = FindResourceManager(call.GetGlobalData());
    if (resources && call.GetBooleanArgument(options)) {
        if (const CResourceObject* model = resources->FindInstance(pick.collision.hitModel))
            call.Return(model->GetResourceName().GetFileName());
    }
    if (call.GetBooleanArgument(options + 1)) {
        for (const int32_t index : pick.collision.hitIndices)
            call.Return(index);
        for (const float value : pick.collision.hitValues)
            call.Return(value);
    }
    // The number of results varies with the options and the caller, so it is asked of the call
    // rather than counted here.
    return call.GetReturnCount();
}

// Casts no line of its own: it hands out the pick that the window manager holds at the moment.
int GlueGetPickupData(CGlueCall& call)
{
    const CWindowManager* windows = FindWindowManager(call);
    if (!windows)
        return 0;
    const CMousePosInfo& pick = windows->GetCurrentMousePosInfo();
    call.Return(pick.point.x, pick.point.y);
    return ReturnPick(call, pick, 1);
}

int GlueGetPickupDataWith3DLine(CGlueCall& call)
{
    // Declared before the lookup, so it is destroyed only after the last use of the raw `camera`
    // pointer.
    const CDeletionPin pin;
    auto* camera = FindGraphic<C3DCamera>(call, 1, Logged("no base object."), Logged("this is not a camera."));
    if (!camera)
        return 0;

    // The object is set on a hit only, and ReturnPick tells a hit from a miss by it. No point is
    // returned, since a line through space has none.
    CMousePosInfo pick;
    if (const C3DObject* hit =
            camera->Pickup(call.GetVector3Argument(3), call.GetVector3Argument(6), &pick.position, &pick.collision))
        pick.object = hit->GetID();
    return ReturnPick(call, pick, 9);
}

// Goes from the view to the camera it shows, and picks through that camera at a point of the
// window. Each missing link has its own message.
int GlueGetPickupDataFromView(CGlueCall& call)
{
    const CDeletionPin pin;
    const auto* view = FindGraphic<CView>(call, 1, Logged("no base object."), Logged("this is not a view."));
    if (!view)
        return 0;
    CBase* shown = call.FindBase(view->GetShownCamera());
    if (!shown)
        return call.Fail("no camera.");
    // The ID may name an object that merely carries the camera, so the camera is taken as its
    // graphic component and not by a cast of the object.
    auto* camera = shown->GetFO<C3DCamera>(FOID_GRAPHIC_OBJECT);
    if (!camera)
        return call.Fail("this is not a camera.");

    // The script gives window coordinates in arguments 3 and 4, while the pick works in those of
    // the view. The converted point is also what the script gets back.
    CMousePosInfo pick;
    if (const CBoundingInterface* bounds = view->GetBoundingInterface())
        pick.point = bounds->GetWindow2Local(GetPointArgument(call, 3));
    if (const C3DObject* hit = camera->Pickup(pick.point, &pick.position, &pick.collision))
        pick.object = hit->GetID();
    call.Return(pick.point.x, pick.point.y);
    return ReturnPick(call, pick, 5);
}

// Meets the line under a point with a plane. Argument 7 alone decides whether a point was given:
// when it is nil, the camera gets a null pointer instead.
int GluePickupPositionOnPlane(CGlueCall& call)
{
    const auto* camera = FindGraphic<C3DCamera>(call, 1, kSilent, kChecked);
    const CPoint2 point = GetPointArgument(call, 7);
    CVector3 start;
    CVector3 end;
    if (!camera || !camera->GetMouseRayStartEndPosition(start, end, call.IsNilArgument(7) ? nullptr : &point, false))
        return 0;

    // The script may give coefficients of any scale: 0, 2, 0, -6 names the same plane as 0, 1, 0,
    // -3. They are brought to unit length before the contact is sought.
    const CVector4 coefficients = call.GetVector4Argument(3);
    CPlane plane(coefficients.x, coefficients.y, coefficients.z, coefficients.w);
    plane.Normalize();
    CVector3 contact;
    return plane.GetContactPoint(start, end, contact) ? call.Return(contact) : 0;
}

constexpr SGlueFunction kFunctions[] = {
    {"GetPickupData", GlueGetPickupData},
    {"GetPickupDataWith3DLine", GlueGetPickupDataWith3DLine},
    {"GetPickupDataFromView", GlueGetPickupDataFromView},
    {"PickupPositionOnPlane", GluePickupPositionOnPlane},
};

} // namespace

void AddPickingFunctions(CScriptManager& manager)
{
    // The table has static storage, so its entries outlive this call.
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

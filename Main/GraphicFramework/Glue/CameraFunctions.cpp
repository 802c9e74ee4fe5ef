// Cameras and screenshots: see docs/reference/cameras-and-lights.md.

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

int GlueAttachCamera(CGlueCall& call)
{
    const CGeneralID<1000> camera = call.GetIDArgument(3);
    // A null camera is a valid request: it is logged as a detach, and the message still goes out
    // with the null id.
    if (camera.IsNull())
        call.Fail("detach.");
    CTemplateMessageData<CGeneralID<1000>> data(camera);
    call.GetMainManager()->SendMessage({}, call.GetIDArgument(1), MSG_ATTACH_CAMERA, &data);
    return 0;
}

int GlueGetCurrentCameraView(CGlueCall& call)
{
    const CWindowManager* windows = FindWindowManager(call);
    if (!windows)
        return 0;
    CGeneralID<1000> view;
    // The camera is the return value and the view comes back through the pointer, so each is
    // checked on its own. Scripts get both ids or neither.
    const CGeneralID<1000> camera = windows->GetCurrentCamera(&view);
    if (camera.IsNull())
        return call.Fail("no camera.");
    return view.IsNull() ? call.Fail("no view.") : call.Return(camera, view);
}

int GlueSetCameraFlag(CGlueCall& call)
{
    // The switch is argument 3 and the flag bits are argument 4. Only the lowest 16 bits survive
    // the cast: 0x10001 acts as 0x1.
    if (auto* camera = FindGraphic<C3DCamera>(call, 1, kChecked))
        SwitchFlag(*camera, static_cast<uint16_t>(call.GetIntegerArgument(4)), call.GetBooleanArgument(3));
    return 0;
}

int GlueGetCameraVector(CGlueCall& call)
{
    // The range is checked before the number is cast to the enumeration, and an index out of range
    // skips the look-up of the camera altogether.
    const unsigned index = call.GetUnsignedArgument(3);
    const auto* camera = Verify(index < kCameraVectorCount) ? FindGraphic<C3DCamera>(call, 1, kChecked) : nullptr;
    return camera ? call.Return(camera->GetCamVector(static_cast<CameraVector>(index))) : 0;
}

int GlueSetCameraVector(CGlueCall& call)
{
    // The pin is held until the camera has taken all three vectors, which are arguments 3 to 11.
    const CDeletionPin pin;
    if (auto* camera = FindGraphic<C3DCamera>(call, 1, kChecked))
        camera->SetCamVector(call.GetVector3Argument(3), call.GetVector3Argument(6), call.GetVector3Argument(9));
    return 0;
}

int GlueSetFollowCamera(CGlueCall& call)
{
    const CDeletionPin pin;
    // The id to follow takes arguments 3 and 4, so the vector begins at 5.
    if (auto* camera = FindGraphic<C3DCamera>(call, 1, kChecked))
        camera->SetFollowTarget(call.GetIDArgument(3), call.GetVector3Argument(5));
    return 0;
}

int GlueGetProjectionInfo(CGlueCall& call)
{
    // A wrong index is reported with a reason before the camera is looked up, so the two mistakes
    // can be told apart.
    const unsigned index = call.GetUnsignedArgument(3);
    if (!Verify(index < CCameraProjection::kValueCount))
        return call.Fail("invalid infoType.");
    const auto* camera = FindGraphic<C3DCamera>(call, 1, kChecked);
    return camera ? call.Return(camera->GetProjectionInfo(static_cast<ProjectionInfo>(index))) : 0;
}

int GlueGetFullMatrix(CGlueCall& call)
{
    CBase* object = call.FindBase(3);
    // Tests first that both ids name something. The later message then means that the objects
    // exist but lack a camera graphic or a position.
    if (!call.FindBase(1) || !object)
        return call.Fail("no camera or object.");
    // Silent, because the check below reports a missing camera together with a missing position.
    const auto* camera = FindGraphic<C3DCamera>(call, 1, kSilent);
    const CPositionObject* position = PositionOf(object);
    if (!Verify(camera && position))
        return call.Fail("no p3DCamera or pObjectPosition.");
    // The matrix on the right applies first: a point goes from the object's own space to the
    // world, and from there through the camera's view and projection.
    return call.Return(camera->GetCurrentMatrix(MatrixType::ViewProjection) * position->GetWorldMatrix());
}

/// A relative file lies beside the calling script, and never in the place of another file that only has its name.
/// A name without an extension is no file, and goes to the host as it is.
STRING GetShotPathArgument(const CGlueCall& call, int index)
{
    STRING path = call.GetStringArgument(index);
    CResourceManager* resources = FindResourceManager(call.GetGlobalData());
    // Without a resource manager there is nothing to resolve the path with, so it is also returned
    // as given.
    if (!resources || path.GetExtension().empty())
        return path;
    // Two steps in a fixed order: the name is first joined to the path of the running script, and
    // only that full path is turned into one for writing.
    STRING fullPath;
    resources->GetSubLocalPath(call.GetGlobalData()->GetCurrentPath(), path, fullPath, false);
    return resources->GetLocalPathForWriting(fullPath).ArrangePath();
}

int GlueSaveScreen(CGlueCall& call)
{
    const STRING path = GetShotPathArgument(call, 3);
    const int width = call.GetIntegerArgument(4);
    const int height = call.GetIntegerArgument(5);
    // Whether a region is meant depends on argument 6 being given, not on its value, since 0 is a
    // usable x. Giving only y does not make a region.
    const bool isRegion = !call.IsNilArgument(6);
    const int x = call.GetIntegerArgument(6);
    const int y = call.GetIntegerArgument(7);
    const int blur = call.GetIntegerArgument(8);

    // Only a null id means the whole window. An id that names no camera fails the check further
    // down and does not fall back to the window.
    if (call.GetIDArgument(1).IsNull()) {
        return call.Return(
            IsSucceeded(C3DCamera::SaveWindowShot(call.GetGlobalData(), path, width, height, isRegion, x, y, blur)));
    }
    const CDeletionPin pin;
    auto* camera = FindGraphic<C3DCamera>(call, 1, kChecked);
    // A script gets true or false when a shot was tried, and no result when the camera was
    // missing.
    return camera ? call.Return(IsSucceeded(camera->SaveScreenShot(path, width, height, isRegion, x, y, blur))) : 0;
}

constexpr SGlueFunction kFunctions[] = {
    {"AttachCamera", GlueAttachCamera},
    {"GetCurrentCameraView", GlueGetCurrentCameraView},
    {"SetCameraFlag", GlueSetCameraFlag},
    {"GetCameraVector", GlueGetCameraVector},
    {"SetCameraVector", GlueSetCameraVector},
    {"SetFollowCamera", GlueSetFollowCamera},
    {"GetProjectionInfo", GlueGetProjectionInfo},
    {"GetFullMatrix", GlueGetFullMatrix},
    {"SaveScreen", GlueSaveScreen},
};

} // namespace

void AddCameraFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

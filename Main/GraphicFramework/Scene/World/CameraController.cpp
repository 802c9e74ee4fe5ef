/*
 * Hands a camera's eye, target and up to the base controller and puts the new ones back. Both
 * directions go through one checked cast and answer RESULT_INVALID_CALL when it yields no camera.
 * A zoom scales the bounds of an orthographic camera first, then continues in the base class.
 */
#include "Main/GraphicFramework/Scene/World/CameraController.h"

#include "Main/GraphicFramework/Scene/World/3DCamera.h"

namespace zarn {

C3DCamera* CCameraController::FindCamera() const
{
    auto* camera = dynamic_cast<C3DCamera*>(GetControlledObject());
    // No object at all passes quietly; only an object of another type trips the check.
    Verify(camera || !GetControlledObject());
    return camera;
}

Result CCameraController::GetEyeTargetUp(CVector3& eye, CVector3& target, CVector3& up)
{
    const C3DCamera* camera = FindCamera();
    if (!camera)
        return RESULT_INVALID_CALL;
    eye = camera->GetCamVector(CameraVector::Eye);
    target = camera->GetCamVector(CameraVector::Target);
    // The camera's own up leans with its pitch, and an orbit about that would roll it.
    const CVector3& ownUp = camera->GetCamVector(CameraVector::Up);
    // Looking straight down, the camera's own up is level and +z would lie along the sight, so its
    // own up serves.
    up = IsNearZero(ownUp.z) ? ownUp : kAxisZ;
    return RESULT_OK;
}

Result CCameraController::SetEyeTargetUp(const CVector3& eye, const CVector3& target, const CVector3& up)
{
    C3DCamera* camera = FindCamera();
    if (!camera)
        return RESULT_INVALID_CALL;
    camera->SetCamVector(eye, target, up, false);
    return RESULT_OK;
}

Result CCameraController::ZoomBody(float distance, const CVector3& eye, const CVector3& target, const CVector3& up)
{
    C3DCamera* camera = FindCamera();
    if (camera && !camera->GetProjection().IsPerspective()) {
        const CVector3 sight = camera->GetCamVector(CameraVector::Target) - camera->GetCamVector(CameraVector::Eye);
        CCameraProjection zoomed = camera->GetProjection();
        const std::span<float> bounds = zoomed.Select(ProjectionInfo::Bounds);
        // Going from distance 10 to 5 halves each bound, so half the width shows.
        for (float& bound : bounds)
            bound *= distance / sight.Length();
        if (!sight.Equal(kZeroVector))
            camera->SetProjectionInfo(ProjectionInfo::Bounds, bounds);
    }
    return CBaseController::ZoomBody(distance, eye, target, up);
}

} // namespace zarn

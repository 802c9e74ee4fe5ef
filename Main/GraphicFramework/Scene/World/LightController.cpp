/*
 * Lets the base controller move a light, with the light's position as the eye. Unlike a camera, a
 * light hands over its own up unchanged, and zooming has no special case. Both overrides answer
 * RESULT_INVALID_CALL when there is no light.
 */
#include "Main/GraphicFramework/Scene/World/LightController.h"

#include "Main/GraphicFramework/Scene/World/3DLight.h"

namespace zarn {

C3DLight* CLightController::FindLight() const
{
    auto* light = dynamic_cast<C3DLight*>(GetControlledObject());
    // Having no object is accepted; an object that is not a light trips the check.
    Verify(light || !GetControlledObject());
    return light;
}

Result CLightController::GetEyeTargetUp(CVector3& eye, CVector3& target, CVector3& up)
{
    const C3DLight* light = FindLight();
    if (!light)
        return RESULT_INVALID_CALL;
    eye = light->GetLightVector(LightVector::Position);
    target = light->GetLightVector(LightVector::Target);
    up = light->GetLightVector(LightVector::Up);
    return RESULT_OK;
}

Result CLightController::SetEyeTargetUp(const CVector3& eye, const CVector3& target, const CVector3& up)
{
    C3DLight* light = FindLight();
    if (!light)
        return RESULT_INVALID_CALL;
    light->SetLightVector(eye, target, up);
    return RESULT_OK;
}

} // namespace zarn

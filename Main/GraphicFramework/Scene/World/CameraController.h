#pragma once

#include "Main/GraphicFramework/Scene/World/BaseController.h"

namespace zarn {

class C3DCamera;

/// The controller of a camera, which keeps its own target.
class CCameraController final : public CBaseController {
public:
    using CBaseController::CBaseController;

private:
    C3DCamera* FindCamera() const;

    Result GetEyeTargetUp(CVector3& eye, CVector3& target, CVector3& up) override;
    Result SetEyeTargetUp(const CVector3& eye, const CVector3& target, const CVector3& up) override;
    /// Distance changes nothing that an orthographic camera shows, so its bounds are scaled too.
    Result ZoomBody(float distance, const CVector3& eye, const CVector3& target, const CVector3& up) override;
};

} // namespace zarn

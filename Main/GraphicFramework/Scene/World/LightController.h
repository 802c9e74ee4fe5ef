#pragma once

#include "Main/GraphicFramework/Scene/World/BaseController.h"

namespace zarn {

class C3DLight;

/// The controller of a light, which keeps its own target.
class CLightController final : public CBaseController {
public:
    using CBaseController::CBaseController;

private:
    C3DLight* FindLight() const;

    Result GetEyeTargetUp(CVector3& eye, CVector3& target, CVector3& up) override;
    Result SetEyeTargetUp(const CVector3& eye, const CVector3& target, const CVector3& up) override;
};

} // namespace zarn

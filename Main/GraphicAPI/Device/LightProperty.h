#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/Reference.h"
#include "Include/Result.h"

namespace zarn {

/// A light as the shaders see it, in world space.
class CLightProperty : public CReference<CLightProperty> {
public:
    static constexpr int kDirectional = 0;

    int kind = kDirectional;
    CVector4 ambient;
    CVector4 diffuse;
    CVector3 position;

    /// Of unit length, or zero.
    const CVector3& GetLightDirection() const { return m_direction; }
    void SetLightDirection(const CVector3& direction) { m_direction = direction.Normalized(); }

    /// Does nothing: the main light reaches a program with the device's default uniforms.
    Result SetToShader() const { return RESULT_OK; }

private:
    CVector3 m_direction;
};

} // namespace zarn

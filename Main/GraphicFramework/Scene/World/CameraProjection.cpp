/*
 * Turns one array of nine values into a projection matrix or a view-space frustum. Both choose by
 * the mode value between field of view with aspect and the four bounds, so they describe the same
 * volume. Select gives writable views into that array, which last no longer than the object.
 */
#include "Main/GraphicFramework/Scene/World/CameraProjection.h"

namespace zarn {

using enum ProjectionInfo;

std::span<float> CCameraProjection::Select(ProjectionInfo selector)
{
    const auto run = [this](ProjectionInfo first, size_t count) {
        return std::span(m_values).subspan(static_cast<size_t>(first), count);
    };
    switch (selector) {
    case All:
        return m_values;
    case NearAndFar:
        return run(Near, 2);
    case Bounds:
        return run(Left, 4);
    default:
        // Enumerators up to Mode double as array indices; 9, or anything above Bounds, gives an
        // empty span.
        return selector <= Mode ? run(selector, 1) : std::span<float>();
    }
}

CMatrix4 CCameraProjection::MakeMatrix() const
{
    const CCameraProjection& value = *this;
    CMatrix4 matrix = kIdentityMatrix;
    if (IsPerspective())
        matrix.Perspective(value[FieldOfView], value[Aspect], value[Near], value[Far], true);
    else
        matrix.Orthographic(value[Left], value[Right], value[Bottom], value[Top], value[Near], value[Far], true);
    return matrix;
}

CFrustum CCameraProjection::MakeFrustum() const
{
    const CCameraProjection& value = *this;
    CFrustum frustum;
    if (IsPerspective())
        frustum.SetFrustum(kZeroVector, -kAxisZ, kAxisY, value[Aspect], value[FieldOfView], value[Near], value[Far]);
    else
        frustum.SetFrustum(kZeroVector, -kAxisZ, kAxisY, value[Left], value[Right], value[Bottom], value[Top],
                           value[Near], value[Far]);
    return frustum;
}

} // namespace zarn

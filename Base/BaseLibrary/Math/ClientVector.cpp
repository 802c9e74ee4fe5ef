#include "Base/BaseLibrary/Math/ClientVector.h"

#include <algorithm>

namespace zarn {
namespace {

/// The angle of the direction (x, y) in degrees, from 0 up to 360.
float Heading(float y, float x)
{
    if (IsNearZero(x))
        return y > 0.0f ? 90.0f : 270.0f;
    const float angle = std::atan(y / x) * kRadiansToDegrees;
    if (x < 0.0f)
        return angle + 180.0f;
    return y < 0.0f ? angle + 360.0f : angle;
}

} // namespace

CVector3 CVector3::ConvertToAngleVector(const CVector3& up) const
{
    const CVector3 forward = Normalized();
    const CVector3 side = up.CrossProduct(forward).Normalized();
    const CVector3 top = forward.CrossProduct(side);

    const float sine = std::clamp(top.x, -1.0f, 1.0f);
    const float aboutY = sine >= 1.0f ? 90.0f : std::asin(sine) * kRadiansToDegrees;
    if (sine < 1.0f && !IsNearZero(std::cos(aboutY * kDegreesToRadians)))
        return {Heading(-top.y, top.z), aboutY, Heading(-side.x, forward.x)};

    // A quarter turn about y lays the other two axes on each other, so z takes all that is left.
    return {0.0f, aboutY, std::atan2(forward.y, side.y) * kRadiansToDegrees};
}

} // namespace zarn

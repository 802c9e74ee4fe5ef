#include "Main/GraphicFramework/Scene/World/FixedScreenSize.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zarn {

namespace {

/// Undoes the stretch of an orthographic window whose proportions are not those of the view.
float CalcVerticalFactor(const CCameraProjection& projection, const CRect4& view)
{
    using enum ProjectionInfo;
    if (projection.IsPerspective())
        return 1.0f;
    const float windowAspect = (projection[Right] - projection[Left]) / (projection[Top] - projection[Bottom]);
    const float viewAspect = static_cast<float>(view.GetWidth()) / static_cast<float>(view.GetHeight());
    return viewAspect / std::fabs(windowAspect);
}

/// The s at which `origin` and `origin` + s * `axis`, both in clip space, project to points that lie `span` apart.
/// The far end may be on the origin's side of the eye or on the other, which gives two solutions.
std::optional<float> SolveScale(const CVector4& origin, const CVector4& axis, float span)
{
    const float w = origin.w;
    const float length = std::hypot(w * axis.x - axis.w * origin.x, w * axis.y - axis.w * origin.y);

    float divisor = length - w * span * axis.w;
    if (IsNearZero(divisor)) {
        LogDebug("[error] FLAG_FIXED_SCALE - t == 0.f");
        return std::nullopt;
    }
    float scale = w * w * span / divisor;
    if (scale > 0.0f && w * (w + scale * axis.w) > 0.0f)
        return scale;
    LogDebug("[warning] FLAG_FIXED_SCALE - s < 0.f");

    divisor = length + w * span * axis.w;
    if (IsNearZero(divisor)) {
        LogDebug("[error] FLAG_FIXED_SCALE - t == 0.f [2]");
        return std::nullopt;
    }
    scale = -w * w * span / divisor;
    if (scale > 0.0f && w * (w + scale * axis.w) < 0.0f)
        return scale;
    LogDebug("[warning] FLAG_FIXED_SCALE - s < 0.f [2]");
    return std::nullopt;
}

} // namespace

void KeepFixedScreenSize(CPositionObject& position, float size, const C3DCamera& camera, const CRect4& view)
{
    const CMatrix4& world = position.GetWorldMatrix();
    const float verticalFactor = CalcVerticalFactor(camera.GetProjection(), view);
    CVector3 across = (camera.CalcViewMatrix() * world).Invert().GetColumn(0).Normalized();
    across.y *= verticalFactor;

    const CMatrix4 toClip = camera.GetCurrentMatrix(MatrixType::ViewProjection) * world;
    const std::optional<float> scale = SolveScale(toClip * CVector4(kZeroVector, 1.0f), toClip * CVector4(across, 0.0f),
                                                  size / static_cast<float>(std::max(view.GetWidth(), 1)));
    if (!scale || IsNearEqual(*scale, 1.0f))
        return;
    position.SetAdjustOriginData(MotionType::Scale, {1.0f, verticalFactor, 1.0f});
    position.SetMotionData(MotionType::Scale, position.GetMotionData(MotionType::Scale) * *scale);
}

} // namespace zarn

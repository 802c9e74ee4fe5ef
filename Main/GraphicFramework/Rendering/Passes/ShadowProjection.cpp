#include "Main/GraphicFramework/Rendering/Passes/ShadowProjection.h"

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

/// The sine below which light and view count as parallel: the perspective would be too slight for a float.
constexpr float kLeastSine = 0.03f;
/// Keeps a flat scene from having a projection without an inverse.
constexpr float kLeastExtent = 1e-3f;

/// Turns z round, and from -1..1 into 0..1.
constexpr CMatrix4 kDepthRemap(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.5f, 0, 0, 0, 0.5f, 1);

CBox BoundsUnder(const CMatrix4& matrix, std::span<const CVector3> points)
{
    const CVector3 first = matrix * points.front();
    CBox bounds(first, first);
    for (const CVector3& point : points)
        bounds.AddPoint(matrix * point);
    return bounds;
}

/// A perspective along +y, with the planes y = `nearY` and y = `farY` at -1 and 1.
CMatrix4 MakeWarp(float nearY, float farY)
{
    CMatrix4 warp;
    warp[0] = warp[7] = warp[10] = 1.0f;
    warp[5] = (farY + nearY) / (farY - nearY);
    warp[13] = -2.0f * farY * nearY / (farY - nearY);
    return warp;
}

CMatrix4 MakeFit(const CBox& bounds)
{
    const CVector3 half = ComponentMax(bounds.GetRadius(), kOneVector * kLeastExtent);
    CMatrix4 fit;
    fit.FitToUnitCube(bounds.GetCenter() - half, bounds.GetCenter() + half);
    return fit;
}

} // namespace

SShadowProjection FitShadowProjection(std::span<const CVector3> points, const CVector3& lightDirection,
                                      const SShadowViewer& viewer)
{
    const float cosine = viewer.direction.DotProduct(lightDirection);
    const float sine = std::sqrt(std::max(1.0f - cosine * cosine, 0.0f));
    const bool parallel = sine < kLeastSine;

    // The light's "up" is the viewer's direction, as far as that runs across the light.
    const CVector3 across = !parallel ? viewer.direction : std::fabs(lightDirection.z) < 0.5f ? kAxisZ : kAxisY;
    const CVector3 up = lightDirection.CrossProduct(across).CrossProduct(lightDirection).Normalized();
    CMatrix4 view;
    view.Lookat(kZeroVector, lightDirection, up);
    view.Translate(-view.TransformDirection(viewer.eye));

    CMatrix4 warp = kIdentityMatrix;
    const CBox seen = BoundsUnder(view, points);
    if (const float depth = seen.max.y - seen.min.y; !parallel && viewer.nearDistance > 0.0f && depth > kLeastExtent) {
        const float z0 = viewer.nearDistance / sine;
        const float z1 = z0 + depth * sine;
        const auto nearY = static_cast<float>((z0 + std::sqrt(double{z0} * z1)) / sine);
        // The centre of the projection lies that far behind the eye.
        view.Translate(0.0f, nearY - viewer.nearDistance + std::max(-seen.min.y, 0.0f), 0.0f);
        warp = MakeWarp(nearY, nearY + depth);
    }
    return {kDepthRemap * MakeFit(BoundsUnder(warp * view, points)) * warp, view, BoundsUnder(kIdentityMatrix, points)};
}

} // namespace zarn

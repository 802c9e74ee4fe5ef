#pragma once

#include "Base/BaseLibrary/Geometry/ClientPlane.h"
#include "Base/BaseLibrary/Math/ClientVector.h"

#include <array>
#include <vector>

namespace zarn {

class CBox;

/// The volume that a camera sees.
class CFrustum {
public:
    /// Near, far, left, right, top and bottom, all facing inward.
    using Planes = std::array<CPlane, 6>;
    /// Right top, left top, left bottom and right bottom as the eye sees them: on the near plane, then on the far one.
    using Corners = std::array<CVector3, 8>;

    CFrustum() = default;
    CFrustum(const CVector3& eye, const CVector3& target, const CVector3& up, float aspect, float fovYRadians,
             float nearZ, float farZ);

    /// Perspective.
    void SetFrustum(const CVector3& eye, const CVector3& target, const CVector3& up, float aspect, float fovYRadians,
                    float nearZ, float farZ);
    /// Orthographic.
    void SetFrustum(const CVector3& eye, const CVector3& target, const CVector3& up, float left, float right,
                    float bottom, float top, float nearZ, float farZ);
    void MultMatrix(const CMatrix4& matrix);

    const Planes& GetPlanes() const { return m_planes; }
    const Corners& GetCorners() const { return m_corners; }
    void ConvertToBox(CBox& box) const;

    /// True when the sphere is to be drawn: no plane has it wholly outside.
    bool Culling(const CVector3& center, float radius) const;
    bool IsLooked(const COBBox& box) const;

    /// The bounds of the points in which the plane cuts the twelve edges.
    bool GetContactPoint(const CPlane& plane, CVector3& outMin, CVector3& outMax) const;

    /// What a shadow map has to cover: the corners of the part of the frustum inside the box, each followed by the
    /// point where the light that travels along `direction` enters the box to reach it. Empty when nothing is inside.
    std::vector<CVector3> Clip(const CVector3& direction, const CBox& box) const;

private:
    void SetNearCorners(const CVector3& center, const CVector3& xAxis, const CVector3& yAxis, float left, float right,
                        float bottom, float top);
    void BuildPlanes();

    Planes m_planes;
    Corners m_corners;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"

namespace zarn {

class CMatrix4;
class COBBox;

/// The points with a·x + b·y + c·z + d = 0. The normal (a, b, c) has unit length, or is zero.
/// "Over" the plane is the side that the normal points to, the plane itself included.
class CPlane {
public:
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    constexpr CPlane() = default;
    /// Takes the coefficients as they are.
    constexpr CPlane(float newA, float newB, float newC, float newD) : a(newA), b(newB), c(newC), d(newD) {}
    /// Normalises the normal, and does not rescale `newD` with it.
    CPlane(const CVector3& normal, float newD);
    CPlane(const CVector3& normal, const CVector3& point) { SetPlane(normal, point); }
    CPlane(const CVector3& p0, const CVector3& p1, const CVector3& p2) { SetPlane(p0, p1, p2); }

    bool operator==(const CPlane&) const = default;

    void SetPlane(const CVector3& normal, const CVector3& point);
    /// The normal points to the side from which the three points run counter-clockwise.
    void SetPlane(const CVector3& p0, const CVector3& p1, const CVector3& p2);
    void Normalize();
    /// Moves the plane along its normal.
    constexpr void MovePlane(float distance) { d -= distance; }
    [[nodiscard]] CPlane Transform(const CMatrix4& matrix) const;
    /// Transform for a caller who has the matrix's inverse at hand.
    [[nodiscard]] CPlane TransformByInverse(const CMatrix4& inverse) const;

    constexpr CVector3 GetNormal() const { return {a, b, c}; }
    constexpr CVector4 GetCoefficients() const { return {a, b, c, d}; }
    /// Where the plane meets the x axis, or else the y axis, or else the z axis.
    CVector3 GetPoint() const;

    /// The signed distance.
    constexpr float GetPlaneValue(const CVector3& p) const { return a * p.x + b * p.y + c * p.z + d; }
    float GetDistance(const CVector3& p) const { return std::fabs(GetPlaneValue(p)); }
    constexpr bool IsOverThisPlane(const CVector3& p) const { return GetPlaneValue(p) >= 0.0f; }
    /// Whether any of the box reaches over the plane.
    bool IsLooked(const COBBox& box) const;

    /// Where the segment crosses the plane. Its ends count; a segment along the plane does not.
    bool GetContactPoint(const CVector3& start, const CVector3& end, CVector3& contact) const;
    /// The segment in which the plane cuts a triangle or a convex quadrilateral.
    /// `allOver` is written only for a polygon that lies on one side, and says which.
    bool CollisionCheckWithPolygon(int count, const CVector3* points, CVector3& start, CVector3& end,
                                   bool* allOver = nullptr) const;

    /// The matrix that replaces z by the plane value, for an oblique near plane.
    CMatrix4 GetNearClipPlaneMatrix() const;
    /// The matrix that casts points from `light` onto the plane, for a planar shadow.
    CMatrix4 GetProjectionMatrixOnThisPlane(const CVector3& light) const;
};

inline constexpr CPlane kGroundPlane{0.0f, 0.0f, 1.0f, 0.0f};

} // namespace zarn

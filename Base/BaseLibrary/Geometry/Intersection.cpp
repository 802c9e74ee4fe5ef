#include "Base/BaseLibrary/Geometry/Intersection.h"

#include <algorithm>

namespace zarn {
namespace {

/// For a point that is known to lie on the segment's line.
bool IsWithinSegment(const CVector3& point, const CVector3& start, const CVector3& end)
{
    const float length = (end - start).Length();
    if (IsNearZero(length))
        return point.Equal(start);
    const float along = (point - start).DotProduct(end - start) / length;
    return along >= 0.0f && along <= length;
}

} // namespace

bool RayTriangleIntersect(const CVector3& origin, const CVector3& direction, const CVector3& p0, const CVector3& p1,
                          const CVector3& p2, float& t, float& u, float& v, float epsilon)
{
    const CVector3 edge1 = p1 - p0;
    const CVector3 edge2 = p2 - p0;
    const CVector3 across = direction.CrossProduct(edge2);
    const float determinant = edge1.DotProduct(across);
    if (IsNearZero(determinant))
        return false;

    const float factor = 1.0f / determinant;
    const CVector3 offset = origin - p0;
    u = factor * offset.DotProduct(across);
    if (u < epsilon || u > 1.0f - epsilon)
        return false;

    const CVector3 along = offset.CrossProduct(edge1);
    v = factor * direction.DotProduct(along);
    if (v < epsilon || u + v > 1.0f - epsilon)
        return false;

    t = factor * edge2.DotProduct(along);
    return t >= epsilon && t <= 1.0f - epsilon;
}

bool RayTriangleIntersect(const CVector3& origin, const CVector3& direction, const CVector3& p0, const CVector3& p1,
                          const CVector3& p2, CVector3& hit, float& t, float& u, float& v, float epsilon)
{
    if (!RayTriangleIntersect(origin, direction, p0, p1, p2, t, u, v, epsilon))
        return false;
    hit = p0 + (p1 - p0) * u + (p2 - p0) * v;
    return true;
}

bool GetIntersectPointsFromTwoLinesWithSameDirection(const CVector3& a0, const CVector3& a1, const CVector3& b0,
                                                     const CVector3& b1, CVector3& start, CVector3& end)
{
    CVector3 direction = a1 - a0;
    const float length = direction.Normalize();
    if (IsNearZero(length)) {
        if (!IsWithinSegment(a0, b0, b1))
            return false;
        start = end = a0;
        return true;
    }

    const auto [from, to] = std::minmax({direction.DotProduct(b0 - a0), direction.DotProduct(b1 - a0)});
    if (length < from || to < 0.0f)
        return false;
    start = a0 + direction * std::max(from, 0.0f);
    end = a0 + direction * std::min(to, length);
    return true;
}

float CalcTriangleArea(const CVector3& a, const CVector3& b, const CVector3& c)
{
    return 0.5f * (b - a).CrossProduct(c - a).Length();
}

} // namespace zarn

#include "Base/BaseLibrary/Geometry/ClientPlane.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Geometry/ClientOBBox.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"

namespace zarn {

CPlane::CPlane(const CVector3& normal, float newD)
{
    const CVector3 unit = normal.Normalized();
    *this = {unit.x, unit.y, unit.z, newD};
}

void CPlane::SetPlane(const CVector3& normal, const CVector3& point)
{
    *this = CPlane(normal, 0.0f);
    d = -GetNormal().DotProduct(point);
}

void CPlane::SetPlane(const CVector3& p0, const CVector3& p1, const CVector3& p2)
{
    SetPlane((p1 - p0).CrossProduct(p2 - p0), p0);
}

void CPlane::Normalize()
{
    const float length = GetNormal().Length();
    if (Verify(!IsNearZero(length)))
        *this = {a / length, b / length, c / length, d / length};
}

CPlane CPlane::Transform(const CMatrix4& matrix) const
{
    return TransformByInverse(matrix.Invert());
}

CPlane CPlane::TransformByInverse(const CMatrix4& inverse) const
{
    const CVector4 coefficients = inverse.Transpose() * GetCoefficients();
    CPlane plane(coefficients.x, coefficients.y, coefficients.z, coefficients.w);
    plane.Normalize();
    return plane;
}

CVector3 CPlane::GetPoint() const
{
    if (!IsNearZero(a))
        return {-d / a, 0.0f, 0.0f};
    if (!IsNearZero(b))
        return {0.0f, -d / b, 0.0f};
    return Verify(!IsNearZero(c)) ? CVector3(0.0f, 0.0f, -d / c) : kZeroVector;
}

bool CPlane::IsLooked(const COBBox& box) const
{
    const float value = GetPlaneValue(box.GetCenter());
    return value > 0.0f || box.GetExtentAlong(GetNormal()) > -value;
}

bool CPlane::GetContactPoint(const CVector3& start, const CVector3& end, CVector3& contact) const
{
    // Taking both values from the plane makes t exactly 0 or 1 for an end that lies in it.
    const float startValue = GetPlaneValue(start);
    const float descent = startValue - GetPlaneValue(end);
    if (IsNearZero(descent))
        return false;
    const float t = startValue / descent;
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    contact = start.Lerp(end, t);
    return true;
}

bool CPlane::CollisionCheckWithPolygon(int count, const CVector3* points, CVector3& start, CVector3& end,
                                       bool* allOver) const
{
    if (!Verify(points && (count == 3 || count == 4)))
        return false;

    CVector3 contacts[2];
    int found = 0;
    bool crossed = false;
    for (int i = 0; i < count && found < 2; ++i) {
        const CVector3& from = points[i];
        const CVector3& to = points[(i + 1) % count];
        if (IsOverThisPlane(from) == IsOverThisPlane(to))
            continue;
        crossed = true;
        if (GetContactPoint(from, to, contacts[found]))
            ++found;
    }

    if (!crossed) {
        if (allOver)
            *allOver = IsOverThisPlane(points[0]);
        return false;
    }
    start = contacts[0];
    end = contacts[1];
    return found == 2;
}

CMatrix4 CPlane::GetNearClipPlaneMatrix() const
{
    CMatrix4 matrix(kAxisX, kAxisY, GetNormal());
    matrix.SetOrigin({0.0f, 0.0f, d});
    return matrix;
}

CMatrix4 CPlane::GetProjectionMatrixOnThisPlane(const CVector3& light) const
{
    const CVector4 plane = GetCoefficients();
    const CVector4 source(light, 1.0f);
    const float height = GetPlaneValue(light);

    CMatrix4 matrix;
    for (size_t column = 0; column < 4; ++column) {
        for (size_t row = 0; row < 4; ++row)
            matrix[4 * column + row] = source[row] * plane[column] - (row == column ? height : 0.0f);
    }
    return matrix;
}

} // namespace zarn

/*
 * Implements plane arithmetic and, on top of it, a frustum that is held twice: as eight corners
 * and as six planes whose normals point inward. Both SetFrustum forms place the near corners,
 * derive the far ones and then build the planes; MultMatrix has to change both sets together. The
 * visibility tests read the planes, while the bounds, the plane section and Clip read the corners.
 * Clip turns the corners into a body of loose edges and cuts it with one box plane after another.
 */
#include "Base/BaseLibrary/Geometry/ClientPlane.h"
#include "Base/BaseLibrary/Geometry/Frustum.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Geometry/ClientOBBox.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Base/BaseLibrary/Math/Statistics.h"

#include <algorithm>
#include <set>
#include <utility>

namespace zarn {
namespace {

constexpr size_t kNearCornerCount = 4;

// Corners 0 to 3 are the near ones and 4 to 7 the far ones behind them, in the order set by
// SetNearCorners. The winding of each triple turns the normal inward; swapping two indices would
// reverse the visibility tests for that plane.
constexpr size_t kPlaneCorners[][3] = {{0, 3, 2}, {4, 5, 6}, {5, 1, 2}, {0, 4, 7}, {0, 1, 5}, {2, 3, 7}};
constexpr size_t kFaceLoops[][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 7, 3}, {5, 1, 2, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}};
constexpr size_t kEdges[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

struct CTempLine {
    CVector3 start;
    CVector3 end;
};

/// A face of a convex body is its edges, in no order.
using Face = std::vector<CTempLine>;
using Body = std::vector<Face>;

Body MakeBody(const CFrustum::Corners& corners)
{
    Body body;
    for (const auto& loop : kFaceLoops) {
        Face& face = body.emplace_back();
        // The modulo closes the loop. Each of the twelve edges ends up in two faces.
        for (size_t i = 0; i < std::size(loop); ++i)
            face.push_back({corners[loop[i]], corners[loop[(i + 1) % std::size(loop)]]});
    }
    return body;
}

/// What is left of a face under the plane. The edge along which it was cut goes into `cap` as well.
Face ClipFace(const Face& face, const CPlane& plane, Face& cap)
{
    Face kept;
    std::set<CVector3> cuts;
    for (auto [inner, outer] : face) {
        // Cutting from the inner end gives the two faces at an edge the very same point.
        if (plane.GetPlaneValue(inner) > 0.0f)
            std::swap(inner, outer);
        // After the swap, an inner end over the plane means that the whole edge is over it.
        if (plane.GetPlaneValue(inner) > 0.0f)
            continue;

        if (plane.GetPlaneValue(outer) > 0.0f) {
            CVector3 cut = inner; // An edge that runs too close along the plane to be cut ends where it starts.
            plane.GetContactPoint(inner, outer, cut);
            cuts.insert(cut);
            outer = cut;
        }
        kept.push_back({inner, outer});
    }

    // Two cuts leave a gap in the outline, which the new edge closes. A plane that only touches a
    // corner gives a single cut and needs no edge.
    if (Verify(cuts.size() <= 2) && cuts.size() == 2) {
        kept.push_back({*cuts.begin(), *cuts.rbegin()});
        cap.push_back(kept.back());
    }
    return kept;
}

void ClipBody(Body& body, const CPlane& plane)
{
    Face cap;
    for (Face& face : body)
        face = ClipFace(face, plane, cap);
    std::erase_if(body, [](const Face& face) { return face.empty(); });
    // The cutting edges of the faces together outline the hole, and adding them as a face closes
    // the body again for the next plane. Slicing one corner off a cuboid, for example, gives a cap
    // of three edges.
    if (cap.size() >= 2)
        body.push_back(std::move(cap));
}

} // namespace

CPlane::CPlane(const CVector3& normal, float newD)
{
    const CVector3 unit = normal.Normalized();
    *this = {unit.x, unit.y, unit.z, newD};
}

void CPlane::SetPlane(const CVector3& normal, const CVector3& point)
{
    *this = CPlane(normal, 0.0f);
    // d has to come from the unit normal: (0, 0, 2) through (0, 0, 3) gives (0, 0, 1) and d = -3.
    d = -GetNormal().DotProduct(point);
}

void CPlane::SetPlane(const CVector3& p0, const CVector3& p1, const CVector3& p2)
{
    SetPlane((p1 - p0).CrossProduct(p2 - p0), p0);
}

void CPlane::Normalize()
{
    const float length = GetNormal().Length();
    // d is divided as well, so the plane stays where it is: (0, 0, 2, -6) becomes (0, 0, 1, -3),
    // still z = 3.
    if (Verify(!IsNearZero(length)))
        *this = {a / length, b / length, c / length, d / length};
}

CPlane CPlane::Transform(const CMatrix4& matrix) const
{
    return TransformByInverse(matrix.Invert());
}

CPlane CPlane::TransformByInverse(const CMatrix4& inverse) const
{
    // Plane values survive when points move by the matrix and coefficients by its inverse
    // transpose. Moving z = 0 up by 5 gives d = -5. Scaling changes the normal's length, hence the
    // Normalize.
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
    // A centre 2 under the plane with an extent of 3 reaches 1 over it. A box that only touches
    // from below does not count.
    return value > 0.0f || box.GetExtentAlong(GetNormal()) > -value;
}

bool CPlane::GetContactPoint(const CVector3& start, const CVector3& end, CVector3& contact) const
{
    // Taking both values from the plane makes t exactly 0 or 1 for an end that lies in it.
    const float startValue = GetPlaneValue(start);
    const float descent = startValue - GetPlaneValue(end);
    if (IsNearZero(descent))
        return false;
    // Values of 3 and -1 give t = 3 / 4. With both ends on one side, as in 3 and 1, t is 1.5 and
    // is refused.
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
        // A corner in the plane counts as over. A triangle touching from below with one corner
        // therefore yields that point twice, and one touching from above is not crossed at all.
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

    // A point p goes to light * value(p) - p * height, which needs dividing by its w. Over the
    // ground plane, a light at (0, 0, 10) sends (1, 0, 5) to (-10, 0, 0, -5), that is (2, 0, 0).
    // Points in the plane stay put.
    CMatrix4 matrix;
    for (size_t column = 0; column < 4; ++column) {
        for (size_t row = 0; row < 4; ++row)
            matrix[4 * column + row] = source[row] * plane[column] - (row == column ? height : 0.0f);
    }
    return matrix;
}

CFrustum::CFrustum(const CVector3& eye, const CVector3& target, const CVector3& up, float aspect, float fovYRadians,
                   float nearZ, float farZ)
{
    SetFrustum(eye, target, up, aspect, fovYRadians, nearZ, farZ);
}

void CFrustum::SetFrustum(const CVector3& eye, const CVector3& target, const CVector3& up, float aspect,
                          float fovYRadians, float nearZ, float farZ)
{
    const CVector3 forward = (target - eye).Normalized();
    const CVector3 xAxis = forward.CrossProduct(up).Normalized();
    // Derived again so that up need not be at right angles to the view; it must only not be
    // parallel to it.
    const CVector3 yAxis = xAxis.CrossProduct(forward).Normalized();
    const float halfHeight = std::tan(0.5f * fovYRadians) * nearZ;
    const float halfWidth = halfHeight * aspect;

    SetNearCorners(eye + forward * nearZ, xAxis, yAxis, -halfWidth, halfWidth, -halfHeight, halfHeight);
    // The sides run through the eye, so the far corners are the near ones scaled from there; nearZ
    // must not be zero.
    for (size_t i = 0; i < kNearCornerCount; ++i)
        m_corners[kNearCornerCount + i] = eye + (m_corners[i] - eye) * (farZ / nearZ);
    BuildPlanes();
}

void CFrustum::SetFrustum(const CVector3& eye, const CVector3& target, const CVector3& up, float left, float right,
                          float bottom, float top, float nearZ, float farZ)
{
    const CVector3 forward = (target - eye).Normalized();
    const CVector3 xAxis = forward.CrossProduct(up).Normalized();

    SetNearCorners(eye + forward * nearZ, xAxis, up.Normalized(), left, right, bottom, top);
    // Parallel sides: the far corners are the near ones shifted along the view.
    for (size_t i = 0; i < kNearCornerCount; ++i)
        m_corners[kNearCornerCount + i] = m_corners[i] + forward * (farZ - nearZ);
    BuildPlanes();
}

void CFrustum::SetNearCorners(const CVector3& center, const CVector3& xAxis, const CVector3& yAxis, float left,
                              float right, float bottom, float top)
{
    m_corners[0] = center + xAxis * right + yAxis * top;
    m_corners[1] = center + xAxis * left + yAxis * top;
    m_corners[2] = center + xAxis * left + yAxis * bottom;
    m_corners[3] = center + xAxis * right + yAxis * bottom;
}

void CFrustum::BuildPlanes()
{
    for (size_t i = 0; i < m_planes.size(); ++i) {
        const auto [first, second, third] = kPlaneCorners[i];
        m_planes[i].SetPlane(m_corners[first], m_corners[second], m_corners[third]);
    }
}

void CFrustum::MultMatrix(const CMatrix4& matrix)
{
    const CMatrix4 inverse = matrix.Invert();
    // Transforming the planes keeps the inside on their positive side even under a mirroring
    // matrix, which would flip normals rebuilt from the corners.
    for (CPlane& plane : m_planes)
        plane = plane.TransformByInverse(inverse);
    for (CVector3& corner : m_corners)
        corner = matrix * corner;
}

void CFrustum::ConvertToBox(CBox& box) const
{
    // AddPoint keeps the present bounds, so the caller's old box has to be replaced first.
    box.Set(m_corners[0], m_corners[0]);
    for (const CVector3& corner : m_corners)
        box.AddPoint(corner);
}

bool CFrustum::Culling(const CVector3& center, float radius) const
{
    // True means that the sphere may be visible: with a radius of 2, a centre at -1.5 passes and
    // one at -3 fails. A sphere outside near an edge can pass too, since each plane is tested
    // alone.
    return std::all_of(m_planes.begin(), m_planes.end(),
                       [&](const CPlane& plane) { return plane.GetPlaneValue(center) >= -radius; });
}

bool CFrustum::IsLooked(const COBBox& box) const
{
    return std::all_of(m_planes.begin(), m_planes.end(), [&](const CPlane& plane) { return plane.IsLooked(box); });
}

bool CFrustum::GetContactPoint(const CPlane& plane, CVector3& outMin, CVector3& outMax) const
{
    CVector3Statistics contacts;
    // The section of a convex body has its corners on the body's edges, so testing the twelve
    // edges is enough.
    for (const auto& [from, to] : kEdges) {
        CVector3 contact;
        if (plane.GetContactPoint(m_corners[from], m_corners[to], contact))
            contacts.Insert(contact);
    }
    outMin = contacts.GetMinVector();
    outMax = contacts.GetMaxVector();
    return contacts.GetCount() > 0;
}

std::vector<CVector3> CFrustum::Clip(const CVector3& direction, const CBox& box) const
{
    Body body = MakeBody(m_corners);
    // The box normals point outward, so the part kept under each plane is the part inside the box.
    for (const CPlane& plane : box.GetPlanes())
        ClipBody(body, plane);

    // Neighbouring faces share their corners; the set keeps one of each.
    std::set<CVector3> corners;
    for (const Face& face : body) {
        for (const CTempLine& line : face)
            corners.insert({line.start, line.end});
    }

    std::vector<CVector3> points;
    points.reserve(2 * corners.size());
    for (const CVector3& corner : corners) {
        points.push_back(corner);
        // Going back against the direction adds the point on the box's boundary from which a line
        // along it reaches this corner. A frustum clear of the box leaves no corners and an empty
        // result.
        if (CVector3 entry; box.CollideWithInfiniteLine(corner, -direction, entry))
            points.push_back(entry);
    }
    return points;
}

} // namespace zarn

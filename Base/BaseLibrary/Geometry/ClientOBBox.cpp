/*
 * Keeps an oriented box as a centre, unit axes and half lengths, and tests it against points,
 * segments, triangles and other boxes. New axes go through Normalize, because planes, corners and
 * extents all rely on unit axes. Box against box compares extents along candidate axes, while the
 * other tests build the face planes afresh on each call. The sweep against an axis-aligned box
 * hands its triangles one by one to CollideWithTriangle, which turns contacts into fractions of
 * the movement.
 */
#include "Base/BaseLibrary/Geometry/ClientOBBox.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include <algorithm>

namespace zarn {
namespace {

/// Beyond this cosine two axes are too near parallel for their cross product to be a direction.
constexpr float kParallelCosine = 0.999999f;
/// From this cosine with the z axis on, a movement meets only floors and ceilings; below it, only walls.
constexpr float kVerticalCosine = 0.999f;
/// A face is turned against a movement when the cosine between its normal and the movement is below this.
constexpr float kFacingCosine = -0.1f;

/// Half a face of an axis-aligned box. Bits 0, 1 and 2 of a corner choose the maximum in x, y and z.
struct SFaceTriangle {
    size_t corners[3];
    CVector3 normal;
};

constexpr SFaceTriangle kFaceTriangles[] = {
    {{5, 6, 4}, kAxisZ},  {{5, 7, 6}, kAxisZ},  {{1, 0, 2}, -kAxisZ}, {{1, 2, 3}, -kAxisZ},
    {{1, 5, 4}, -kAxisY}, {{1, 4, 0}, -kAxisY}, {{0, 4, 6}, -kAxisX}, {{0, 6, 2}, -kAxisX},
    {{2, 6, 7}, kAxisY},  {{2, 7, 3}, kAxisY},  {{3, 7, 5}, kAxisX},  {{3, 5, 1}, kAxisX},
};

bool IsUnderAll(const BoxPlanes& planes, const CVector3& point)
{
    // The value is 0 on a face and, for the zero axis of a flat box, everywhere, so a flat box
    // contains no point.
    return std::all_of(planes.begin(), planes.end(),
                       [&](const CPlane& plane) { return plane.GetPlaneValue(point) < 0.0f; });
}

} // namespace

COBBox::COBBox(const CVector3& center, const CVector3& axis0, const CVector3& axis1, const CVector3& axis2)
    : m_center(center), m_axes{axis0, axis1, axis2}
{
    Normalize();
}

COBBox::COBBox(const CVector3& center, const CVector3* axes) : m_center(center)
{
    if (Verify(axes != nullptr))
        *this = {center, axes[0], axes[1], axes[2]};
}

COBBox::COBBox(const CBox& box)
{
    const CVector3 radius = box.GetRadius();
    *this = {box.GetCenter(), kAxisX * radius.x, kAxisY * radius.y, kAxisZ * radius.z};
}

COBBox::operator CBox() const
{
    CVector3 extent;
    // Half lengths of 1 in x and y, turned by 45 degrees about z, reach 0.707 + 0.707 = 1.414
    // along x.
    for (size_t i = 0; i < 3; ++i)
        extent += ComponentAbs(m_axes[i] * m_halfLengths[i]);
    return {m_center - extent, m_center + extent};
}

void COBBox::Normalize()
{
    for (size_t i = 0; i < 3; ++i)
        m_halfLengths[i] = m_axes[i].Normalize();
}

float COBBox::GetExtentAlong(const CVector3& direction) const
{
    float extent = 0.0f;
    for (size_t i = 0; i < 3; ++i)
        extent += std::fabs(direction.DotProduct(m_axes[i])) * m_halfLengths[i];
    return extent;
}

bool COBBox::SetAxisLength(unsigned index, float halfLength)
{
    if (!Verify(index < m_halfLengths.size() && std::fabs(halfLength) >= kTolerance))
        return false;
    m_halfLengths[index] = halfLength;
    return true;
}

COBBox& COBBox::operator*=(const CMatrix4& matrix)
{
    const CVector3 origin = matrix.GetPosition();
    m_center = matrix * m_center;
    // Taking off the matrix's position leaves a direction. The half length goes in with the axis
    // so that Normalize picks up any scale: 2 under a scaling by 3 becomes 6. The axes serve as
    // face normals, so the matrix has to keep them at right angles.
    for (size_t i = 0; i < 3; ++i)
        m_axes[i] = matrix * (m_axes[i] * m_halfLengths[i]) - origin;
    Normalize();
    return *this;
}

CVector3 COBBox::GetCorner(const CIsotope3<int>& signs) const
{
    CVector3 corner = m_center;
    for (size_t i = 0; i < 3; ++i)
        corner += m_axes[i] * (m_halfLengths[i] * static_cast<float>(signs[i]));
    return corner;
}

BoxPlanes COBBox::CreateBoxPlanes() const
{
    return MakeBoxPlanes(m_axes, GetCorner({-1, -1, -1}), GetCorner({1, 1, 1}));
}

BoxPoints COBBox::CreateBoxPoints() const
{
    return MakeBoxPoints([this](const CIsotope3<int>& signs) { return GetCorner(signs); });
}

bool COBBox::IsIn(const CVector3& point) const
{
    return IsUnderAll(CreateBoxPlanes(), point);
}

bool COBBox::CollideWithBoxOnlyDetection(const COBBox& other) const
{
    const CVector3 offset = m_center - other.m_center;
    const auto separates = [&](const CVector3& axis) {
        // Both sides grow alike with the length of the axis, so the cross products below need no
        // normalising. Boxes that just touch are not separated.
        return std::fabs(offset.DotProduct(axis)) > GetExtentAlong(axis) + other.GetExtentAlong(axis);
    };
    if (std::any_of(m_axes.begin(), m_axes.end(), separates) ||
        std::any_of(other.m_axes.begin(), other.m_axes.end(), separates))
        return false;

    // The edge verdict waits for all nine pairs, because a later parallel pair overrides it:
    // near-parallel axes give tiny cross products on which rounding could decide.
    bool separatedByEdges = false;
    for (const CVector3& mine : m_axes) {
        for (const CVector3& theirs : other.m_axes) {
            // With an axis in common, the face normals were all the directions there are to try.
            if (std::fabs(mine.DotProduct(theirs)) > kParallelCosine)
                return true;
            separatedByEdges = separatedByEdges || separates(mine.CrossProduct(theirs));
        }
    }
    return !separatedByEdges;
}

bool COBBox::CollideWidthLine(const CVector3& start, const CVector3& end, CVector3& hit0, CVector3& hit1) const
{
    bool haveFirst = false;
    for (const CPlane& plane : CreateBoxPlanes()) {
        CVector3 contact;
        if (!plane.GetContactPoint(start, end, contact))
            continue;
        // A segment through an edge of the box meets two planes in one point, which must not count
        // as both hits. With only one distinct point hit0 is written and the result is still
        // false.
        if (!haveFirst) {
            hit0 = contact;
            haveFirst = true;
        } else if (!contact.Equal(hit0)) {
            hit1 = contact;
            return true;
        }
    }
    return false;
}

bool COBBox::CollideWithTriangle(const CVector3& a, const CVector3& b, const CVector3& c, const CVector3& move,
                                 float& ratio, bool findAll) const
{
    const Triangle triangle = {a, b, c};
    const BoxPlanes planes = CreateBoxPlanes();
    CTriangleContacts contacts;
    const auto wantsMore = [&] { return findAll || contacts.IsEmpty(); };

    for (const CVector3& corner : triangle) {
        if (wantsMore() && IsUnderAll(planes, corner))
            contacts.AddCorner(corner);
    }
    if (wantsMore())
        contacts.AddFaceCrossings(triangle, planes, CreateBoxPoints(), !findAll);

    // With a move of (4, 0, 0) and a contact 1 ahead of the centre, the ratio is 4 / 16 = 0.25. A
    // contact behind the centre gives a negative one.
    for (const CVector3& contact : contacts)
        ratio = std::min(ratio, (contact - m_center).DotProduct(move) / move.SquaredLength());
    return !contacts.IsEmpty();
}

bool COBBox::CollideWithBox(const CBox& box, const CVector3& move, float& tMin, float& tMax, CVector3& normal) const
{
    const CVector3 direction = move.Normalized();
    const bool vertical = std::fabs(direction.z) >= kVerticalCosine;
    const auto corners = box.GetCorners();

    bool hit = false;
    // Carried from triangle to triangle, so it holds the least fraction so far; contacts beyond
    // the end of the movement count as 1.
    float ratio = 1.0f;
    for (const auto& [index, faceNormal] : kFaceTriangles) {
        const bool level = faceNormal.z != 0.0f;
        // For a direction of (0.6, 0, 0.8) only walls are tried: the -x wall passes with a cosine
        // of -0.6, the y walls fail with 0.
        if (level != vertical || !(direction.DotProduct(faceNormal) < kFacingCosine))
            continue;
        if (!CollideWithTriangle(corners[index[0]], corners[index[1]], corners[index[2]], move, ratio, true))
            continue;

        hit = true;
        tMax = std::max(tMax, ratio);
        // Of faces met at the same fraction, the first in the table keeps its normal.
        if (ratio < tMin) {
            tMin = ratio;
            normal = faceNormal;
        }
    }
    return hit;
}

} // namespace zarn

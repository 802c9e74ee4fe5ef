#pragma once

#include "Base/BaseLibrary/Geometry/ClientPlane.h"
#include "Base/BaseLibrary/Math/ClientVector.h"

#include <array>

namespace zarn {

/// The faces of a box are numbered +z, -z, +x, -x, +y, -y.
inline constexpr size_t kBoxFaceCount = 6;
inline constexpr size_t kBoxFaceCornerCount = 4;

/// The face planes, with their normals pointing outward.
using BoxPlanes = std::array<CPlane, kBoxFaceCount>;
/// The corners of each face, in order around it.
using BoxPoints = std::array<std::array<CVector3, kBoxFaceCornerCount>, kBoxFaceCount>;

/// On which side of the centre each of the BoxPoints lies, along each of the box's axes.
inline constexpr CIsotope3<int> kBoxFaceCornerSigns[kBoxFaceCount][kBoxFaceCornerCount] = {
    {{-1, +1, +1}, {-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}}, {{-1, +1, -1}, {-1, -1, -1}, {+1, -1, -1}, {+1, +1, -1}},
    {{+1, -1, +1}, {+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}}, {{-1, -1, +1}, {-1, -1, -1}, {-1, +1, -1}, {-1, +1, +1}},
    {{-1, +1, +1}, {-1, +1, -1}, {+1, +1, -1}, {+1, +1, +1}}, {{-1, -1, +1}, {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}},
};

/// The planes of the box with these axes between these two opposite corners.
BoxPlanes MakeBoxPlanes(const std::array<CVector3, 3>& axes, const CVector3& minCorner, const CVector3& maxCorner);

/// `corner` gives the point for a row of signs.
BoxPoints MakeBoxPoints(auto corner)
{
    BoxPoints points;
    for (size_t face = 0; face < kBoxFaceCount; ++face) {
        for (size_t i = 0; i < kBoxFaceCornerCount; ++i)
            points[face][i] = corner(kBoxFaceCornerSigns[face][i]);
    }
    return points;
}

using Triangle = std::array<CVector3, 3>;

/// The points at which a triangle meets a box: its corners inside the box, then the ends of each segment in which it
/// crosses a face.
class CTriangleContacts {
public:
    /// Adds a corner that lies inside the box.
    void AddCorner(const CVector3& corner) { m_points[m_count++] = corner; }

    /// Cuts the triangle with each face, unless all its corners are inside. With `firstOnly` it stops at the first face
    /// that is crossed.
    void AddFaceCrossings(const Triangle& triangle, const BoxPlanes& planes, const BoxPoints& faces, bool firstOnly);

    bool IsEmpty() const { return m_count == 0; }
    const CVector3* begin() const { return m_points.data(); }
    const CVector3* end() const { return m_points.data() + m_count; }

private:
    std::array<CVector3, 3 + 2 * kBoxFaceCount> m_points;
    size_t m_count = 0;
};

} // namespace zarn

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

enum class FaceCut {
    Outside, ///< The whole triangle is beyond the face, so it misses the box.
    None,
    Crossing,
};

/// Finds the segment in which a triangle crosses one face of a box.
FaceCut CutBoxFace(const CPlane& facePlane, const std::array<CVector3, kBoxFaceCornerCount>& face,
                   const CPlane& trianglePlane, const std::array<CVector3, 3>& triangle, CVector3& start,
                   CVector3& end);

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"

namespace zarn {

/// Whether the segment from `origin` to `origin + direction` meets either side of a triangle, at least `epsilon` away
/// from the edges and from the segment's ends. `t` is the fraction of the segment, `u` and `v` are the weights of
/// `p1` and `p2`. The three are found in the order u, v, t; a miss leaves the later ones unwritten.
bool RayTriangleIntersect(const CVector3& origin, const CVector3& direction, const CVector3& p0, const CVector3& p1,
                          const CVector3& p2, float& t, float& u, float& v, float epsilon);
bool RayTriangleIntersect(const CVector3& origin, const CVector3& direction, const CVector3& p0, const CVector3& p1,
                          const CVector3& p2, CVector3& hit, float& t, float& u, float& v, float epsilon);

/// The overlap of two segments that lie on one line, in the direction of the first.
bool GetIntersectPointsFromTwoLinesWithSameDirection(const CVector3& a0, const CVector3& a1, const CVector3& b0,
                                                     const CVector3& b1, CVector3& start, CVector3& end);

float CalcTriangleArea(const CVector3& a, const CVector3& b, const CVector3& c);

} // namespace zarn

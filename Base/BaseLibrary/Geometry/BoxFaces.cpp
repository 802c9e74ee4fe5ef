/*
 * Builds the six outward planes of a box and finds where a triangle crosses its faces. For each
 * face, the triangle's cut by the face plane is intersected with the face's cut by the triangle
 * plane, and their common stretch gives two contacts. Corners inside the box must be added first,
 * since their count decides whether any cutting is done.
 */
#include "Base/BaseLibrary/Geometry/BoxFaces.h"

#include "Base/BaseLibrary/Geometry/Intersection.h"

namespace zarn {

BoxPlanes MakeBoxPlanes(const std::array<CVector3, 3>& axes, const CVector3& minCorner, const CVector3& maxCorner)
{
    return {CPlane(axes[2], maxCorner),  CPlane(-axes[2], minCorner), CPlane(axes[0], maxCorner),
            CPlane(-axes[0], minCorner), CPlane(axes[1], maxCorner),  CPlane(-axes[1], minCorner)};
}

void CTriangleContacts::AddFaceCrossings(const Triangle& triangle, const BoxPlanes& planes, const BoxPoints& faces,
                                         bool firstOnly)
{
    if (m_count == triangle.size())
        return;

    const CPlane trianglePlane(triangle[0], triangle[1], triangle[2]);
    for (size_t face = 0; face < kBoxFaceCount; ++face) {
        if (IsNearEqual(std::fabs(trianglePlane.GetNormal().DotProduct(planes[face].GetNormal())), 1.0f))
            continue;

        CVector3 inTriangle[2];
        bool beyondFace = false;
        if (!planes[face].CollisionCheckWithPolygon(3, triangle.data(), inTriangle[0], inTriangle[1], &beyondFace)) {
            if (!beyondFace)
                continue;
            // A triangle wholly beyond one face cannot touch the box, so contacts found earlier
            // are dropped.
            m_count = 0;
            return;
        }

        CVector3 inFace[2];
        if (trianglePlane.CollisionCheckWithPolygon(4, faces[face].data(), inFace[0], inFace[1]) &&
            GetIntersectPointsFromTwoLinesWithSameDirection(inTriangle[0], inTriangle[1], inFace[0], inFace[1],
                                                            m_points[m_count], m_points[m_count + 1])) {
            m_count += 2;
            if (firstOnly)
                return;
        }
    }
}

} // namespace zarn

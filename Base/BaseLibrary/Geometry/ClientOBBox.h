#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Geometry/BoxFaces.h"
#include "Base/BaseLibrary/Math/ClientVector.h"

#include <array>

namespace zarn {

class CMatrix4;

/// An oriented box: a centre, three unit axes and a half length along each. A flat box has a zero axis.
/// Its faces do not count as inside.
class COBBox {
public:
    COBBox() = default;
    /// The lengths of the three vectors are the half lengths.
    COBBox(const CVector3& center, const CVector3& axis0, const CVector3& axis1, const CVector3& axis2);
    COBBox(const CVector3& center, const CVector3* axes);
    explicit COBBox(const CBox& box);

    /// The axis-aligned box around it.
    operator CBox() const;

    const CVector3& GetCenter() const { return m_center; }
    const CVector3& GetAxis(size_t index) const { return m_axes[index]; }
    float GetAxisLength(size_t index) const { return m_halfLengths[index]; }

    /// How far the box reaches from its centre along a unit direction.
    float GetExtentAlong(const CVector3& direction) const;

    void SetCenter(const CVector3& center) { m_center = center; }
    void Move(const CVector3& offset) { m_center += offset; }
    /// Refuses a half length near zero.
    bool SetAxisLength(unsigned index, float halfLength);

    COBBox& operator*=(const CMatrix4& matrix);
    COBBox operator*(const CMatrix4& matrix) const { return COBBox(*this) *= matrix; }

    BoxPlanes CreateBoxPlanes() const;
    BoxPoints CreateBoxPoints() const;

    bool IsIn(const CVector3& point) const;
    bool CollideWithBoxOnlyDetection(const COBBox& other) const;

    /// The first two distinct points, in the order of the faces, in which the segment crosses their unbounded planes.
    bool CollideWidthLine(const CVector3& start, const CVector3& end, CVector3& hit0, CVector3& hit1) const;

    /// Lowers `ratio` to the least fraction of `move`, counted from the centre, at which the triangle is met.
    /// Without `findAll` it stops at the first contact.
    bool CollideWithTriangle(const CVector3& a, const CVector3& b, const CVector3& c, const CVector3& move,
                             float& ratio, bool findAll) const;

    /// Meets those faces of `box` that are turned against `move`. Widens the caller's [tMin, tMax] by the ratios
    /// found, and gives the normal of the face that lowered tMin.
    bool CollideWithBox(const CBox& box, const CVector3& move, float& tMin, float& tMax, CVector3& normal) const;

private:
    /// Splits each axis into its direction and its half length.
    void Normalize();
    CVector3 GetCorner(const CIsotope3<int>& signs) const;

    CVector3 m_center;
    std::array<CVector3, 3> m_axes;
    std::array<float, 3> m_halfLengths = {};
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Geometry/BoxFaces.h"
#include "Base/BaseLibrary/Math/ClientVector.h"

namespace zarn {

class CMatrix4;

/// An axis-aligned box. Its faces count as inside.
/// An all-zero box is empty to `+=` until it has been merged once; a copy-constructed box forgets that it has.
class CBox {
public:
    CVector3 min;
    CVector3 max;

    constexpr CBox() = default;
    /// From two opposite corners, in any order.
    constexpr CBox(const CVector3& a, const CVector3& b) : min(ComponentMin(a, b)), max(ComponentMax(a, b)) {}
    constexpr CBox(const CBox& other) : min(other.min), max(other.max) {}
    constexpr CBox& operator=(const CBox&) = default;

    void Set(const CVector3& a, const CVector3& b);
    /// The present bounds always take part: a default box keeps the origin.
    void AddPoint(const CVector3& point);
    void Move(const CVector3& offset) { Set(min + offset, max + offset); }
    /// Flattens the box onto z = 0.
    constexpr void CompressToZero() { min.z = max.z = 0.0f; }

    CBox& operator+=(const CBox& other);
    CBox operator+(const CBox& other) const;
    CBox& operator+=(const CVector3& offset);
    CBox operator+(const CVector3& offset) const { return {min + offset, max + offset}; }

    constexpr bool Check() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    constexpr bool Equal(const CBox& other) const { return min.Equal(other.min) && max.Equal(other.max); }
    constexpr CVector3 GetCenter() const { return (min + max) * 0.5f; }
    /// The half extents.
    constexpr CVector3 GetRadius() const { return (max - min) * 0.5f; }

    /// The bounds of the eight corners under CMatrix4::ProjectPoints.
    CBox Projected(const CMatrix4& matrix) const;

    std::array<CVector3, 8> GetCorners() const;
    BoxPlanes GetPlanes() const;
    BoxPoints CreateBoxPoints() const;

    bool IsIn(const CVector3& point, bool xyOnly = false) const;
    /// Whether the boxes overlap or, with `containment`, whether this one lies inside the other.
    bool CollideWithBox(const CBox& other, bool containment = false) const;
    bool CollideWithUnitBox(bool containment = false) const;

    /// A coarse test: an end is inside, or the segment crosses the unbounded plane of a face.
    bool CollideWithLine(const CVector3& start, const CVector3& end) const;
    /// Where the segment crosses the lowest-numbered face that it meets; `t` is the fraction of the segment.
    /// False when `end` is inside.
    bool CollideWithLine2(const CVector3& start, const CVector3& end, CVector3& hit, float& t) const;
    /// Where the ray crosses the lowest-numbered face that it meets.
    bool CollideWithInfiniteLine(const CVector3& origin, const CVector3& direction, CVector3& hit) const;
    /// `contact` is the lowest point found of the triangle within the box.
    bool CollideWithTriangle(const CVector3& a, const CVector3& b, const CVector3& c, CVector3& contact) const;

private:
    bool m_unset = true;
};

/// The box of normalised device coordinates.
inline constexpr CBox kUnitBox{-kOneVector, kOneVector};

CParamSet& operator<<(CParamSet& stream, const CBox& box);
CParamSet& operator>>(CParamSet& stream, CBox& box);

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Math/ClientQuaternion.h"
#include "Base/BaseLibrary/Math/ClientVector.h"

namespace zarn {

class CRect4;

/// A 4x4 transform, stored column by column as GL takes it: the translation is in elements 12 to 14.
/// `A * B` applies B first. Translate, Scale and Rotate apply after what the matrix already does.
/// Zero by default, which is not the identity.
class CMatrix4 {
public:
    static constexpr size_t kElementCount = 16;

    float m[kElementCount] = {};

    constexpr CMatrix4() = default;

    /// The elements in storage order.
    constexpr CMatrix4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
                       float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
    {}

    /// The matrix that takes p to (a·p, b·p, c·p).
    constexpr CMatrix4(const CVector3& a, const CVector3& b, const CVector3& c)
        : m{a.x, b.x, c.x, 0, a.y, b.y, c.y, 0, a.z, b.z, c.z, 0, 0, 0, 0, 1}
    {}

    const float* Data() const { return m; }
    constexpr float& operator[](size_t index) { return m[index]; }
    constexpr float operator[](size_t index) const { return m[index]; }
    bool operator==(const CMatrix4&) const = default;

    /// Columns 0 to 2 are the images of the x, y and z axes; column 3 is the translation.
    constexpr CVector3 GetColumn(size_t column) const { return {m[4 * column], m[4 * column + 1], m[4 * column + 2]}; }
    constexpr void SetColumn(size_t column, const CVector3& v)
    {
        m[4 * column] = v.x;
        m[4 * column + 1] = v.y;
        m[4 * column + 2] = v.z;
    }

    // Building a transform. A scale or a rotation within the tolerance of none is skipped.

    constexpr void Identity() { *this = CMatrix4(kAxisX, kAxisY, kAxisZ); }
    bool IsIdentity() const;

    constexpr void SetOrigin(const CVector3& origin) { SetColumn(3, origin); }
    constexpr void Translate(const CVector3& offset) { SetOrigin(GetColumn(3) + offset); }
    constexpr void Translate(float x, float y, float z) { Translate(CVector3(x, y, z)); }

    void Scale(const CVector3& factors);
    void Scale(float x, float y, float z) { Scale(CVector3(x, y, z)); }
    /// Scales along the axes of `orientation`; a negative `sign` mirrors all three axes.
    void Scale(const CQuaternion& orientation, const CVector3& factors, float sign);

    void RotateX(float degrees);
    void RotateY(float degrees);
    void RotateZ(float degrees);
    /// About z first, then y, then x.
    void Rotate(const CVector3& degrees);
    void Rotate(const CQuaternion& rotation);

    /// Overwrites the 3x3 part alone. Turns the opposite way to RotateX, RotateY and RotateZ.
    void FromAxisAngle(const CVector3& axis, float radians);

    /// Scale first, then rotation, then translation.
    void SetMatrix(const CVector3& position, const CVector3& degrees, const CVector3& scale);
    /// Rebuilds a matrix from the parts that DecomposeAffine gives.
    void SetMatrix(const CVector3& position, const CQuaternion& rotation, const CQuaternion& scaleOrientation,
                   const CVector3& scale, float sign);

    /// Exchanges the y and z axes, for data authored with y up.
    void TestConvertDxToMine();

    // Blending, element by element.

    void SetBlendMatrix(const CMatrix4& matrix, float weight);
    void AddBlendMatrix(const CMatrix4& matrix, float weight);
    [[nodiscard]] CMatrix4 Lerp(const CMatrix4& to, float t) const;

    // Applying it.

    CMatrix4 operator*(const CMatrix4& first) const;
    CVector4 operator*(const CVector4& v) const;
    /// The point transformed and divided by its w; the zero vector where w is 0.
    CVector3 operator*(const CVector3& point) const;
    /// The integer bounds of the transformed rectangle.
    CRect4 operator*(const CRect4& rect) const;

    /// The 3x3 part alone applied to a direction.
    constexpr CVector3 TransformDirection(const CVector3& v) const
    {
        return GetColumn(0) * v.x + GetColumn(1) * v.y + GetColumn(2) * v.z;
    }

    constexpr float GetWValue(const CVector3& p) const { return m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]; }

    /// The bounds of the projected points. A point at or behind the eye pulls the least z to just below 0;
    /// when all are, the bounds cover the whole screen.
    void ProjectPoints(int count, const CVector3* points, CVector3& outMin, CVector3& outMax) const;

    [[nodiscard]] CMatrix4 Transpose() const;
    /// A singular matrix fails a check and gives the zero matrix.
    [[nodiscard]] CMatrix4 Invert() const;

    // Taking it apart.

    CVector3 GetPosition() const;
    /// The degrees for Rotate.
    CVector3 GetRotation() const;
    /// The scale factors, all negative for a matrix that mirrors.
    CVector3 GetScale(float* sign = nullptr) const;
    /// The polar decomposition. `sign` is -1 for a matrix that mirrors, else 1; no factor of `scale` is negative.
    void DecomposeAffine(CVector3& translation, CQuaternion& rotation, CQuaternion& scaleOrientation, CVector3& scale,
                         float& sign) const;

    // Views and projections: right-handed, looking down -z. A degenerate projection answers false and changes nothing.

    void Lookat(const CVector3& eye, const CVector3& target, const CVector3& up);
    bool Perspective(float fovYRadians, float aspect, float nearZ, float farZ, bool zeroToOneDepth);
    bool Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ, bool zeroToOneDepth);
    /// Maps a pixel rectangle, whose y grows downward, onto the screen.
    bool Orthographic(const CRect4& rect, bool zeroToOneDepth);
    /// Maps the box onto [-1, 1] on every axis.
    void FitToUnitCube(const CVector3& min, const CVector3& max);
};

inline constexpr CMatrix4 kZeroMatrix{};
inline constexpr CMatrix4 kIdentityMatrix{kAxisX, kAxisY, kAxisZ};

CParamSet& operator<<(CParamSet& stream, const CMatrix4& matrix);
CParamSet& operator>>(CParamSet& stream, CMatrix4& matrix);

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"

namespace zarn {

class CMatrix4;

/// A rotation; `w` is the scalar part. Zero by default, which is not the identity.
class CQuaternion {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr CQuaternion() = default;
    constexpr CQuaternion(float newX, float newY, float newZ, float newW) : x(newX), y(newY), z(newZ), w(newW) {}

    bool operator==(const CQuaternion&) const = default;
    constexpr CQuaternion operator-() const { return {-x, -y, -z, -w}; }

    /// The rotation by `q` first, then by this one.
    CQuaternion operator*(const CQuaternion& q) const;

    constexpr void Identity() { *this = {0.0f, 0.0f, 0.0f, 1.0f}; }
    constexpr bool IsIdentity() const
    {
        return IsNearZero(x) && IsNearZero(y) && IsNearZero(z) && IsNearEqual(w, 1.0f);
    }
    constexpr float DotProduct(const CQuaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }

    /// A zero quaternion stays zero, here and in Inverse.
    void Normalize();
    [[nodiscard]] CQuaternion Inverse() const;

    CMatrix4 ConvertToMatrix() const;
    CVector3 MulVec(const CVector3& v) const;

    /// Takes the rotation of the transposed matrix: the inverse of what ConvertToMatrix would have been given.
    void FromRotationMatrix(const CMatrix4& matrix);
    /// Takes the rotation that turns these three axes into the world's.
    void FromAxes(const CVector3& xAxis, const CVector3& yAxis, const CVector3& zAxis);

    /// A zero axis changes nothing.
    void SetQuaternion(const CVector3& axis, float radians);
    /// Needs unit length. A rotation by no angle has no axis and leaves `axis` as it is.
    void GetAxisAngle(CVector3& axis, float& radians) const;

    /// Takes the rotation about x first, then y, then z.
    void ConvertRadianToQuaternion(const CVector3& radians);
    void ConvertDegreeToQuaternion(const CVector3& degrees);
    /// The degrees for CMatrix4::Rotate, which turns about z first: this does not undo ConvertDegreeToQuaternion.
    CVector3 ConvertDegreeVector() const;

    /// The normalised linear blend, without regard to the signs.
    [[nodiscard]] CQuaternion Lerp(const CQuaternion& to, float t) const;
    /// The blend along the shorter arc.
    [[nodiscard]] CQuaternion SLerp(const CQuaternion& to, float t) const;
};

inline constexpr CQuaternion kIdentityQuaternion{0.0f, 0.0f, 0.0f, 1.0f};

CParamSet& operator<<(CParamSet& stream, const CQuaternion& quaternion);
CParamSet& operator>>(CParamSet& stream, CQuaternion& quaternion);

} // namespace zarn

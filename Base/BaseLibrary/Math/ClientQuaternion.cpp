/*
 * Builds, combines and applies rotations held as four floats, and converts them to and from
 * matrices, an axis with an angle, and angles about x, y and z. The arithmetic runs through three
 * helpers that split a quaternion into a vector and a scalar and join them again. Conversions out,
 * MulVec and SLerp rely on unit length without restoring it, so a caller that chains many products
 * should call Normalize against drift. Matrices are indexed column by column.
 */
#include "Base/BaseLibrary/Math/ClientQuaternion.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include <algorithm>

namespace zarn {
namespace {

/// From this cosine on, the arc between two rotations is as good as straight.
constexpr float kLinearBlendCosine = 0.95f;

/// Beyond this sine of the angle about y, the angles about x and z cannot be told apart.
constexpr float kGimbalLockSine = 0.998f;

CQuaternion FromParts(const CVector3& vector, float scalar)
{
    return {vector.x, vector.y, vector.z, scalar};
}

CVector3 VectorPart(const CQuaternion& q)
{
    return {q.x, q.y, q.z};
}

CQuaternion WeightedSum(const CQuaternion& a, float weightA, const CQuaternion& b, float weightB)
{
    return FromParts(VectorPart(a) * weightA + VectorPart(b) * weightB, a.w * weightA + b.w * weightB);
}

} // namespace

CQuaternion CQuaternion::operator*(const CQuaternion& q) const
{
    const CVector3 a = VectorPart(*this);
    const CVector3 b = VectorPart(q);
    // The cross product makes the order matter: swapping the operands flips its sign and so
    // exchanges which rotation comes first.
    return FromParts(b * w + a * q.w + a.CrossProduct(b), w * q.w - a.DotProduct(b));
}

void CQuaternion::Normalize()
{
    const float length = std::sqrt(DotProduct(*this));
    if (length != 0.0f)
        *this = FromParts(VectorPart(*this) / length, w / length);
}

CQuaternion CQuaternion::Inverse() const
{
    // This is the squared length, so dividing the conjugate by it inverts a quaternion of other
    // than unit length too.
    const float norm = DotProduct(*this);
    return norm > 0.0f ? FromParts(-VectorPart(*this) / norm, w / norm) : CQuaternion();
}

CMatrix4 CQuaternion::ConvertToMatrix() const
{
    return {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
}

CVector3 CQuaternion::MulVec(const CVector3& v) const
{
    const CVector3 axis = VectorPart(*this);
    const CVector3 turned = axis.CrossProduct(v);
    // Holds for unit length. A quarter turn about z takes +x to (1, 0, 0) + (0, 1, 0) + (-1, 0,
    // 0), which is +y.
    return v + turned * (2.0f * w) + axis.CrossProduct(turned) * 2.0f;
}

void CQuaternion::FromRotationMatrix(const CMatrix4& matrix)
{
    const auto at = [&](size_t column, size_t row) { return matrix[4 * column + row]; };

    const float trace = at(0, 0) + at(1, 1) + at(2, 2);
    // For a rotation the trace is 4w² - 1, so `root` is 2|w|, and above zero it exceeds 1, which
    // keeps the division well conditioned.
    if (trace > 0.0f) {
        const float root = std::sqrt(trace + 1.0f);
        const CVector3 skew(at(2, 1) - at(1, 2), at(0, 2) - at(2, 0), at(1, 0) - at(0, 1));
        *this = FromParts(skew * (0.5f / root), 0.5f * root);
        return;
    }

    // Near a half turn w is small, so the largest of the other components is found first.
    size_t i = at(0, 0) < at(1, 1) ? 1 : 0;
    if (at(2, 2) > at(i, i))
        i = 2;
    const size_t j = (i + 1) % 3;
    const size_t k = (j + 1) % 3;
    // With the largest diagonal element at i, this is twice that component and at least 1 for a
    // rotation. A half turn about x has the diagonal 1, -1, -1, giving root 2, x = 1 and w = 0.
    const float root = std::sqrt(at(i, i) - at(j, j) - at(k, k) + 1.0f);
    const float factor = 0.5f / root;

    CVector3 vector;
    vector[i] = 0.5f * root;
    vector[j] = (at(j, i) + at(i, j)) * factor;
    vector[k] = (at(k, i) + at(i, k)) * factor;
    *this = FromParts(vector, (at(k, j) - at(j, k)) * factor);
}

void CQuaternion::FromAxes(const CVector3& xAxis, const CVector3& yAxis, const CVector3& zAxis)
{
    // FromRotationMatrix inverts what it reads, so the transpose cancels that. The axes must be
    // perpendicular, right-handed and of unit length.
    FromRotationMatrix(CMatrix4(xAxis, yAxis, zAxis).Transpose());
}

void CQuaternion::SetQuaternion(const CVector3& axis, float radians)
{
    const CVector3 unit = axis.Normalized();
    if (!unit.Equal(kZeroVector))
        *this = FromParts(unit * std::sin(0.5f * radians), std::cos(0.5f * radians));
}

void CQuaternion::GetAxisAngle(CVector3& axis, float& radians) const
{
    if (!Verify(IsNearEqual(DotProduct(*this), 1.0f)))
        return;
    // Rounding can leave w just past 1, where acos would give NaN.
    const float halfAngle = std::acos(std::clamp(w, -1.0f, 1.0f));
    radians = 2.0f * halfAngle;
    if (!IsNearZero(std::sin(halfAngle)))
        axis = VectorPart(*this).Normalized();
}

void CQuaternion::ConvertRadianToQuaternion(const CVector3& radians)
{
    const auto about = [](const CVector3& axis, float angle) {
        return FromParts(axis * std::sin(0.5f * angle), std::cos(0.5f * angle));
    };
    *this = about(kAxisZ, radians.z) * about(kAxisY, radians.y) * about(kAxisX, radians.x);
}

void CQuaternion::ConvertDegreeToQuaternion(const CVector3& degrees)
{
    ConvertRadianToQuaternion(degrees * kDegreesToRadians);
}

CVector3 CQuaternion::ConvertDegreeVector() const
{
    const CMatrix4 m = ConvertToMatrix();
    // Past about 86.4 degrees y snaps to 90 with the sign kept, x becomes 0 and z takes the
    // remaining turn.
    if (std::fabs(m[8]) > kGimbalLockSine)
        return {0.0f, std::copysign(90.0f, m[8]), std::atan2(m[1], m[5]) * kRadiansToDegrees};

    // Subtracting from zero keeps a zero positive: a half turn reads 180, not -180, and no turn 0, not -0.
    return CVector3(std::atan2(0.0f - m[9], m[10]), std::asin(m[8]), std::atan2(0.0f - m[4], m[0])) * kRadiansToDegrees;
}

CQuaternion CQuaternion::Lerp(const CQuaternion& to, float t) const
{
    CQuaternion blend = WeightedSum(*this, 1.0f - t, to, t);
    blend.Normalize();
    return blend;
}

CQuaternion CQuaternion::SLerp(const CQuaternion& to, float t) const
{
    const float dot = DotProduct(to);
    // A quaternion and its negative are the same rotation; a negative dot product means the
    // negated one is nearer.
    const CQuaternion nearer = dot < 0.0f ? -to : to;
    const float cosine = std::fabs(dot);
    // This also keeps the sine below away from zero, as identical rotations would otherwise divide
    // 0 by 0.
    if (cosine >= kLinearBlendCosine)
        return Lerp(nearer, t);

    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    // Halfway from none to a quarter turn, the angle is 45 degrees and both weights are 0.541,
    // giving w = 0.924, the cosine of 22.5 degrees.
    return WeightedSum(*this, std::sin((1.0f - t) * angle) / sine, nearer, std::sin(t * angle) / sine);
}

} // namespace zarn

#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Geometry/Rect.h"

#include <algorithm>
#include <span>
#include <utility>

namespace zarn {
namespace {

/// The depth range of a projection onto pixels.
constexpr float kPixelNear = -1.0f;
constexpr float kPixelFar = 1000.0f;

/// Where the search for the bounds of projected points starts.
constexpr float kFarAway = 1.0e7f;
/// The depth that stands for a point at or behind the eye.
constexpr float kBehindEyeDepth = -0.001f;

/// Turns coordinate `from` toward coordinate `to`, after what the matrix already does.
void RotateInPlane(CMatrix4& matrix, size_t from, size_t to, float degrees)
{
    if (IsNearZero(degrees))
        return;
    const float cosine = std::cos(degrees * kDegreesToRadians);
    const float sine = std::sin(degrees * kDegreesToRadians);
    for (size_t column = 0; column < CMatrix4::kElementCount; column += 4) {
        const float a = matrix[column + from];
        const float b = matrix[column + to];
        matrix[column + from] = cosine * a - sine * b;
        matrix[column + to] = sine * a + cosine * b;
    }
}

/// `w` is the matrix's for that point.
inline CVector3 ProjectPoint(const CMatrix4& matrix, const CVector3& point, float w)
{
    const float factor = 1.0f / w;
    return std::isfinite(factor) ? (matrix.TransformDirection(point) + matrix.GetColumn(3)) * factor : kZeroVector;
}

CMatrix4 InvertAffine(const CMatrix4& matrix)
{
    const CVector3 x = matrix.GetColumn(0);
    const CVector3 y = matrix.GetColumn(1);
    const CVector3 z = matrix.GetColumn(2);
    const CVector3 yz = y.CrossProduct(z);
    const float factor = 1.0f / x.DotProduct(yz);
    if (!Verify(std::isfinite(factor)))
        return {};

    CMatrix4 inverse(yz * factor, z.CrossProduct(x) * factor, x.CrossProduct(y) * factor);
    inverse.SetOrigin(-inverse.TransformDirection(matrix.GetColumn(3)));
    return inverse;
}

/// The adjugate over the determinant, with the 2x2 minors gathered into four vectors.
CMatrix4 InvertProjective(const CMatrix4& matrix)
{
    const CVector3 a = matrix.GetColumn(0);
    const CVector3 b = matrix.GetColumn(1);
    const CVector3 c = matrix.GetColumn(2);
    const CVector3 d = matrix.GetColumn(3);
    const CVector4 last(matrix[3], matrix[7], matrix[11], matrix[15]);

    const CVector3 s = a.CrossProduct(b);
    const CVector3 t = c.CrossProduct(d);
    const CVector3 u = a * last.y - b * last.x;
    const CVector3 v = c * last.w - d * last.z;
    const float factor = 1.0f / (s.DotProduct(v) + t.DotProduct(u));
    if (!Verify(std::isfinite(factor)))
        return {};

    const CVector4 rows[] = {
        {b.CrossProduct(v) + t * last.y, -b.DotProduct(t)},
        {v.CrossProduct(a) - t * last.x, a.DotProduct(t)},
        {d.CrossProduct(u) + s * last.w, -d.DotProduct(s)},
        {u.CrossProduct(c) - s * last.z, c.DotProduct(s)},
    };
    CMatrix4 inverse;
    for (size_t i = 0; i < CMatrix4::kElementCount; ++i)
        inverse[i] = rows[i % 4][i / 4] * factor;
    return inverse;
}

} // namespace

bool CMatrix4::IsIdentity() const
{
    return std::equal(std::begin(m), std::end(m), kIdentityMatrix.m, IsNearEqual);
}

void CMatrix4::Scale(const CVector3& factors)
{
    if (factors.Equal(kOneVector))
        return;
    for (size_t column = 0; column < kElementCount; column += 4) {
        m[column] *= factors.x;
        m[column + 1] *= factors.y;
        m[column + 2] *= factors.z;
    }
}

void CMatrix4::Scale(const CQuaternion& orientation, const CVector3& factors, float sign)
{
    if (sign > 0.0f && factors.Equal(kOneVector))
        return;
    if (orientation.IsIdentity()) {
        Scale(factors * sign);
        return;
    }

    const CMatrix4 axes = orientation.ConvertToMatrix();
    CMatrix4 stretch = kIdentityMatrix;
    stretch.Scale(factors);
    *this = axes * stretch * axes.Invert() * *this;
    if (sign < 0.0f)
        Scale(sign, sign, sign);
}

void CMatrix4::RotateX(float degrees)
{
    RotateInPlane(*this, 1, 2, degrees);
}

void CMatrix4::RotateY(float degrees)
{
    RotateInPlane(*this, 2, 0, degrees);
}

void CMatrix4::RotateZ(float degrees)
{
    RotateInPlane(*this, 0, 1, degrees);
}

void CMatrix4::Rotate(const CVector3& degrees)
{
    RotateZ(degrees.z);
    RotateY(degrees.y);
    RotateX(degrees.x);
}

void CMatrix4::Rotate(const CQuaternion& rotation)
{
    if (!rotation.IsIdentity())
        *this = rotation.ConvertToMatrix() * *this;
}

void CMatrix4::FromAxisAngle(const CVector3& axis, float radians)
{
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    for (size_t column = 0; column < 3; ++column) {
        const CVector3 unit = kIdentityMatrix.GetColumn(column);
        SetColumn(column, unit * cosine + axis * (axis[column] * (1.0f - cosine)) + unit.CrossProduct(axis) * sine);
    }
}

void CMatrix4::SetMatrix(const CVector3& position, const CVector3& degrees, const CVector3& scale)
{
    Identity();
    Scale(scale);
    Rotate(degrees);
    Translate(position);
}

void CMatrix4::SetMatrix(const CVector3& position, const CQuaternion& rotation, const CQuaternion& scaleOrientation,
                         const CVector3& scale, float sign)
{
    Identity();
    Scale(scaleOrientation, scale, sign);
    Rotate(rotation);
    Translate(position);
}

void CMatrix4::TestConvertDxToMine()
{
    for (size_t i = 0; i < 4; ++i)
        std::swap(m[4 * i + 1], m[4 * i + 2]);
    std::swap_ranges(m + 4, m + 8, m + 8);
}

void CMatrix4::SetBlendMatrix(const CMatrix4& matrix, float weight)
{
    const float factor = IsNearEqual(weight, 1.0f) ? 1.0f : weight;
    for (size_t i = 0; i < kElementCount; ++i)
        m[i] = factor * matrix[i];
}

void CMatrix4::AddBlendMatrix(const CMatrix4& matrix, float weight)
{
    for (size_t i = 0; i < kElementCount; ++i)
        m[i] += weight * matrix[i];
}

CMatrix4 CMatrix4::Lerp(const CMatrix4& to, float t) const
{
    CMatrix4 blend;
    for (size_t i = 0; i < kElementCount; ++i)
        blend[i] = (1.0f - t) * m[i] + t * to[i];
    return blend;
}

CMatrix4 CMatrix4::operator*(const CMatrix4& first) const
{
    CMatrix4 product;
    for (size_t column = 0; column < kElementCount; column += 4) {
        const float* v = first.m + column;
        for (size_t row = 0; row < 4; ++row)
            product.m[column + row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    }
    return product;
}

CVector4 CMatrix4::operator*(const CVector4& v) const
{
    return {TransformDirection(v.XYZ()) + GetColumn(3) * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

CVector3 CMatrix4::operator*(const CVector3& point) const
{
    return ProjectPoint(*this, point, GetWValue(point));
}

CRect4 CMatrix4::operator*(const CRect4& rect) const
{
    const auto half = [](int32_t value) { return static_cast<float>(value) * 0.5f; };
    const CVector3 origin = GetPosition();
    const CVector3 center =
        *this * CVector3(half(WrappingAdd(rect.left, rect.right)), half(WrappingAdd(rect.top, rect.bottom)), 0.0f);
    const CVector3 alongX = ComponentAbs(*this * CVector3(half(rect.GetWidth()), 0.0f, 0.0f) - origin);
    const CVector3 alongY = ComponentAbs(*this * CVector3(0.0f, half(rect.GetHeight()), 0.0f) - origin);

    const CPoint2 min(center - alongX - alongY);
    const CPoint2 max(center + alongX + alongY);
    CRect4 bounds;
    bounds.Set(min.x, min.y, max.x, max.y);
    return bounds;
}

void CMatrix4::ProjectPoints(int count, const CVector3* points, CVector3& outMin, CVector3& outMax) const
{
    if (!points || count <= 0)
        return;

    CVector3 min = kOneVector * kFarAway;
    CVector3 max = -min;
    bool anyInFront = false;
    for (const CVector3& point : std::span(points, static_cast<size_t>(count))) {
        const float w = GetWValue(point);
        const CVector3 projected = ProjectPoint(*this, point, w);
        if (w < 0.0f) {
            // Dividing by a negative w puts the point on the wrong side of the screen.
            const CVector3 mirrored = -projected;
            min = ComponentMin(min, mirrored);
            max = ComponentMax(max, {mirrored.x, mirrored.y, max.z});
        }
        if (w <= 0.0f) {
            min.z = kBehindEyeDepth;
            continue;
        }
        min = ComponentMin(min, projected);
        max = ComponentMax(max, projected);
        anyInFront = true;
    }
    outMin = anyInFront ? min : CVector3(-1.0f, -1.0f, min.z);
    outMax = anyInFront ? max : CVector3(1.0f, 1.0f, min.z);
}

CMatrix4 CMatrix4::Transpose() const
{
    CMatrix4 transposed;
    for (size_t i = 0; i < kElementCount; ++i)
        transposed[i] = m[4 * (i % 4) + i / 4];
    return transposed;
}

CMatrix4 CMatrix4::Invert() const
{
    const bool affine = IsNearZero(m[3]) && IsNearZero(m[7]) && IsNearZero(m[11]) && IsNearEqual(m[15], 1.0f);
    return affine ? InvertAffine(*this) : InvertProjective(*this);
}

CVector3 CMatrix4::GetPosition() const
{
    const float factor = 1.0f / m[15];
    return Verify(std::isfinite(factor)) ? GetColumn(3) * factor : kZeroVector;
}

void CMatrix4::Lookat(const CVector3& eye, const CVector3& target, const CVector3& up)
{
    const CVector3 back = (eye - target).Normalized();
    const CVector3 right = up.CrossProduct(back).Normalized();
    CMatrix4 view(right, back.CrossProduct(right), back);
    view.SetOrigin(-view.TransformDirection(eye));
    *this = view;
}

bool CMatrix4::Perspective(float fovYRadians, float aspect, float nearZ, float farZ, bool zeroToOneDepth)
{
    const float scaleY = 1.0f / std::tan(0.5f * fovYRadians);
    const float scaleX = scaleY / aspect;
    if (!std::isfinite(scaleY) || !std::isfinite(scaleX))
        return false;

    *this = {};
    m[0] = scaleX;
    m[5] = scaleY;
    m[10] = (zeroToOneDepth ? farZ : farZ + nearZ) / (nearZ - farZ);
    m[11] = -1.0f;
    m[14] = (zeroToOneDepth ? 1.0f : 2.0f) * nearZ * farZ / (nearZ - farZ);
    return true;
}

bool CMatrix4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ,
                            bool zeroToOneDepth)
{
    if (right == left || top == bottom || nearZ == farZ)
        return false;

    FitToUnitCube({left, bottom, -nearZ}, {right, top, -farZ});
    if (zeroToOneDepth) {
        m[10] = 1.0f / (nearZ - farZ);
        m[14] = nearZ / (nearZ - farZ);
    }
    return true;
}

bool CMatrix4::Orthographic(const CRect4& rect, bool zeroToOneDepth)
{
    return Orthographic(static_cast<float>(rect.left), static_cast<float>(rect.right), static_cast<float>(rect.bottom),
                        static_cast<float>(rect.top), kPixelNear, kPixelFar, zeroToOneDepth);
}

void CMatrix4::FitToUnitCube(const CVector3& min, const CVector3& max)
{
    Identity();
    for (size_t axis = 0; axis < 3; ++axis) {
        const float size = max[axis] - min[axis];
        m[5 * axis] = 2.0f / size;
        m[12 + axis] = -(max[axis] + min[axis]) / size;
    }
}

} // namespace zarn

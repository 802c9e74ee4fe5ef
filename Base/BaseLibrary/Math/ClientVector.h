#pragma once

#include "Base/BaseLibrary/Math/Isotope.h"
#include "Base/BaseLibrary/Math/Scalar.h"

#include <cmath>
#include <cstdint>

namespace zarn {

/// A point or a direction. The world is right-handed with +z up; an object's forward axis is +x.
class CVector3 : public CIsotope<float, 3> {
public:
    constexpr CVector3() = default;
    constexpr CVector3(float newX, float newY, float newZ) : CIsotope(newX, newY, newZ) {}
    constexpr CVector3(const CIsotope<float, 3>& components) : CIsotope(components) {}

    constexpr CVector3 operator-() const { return {-x, -y, -z}; }
    constexpr CVector3 operator+(const CVector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr CVector3 operator-(const CVector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr CVector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr CVector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr CVector3& operator+=(const CVector3& v) { return *this = *this + v; }
    constexpr CVector3& operator-=(const CVector3& v) { return *this = *this - v; }
    constexpr CVector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr CVector3& operator/=(float divisor) { return *this = *this / divisor; }

    /// Exact; Equal is the tolerant comparison.
    bool operator==(const CVector3&) const = default;
    constexpr bool Equal(const CVector3& v) const
    {
        return IsNearEqual(x, v.x) && IsNearEqual(y, v.y) && IsNearEqual(z, v.z);
    }

    constexpr float DotProduct(const CVector3& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr CVector3 CrossProduct(const CVector3& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }

    /// Without z, the length in the ground plane.
    constexpr float SquaredLength(bool withZ = true) const { return x * x + y * y + (withZ ? z * z : 0.0f); }
    float Length(bool withZ = true) const { return std::sqrt(SquaredLength(withZ)); }

    /// Returns the length that the vector had. A zero vector stays zero.
    float Normalize()
    {
        const float length = Length();
        if (length != 0.0f)
            *this /= length;
        return length;
    }

    [[nodiscard]] CVector3 Normalized() const
    {
        CVector3 unit = *this;
        unit.Normalize();
        return unit;
    }

    [[nodiscard]] constexpr CVector3 Lerp(const CVector3& to, float t) const { return *this * (1.0f - t) + to * t; }

    /// The part of the vector that lies in the plane with this unit normal.
    constexpr CVector3 GetReflectedParallelVector(const CVector3& normal) const
    {
        return *this - normal * DotProduct(normal);
    }

    /// The mirror image in the plane with this unit normal.
    constexpr CVector3 GetReflection(const CVector3& normal) const
    {
        return *this - normal * (2.0f * DotProduct(normal));
    }

    /// The degrees for CMatrix4::Rotate that turn +x into this direction and +z toward `up`.
    CVector3 ConvertToAngleVector(const CVector3& up) const;
};

constexpr CVector3 operator*(float factor, const CIsotope<float, 3>& v)
{
    return CVector3(v) * factor;
}

constexpr CVector3 ComponentMin(const CVector3& a, const CVector3& b)
{
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
}

constexpr CVector3 ComponentMax(const CVector3& a, const CVector3& b)
{
    return {b.x > a.x ? b.x : a.x, b.y > a.y ? b.y : a.y, b.z > a.z ? b.z : a.z};
}

inline CVector3 ComponentAbs(const CVector3& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline constexpr CVector3 kZeroVector{0.0f, 0.0f, 0.0f};
inline constexpr CVector3 kOneVector{1.0f, 1.0f, 1.0f};
inline constexpr CVector3 kAxisX{1.0f, 0.0f, 0.0f};
inline constexpr CVector3 kAxisY{0.0f, 1.0f, 0.0f};
inline constexpr CVector3 kAxisZ{0.0f, 0.0f, 1.0f};

/// A homogeneous vector, or a colour: x red, y green, z blue and w alpha, each from 0 to 1. Zero by default.
class CVector4 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr CVector4() = default;
    constexpr CVector4(float newX, float newY, float newZ, float newW) : x(newX), y(newY), z(newZ), w(newW) {}
    constexpr CVector4(const CVector3& v, float newW) : CVector4(v.x, v.y, v.z, newW) {}

    /// From a colour packed as 0xAARRGGBB.
    constexpr explicit CVector4(uint32_t argb)
        : CVector4(Channel(argb >> 16), Channel(argb >> 8), Channel(argb), Channel(argb >> 24))
    {}
    constexpr CVector4& operator=(uint32_t argb) { return *this = CVector4(argb); }

    const float* Data() const { return &x; }
    constexpr CVector3 XYZ() const { return {x, y, z}; }
    constexpr float& operator[](size_t index) { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }
    constexpr float operator[](size_t index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }

    constexpr CVector4 operator+(const CVector4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr CVector4 operator-(const CVector4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr CVector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    /// Exact; Equal is the tolerant comparison.
    bool operator==(const CVector4&) const = default;
    constexpr bool Equal(const CVector4& v) const
    {
        return IsNearEqual(x, v.x) && IsNearEqual(y, v.y) && IsNearEqual(z, v.z) && IsNearEqual(w, v.w);
    }

    constexpr float DotProduct(const CVector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }

private:
    static constexpr float Channel(uint32_t bits) { return static_cast<float>(bits & 0xFF) / 255.0f; }
};

CParamSet& operator<<(CParamSet& stream, const CVector4& vector);
CParamSet& operator>>(CParamSet& stream, CVector4& vector);

} // namespace zarn

#pragma once

#include <cstdint>

namespace zarn {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.29578f;

/// The absolute tolerance of every test for near equality.
inline constexpr float kTolerance = 0.001f;

constexpr bool IsNearZero(float value)
{
    return value > -kTolerance && value < kTolerance;
}

constexpr bool IsNearEqual(float a, float b)
{
    return IsNearZero(a - b);
}

/// A coordinate as an integer: cut toward zero and held within the integer range. NaN becomes 0.
constexpr int32_t TruncateToInt(float value)
{
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit)
        return INT32_MAX;
    if (value <= -kLimit)
        return INT32_MIN;
    return value == value ? static_cast<int32_t>(value) : 0;
}

/// Pixel coordinates come from scripts and files, so their arithmetic wraps instead of overflowing.
constexpr int32_t WrappingAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t WrappingSubtract(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

} // namespace zarn

#pragma once

#include <cstdint>

namespace zarn {

class CVector3;
class CVector4;

// A packed colour is 0xAARRGGBB.

constexpr uint32_t PackColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
{
    return uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | uint32_t{blue};
}

constexpr uint8_t AlphaOf(uint32_t color)
{
    return static_cast<uint8_t>(color >> 24);
}

constexpr uint8_t RedOf(uint32_t color)
{
    return static_cast<uint8_t>(color >> 16);
}

constexpr uint8_t GreenOf(uint32_t color)
{
    return static_cast<uint8_t>(color >> 8);
}

constexpr uint8_t BlueOf(uint32_t color)
{
    return static_cast<uint8_t>(color);
}

/// The product of two colours, channel by channel.
CVector4 Modulate(const CVector4& a, const CVector4& b);

/// The hue is in degrees, saturation and intensity run from 0 to 1.
void RGB2HSI(uint8_t red, uint8_t green, uint8_t blue, float& hue, float& saturation, float& intensity);

/// Limits the saturation by the intensity, so a vivid colour does not come back from RGB2HSI as it went in.
void HSI2RGB(float hue, float saturation, float intensity, uint8_t& red, uint8_t& green, uint8_t& blue);

/// A normal map's texel: x, y and z in red, green and blue, opaque.
void ConverNormalToColor(const CVector3& normal, uint32_t& color);
void ConverColorToNormal(uint32_t color, CVector3& normal);

} // namespace zarn

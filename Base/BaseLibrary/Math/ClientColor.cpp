#include "Base/BaseLibrary/Math/ClientColor.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Math/ClientVector.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr float kFullCircle = 360.0f;
/// The hues from one primary to the next.
constexpr float kSector = 120.0f;

uint8_t ToByte(double level)
{
    return level > 0.0 ? static_cast<uint8_t>(std::min(level, 255.0)) : 0;
}

uint8_t NormalToByte(float component)
{
    return static_cast<uint8_t>(TruncateToInt((component + 1.0f) * 0.5f * 255.0f + 0.5f));
}

} // namespace

CVector4 Modulate(const CVector4& a, const CVector4& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}

void RGB2HSI(uint8_t red, uint8_t green, uint8_t blue, float& hue, float& saturation, float& intensity)
{
    const float r = red / 255.0f;
    const float g = green / 255.0f;
    const float b = blue / 255.0f;
    intensity = (r + g + b) / 3.0f;
    if (red == green && green == blue) {
        hue = saturation = 0.0f;
        return;
    }

    saturation = 1.0f - std::min({r, g, b}) / intensity;
    const double chroma = std::sqrt(static_cast<double>((r - g) * (r - g) + (r - b) * (g - b)));
    const auto cosine = static_cast<float>(0.5 * ((r - g) + (r - b)) / chroma);
    hue = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kRadiansToDegrees;
    if (blue > green)
        hue = kFullCircle - hue;
}

void HSI2RGB(float hue, float saturation, float intensity, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    saturation = std::min(saturation, 2.0f * (intensity < 0.5f ? intensity : 1.0f - intensity));

    size_t sector = 2;
    if (Verify(hue >= 0.0f && hue <= kFullCircle) && hue <= 2.0f * kSector)
        sector = hue <= kSector ? 0 : 1;
    const double angle = hue - kSector * static_cast<float>(sector);
    const double slant = std::cos(angle * kDegreesToRadians) / std::cos((0.5 * kSector - angle) * kDegreesToRadians);

    // A sector starts at one primary, runs toward the next, and has the least of the third.
    const double mean = intensity * 255.0f;
    const double leading = mean * (1.0 + saturation * slant);
    const double least = mean * (1.0 - saturation);
    uint8_t* const channels[] = {&red, &green, &blue};
    *channels[sector] = ToByte(leading);
    *channels[(sector + 1) % 3] = ToByte(3.0 * mean - (leading + least));
    *channels[(sector + 2) % 3] = ToByte(least);
}

void ConverNormalToColor(const CVector3& normal, uint32_t& color)
{
    const CVector3 unit = normal.Normalized();
    color = PackColor(255, NormalToByte(unit.x), NormalToByte(unit.y), NormalToByte(unit.z));
}

void ConverColorToNormal(uint32_t color, CVector3& normal)
{
    normal = (CVector4(color).XYZ() - kOneVector * 0.5f).Normalized();
}

} // namespace zarn

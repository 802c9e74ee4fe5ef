#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

namespace colors {
inline constexpr uint32_t kBlack = 0xFF000000;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;
inline constexpr uint32_t kYellow = 0xFFFFFF00;
} // namespace colors

/// Pixels to examine, with (0, 0) at the top left. Colours are 0xAARRGGBB; rectangles exclude their right and bottom.
class CPicture {
public:
    /// From R, G, B, A bytes, top row first.
    CPicture(int width, int height, std::vector<uint8_t> bytes);
    /// The lower left corner of the bound framebuffer, straight from GL.
    static CPicture ReadFramebuffer(int width, int height);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    uint32_t At(int x, int y) const;

    /// The number of pixels that IsColor takes for that colour, and the smallest rectangle around them.
    int Count(uint32_t color) const;
    CRect4 BoundsOf(uint32_t color) const;
    /// The smallest rectangle around all other pixels.
    CRect4 BoundsOfAllBut(uint32_t background) const;

    /// Whether the colour fills the rectangle and appears nowhere else.
    testing::AssertionResult HasOnlyIn(const CRect4& rect, uint32_t color) const;

    /// For a person to look at. Alpha is left out.
    void SavePNG(const std::string& path) const;

    bool operator==(const CPicture&) const = default;

private:
    CRect4 Bounds(uint32_t color, bool matching) const;

    int m_width;
    int m_height;
    std::vector<uint8_t> m_bytes;
};

/// Whether red, green and blue are each within the tolerance. IsColorAndAlpha compares the alpha too.
testing::AssertionResult IsColor(uint32_t actual, uint32_t expected, int tolerance = 1);
testing::AssertionResult IsColorAndAlpha(uint32_t actual, uint32_t expected, int tolerance = 1);

/// The colours as a texture's pixels: R, G, B, A bytes.
std::vector<uint8_t> ToPixels(const std::vector<uint32_t>& colors);

} // namespace zarn

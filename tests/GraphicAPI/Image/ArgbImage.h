#pragma once

#include "Main/GraphicAPI/Image/ImageLoader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

/// Pixels as 0xAARRGGBB, the top row first.
struct SArgbImage {
    /// Top left, top right, bottom left and bottom right.
    using Corners = std::array<uint32_t, 4>;

    unsigned width = 0;
    std::vector<uint32_t> pixels;

    /// Each quarter in the colour of its corner.
    static SArgbImage Quarters(unsigned width, unsigned height, const Corners& colors);
    static SArgbImage From(const SLoadedImage& image);

    unsigned GetHeight() const { return static_cast<unsigned>(pixels.size() / width); }
    uint32_t At(unsigned x, unsigned y) const { return pixels.at(y * width + x); }
    ::testing::AssertionResult HasCorners(const Corners& expected, int tolerance = 0) const;

    // Through the JDK's ImageIO.
    void Encode(const std::string& path, const char* format, bool alpha = false) const;
    static SArgbImage Decode(const std::string& path);
};

} // namespace zarn

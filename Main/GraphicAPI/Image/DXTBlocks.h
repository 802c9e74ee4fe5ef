#pragma once

#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zarn {

// DXT data is blocks of 4x4 pixels. A DXT1 block is a colour part; DXT3 and DXT5 put an alpha part before it.
inline constexpr unsigned kBlockSide = 4;
inline constexpr unsigned kBlockPixelCount = kBlockSide * kBlockSide;
inline constexpr size_t kBlockPartSize = 8;

constexpr size_t GetBlockSize(TextureQuality quality)
{
    return quality == QUALITY_DXT1 ? kBlockPartSize : 2 * kBlockPartSize;
}

constexpr size_t GetColorPartOffset(TextureQuality quality)
{
    return GetBlockSize(quality) - kBlockPartSize;
}

/// The bytes of the blocks that cover an image, those that reach over its edges included.
constexpr uint64_t GetCoveringBlocksSize(TextureQuality quality, unsigned width, unsigned height)
{
    const auto blocks = [](uint64_t side) { return (side + kBlockSide - 1) / kBlockSide; };
    return blocks(width) * blocks(height) * GetBlockSize(quality);
}

/// Red, green and blue.
using RGB = std::array<uint8_t, 3>;

constexpr RGB Expand565(uint16_t color)
{
    return {static_cast<uint8_t>((color >> 11) * 255 / 31), static_cast<uint8_t>((color >> 5 & 63) * 255 / 63),
            static_cast<uint8_t>((color & 31) * 255 / 31)};
}

constexpr uint16_t Pack565(const RGB& color)
{
    return static_cast<uint16_t>((color[0] >> 3) << 11 | (color[1] >> 2) << 5 | color[2] >> 3);
}

/// The colour part of a block, as it lies in a file.
struct SColorBlock {
    std::array<uint16_t, 2> ends; ///< RGB 5:6:5.
    uint32_t indices;             ///< Two bits a pixel, row by row from the lowest.

    static SColorBlock Read(const uint8_t* bytes);
    void Write(uint8_t* bytes) const;

    unsigned GetIndex(unsigned pixel) const { return indices >> (2 * pixel) & 3; }
    /// In DXT1, the other order of the ends means three colours and transparency.
    bool HasFourColors() const { return ends[0] > ends[1]; }
};

/// Decodes the blocks that cover an image into its `width` x `height` pixels.
void DecodeDXTBlocks(const uint8_t* blocks, TextureQuality quality, unsigned width, unsigned height, uint8_t* pixels);

} // namespace zarn

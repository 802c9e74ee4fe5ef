/*
 * Decodes DXT1, DXT3 and DXT5 blocks into rows of four-byte pixels, and copies a block's colour
 * part to and from memory. DecodeDXTBlocks goes through the blocks from left to right and top to
 * bottom. Each block is decoded whole, colours first and then alpha over them, before the part
 * inside the image is copied out. No state lasts from one block to the next.
 */
#include "Main/GraphicAPI/Image/DXTBlocks.h"

#include "Main/GraphicAPI/Image/PixelBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarn {
namespace {

static_assert(std::endian::native == std::endian::little && sizeof(SColorBlock) == kBlockPartSize,
              "blocks are copied to and from memory as they are");

using Pixel = std::array<uint8_t, kBytesPerPixel>;
using BlockPixels = std::array<Pixel, kBlockPixelCount>;

constexpr size_t kAlpha = 3;

BlockPixels DecodeColors(const SColorBlock& block, bool fourColors)
{
    const RGB first = Expand565(block.ends[0]);
    const RGB second = Expand565(block.ends[1]);
    Pixel palette[4] = {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, uint8_t(fourColors ? 255 : 0)}};
    for (size_t channel = 0; channel < first.size(); ++channel) {
        const uint8_t a = palette[0][channel] = first[channel];
        const uint8_t b = palette[1][channel] = second[channel];
        // Each term is divided by itself, so joining the divisions would change decoded bytes:
        // ends of 100 and 100 give 66 + 33 = 99.
        palette[2][channel] = static_cast<uint8_t>(fourColors ? 2 * a / 3 + b / 3 : a / 2 + b / 2);
        palette[3][channel] = static_cast<uint8_t>(fourColors ? 2 * b / 3 + a / 3 : 0);
    }

    BlockPixels pixels;
    for (unsigned i = 0; i < kBlockPixelCount; ++i)
        pixels[i] = palette[block.GetIndex(i)];
    return pixels;
}

/// DXT3: four bits a pixel.
void DecodeExplicitAlpha(uint64_t part, BlockPixels& pixels)
{
    // Pixel 0 has the lowest four bits. Times 17 spreads 0 to 15 over the whole byte: 8 gives 136,
    // and 15 gives 255.
    for (unsigned i = 0; i < kBlockPixelCount; ++i)
        pixels[i][kAlpha] = static_cast<uint8_t>((part >> (4 * i) & 15) * 17);
}

/// DXT5: two ends, then three bits a pixel that choose among them and the steps between.
void DecodeInterpolatedAlpha(uint64_t part, BlockPixels& pixels)
{
    const auto first = static_cast<uint8_t>(part);
    const auto second = static_cast<uint8_t>(part >> 8);
    uint8_t palette[8] = {first, second, 0, 0, 0, 0, 0, 255};
    // Seven steps fill the palette to its end, over the 255; five leave entries 6 and 7 at 0 and
    // 255. Ends of 200 and 100 take seven, and entry 2 is (6 * 200 + 100 + 3) / 7 = 186.
    const unsigned steps = first > second ? 7 : 5;
    for (unsigned k = 1; k < steps; ++k)
        palette[k + 1] = static_cast<uint8_t>(((steps - k) * first + k * second + steps / 2) / steps);

    for (unsigned i = 0; i < kBlockPixelCount; ++i)
        pixels[i][kAlpha] = palette[part >> (16 + 3 * i) & 7];
}

BlockPixels DecodeBlock(const uint8_t* block, TextureQuality quality)
{
    const SColorBlock colors = SColorBlock::Read(block + GetColorPartOffset(quality));
    BlockPixels pixels = DecodeColors(colors, quality != QUALITY_DXT1 || colors.HasFourColors());

    // In DXT1 this reads the colour part again, and neither branch below uses it.
    uint64_t firstPart = 0;
    std::memcpy(&firstPart, block, kBlockPartSize);
    if (quality == QUALITY_DXT3)
        DecodeExplicitAlpha(firstPart, pixels);
    else if (quality == QUALITY_DXT5)
        DecodeInterpolatedAlpha(firstPart, pixels);
    return pixels;
}

} // namespace

SColorBlock SColorBlock::Read(const uint8_t* bytes)
{
    SColorBlock block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

void SColorBlock::Write(uint8_t* bytes) const
{
    std::memcpy(bytes, this, sizeof *this);
}

void DecodeDXTBlocks(const uint8_t* blocks, TextureQuality quality, unsigned width, unsigned height, uint8_t* pixels)
{
    for (unsigned top = 0; top < height; top += kBlockSide) {
        // Blocks at the edge are stored whole but copied in part: at a width of 6, the second
        // block gives 2 columns.
        const unsigned rows = std::min(kBlockSide, height - top);
        for (unsigned left = 0; left < width; left += kBlockSide) {
            const unsigned columns = std::min(kBlockSide, width - left);
            const BlockPixels block = DecodeBlock(blocks, quality);
            blocks += GetBlockSize(quality);
            for (unsigned row = 0; row < rows; ++row) {
                uint8_t* target = pixels + (size_t{top + row} * width + left) * kBytesPerPixel;
                std::memcpy(target, &block[row * kBlockSide], columns * kBytesPerPixel);
            }
        }
    }
}

} // namespace zarn

/*
 * Pins two lookup functions to tables of expected values: the material type for a set of material
 * bits, and the bytes that a picture takes in a given quality.
 */
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(MaterialType, FollowsTheRulesInOrder)
{
    // Neighbouring rows show where one more bit changes the outcome: 0x201 gives 1, 0x205 gives 2
    // and 0x203 gives 3. A 0 is for bits that match no rule.
    const std::pair<uint32_t, int> cases[] = {
        {0x201, 1}, {0x205, 2},  {0x200, 0},  {0x1201, 57}, {0x203, 3}, {0x2, 38}, {0x202, 0},  {0x28A, 39},
        {0x82, 43}, {0x230, 41}, {0x260, 0},  {0x44, 44},   {0x4, 40},  {0x1, 0},  {0x801, 55}, {0x5, 40},
        {0x8F, 24}, {0x88F, 24}, {0x893, 47}, {0x883, 55},  {0x4B, 15}, {0x2D, 8}, {0xFF, 37},  {0x4011, 30},
    };
    for (const auto& [bits, type] : cases)
        EXPECT_EQ(GetMaterialType(bits), type) << std::hex << bits;
}

TEST(TextureDataSize, CountsPixelsOrWholeBlocks)
{
    // 3 x 5 pixels of four bytes make 60. For DXT1, 8 x 8 is four blocks of eight bytes, so 32.
    const struct {
        TextureQuality quality;
        unsigned width, height;
        size_t bytes;
    } cases[] = {
        {QUALITY_RGBA8, 3, 5, 60}, {QUALITY_RGB5A1, 3, 5, 30},    {QUALITY_RGBA16, 3, 5, 120},
        {QUALITY_ALPHA, 3, 5, 60}, {QUALITY_DXT1, 2, 2, 0},       {QUALITY_DXT1, 8, 8, 32},
        {QUALITY_DXT3, 8, 2, 32},  {QUALITY_PVRTC4, 16, 16, 128}, {QUALITY_PVRTC2, 16, 16, 64},
    };
    for (const auto& [quality, width, height, bytes] : cases)
        EXPECT_EQ(GetTextureDataSize(quality, width, height), bytes) << quality;
}

} // namespace
} // namespace zarn

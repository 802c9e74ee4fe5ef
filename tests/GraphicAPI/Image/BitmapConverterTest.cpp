/*
 * Runs CBitmapConverter on a few bytes whose results were worked out by hand, and compares them
 * exactly. A converter is built over the source, the Prepare calls hand it the data for its
 * operations, PrepareBitmapFlag chooses which operations run, and Convert runs them, in place
 * unless a result buffer was given. Blurring is checked against a slow and simple version instead.
 */
#include "Main/GraphicAPI/Image/BitmapConverter.h"

#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zarn {
namespace {

using Bytes = std::vector<uint8_t>;
using enum CBitmapConverter::Operation;

Bytes Joined(Bytes first, const Bytes& second)
{
    std::copy(second.begin(), second.end(), std::back_inserter(first));
    return first;
}

TEST(BitmapConverter, AppliesEachOperationToPixels)
{
    const Bytes original = {200, 100, 50, 0, 255, 0, 255, 155};
    const Bytes alpha = {55, 1, 2, 3, 205, 4, 5, 6};
    const Bytes factors = {255, 51, 0, 9, 102, 102, 102, 9};
    const Bytes terms = {100, 1};
    // The opacity ratio scales the transparency: 255 - (255 - 205) * 1.5 = 180, while the other
    // pixel falls below 0 and is held there. Multiplying comes before adding, as in 100 * 51 / 255
    // + 100 = 120, and leaves alpha alone. Reversing comes before the ratio: 50 moves to the front
    // and is halved to 25, and 200 doubled stops at 255.
    const struct {
        uint32_t operations;
        Bytes expected;
        uint32_t props = 0;
    } cases[] = {
        {CHECK_KEY_COLOR, {200, 100, 50, 0, 255, 0, 255, 0}, 0x4000},
        {SET_LEVEL | CHECK_KEY_COLOR, {200, 100, 50, 200, 255, 0, 255, 255}, 0x2000},
        {HAS_ALPHAMAP | SET_LEVEL, {200, 100, 50, 55, 255, 0, 255, 205}, 0x10},
        {HAS_OPAMAP | OPA_RATIO, {200, 100, 50, 0, 255, 0, 255, 180}},
        {SET_ALPHA_NOT_EQUAL, {200, 100, 50, 0, 255, 0, 255, 255}},
        {MULTIPLY | ADD, {255, 120, 100, 0, 103, 1, 103, 155}},
        {REVERSE_DX_ORDER | RATIO, {25, 100, 255, 0, 127, 0, 255, 232}},
    };
    for (const auto& [operations, expected, props] : cases) {
        Bytes pixels = original;
        CBitmapConverter converter(pixels.data(), 2, 1);
        // The data for every operation is there in each case, so what was not asked for by a flag
        // must have no effect.
        converter.PrepareAlphaMap(alpha.data(), 2, 1);
        converter.PrepareMultiplyData(factors.data(), 2, 1, 4);
        converter.PrepareAddData(terms.data(), 2, 1, 1);
        converter.PrepareRatioData({0.5f, 1, 2, 1.5f});
        converter.PrepareBitmapFlag(operations);
        EXPECT_EQ(converter.Convert().GetWord(), props) << operations;
        EXPECT_EQ(pixels, expected) << operations;
    }
}

TEST(BitmapConverter, ScalesNormalsAndColoursWithByte2AsRed)
{
    // The normal (1, 1, 1) becomes (3, 0, 1).
    Bytes pixels = {255, 255, 255, 200};
    CBitmapConverter bump(pixels.data(), 1, 1);
    // The result is brought back to length 1: 3 / sqrt(10) is about 0.949, stored as 248 in byte
    // 2. RATIO is set too, yet the colours are not scaled a second time; alpha is halved.
    bump.PrepareRatioData({3, 0, 1, 0.5f});
    bump.PrepareBitmapFlag(BUMP_RATIO | RATIO);
    bump.Convert();
    EXPECT_EQ(pixels, (Bytes{168, 128, 248, 100}));

    pixels = {170, 170, 170, 1, 170, 170, 170, 2};
    // The first byte of a mask pixel is the strength of the tint. At 255 the grey turns fully into
    // (198, 28, 28); at 51, a fifth, 170 moves to 170 - 142 / 5, cut to 141. The fourth byte of
    // the result is not written and stays 7.
    const Bytes mask = {255, 0, 0, 0, 51, 0, 0, 0};
    Bytes result(8, 7);
    CBitmapConverter tint(pixels.data(), 2, 1);
    tint.PrepareAdjustHSI(0, 1, 0.25f, result.data(), mask.data());
    tint.PrepareBitmapFlag(ADJUST_HSI);
    tint.Convert();
    EXPECT_EQ(result, (Bytes{28, 28, 198, 7, 141, 141, 175, 7}));
}

TEST(BitmapConverter, WidensPaddedRowsOfThreeBytePixels)
{
    // A row is 4 bytes long but holds one pixel of 3, and the 99 must not reach the result. The
    // rows are shared by the cases, so converting into a result must leave them unchanged. The
    // alpha map turns over together with the picture.
    Bytes rows = {1, 2, 3, 99, 255, 0, 255, 99};
    const Bytes alpha = {40, 50};
    const std::pair<uint32_t, Bytes> cases[] = {
        {CHECK_KEY_COLOR, {1, 2, 3, 255, 255, 0, 255, 0}},
        {FLIP_VERTICAL, {255, 0, 255, 255, 1, 2, 3, 255}},
        {FLIP_VERTICAL | REVERSE_DX_ORDER | CHECK_KEY_COLOR, {255, 0, 255, 255, 3, 2, 1, 255}},
        {FLIP_VERTICAL | REVERSE_DX_ORDER | HAS_ALPHAMAP, {255, 0, 255, 50, 3, 2, 1, 40}},
    };
    for (const auto& [operations, expected] : cases) {
        Bytes result(8);
        CBitmapConverter converter(rows.data(), 1, 2, 3, QUALITY_RGBA8, 4);
        converter.PrepareAlphaMap(alpha.data(), 1, 2, 1);
        converter.PrepareResult32bitData(result.data());
        converter.PrepareBitmapFlag(SET_BPP_TO_32 | operations);
        converter.Convert();
        EXPECT_EQ(result, expected) << operations;
    }
}

TEST(BitmapConverter, FlipsInPlaceOrIntoTheResult)
{
    // One row, odd counts and even counts are all covered; with 3 rows the middle one stays where
    // it is.
    for (const unsigned height : {1u, 2u, 3u, 6u}) {
        const Bytes original = {1, 2, 3, 4, 5, 6};
        const unsigned width = 6 / height;
        Bytes pixels = original, result(6), expected;
        for (unsigned i = 0; i < 6; ++i)
            expected.push_back(original[(height - 1 - i / width) * width + i % width]);

        CBitmapConverter converter(pixels.data(), width, height, 1);
        converter.PrepareBitmapFlag(FLIP_VERTICAL);
        converter.Convert();
        EXPECT_EQ(pixels, expected);
        // The source is already turned over by now, so flipping it into the result gives the
        // original order again.
        converter.PrepareResult32bitData(result.data());
        converter.Convert();
        EXPECT_EQ(result, original);
    }
}

TEST(BitmapConverter, RefusesWhatDoesNotFitTheData)
{
    const struct {
        uint32_t operations;
        uint8_t colorByte;
        TextureQuality quality;
        const char* complaint;
    } cases[] = {
        {SET_BPP_TO_32, 4, QUALITY_RGBA8, "SET_BPP_TO_32 flag need"},
        {MULTIPLY, 4, QUALITY_RGBA8, "there is no pMultiplyData"},
        {ADD, 4, QUALITY_RGBA8, "addWidth == originalWidth"},
        {BUMP_RATIO, 1, QUALITY_RGBA8, "only to 4 bytes"},
        {SET_LEVEL, 3, QUALITY_RGBA8, "color byte must be"},
        {OPA_RATIO, 3, QUALITY_RGBA8, "lack the channels"},
        {ADJUST_HSI, 1, QUALITY_RGBA8, "lack the channels"},
        {COMPRESSED_IMAGE, 4, QUALITY_RGBA8, "only QUALITY_DXT1,3,5 supported."},
        {COMPRESSED_IMAGE, 4, QUALITY_DXT1, "(alphamap)"},
        {RATIO, 4, QUALITY_DXT1, "need the COMPRESSED_IMAGE flag"},
    };
    for (const auto& [operations, colorByte, quality, complaint] : cases) {
        const CLogCapture log;
        // A single byte stands behind a picture said to be 4 by 4, so a refusal has to come before
        // any pixel is touched. The added data is 1 by 1 and no factors are prepared, which is
        // what the MULTIPLY and ADD cases need.
        Bytes byte = {9};
        CBitmapConverter converter(byte.data(), 4, 4, colorByte, quality);
        converter.PrepareAlphaMap(byte.data(), 4, 4, 1);
        converter.PrepareAddData(byte.data(), 1, 1, 1);
        converter.PrepareAdjustHSI(0, 0, 0, byte.data());
        converter.PrepareBitmapFlag(operations);
        EXPECT_EQ(converter.Convert(), CTextureProps());
        EXPECT_EQ(byte[0], 9);
        EXPECT_TRUE(log.Contains(complaint)) << log.Text();
    }
}

TEST(BitmapConverter, ConvertsBlocksWithoutDecodingThem)
{
    // Every row holds the indices 0, 1, 2, 3.
    const auto block = [](uint16_t first, uint16_t second, uint8_t row = 0xE4) {
        return Bytes{uint8_t(first), uint8_t(first >> 8), uint8_t(second), uint8_t(second >> 8), row, row, row, row};
    };
    const Bytes redGreen = block(0xF800, 0x07E0);
    const Bytes blackWhite = block(0x0000, 0xFFFF);
    // Four colours need the first endpoint to be the greater. Reversing turns red into 0x001F,
    // below green, so the endpoints change places and the indices become 1, 0, 3, 2, which is
    // 0xB1. Where both endpoints come out equal, the indices are set to 0. Alpha indices take
    // three bits, lowest first: 1, 0, 6, 3 is 0x781, and two such rows are stored as 81 17 78.
    const struct {
        uint32_t operations;
        Bytes source;
        Bytes expected;
    } cases[] = {
        {REVERSE_DX_ORDER, redGreen, block(0x07E0, 0x001F, 0xB1)},
        {RATIO, Joined(Bytes(8, 1), redGreen), block(0x7800, 0x07E0)},
        {RATIO, blackWhite, block(0x7FE0, 0x0000, 0xE1)},
        {RATIO, block(0x001F, 0x0001), block(0, 0, 0)},
        // Alpha indices 1, 0, 6, 3 from the image's own green, and 1, 0, 4, 3 from the three colours of the map.
        {SET_LEVEL, redGreen, Joined({255, 0, 0x81, 0x17, 0x78, 0x81, 0x17, 0x78}, redGreen)},
        {HAS_OPAMAP, redGreen, Joined({255, 0, 0x01, 0x17, 0x70, 0x01, 0x17, 0x70}, redGreen)},
        {HAS_OPAMAP | OPA_RATIO, redGreen, Joined({255, 127, 0x01, 0x17, 0x70, 0x01, 0x17, 0x70}, redGreen)},
        {SET_LEVEL, block(0xF820, 0x0020), Joined({4, 4, 0, 0, 0, 0, 0, 0}, block(0xF820, 0x0020))},
    };
    for (const auto& [operations, source, expected] : cases) {
        // The block is given twice, side by side, to show that source, map and result advance in
        // step. The results may be larger or smaller than the source, by the alpha half of a
        // block.
        Bytes blocks = Joined(source, source);
        const Bytes alpha = Joined(blackWhite, blackWhite);
        Bytes result(2 * expected.size());
        CBitmapConverter converter(blocks.data(), 8, 4, 4, source.size() == 8 ? QUALITY_DXT1 : QUALITY_DXT5);
        converter.PrepareAlphaMap(alpha.data(), 8, 4, 4, QUALITY_DXT1);
        converter.PrepareRatioData({0.5f, 1, 0, 0.5f});
        converter.PrepareCompressedImageData(result.data());
        converter.PrepareBitmapFlag(COMPRESSED_IMAGE | operations);
        converter.Convert();
        EXPECT_EQ(result, Joined(expected, expected)) << operations;
    }

    // Blue has a third of the intensity, and becomes the red (198, 28, 28).
    Bytes source = Joined(Bytes(8, 1), block(0x001F, 0x0000));
    Bytes result(16, 7);
    CBitmapConverter tint(source.data(), 4, 4, 4, QUALITY_DXT3);
    // The alpha half of the block is not written and keeps its 7s. In 5, 6 and 5 bits the red is
    // 24, 7, 3, which packs to 0xC0E3. The tint still runs with BLUR and FLIP_VERTICAL set beside
    // it.
    tint.PrepareAdjustHSI(0, 1, 0.5f, result.data());
    tint.PrepareBitmapFlag(ADJUST_HSI | BLUR | FLIP_VERTICAL);
    tint.Convert();
    EXPECT_EQ(result, Joined(Bytes(8, 7), block(0xC0E3, 0x0000)));
}

/// Sums each pixel's square afresh.
Bytes PlainBlur(const Bytes& pixels, int width, int height, int channels, float radius, const uint8_t* mask)
{
    Bytes blurred = pixels;
    for (int i = 0; i < width * height * channels; ++i) {
        const int x = i / channels % width, y = i / channels / width;
        // Only pixels with a mask of 255 are changed, but neighbours count from a mask of 1
        // upwards.
        if (mask && mask[y * width + x] != 255)
            continue;
        int sum = 0, count = 0;
        // The cast cuts towards zero, so the square can be lopsided: at row 5 a radius of 0.5
        // takes rows 4 and 5. A negative radius gives an empty square, and the pixel then keeps
        // its value.
        for (int row = std::max(0, int(y - radius)); row <= std::min(height - 1, int(y + radius)); ++row) {
            for (int column = std::max(0, int(x - radius)); column <= std::min(width - 1, int(x + radius)); ++column) {
                const bool counts = !mask || mask[row * width + column] != 0;
                sum += counts * pixels[(row * width + column) * channels + i % channels];
                count += counts;
            }
        }
        if (count > 0)
            blurred[i] = static_cast<uint8_t>(sum / count);
    }
    return blurred;
}

TEST(BitmapConverter, BlursToTheExactMeanOfEachSquare)
{
    constexpr int kWidth = 9, kHeight = 7;
    std::mt19937 random(1);
    Bytes mask(kWidth * kHeight);
    std::generate(mask.begin(), mask.end(), [&] { return Bytes{0, 1, 255, 255}[random() % 4]; });

    for (const uint8_t channels : {1, 4}) {
        for (const float radius : {-1.0f, 0.5f, 1.0f, 2.7f, 1000.0f}) {
            for (const uint8_t* usedMask : {static_cast<uint8_t*>(nullptr), mask.data()}) {
                Bytes pixels(mask.size() * channels);
                // The generator is passed by reference; a copy would leave it where it was and
                // give the next buffer the same bytes.
                std::generate(pixels.begin(), pixels.end(), std::ref(random));
                const Bytes expected = PlainBlur(pixels, kWidth, kHeight, channels, radius, usedMask);

                CBitmapConverter converter(pixels.data(), kWidth, kHeight, channels);
                converter.PrepareBlurData(radius, usedMask);
                converter.PrepareBitmapFlag(BLUR);
                converter.Convert();
                EXPECT_EQ(pixels, expected) << radius;
            }
        }
    }
}

TEST(BitmapConverter, FillsOnePixelFartherEachPass)
{
    // A zero is empty and takes the mean of its filled neighbours, diagonals included: (10 + 31) /
    // 2 is cut to 20. A pass reads the state from before it, or the third pixel would mix in that
    // 20 and miss 31. The number of passes is rounded up, and a huge one ends with the picture
    // full.
    const std::pair<float, Bytes> cases[] = {
        {0.5f, {10, 20, 31, 0, 0, 20, 31, 31, 0, 0}},
        {1.6f, {10, 20, 31, 31, 0, 20, 31, 31, 31, 0}},
        {1e30f, {10, 20, 31, 31, 31, 20, 31, 31, 31, 31}},
    };
    for (const auto& [passes, expected] : cases) {
        Bytes pixels = {10, 0, 0, 0, 0, 0, 31, 0, 0, 0};
        CBitmapConverter converter(pixels.data(), 5, 2, 1);
        converter.PrepareFillEdgeData(passes);
        converter.PrepareBitmapFlag(FILL_EDGE);
        converter.Convert();
        EXPECT_EQ(pixels, expected) << passes;
    }
}

} // namespace
} // namespace zarn

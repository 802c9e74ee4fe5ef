/*
 * Draws triangles given in coordinates from 0 to 1 into small bitmaps and compares the covered
 * pixels, the interpolated values and the results of refused calls. The rasterizer calls a write
 * handler for each pixel it covers, so a handler must be set before Rasterize. Here the handlers
 * either write a letter that Show turns into text or check the values they receive.
 */
#include "Main/GraphicAPI/Image/Rasterizer.h"

#include "Main/GraphicAPI/Image/BitmapConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zarn {
namespace {

/// Writes i for an inner pixel, b for one on the border and l for one on a line.
Result WriteType(SRasterizeInfo* info)
{
    *info->pixel = static_cast<uint8_t>("ibl"[info->pointType]);
    return RESULT_OK;
}

/// The bitmap's bytes, with dots for zeros and a blank between rows.
std::string Show(const CRasterizer& rasterizer, size_t width)
{
    std::string text;
    for (size_t i = 0; i < rasterizer.GetBitmap().size(); ++i) {
        if (i > 0 && i % width == 0)
            text += ' ';
        text += rasterizer.GetBitmap()[i] ? static_cast<char>(rasterizer.GetBitmap()[i]) : '.';
    }
    return text;
}

TEST(Rasterizer, CoversTheRightPixelsAndStaysInsideTheBitmap)
{
    // The six numbers are x and y of three vertices. Unflipped, y = 0 is the first row of the
    // bitmap; flipped, it is the last. Coordinates near 1e9 must be clipped to the bitmap, and a
    // triangle without area draws nothing but still succeeds. With edges on, 0.125 * 4 = 0.5 and
    // 0.875 * 4 = 3.5 put the lines through pixel centres.
    const struct {
        bool flip, edges;
        float v[6];
        const char* expected;
    } cases[] = {
        {false, false, {0, 0, 1, 0, 0, 1}, "bbbb bib. bb.. b..."},
        {true, false, {0, 1, 1, 0, 0, 0}, "b... bb.. bib. bbbb"},
        {false, false, {0, 0, 1, 0.5f, 0, 1}, ".... bb.. bbbb bb.."},
        {false, false, {-1e9f, -9, 1e9f, -9, 0, 1e9f}, "bbbb biib biib bbbb"},
        {false, false, {0, 0.5f, 1, 0.5f, 0.5f, 0.5f}, ".... .... .... ...."},
        {false, true, {0.125f, 0.125f, 0.875f, 0.125f, 0.125f, 0.875f}, "llll l.ll lll. ll.."},
        {false, true, {0, 0, 1e9f, 0, 0, 1e9f}, "llll l... l... l..."},
    };
    for (const auto& [flip, edges, v, expected] : cases) {
        CRasterizer rasterizer(4, 4, 1, nullptr, flip);
        rasterizer.SetWriteHandler(WriteType);
        rasterizer.SetRenderBorder(edges);
        EXPECT_EQ(rasterizer.Rasterize(0, v[0], v[1], v[2], v[3], v[4], v[5]), RESULT_OK);
        EXPECT_EQ(Show(rasterizer, 4), expected);
    }
}

TEST(Rasterizer, InterpolatesTheValuesOfTheVertices)
{
    // Each vertex carries its own place in pixels, so each pixel must get its own.
    const double a[] = {14, 15}, b[] = {1, 6}, c[] = {10, 1};
    for (const bool edges : {false, true}) {
        int count = 0;
        CRasterizer rasterizer(16, 16, 4);
        rasterizer.SetRenderBorder(edges);
        ASSERT_EQ(rasterizer.SetInterpolationSource(2, a, b, c), RESULT_OK);
        // The lambda captures nothing, so the counter reaches it as handler data. The count
        // checked at the end proves that the expectations inside really ran; the triangle covers
        // about 73 pixels.
        rasterizer.SetWriteHandler(
            [](SRasterizeInfo* info) {
                EXPECT_EQ(info->value, 77u);
                EXPECT_NEAR(info->values[0], info->x, 1e-6);
                // Rows count downwards here while the vertices count upwards, so the vertex at
                // height 15 lands in row 0.
                EXPECT_NEAR(info->values[1], 15 - info->y, 1e-6);
                ++*static_cast<int*>(info->rasterizer->GetHandlerData());
                return RESULT_OK;
            },
            &count);
        EXPECT_EQ(rasterizer.Rasterize(77, 14 / 16.f, 15 / 16.f, 1 / 16.f, 6 / 16.f, 10 / 16.f, 1 / 16.f), RESULT_OK);
        EXPECT_GT(count, 40);
    }
}

TEST(Rasterizer, TellsOverlappingInsidesFromSharedEdges)
{
    CRasterizer rasterizer(16, 16, 1);
    // These calls build on each other: each triangle is remembered in the bitmap. The first two
    // are halves of the square and share only the diagonal, which is no overlap. The third lies
    // inside the first, and RESULT_OK reports that. A vertex at 1.5 is outside the allowed range.
    EXPECT_EQ(rasterizer.Is2DTriangleOverlapped(0, 0, 0, 1, 0, 0, 1), RESULT_NOT_HANDLED);
    EXPECT_EQ(rasterizer.Is2DTriangleOverlapped(0, 1, 1, 1, 0, 0, 1), RESULT_NOT_HANDLED);
    EXPECT_EQ(rasterizer.Is2DTriangleOverlapped(0, 0.2f, 0.2f, 0.7f, 0.2f, 0.2f, 0.7f), RESULT_OK);
    EXPECT_EQ(rasterizer.Is2DTriangleOverlapped(0, 0, 0, 1.5f, 0, 0, 1), RESULT_INVALID_CALL);
}

TEST(Rasterizer, RefusesWhatItCannotDraw)
{
    CRasterizer rasterizer(4, 4, 1);
    EXPECT_EQ(rasterizer.Rasterize(0, 0, 0, 1, 0, 0, 1), RESULT_FAIL);
    rasterizer.SetWriteHandler(WriteType);
    EXPECT_EQ(rasterizer.Rasterize(0, NAN, 0, 1, 0, 0, 1), RESULT_FAIL);
    rasterizer.SetRenderBorder(true);
    EXPECT_EQ(rasterizer.Rasterize(0, 0, 0, 0, 0, 0, 1), RESULT_FAIL);

    const double values[11] = {};
    EXPECT_EQ(rasterizer.SetInterpolationSource(11, values, values, values), RESULT_FAIL);
    rasterizer.CreateBitmap(8, 8, 3);
    // 65536 * 65536 * 4 is 2^34, which becomes 0 in 32 bits. Both this and three bytes a pixel
    // must leave the old bitmap of 16 bytes in place.
    rasterizer.CreateBitmap(65536, 65536, 4);
    EXPECT_EQ(rasterizer.GetBitmap().size(), 16u);
    rasterizer.Reset();
    EXPECT_EQ(rasterizer.Rasterize(0, 0, 0, 1, 0, 0, 1), RESULT_FAIL);
}

TEST(Rasterizer, LendsItsBitmapToAConverter)
{
    const uint8_t source[] = {'a', 'b', 'c', 'd'};
    CRasterizer rasterizer(2, 2, 1, source);
    CBitmapConverter converter;
    // The flag must be set before the converter is lent the bitmap. Swapping the rows of "ab cd"
    // gives "cd ab", and the result must appear in the rasterizer's own bitmap.
    converter.PrepareBitmapFlag(CBitmapConverter::FLIP_VERTICAL);
    EXPECT_EQ(rasterizer.ConvertBitmap(&converter), RESULT_OK);
    EXPECT_EQ(Show(rasterizer, 2), "cd ab");
}

} // namespace
} // namespace zarn

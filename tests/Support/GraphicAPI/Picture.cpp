/*
 * Holds pixels and answers questions about their colours for a test's assertions. Count and Bounds
 * read through At, which checks the position, and compare with IsClose, which ignores alpha.
 * Colours are single numbers and pixels are R, G, B, A bytes; At and ToPixels convert between the
 * two.
 */
#include "tests/Support/GraphicAPI/Picture.h"

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/Image/ImageLoader.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <utility>

namespace zarn {
namespace {

constexpr size_t kPixelSize = 4;

// With a tolerance of 1, 0xFFFE0100 still passes for 0xFFFF0000.
bool IsClose(uint32_t a, uint32_t b, int tolerance = 1)
{
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

// The text is added on success too, because an EXPECT_FALSE prints it when it fails.
testing::AssertionResult Describe(bool close, uint32_t actual, uint32_t expected)
{
    return testing::AssertionResult(close) << STRING::Formatted("%08X against %08X", actual, expected);
}

} // namespace

CPicture::CPicture(int width, int height, std::vector<uint8_t> bytes)
    : m_width(width), m_height(height), m_bytes(std::move(bytes))
{}

CPicture CPicture::ReadFramebuffer(int width, int height)
{
    const size_t rowSize = size_t(width) * kPixelSize;
    std::vector<uint8_t> bytes(rowSize * size_t(height));
    // GL counts rows from the bottom, so they are read one at a time in reverse: of 64 rows, the
    // picture's row 0 is GL's row 63.
    for (int y = 0; y < height; ++y)
        glReadPixels(0, height - 1 - y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, &bytes[size_t(y) * rowSize]);
    return {width, height, std::move(bytes)};
}

uint32_t CPicture::At(int x, int y) const
{
    // Fails the test but lets it run on, with 0 as the colour.
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) {
        ADD_FAILURE() << "(" << x << ", " << y << ") is outside the picture";
        return 0;
    }
    // In a picture 64 wide, (3, 2) is pixel 131 and starts at byte 524.
    const uint8_t* pixel = &m_bytes[size_t(y * m_width + x) * kPixelSize];
    return PackColor(pixel[3], pixel[0], pixel[1], pixel[2]);
}

int CPicture::Count(uint32_t color) const
{
    int count = 0;
    for (int i = 0; i < m_width * m_height; ++i)
        count += IsClose(At(i % m_width, i / m_width), color);
    return count;
}

CRect4 CPicture::Bounds(uint32_t color, bool matching) const
{
    CRect4 bounds;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Each pixel joins as a 1x1 rectangle, since the right and bottom are excluded: (3, 2)
            // adds (3, 2, 4, 3). When no pixel qualifies, the default rectangle is returned.
            if (IsClose(At(x, y), color) == matching)
                bounds += CRect4(x, y, x + 1, y + 1);
        }
    }
    return bounds;
}

CRect4 CPicture::BoundsOf(uint32_t color) const
{
    return Bounds(color, true);
}

CRect4 CPicture::BoundsOfAllBut(uint32_t background) const
{
    return Bounds(background, false);
}

testing::AssertionResult CPicture::HasOnlyIn(const CRect4& rect, uint32_t color) const
{
    const CRect4 bounds = BoundsOf(color);
    const int count = Count(color);
    // The bounds alone would let holes pass, so the count must equal the area: 99 pixels within a
    // 10x10 rectangle fail.
    return testing::AssertionResult(bounds == rect && count == rect.GetWidth() * rect.GetHeight())
           << STRING::Formatted("%d pixels of %08X lie in (%d, %d, %d, %d)", count, color, bounds.left, bounds.top,
                                bounds.right, bounds.bottom);
}

void CPicture::SavePNG(const std::string& path) const
{
    // A picture that cannot be saved fails the test.
    EXPECT_EQ(CImageLoader::SaveImage(path, unsigned(m_width), unsigned(m_height), m_bytes.data(), QUALITY_RGBA8, {},
                                      QUALITY_RGBA8),
              RESULT_OK);
}

testing::AssertionResult IsColor(uint32_t actual, uint32_t expected, int tolerance)
{
    return Describe(IsClose(actual, expected, tolerance), actual, expected);
}

testing::AssertionResult IsColorAndAlpha(uint32_t actual, uint32_t expected, int tolerance)
{
    // IsClose skips alpha, so it is compared here: 0x80FF0000 against 0xFFFF0000 passes IsColor
    // but not this.
    const bool alphaClose = std::abs(AlphaOf(actual) - AlphaOf(expected)) <= tolerance;
    return Describe(alphaClose && IsClose(actual, expected, tolerance), actual, expected);
}

std::vector<uint8_t> ToPixels(const std::vector<uint32_t>& colors)
{
    std::vector<uint8_t> bytes;
    // The reverse of At: 0xFF112233 becomes 11 22 33 FF.
    for (const uint32_t color : colors)
        bytes.insert(bytes.end(), {RedOf(color), GreenOf(color), BlueOf(color), AlphaOf(color)});
    return bytes;
}

} // namespace zarn

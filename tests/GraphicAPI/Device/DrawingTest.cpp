/*
 * Checks the calls that draw rectangles, lines, boxes and quads in space by reading back the 64 by
 * 64 window. Flat tests start with BeginFrame2D, where one unit is one pixel and y grows downward.
 * Lit ones start with BeginFrame and call LookFrom after it, since opening a canvas resets the
 * matrices. Rectangles and colours are picked so that a wrong corner order, blend or light gives
 * other pixels, and many tests also demand that no check failed in the log.
 */
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "tests/Support/BaseLibrary/CountAllocations.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <GLES2/gl2.h>

namespace zarn {
namespace {

using namespace colors;

// 32 by 16 pixels, with its middle at (24, 12), where the four texels of MakeQuarters meet.
constexpr CRect4 kRect(8, 4, 40, 20);
constexpr uint32_t kNearest = TEXTURE_MIN_NEAREST | TEXTURE_MAG_NEAREST;

class Drawing : public CDeviceTest {
protected:
    /// Red and green above, blue and yellow below.
    CGeneralID<1> MakeQuarters() { return MakeTexture(2, 2, {kRed, kGreen, kBlue, kYellow}); }

    /// A white light that shines along `direction`, with a quarter of it ambient and a half diffuse.
    void SetLight(const CVector3& direction)
    {
        // A face turned straight to the light gets 0.25 + 0.5 = 0.75 of its colour, so 0xFF
        // becomes 0xBF. One that gets no diffuse light keeps only a quarter.
        CLightProperty& light = *m_device.GetMainLightPropertyForModification();
        light.SetLightDirection(direction);
        light.position = direction * -1000.0f;
        light.ambient = CVector4(0.25f, 0.25f, 0.25f, 1);
        light.diffuse = CVector4(0.5f, 0.5f, 0.5f, 1);
    }

    /// The window then spans -2 to 2.
    void LookFrom(const CVector3& direction, const CVector3& up)
    {
        CMatrix4 matrix;
        // Four units over 64 pixels make 16 pixels a unit. The far plane at 10 matters too: with
        // `direction` of length 2 the eye stands at 10, and the plane passes through the origin.
        matrix.Orthographic(-2, 2, -2, 2, 1, 10, false);
        m_device.SetProjectionMatrix(matrix);
        matrix.Lookat(direction * 5.0f, kZeroVector, up);
        m_device.SetViewMatrix(matrix);
    }
};

TEST_F(Drawing, ARectangleCoversExactlyItsPixels)
{
    BeginFrame2D();
    m_device.DrawRectangle(kRect, 0xFF336699, true);
    m_device.DrawRectangle({50, 40, 51, 64}, kWhite, true);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kRect, 0xFF336699));
    EXPECT_TRUE(ReadWindow().HasOnlyIn({50, 40, 51, 64}, kWhite));
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();

    // The rectangle's vertices live on the stack of the call. An array left enabled would make the
    // host's next draw read memory that is gone.
    for (GLuint location = 0; location < 3; ++location) {
        GLint enabled = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_FALSE(enabled) << "array " << location << " points at a dead stack frame";
    }
}

TEST_F(Drawing, ATextureIsDrawnFirstRowOnTop)
{
    const CGeneralID<1> texture = MakeQuarters();
    // In strip order, as left top, left bottom, right top, right bottom. With a count of 5 these
    // still cover only the corners, and the centre must come out in the middle of the texture.
    const float corners[] = {0, 0, 0, 1, 1, 0, 1, 1};
    const struct {
        std::span<const float> texCoords;
        int count;
    } cases[] = {{{}, 4}, {{}, 5}, {corners, 4}, {corners, 5}};
    for (const auto& [texCoords, count] : cases) {
        BeginFrame2D();
        m_device.DrawRectangle(kRect, kWhite, true, 0, texture, texCoords, {}, count);
        const CPicture picture = ReadWindow();
        EXPECT_TRUE(picture.HasOnlyIn({8, 4, 24, 12}, kRed)) << texCoords.size() << " " << count;
        EXPECT_TRUE(picture.HasOnlyIn({24, 4, 40, 12}, kGreen));
        EXPECT_TRUE(picture.HasOnlyIn({8, 12, 24, 20}, kBlue));
        EXPECT_TRUE(picture.HasOnlyIn({24, 12, 40, 20}, kYellow));
    }
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
}

TEST_F(Drawing, BlendsByTheAlphaOfTheColorTheGlobalColorAndTheTexture)
{
    const struct {
        const char* what;
        // A texel of 0 means no texture. `expected` has no alpha, since IsColor compares only the
        // colour.
        uint32_t color, global, texel, props, expected;
    } cases[] = {
        {"colour", 0x40FF0000, kWhite, 0, 0, 0x4000BF},
        {"global colour", 0xFFFF8000, 0x8080FFFF, 0, 0, 0x40407F},
        {"alpha that means nothing", kWhite, kWhite, 0x40FF0000, 0, 0xFF0000},
        {"texture", kWhite, kWhite, 0x40FF0000, TEXTURE_ALPHA, 0x4000BF},
        {"padded texture", kWhite, kWhite, 0x40FF0000, TEXTURE_PADDED, 0x4000BF},
        {"texture and colour", 0x80FFFFFF, kWhite, 0x80FF0000, TEXTURE_ALPHA, 0x4000BF},
        {"premultiplied", 0x80FFFFFF, kWhite, 0x80800000, TEXTURE_ALPHA | TEXTURE_PREMULTIPLIED, 0x4000BF},
    };
    // 0x40 over blue leaves 0x40 of red and 0xBF of blue. Where colour and texture are both 0x80,
    // the alphas multiply to the same 0x40. A premultiplied texel of 0x80 red must be scaled only
    // by the colour's alpha, as otherwise it would come out at half that.
    for (const auto& [what, color, global, texel, props, expected] : cases) {
        BeginFrame2D(kBlue);
        m_device.SetGlobalColor(CVector4(global));
        m_device.DrawRectangle(kRect, color, true, 0, texel ? MakeTexture(1, 1, {texel}, props) : CGeneralID<1>());
        EXPECT_TRUE(IsColor(PixelAt(20, 10), expected)) << what;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << what;
    }

    // Half grey times 3 would be 1.5 and is held at 0xFF, times -1 it is held at 0, and blue stays
    // 0x80.
    m_device.SetGlobalColor({3, -1, 1, 1});
    m_device.DrawRectangle(kRect, 0xFF808080, true);
    EXPECT_TRUE(IsColor(PixelAt(20, 10), 0xFF0080)) << "a colour beyond its range is held there";

    // 0x20 + 0x40 = 0x60. Blending alpha with the same factors as the colour would give about
    // 0x28.
    BeginFrame2D(0x20000000);
    m_device.DrawRectangle(kRect, 0x40FF0000, true);
    EXPECT_TRUE(IsColorAndAlpha(PixelAt(20, 10), 0x60400000)) << "alphas add up";
}

TEST_F(Drawing, CornersAndCenterHaveTheirOwnColors)
{
    const uint32_t corners[] = {kRed, kGreen, kBlue, kYellow, kWhite};
    for (const int count : {4, 5}) {
        BeginFrame2D();
        m_device.DrawRectangle(GetWindowRect(), 0, true, 0, {}, {}, corners, count);
        const CPicture picture = ReadWindow();
        EXPECT_TRUE(IsColor(picture.At(0, 0), kRed, 5));
        EXPECT_TRUE(IsColor(picture.At(0, 63), kGreen, 5));
        EXPECT_TRUE(IsColor(picture.At(63, 0), kBlue, 5));
        EXPECT_TRUE(IsColor(picture.At(63, 63), kYellow, 5));
        // With four corners the middle lies on the edge that the strip's two triangles share, from
        // green to blue, so it gets half of each. A fifth point there brings its own white.
        EXPECT_TRUE(IsColor(picture.At(32, 32), count == 5 ? kWhite : 0x008080, 5));
    }
}

TEST_F(Drawing, TheClipRectangleClipsAndTheViewportPlaces)
{
    BeginFrame2D();
    // The first rectangle places the drawing and the second clips it. Here kRect loses its left 8
    // columns and all rows from 10 on.
    m_device.SetViewport(GetWindowRect(), {16, 0, 64, 10});
    m_device.DrawRectangle(kRect, kRed, true);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({16, 4, 40, 10}, kRed));

    // Half the window's size, so kRect shrinks to half: its left edge lands at 32 + 8 / 2 = 36 and
    // its top at 24 + 4 / 2 = 26.
    m_device.SetViewport({32, 24, 64, 56}, {5, 5, 5, 9});
    m_device.DrawRectangle(kRect, kGreen, true);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({36, 26, 52, 34}, kGreen)) << "a clip rectangle without width clips nothing";

    m_device.SetViewport(GetWindowRect(), {30, 0, 10, 64});
    m_device.DrawRectangle(GetWindowRect(), kBlue, true);
    EXPECT_EQ(ReadWindow().Count(kBlue), 0) << "an inverted one clips everything";
}

TEST_F(Drawing, TheGlowIsEveryShiftedCopyButTheUnshiftedOne)
{
    const CGeneralID<1> white = m_device.GetWhiteTexID();
    for (const int radius : {1, 2, 9}) {
        BeginFrame2D();
        m_device.DrawRectangle({30, 20, 31, 21}, kWhite, true, unsigned(radius), white);
        const CPicture picture = ReadWindow();
        EXPECT_EQ(picture.BoundsOf(kWhite), CRect4(30 - radius, 20 - radius, 31 + radius, 21 + radius));
        // One pixel is copied to each shift from -radius to radius in both directions except (0,
        // 0), so radius 1 gives 8 pixels and radius 9 gives 360.
        EXPECT_EQ(picture.Count(kWhite), (2 * radius + 1) * (2 * radius + 1) - 1);
        EXPECT_EQ(picture.At(30, 20), kBlack);
    }
    EXPECT_EQ(m_log.FailedChecks(), 0);

    BeginFrame2D();
    // The radius is held at 255, which one failed check reports. The pixel at -250 then reaches 5
    // at most, so the window shows a 6 by 6 corner.
    m_device.DrawRectangle({-250, -250, -249, -249}, kWhite, true, 0xFFFFFFFF, white);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({0, 0, 6, 6}, kWhite));
    EXPECT_EQ(m_log.FailedChecks(), 1);
}

TEST_F(Drawing, PointsReplaceTheRectangleByAStrip)
{
    const CGeneralID<1> texture = MakeTexture(2, 1, {kRed, kGreen}, kNearest);
    // Three pairs of left and right strip points, at x 4, 8 and 40. The texture's middle sits at
    // 8, so red and green get unequal widths, which an even spread over the strip would not give.
    const CVector3 points[] = {{4, 2, 0}, {4, 10, 0}, {8, 2, 0}, {8, 10, 0}, {40, 2, 0}, {40, 10, 0}};
    const float texCoords[] = {0, 0, 0, 1, 0.5f, 0, 0.5f, 1, 1, 0, 1, 1};

    BeginFrame2D();
    // Six points without texture coordinates are refused, and so are six announced with only five
    // given.
    m_device.DrawRectangle(kRect, kWhite, true, 0, texture, {}, {}, 6, points);
    m_device.DrawRectangle(kRect, kWhite, true, 0, texture, texCoords, {}, 6, std::span(points, 5));
    EXPECT_EQ(ReadWindow().BoundsOfAllBut(kBlack), CRect4()) << "arrays shorter than the count";

    // The colour multiplies the texel: 0x80 is left of red and 0x40 of green.
    m_device.DrawRectangle(kRect, 0xFF8040FF, true, 0, texture, texCoords, {}, 6, points);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({4, 2, 8, 10}, 0x800000));
    EXPECT_TRUE(ReadWindow().HasOnlyIn({8, 2, 40, 10}, 0x004000));
}

#ifdef __SANITIZE_ADDRESS__
TEST_F(Drawing, RectanglesAllocateNothing)
{
    const CGeneralID<1> texture = MakeQuarters();
    const uint32_t corners[] = {kRed, kGreen, kBlue, 0x80FFFF00, kWhite};
    BeginFrame2D();

    // The driver allocates when it draws. On a framebuffer without attachments it stops short of that.
    GLuint framebuffer = 0;
    // Without attachments the framebuffer is incomplete, so each draw call ends in an error. That
    // error is expected below, and it shows that the calls did get as far as GL.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const auto draw = [&] {
        m_device.DrawRectangle(kRect, kRed, false);
        m_device.DrawRectangle(kRect, kWhite, true, 0, texture, {}, corners, 5);
        m_device.DrawRectangle(kRect, kWhite, true, 3, texture);
    };
    EXPECT_EQ(CountAllocations(draw), 0);
    EXPECT_EQ(glGetError(), GLenum{GL_INVALID_FRAMEBUFFER_OPERATION});
    glDeleteFramebuffers(1, &framebuffer);
}
#endif

TEST_F(Drawing, AStaleTextureDrawsNothing)
{
    CGeneralID<1> texture = MakeQuarters();
    // Copied first, because the delete is given `texture` itself and the test needs the old id.
    const CGeneralID<1> stale = texture;
    m_device.DeleteTexture(texture);
    const CVector3 corners[] = {{8, 4, 0}, {8, 20, 0}, {40, 4, 0}, {40, 20, 0}};

    BeginFrame2D();
    m_device.DrawRectangle(kRect, kWhite, true, 0, stale);
    m_device.DrawRectangle3D(corners, kWhite, true, stale);
    EXPECT_EQ(ReadWindow().BoundsOfAllBut(kBlack), CRect4());
    EXPECT_EQ(m_log.FailedChecks(), 2);
}

TEST_F(Drawing, OutlinesAndLinesFollowTheirPoints)
{
    const CVector3 corners[] = {{8, 4, 0}, {8, 20, 0}, {40, 4, 0}, {40, 20, 0}};
    const auto begin = [this] {
        BeginFrame2D();
        CMatrix4 throughPixelCenters = kIdentityMatrix;
        // Lines run along whole coordinates, which are pixel borders. Half a pixel moves them onto
        // the centres, so it is clear which pixels they hit.
        throughPixelCenters.Translate(0.5f, 0.5f, 0);
        m_device.SetWorldMatrix(throughPixelCenters);
    };
    // Left, top, right, bottom, and the diagonal from the left bottom.
    const auto drawnSides = [this](uint32_t color) {
        std::string sides;
        // The middle of each side is enough to tell whether its line was drawn. The last point is
        // the middle of the box and lies on that diagonal.
        for (const CPoint2 middle : {CPoint2(8, 12), CPoint2(24, 4), CPoint2(40, 12), CPoint2(24, 20), CPoint2(24, 12)})
            sides += IsColor(PixelAt(middle.x, middle.y), color) ? 'x' : '-';
        return sides;
    };

    begin();
    m_device.DrawRectangle(kRect, kRed, false);
    EXPECT_EQ(drawnSides(kRed), "xxxx-");
    begin();
    m_device.DrawRectangle3D(corners, kGreen, false);
    EXPECT_EQ(drawnSides(kGreen), "xxxx-");
    begin();
    // False pairs the points into 0-1 and 2-3, the left and right sides. True joins all four in a
    // row, which adds the diagonal from 1 to 2.
    m_device.DrawLine(corners, kBlue, false);
    EXPECT_EQ(drawnSides(kBlue), "x-x--");
    begin();
    m_device.SetGlobalColor({1, 0, 1, 1});
    // The global colour takes the green out of yellow, so the lines are red.
    m_device.DrawLine(corners, kYellow, true);
    EXPECT_EQ(drawnSides(kRed), "x-x-x");
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
}

TEST_F(Drawing, EveryFaceOfABoxFacesOutwardAndHasFourEdges)
{
    for (const CVector3 side : {kAxisX, -kAxisX, kAxisY, -kAxisY, kAxisZ, -kAxisZ}) {
        SCOPED_TRACE(testing::Message() << side.x << " " << side.y << " " << side.z);
        // Shifting the components by one always gives an axis at right angles to `side`.
        const CVector3 up(side.z, side.x, side.y);
        BeginFrame();
        LookFrom(side, up);
        SetLight(-side);
        m_device.DrawBox(kUnitBox, kRed, true);
        // The face spans 2 units, so 32 pixels. A face wound the wrong way would be culled, and
        // one with its normal inward would get only the ambient quarter.
        EXPECT_TRUE(ReadWindow().HasOnlyIn({16, 16, 48, 48}, 0xBF0000));

        // Only the near face stays in front of the far plane.
        BeginFrame();
        LookFrom(side * 2.0f, up);
        // 1.03 units are 16.48 pixels, so the lines fall inside pixels 15 and 48. At exactly 1
        // they would lie on the border between two pixels.
        m_device.DrawBox({kOneVector * -1.03f, kOneVector * 1.03f}, kGreen, false);
        for (const CPoint2 middle : {CPoint2(15, 32), CPoint2(48, 32), CPoint2(32, 15), CPoint2(32, 48)})
            EXPECT_TRUE(IsColor(PixelAt(middle.x, middle.y), kGreen));
        EXPECT_EQ(PixelAt(32, 32), kBlack);
    }
}

TEST_F(Drawing, AQuadInSpaceIsLitInItsOwnFrameAndShowsItsFirstRowAtTheBottom)
{
    // Left top, left bottom, right top, right bottom, now with y growing upward.
    const CVector3 corners[] = {{-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
    BeginFrame();
    LookFrom(kAxisZ, kAxisY);
    SetLight(-kAxisZ);
    m_device.DrawRectangle3D(corners, kWhite, true, MakeQuarters());
    // Red begins the texture's first row and shows up at the lower left, while yellow, from the
    // second row, is at the upper right. Both are at 0.75 of their brightness.
    EXPECT_TRUE(ReadWindow().HasOnlyIn({16, 32, 32, 48}, 0xBF0000));
    EXPECT_TRUE(ReadWindow().HasOnlyIn({32, 16, 48, 32}, 0xBFBF00));

    // Turned by 60 degrees, it gets half of the diffuse light.
    BeginFrame();
    LookFrom(kAxisZ, kAxisY);
    CMatrix4 world = kIdentityMatrix;
    world.RotateY(60);
    m_device.SetWorldMatrix(world);
    m_device.DrawRectangle3D(corners, kGreen, true);
    // The cosine of 60 degrees is 0.5, so the width shrinks from 32 pixels to 16 and the light is
    // 0.25 + 0.5 * 0.5 = 0.5.
    EXPECT_TRUE(ReadWindow().HasOnlyIn({24, 16, 40, 48}, 0x008000));
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
}

TEST_F(Drawing, TheStencilMasksAndIsCleared)
{
    BeginFrame2D();
    m_device.SetStencil(true);
    // No pixel passes, so no red is drawn, but each failing one writes 1 into the stencil. That
    // marks kRect for the green draw.
    m_device.SetStencilBufferParams(COMPARE_NEVER, 1, ~0u, STENCIL_REPLACE, STENCIL_KEEP, STENCIL_KEEP);
    m_device.DrawRectangle(kRect, kRed, true);
    m_device.SetStencilBufferParams(COMPARE_EQUAL, 1, ~0u, STENCIL_KEEP, STENCIL_KEEP, STENCIL_KEEP);
    m_device.DrawRectangle(GetWindowRect(), kGreen, true);
    m_device.ClearScreen(CLEAR_STENCIL);
    // The comparison still asks for 1. After the clear no pixel has it, so blue must not appear
    // anywhere.
    m_device.DrawRectangle(GetWindowRect(), kBlue, true);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kRect, kGreen));
}

} // namespace
} // namespace zarn

/*
 * Checks textures and render targets by the pixels they produce and by the device's own count of
 * texture memory. Fill uploads a plain colour, Show draws a texture in a new frame and samples the
 * window, and ReadTarget reads back whatever is the current target. Targets, viewport and matrices
 * are state of the one device, so the attribute guards set the bounds of a test's steps: leaving
 * their scope puts the outer state back, and several tests draw right after that to prove it. Ids
 * are handles that can go stale, which the first tests provoke in several ways.
 */
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/TextureData.h"
#include "tests/Support/BaseLibrary/FakeClock.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include <functional>
#include <tuple>

namespace zarn {
namespace {

using namespace colors;

class Textures : public CDeviceTest {
protected:
    // The pixels handed over are RGBA8 whatever deviceQuality says; that argument picks the format
    // of the storage. A reuse id offers an existing texture to be overwritten, so the id returned
    // may be the same one.
    CGeneralID<1> Fill(uint32_t color, unsigned width, unsigned height, const CGeneralID<1>& reuse = {},
                       TextureQuality deviceQuality = QUALITY_RGBA8)
    {
        const std::vector<uint8_t> pixels = ToPixels(std::vector(width * height, color));
        return m_device.CreateTexture(pixels.data(), QUALITY_RGBA8, width, height, deviceQuality, {}, reuse,
                                      TEX_USAGE_DEFAULT);
    }

    uint32_t Show(const CGeneralID<1>& texture)
    {
        BeginFrame();
        m_device.DrawOnScreen(texture);
        return PixelAt(32, 32);
    }

    // Without an area the picture is the current viewport, with its top left corner as (0, 0). The
    // quality starts as QUALITY_NOT_SET so that the check below proves that the call wrote it.
    CPicture ReadTarget(const CRect4* area = nullptr)
    {
        std::vector<uint8_t> pixels;
        unsigned width = 0;
        unsigned height = 0;
        TextureQuality quality = QUALITY_NOT_SET;
        EXPECT_EQ(m_device.GetRenderTargetBitmap(pixels, width, height, quality, area), RESULT_OK);
        EXPECT_EQ(quality, QUALITY_RGBA8);
        return {int(width), int(height), std::move(pixels)};
    }

    /// Fills the viewport at that depth, from -1 (nearest) to 1.
    void DrawAtDepth(uint32_t color, float depth)
    {
        CMatrix4 projection = kIdentityMatrix;
        projection.Scale(1, -1, 1);
        projection.Translate(0, 0, depth);
        m_device.SetProjectionMatrix(projection);
        m_device.DrawRectangle({-1, -1, 1, 1}, color, true);
    }

    // The subtraction is unsigned, so it relies on the white texture being counted; 0 means that
    // no other texture is left.
    size_t GetTextureBytes() const { return m_device.GetUsedMemorySize(MEMORY_TEXTURES) - 4; } // less the white one
};

using RenderTargets = Textures;

TEST_F(Textures, AreOverwrittenInPlaceOnlyAtTheSameSize)
{
    // Four by four pixels of four bytes make the 64 bytes expected below, and overwriting in place
    // must not add to them. A side of 4 is a power of two, so no clamp is forced on the texture.
    const CGeneralID<1> first = Fill(kRed, 4, 4);
    EXPECT_EQ(Fill(kGreen, 4, 4, first), first);
    EXPECT_EQ(Show(first), kGreen);
    EXPECT_FALSE(m_device.FindTexture(first)->props & TEXTURE_CLAMP);
    EXPECT_EQ(GetTextureBytes(), 64u);

    // Another size cannot reuse the storage: the old texture goes, its id finds nothing, and its
    // 64 bytes leave the count. What remains is 5 * 2 pixels of two bytes, 20 in all.
    CGeneralID<1> second = Fill(kBlue, 5, 2, first, QUALITY_RGBA4);
    EXPECT_EQ(m_device.FindTexture(first), nullptr);
    EXPECT_EQ(Show(second), kBlue);
    EXPECT_EQ(m_device.GetTextureSize(second), CRect4(0, 0, 5, 2));
    EXPECT_EQ(m_device.FindTexture(second)->props, CTextureProps(TEXTURE_CLAMP));
    EXPECT_EQ(GetTextureBytes(), 20u);
    // Fill asks for no props, but this texture got TEXTURE_CLAMP for its side of 5. The comparison
    // for reuse has to allow for that added flag, or each refill would make a new texture.
    EXPECT_EQ(Fill(kGreen, 5, 2, second, QUALITY_RGBA4), second) << "the clamp of a side that is no power of two";
    EXPECT_EQ(Show(second), kGreen);

    // The GL name must be fetched first, because the record that holds it goes with the texture.
    // DeleteTexture also nulls the id passed to it.
    const GLuint name = m_device.FindTexture(second)->name;
    EXPECT_EQ(m_device.DeleteTexture(second), RESULT_OK);
    EXPECT_TRUE(second.IsNull());
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(GetTextureBytes(), 0u);
}

TEST_F(Textures, AnIdStopsFindingItsTextureHoweverTheTextureGoes)
{
    const struct {
        const char* how;
        // The id is taken by value, so a removal that nulls it changes the copy and the test keeps
        // the stale one.
        std::function<void(CGeneralID<1>)> removal;
    } cases[] = {
        {"deleted", [this](CGeneralID<1> id) { m_device.DeleteTexture(id); }},
        {"replaced at another size", [this](CGeneralID<1> id) { Fill(kGreen, 5, 2, id); }},
        {"in a lost device", [this](CGeneralID<1>) { LoseDevice(); }},
        {"in a device started again",
         [this](CGeneralID<1>) {
             m_device.Uninitialize();
             m_context.Replace();
             m_device.Initialize(&GetHost());
         }},
    };
    for (const auto& c : cases) {
        const CGeneralID<1> texture = Fill(kRed, 4, 4);
        ASSERT_EQ(Show(texture), kRed) << c.how;
        c.removal(texture);
        // The record freed may come back at the same address, and the slot under the next id.
        const CGeneralID<1> successor = Fill(kBlue, 4, 4);
        // The stale id must miss even if the successor sits in the same slot, so a lookup has to
        // compare more than the position.
        EXPECT_EQ(m_device.FindTexture(texture), nullptr) << c.how;
        EXPECT_EQ(Show(texture), kWhite) << c.how << ": a missing texture samples white";
        EXPECT_EQ(Show(successor), kBlue) << c.how;
    }
}

TEST_F(Textures, WhatCannotBeUploadedGivesTheNullId)
{
    const std::vector<uint8_t> block(8);
    // The cases with TEX_USAGE_RENDERTARGET pass no pixels because their size or shape is what
    // should be refused. In the absurd one, 17 * 0x7FFFFFFF pixels do not fit in 32 bits, so a
    // size computed in that width would wrap instead of failing.
    const struct {
        const char* what;
        const uint8_t* pixels;
        TextureQuality quality;
        unsigned width, height;
        uint32_t props;
        TexUsage usage;
    } cases[] = {
        {"no size", block.data(), QUALITY_RGBA8, 0, 1, 0, TEX_USAGE_DEFAULT},
        {"no pixels", nullptr, QUALITY_RGBA8, 4, 4, 0, TEX_USAGE_DEFAULT},
        {"DXT blocks", block.data(), QUALITY_DXT1, 4, 4, 0, TEX_USAGE_DEFAULT},
        {"a format that this GL lacks", block.data(), QUALITY_PVRTC4, 4, 4, 0, TEX_USAGE_DEFAULT},
        {"a compressed cube", block.data(), QUALITY_PVRTC4, 4, 4, TEXTURE_KIND_CUBE, TEX_USAGE_DEFAULT},
        {"too large", nullptr, QUALITY_RGBA8, m_device.GetMaxTextureSize() + 1, 1, 0, TEX_USAGE_RENDERTARGET},
        {"absurdly large", nullptr, QUALITY_RGBA8, 17, 0x7FFFFFFF, 0, TEX_USAGE_RENDERTARGET},
        {"a cube that is not square", nullptr, QUALITY_RGBA8, 4, 2, TEXTURE_KIND_CUBE, TEX_USAGE_RENDERTARGET},
    };
    for (const auto& [what, pixels, quality, width, height, props, usage] : cases)
        EXPECT_TRUE(m_device.CreateTexture(pixels, quality, width, height, quality, props, {}, usage).IsNull()) << what;
    EXPECT_EQ(GetTextureBytes(), 0u);

    // GL_INVALID_ENUM is no capability, so this call leaves an error pending in GL. An upload that
    // looked at glGetError without emptying it first would take that error for its own and give
    // the null id.
    glEnable(GL_INVALID_ENUM);
    EXPECT_FALSE(Fill(kRed, 1, 1).IsNull()) << "an error from before is not this upload's";
}

TEST_F(Textures, MakingOneLeavesTheTextureOfADrawBound)
{
    Show(Fill(kRed, 1, 1));
    Fill(kGreen, 1, 1);
    m_device.ClearScreen(CLEAR_ALL);
    // The null id chooses no texture, so the draw samples what is still bound. Green here would
    // mean that the second upload had left its own binding behind.
    m_device.DrawOnScreen({});
    EXPECT_EQ(PixelAt(32, 32), kRed);
}

TEST_F(Textures, ReservedOnesAreHandedOutNewestFirstAndOnce)
{
    const auto reserve = [this] {
        return m_device.ReserveTexture(QUALITY_RGBA8, 8, 4, QUALITY_RGBA8, {}, TEX_USAGE_RENDERTARGET);
    };
    // The request names TEXTURE_CLAMP although the reservation gave no props, and the two must
    // still match. A different width must not.
    const auto take = [this](unsigned width) {
        return m_device.GetReservedTexture(QUALITY_RGBA8, width, 4, QUALITY_RGBA8, TEXTURE_CLAMP,
                                           TEX_USAGE_RENDERTARGET);
    };
    // Both reservations fit the same request, so the order in which they come back shows a stack.
    // The last take finds nothing, since a texture handed out is no longer reserved.
    const CGeneralID<1> first = reserve();
    const CGeneralID<1> second = reserve();
    EXPECT_TRUE(take(4).IsNull());
    EXPECT_EQ(take(8), second);
    EXPECT_EQ(take(8), first);
    EXPECT_TRUE(take(8).IsNull());
}

TEST_F(Textures, TheScreenAndScreenShotTexturesGoWhenNobodyWantsThem)
{
    // The clock starts 256 ticks below 2^32, so a 32-bit count wraps to 9744 during the wait and
    // the age has to be an unsigned difference. The texture outlives an age of exactly 10000 and
    // goes at the first BeginFrame after that.
    CFakeClock clock(0xFFFFFF00);
    const CGeneralID<1> shot = m_device.GetTextureForScreenShot(8, 8);
    clock.Advance(10000);
    BeginFrame();
    EXPECT_NE(m_device.FindTexture(shot), nullptr);
    clock.Advance(1);
    BeginFrame();
    EXPECT_EQ(m_device.FindTexture(shot), nullptr);

    // The flag tells the first caller in a pre-render pass that the texture is still to be filled;
    // later callers get the same id and false. The texture outlives the end of its own pass, and
    // goes after a pass in which nobody asked for it.
    bool first = false;
    m_device.BeginPreRender();
    const CGeneralID<1> screen = m_device.GetScreenTexID(true, &first);
    EXPECT_TRUE(first);
    EXPECT_EQ(m_device.GetScreenTexID(true, &first), screen);
    EXPECT_FALSE(first);
    m_device.EndPreRender();
    EXPECT_EQ(m_device.GetTextureSize(screen), GetWindowRect());
    m_device.BeginPreRender();
    m_device.EndPreRender();
    EXPECT_EQ(m_device.FindTexture(screen), nullptr);
}

TEST_F(RenderTargets, AreDrawnIntoCopiedAndReadBackAndTheWindowReturns)
{
    const CGeneralID<1> source = MakeRenderTarget(32, 16);
    const CGeneralID<1> copy = MakeRenderTarget(64, 32);
    BeginFrame2D();
    // The second rectangle clips what is drawn. Both must come back when the guard below ends,
    // which the last draw of this test relies on.
    m_device.SetViewport({0, 0, 32, 32}, {0, 0, 32, 8});
    {
        const CAttributeGuard saved(&m_device, PUSH_RENDER_TARGET | PUSH_VIEWPORT | PUSH_CLEAR_COLOR | PUSH_MATRICES);
        ASSERT_EQ(m_device.SetRenderTarget(source, &kIdentityMatrix), RESULT_OK);
        m_device.SetClearColor(kBlue);
        m_device.ClearScreen(CLEAR_ALL);
        SetPixelProjection({0, 0, 32, 16});
        m_device.DrawRectangle({2, 1, 10, 5}, kRed, true);
        EXPECT_TRUE(ReadTarget().HasOnlyIn({2, 1, 10, 5}, kRed));

        // The copy leaves its destination as the current target, so the reads below see 64 by 32
        // pixels. Both sides are doubled: {2, 1, 10, 5} becomes {4, 2, 20, 10}, and the blue is
        // the rest.
        ASSERT_EQ(m_device.CopyRenderTargetTexture(source, copy), RESULT_OK);
        EXPECT_TRUE(ReadTarget().HasOnlyIn({4, 2, 20, 10}, kRed));
        EXPECT_EQ(ReadTarget().Count(kBlue), 64 * 32 - 16 * 8);
    }
    // The matrix given to SetRenderTarget stays with the texture after the target is popped. The
    // copy was given none and answers null.
    EXPECT_THAT(m_device.GetTextureRenderTargetMatrix(source), testing::Pointee(kIdentityMatrix));
    EXPECT_EQ(m_device.GetTextureRenderTargetMatrix(copy), nullptr);

    // The restored viewport shows the window's 64 units in 32 pixels, so this rectangle shrinks to
    // 16 by 32, and the clip cuts it to 16 by 8.
    m_device.DrawRectangle({0, 0, 32, 64}, kGreen, true);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({0, 0, 16, 8}, kGreen));
    EXPECT_EQ(ReadWindow().Count(kBlack), 64 * 64 - 16 * 8);
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
}

TEST_F(RenderTargets, ReadingBackCutsTheAreaToTheViewport)
{
    BeginFrame2D();
    m_device.DrawRectangle({20, 12, 24, 14}, kRed, true);
    m_device.SetViewport({16, 10, 48, 40}, {});
    EXPECT_TRUE(ReadTarget().HasOnlyIn({4, 2, 8, 4}, kRed));

    // The area is in window coordinates and is cut to the viewport: x from 19 to 48 gives 29
    // columns, y from 10 to 20 gives 10 rows. The red corner (20, 12) therefore lands at (1, 2).
    CRect4 area(19, 0, 100, 20);
    const CPicture part = ReadTarget(&area);
    EXPECT_EQ(CPoint2(part.GetWidth(), part.GetHeight()), CPoint2(29, 10));
    EXPECT_TRUE(part.HasOnlyIn({1, 2, 5, 4}, kRed));

    std::vector<uint8_t> pixels;
    unsigned size = 0;
    TextureQuality quality{};
    // This area ends at x = 16, where the viewport begins, so nothing is left to read. The call
    // must fail and leave the vector empty.
    area = CRect4(0, 0, 16, 64);
    EXPECT_EQ(m_device.GetRenderTargetBitmap(pixels, size, size, quality, &area), RESULT_FAIL);
    EXPECT_TRUE(pixels.empty());
}

TEST_F(RenderTargets, AFittedViewportPutsItsTopInTheFirstRow)
{
    const CGeneralID<1> target = MakeRenderTarget(32, 32);
    BeginFrame2D();
    {
        const CAttributeGuard saved(&m_device, PUSH_RENDER_TARGET | PUSH_VIEWPORT | PUSH_PROJECTION);
        // Turning y over reverses the winding of the triangles, so the front face is switched for
        // as long as this viewport is in use.
        const CFrontFaceGuard mirrored(&m_device, false);
        m_device.SetRenderTarget(target);
        m_device.ClearScreen(CLEAR_ALL);
        m_device.SetViewport({0, 0, 16, 16}, {0, 0, 32, 32}, true);
        // Together the two corners fix the matrix: x becomes x / 2 - 1 / 2 and y becomes -y / 2 -
        // 1 / 2. The halving makes the 8 by 4 rectangle cover 4 by 2 pixels of the target, and
        // drawing the target at its own size below shows them at {32, 32, 36, 34}.
        EXPECT_EQ(m_device.GetViewportMatrix() * CVector3(-1, 1, 0), CVector3(-1, -1, 0));
        EXPECT_EQ(m_device.GetViewportMatrix() * CVector3(1, -1, 0), kZeroVector);
        SetPixelProjection({0, 0, 16, 16});
        m_device.DrawRectangle({0, 0, 8, 4}, kRed, true);
    }
    m_device.DrawRectangle({32, 32, 64, 64}, kWhite, true, 0, target);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({32, 32, 36, 34}, kRed));
}

TEST_F(RenderTargets, DepthSurvivesAChangeToATargetOfTheSameSize)
{
    const CGeneralID<1> first = MakeRenderTarget(16, 8);
    const CGeneralID<1> second = MakeRenderTarget(16, 8);
    const CAttributeGuard saved(&m_device, PUSH_RENDER_TARGET);
    m_device.SetRenderTarget(first);
    m_device.ClearScreen(CLEAR_ALL);
    DrawAtDepth(kRed, 0);
    {
        // The detour to a larger target, undone at once, must not cost the 16 by 8 targets the
        // depth they have.
        const CAttributeGuard nested(&m_device, PUSH_RENDER_TARGET);
        m_device.SetRenderTarget(MakeRenderTarget(512, 512));
    }
    m_device.SetRenderTarget(second);
    // Both targets use one depth buffer. Green at -0.5 is nearer than the red at 0 and passes,
    // then blue at -0.25 lies behind green and fails. Back in the first target, yellow at -0.25
    // would pass against its red, but fails against the depth that green left.
    DrawAtDepth(kGreen, -0.5f);
    DrawAtDepth(kBlue, -0.25f);
    EXPECT_EQ(ReadTarget().At(4, 4), kGreen);
    m_device.SetRenderTarget(first);
    DrawAtDepth(kYellow, -0.25f);
    EXPECT_EQ(ReadTarget().At(4, 4), kRed);
}

TEST_F(RenderTargets, EachSizeInUseKeepsADepthBufferOfItsOwn)
{
    // The depth buffer that a target gets: its name and size.
    const auto attached = [&](const CGeneralID<1>& target) {
        EXPECT_EQ(m_device.SetRenderTarget(target), RESULT_OK);
        GLint name = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        GLint width = 0;
        GLint height = 0;
        // The size can be queried only from the bound renderbuffer, so the attachment's name is
        // bound first.
        glBindRenderbuffer(GL_RENDERBUFFER, GLuint(name));
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
        return std::tuple{name, width, height};
    };
    // As a frame with a post effect, a smaller stage and mirrors asks for them.
    const CGeneralID<1> targets[] = {MakeRenderTarget(48, 32), MakeRenderTarget(16, 16), MakeRenderTarget(512, 512),
                                     MakeRenderTarget(48, 32)};
    const CAttributeGuard saved(&m_device, PUSH_RENDER_TARGET);
    std::vector<std::tuple<GLint, GLint, GLint>> first;
    for (const CGeneralID<1>& target : targets)
        first.push_back(attached(target));
    // The name is compared with itself, so this line tests the size alone. The names are compared
    // below: equal for the two targets of 48 by 32, different where the size differs.
    EXPECT_EQ(first[0], std::tuple(std::get<0>(first[0]), 48, 32));
    EXPECT_EQ(first[1], std::tuple(std::get<0>(first[1]), 16, 16));
    EXPECT_EQ(first[3], first[0]);
    EXPECT_NE(std::get<0>(first[0]), std::get<0>(first[1]));
    EXPECT_NE(std::get<0>(first[1]), std::get<0>(first[2]));

    // A second round must find the same buffers, not make new ones as the sizes alternate.
    for (size_t i = 0; i < std::size(targets); ++i)
        EXPECT_EQ(attached(targets[i]), first[i]) << i;
}

TEST_F(RenderTargets, PoppingMakesTheOuterTargetWholeAgain)
{
    BeginFrame2D();
    const CAttributeGuard window(&m_device, PUSH_RENDER_TARGET);
    {
        const CAttributeGuard outer(&m_device, PUSH_RENDER_TARGET | PUSH_VIEWPORT | PUSH_PROJECTION);
        m_device.SetRenderTarget(MakeRenderTarget(16, 8));
        {
            const CAttributeGuard inner(&m_device, PUSH_RENDER_TARGET | PUSH_VIEWPORT);
            m_device.SetRenderTarget(MakeRenderTarget(4, 4));
        }
        // Making a depth texture while the outer target is current must not disturb that target,
        // which the clear and the draw below then cover completely.
        m_device.ReserveTexture(QUALITY_DEPTH24_STENCIL8, 2, 2, QUALITY_RGBA8, {}, TEX_USAGE_RENDERTARGET);
        m_device.ClearScreen(CLEAR_ALL);
        DrawAtDepth(kRed, 0);
        EXPECT_TRUE(ReadTarget().HasOnlyIn({0, 0, 16, 8}, kRed));
    }
    // The stack is not empty, yet this is the window, whose rows count from the bottom.
    m_device.SetViewport(GetWindowRect(), {0, 0, 8, 8});
    m_device.DrawRectangle(GetWindowRect(), kGreen, true);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({0, 0, 8, 8}, kGreen));
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
}

TEST_F(RenderTargets, ADepthTargetRecordsDepth)
{
    const CGeneralID<1> depth =
        m_device.ReserveTexture(QUALITY_DEPTH24_STENCIL8, 8, 8, QUALITY_DEPTH24_STENCIL8, {}, TEX_USAGE_DEPTHSTENSIL);
    {
        const CAttributeGuard saved(&m_device, PUSH_RENDER_TARGET | PUSH_VIEWPORT);
        ASSERT_EQ(m_device.SetRenderTarget(depth), RESULT_OK);
        m_device.ClearScreen(CLEAR_ALL);
        DrawAtDepth(kRed, -0.5f);
    }
    // Depth -0.5 is stored as (-0.5 + 1) / 2 = 0.25, which reads as 0x40 in red. The mask drops
    // green and blue, whose values depend on how GL expands a depth texture.
    EXPECT_TRUE(IsColor(Show(depth) & kRed, 0x400000));
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
}

TEST_F(RenderTargets, EachFaceOfACubeIsItsOwnImage)
{
    // CreateTexture takes the six faces one after another, a single pixel each here. They are
    // stored with 8 bytes per pixel, hence 6 * 8.
    const std::vector<uint32_t> faces = {kRed, kGreen, kBlue, kYellow, kWhite, kBlack};
    const CGeneralID<1> cube = m_device.CreateTexture(ToPixels(faces).data(), QUALITY_RGBA8, 1, 1, QUALITY_RGBA16,
                                                      TEXTURE_KIND_CUBE, {}, TEX_USAGE_RENDERTARGET);
    EXPECT_EQ(GetTextureBytes(), 6u * 8);

    const CAttributeGuard saved(&m_device, PUSH_RENDER_TARGET);
    for (int face = 0; face < kCubeFaceCount; ++face) {
        ASSERT_EQ(m_device.SetRenderTarget(cube, nullptr, true, {}, face), RESULT_OK);
        EXPECT_EQ(ReadTarget().At(0, 0), faces[size_t(face)]);
    }
    // The loop ended with face 5 as the target. If switching to a plain texture left that face
    // attached, this clear would paint it red.
    m_device.SetRenderTarget(MakeRenderTarget(1, 1));
    m_device.SetClearColor(kRed);
    m_device.ClearScreen(CLEAR_ALL);
    m_device.SetRenderTarget(cube, nullptr, true, {}, 5);
    EXPECT_EQ(ReadTarget().At(0, 0), kBlack);

    // Faces run from 0 to 5. The null id and the white texture, which is no render target, are
    // refused as well.
    EXPECT_EQ(m_device.SetRenderTarget(cube, nullptr, true, {}, 6), RESULT_FAIL);
    EXPECT_EQ(m_device.SetRenderTarget({}), RESULT_FAIL);
    EXPECT_EQ(m_device.SetRenderTarget(m_device.GetWhiteTexID()), RESULT_FAIL);
}

} // namespace
} // namespace zarn

/*
 * Checks that the device recovers when its GL context is lost: it draws the same picture again,
 * old texture and buffer ids name nothing, and a registered shader still works under its old id.
 * DrawScene opens its own frame and makes its own render target, so it can be repeated after each
 * loss and compared with the first run.
 */
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

namespace zarn {
namespace {

using namespace colors;

class DeviceLoss : public CDeviceTest {
protected:
    /// Needs blending, the depth test, culling, vertex arrays and a render target to be right.
    CPicture DrawScene()
    {
        CGeneralID<1> target = MakeRenderTarget(8, 8);
        BeginFrame2D(kBlue);
        {
            // The scope must end before the target is drawn as a texture, so that the window is
            // the render target again.
            const CAttributeGuard saved(&m_device, PUSH_RENDER_TARGET | PUSH_VIEWPORT);
            m_device.SetRenderTarget(target);
            m_device.ClearScreen(CLEAR_ALL);
            m_device.DrawRectangle(GetWindowRect(), kYellow, true);
        }
        m_device.DrawRectangle({40, 40, 48, 48}, kWhite, true, 0, target);
        m_device.DeleteTexture(target);

        // Alpha 0x80 over blue gives red 0x80 and leaves blue 0x7F, the 0x80007F that the test
        // expects.
        m_device.DrawRectangle({4, 4, 20, 12}, 0x80FF0000, true);
        // Right lies left of left, which turns the winding round, so culling must drop it and no
        // red may show.
        m_device.DrawRectangle({60, 0, 50, 64}, kRed, true);
        CMatrix4 behind = kIdentityMatrix;
        behind.Translate(0, 0, -100);
        m_device.SetWorldMatrix(behind);
        // It overlaps the half red rectangle in x 4 to 20 and y 4 to 8, and must stay hidden
        // behind it there.
        m_device.DrawRectangle({0, 0, 32, 8}, kGreen, true);
        return ReadWindow();
    }
};

TEST_F(DeviceLoss, TheSameCallsDrawTheSamePicture)
{
    const CPicture before = DrawScene();
    ASSERT_TRUE(before.HasOnlyIn({4, 4, 20, 12}, 0x80007F));
    ASSERT_TRUE(before.HasOnlyIn({40, 40, 48, 48}, kYellow));
    ASSERT_EQ(before.Count(kRed), 0);

    // A new context starts with blending off, so a device that trusted this earlier setting would
    // draw the half red opaque.
    m_device.SetBlending(true, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
    LoseDevice();
    EXPECT_FALSE(m_device.HasState(STATE_CANVAS_OPEN));
    EXPECT_TRUE(DrawScene() == before) << "in a new context";

    // This context keeps its state. With these factors a blended draw changes nothing, so they
    // must not leak into the scene.
    m_device.SetBlending(true, BLEND_ZERO, BLEND_ONE);
    m_device.OnDeviceLost();
    m_device.OnInitAfterDeviceLost();
    EXPECT_TRUE(DrawScene() == before) << "in a context that survived";

    m_device.Uninitialize();
    m_context.Replace();
    m_device.Initialize(&GetHost());
    EXPECT_TRUE(DrawScene() == before) << "after starting again";
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
}

TEST_F(DeviceLoss, TextureAndBufferIdsDieAndDoNotNameTheirSuccessors)
{
    // 12 bytes serve as one position of three floats and as three two-byte indices.
    const uint16_t data[6] = {};
    const auto makeAll = [&] {
        return std::array{MakeTexture(1, 1, {kRed}), m_device.CreateVertexBuffer(12, 12, data, FVF_POSITION, true),
                          m_device.CreateIndexBuffer(1, 2, 6, data, true)};
    };
    const auto [texture, vertices, indices] = makeAll();
    m_device.ReserveTexture(QUALITY_RGBA8, 4, 4, QUALITY_RGBA8, {}, TEX_USAGE_RENDERTARGET);

    LoseDevice();
    EXPECT_TRUE(m_log.Contains("CTextureManager::ResetForDeviceLost - 3 delete."));
    EXPECT_EQ(m_log.Count("CBufferManager::ResetForDeviceLost - 1 delete."), 2);
    EXPECT_EQ(m_device.GetUsedMemorySize(MEMORY_TEXTURES | MEMORY_BUFFERS), 4u) << "the white texture";
    EXPECT_TRUE(m_device.GetReservedTexture(QUALITY_RGBA8, 4, 4, QUALITY_RGBA8, {}, TEX_USAGE_RENDERTARGET).IsNull());

    // New objects may take the freed places, yet the old ids must keep failing. The deletes at the
    // end show that the new ids do work.
    auto successors = makeAll();
    EXPECT_EQ(m_device.GetTextureSize(texture), CRect4());
    EXPECT_EQ(m_device.CheckVertexBufferValid(vertices), RESULT_FAIL);
    EXPECT_EQ(m_device.SetVertexData(0, vertices, false, 0, 0, 1, VERTEX_POSITION), RESULT_FAIL);
    EXPECT_EQ(m_device.CheckIndexBufferValid(indices), RESULT_FAIL);
    EXPECT_EQ(m_device.Draw(indices), RESULT_FAIL);
    EXPECT_EQ(m_device.DeleteVertexBuffer(successors[1]), RESULT_OK);
    EXPECT_EQ(m_device.DeleteIndexBuffer(successors[2]), RESULT_OK);
}

TEST_F(DeviceLoss, TheCurrentShaderLinksAgainAndAMissingTextureSamplesWhite)
{
    const CGeneralID<1> texture = MakeTexture(1, 1, {kRed});
    const CGeneralID<1> shader = m_device.RegisterShader({MATERIAL_AMBIENT | MATERIAL_DIFFUSE, MATERIAL_DIFFUSE,
                                                          VERTEX_POSITION | VERTEX_TEXCOORD, 0, CalcMode::kUnlit, 0});
    const auto draw = [&] {
        CShaderData* program = m_device.SetShader(shader);
        if (!program)
            return kBlack;
        // A missing program returned kBlack above, which neither expected colour can be mistaken
        // for.
        program->PrepareShader();
        program->SetShaderParam(ShaderVarNames::DIFFUSE_TEXTURE, texture, {}, false);
        m_device.ClearScreen(CLEAR_ALL);
        m_device.DrawOnScreen({});
        return PixelAt(32, 32);
    };

    BeginFrame();
    EXPECT_EQ(draw(), kRed);
    LoseDevice();
    EXPECT_EQ(draw(), kWhite);
    EXPECT_EQ(m_log.Count("COpenGLES2ShaderData::UseThisShader - LoadToDevice."), 1);
}

} // namespace
} // namespace zarn

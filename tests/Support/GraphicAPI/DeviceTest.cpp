/*
 * Brings a render device up on a real GL context before a test and takes it down afterwards. SetUp
 * leaves the window cleared and the canvas closed, so a test begins a frame of its own. Textures
 * and render targets come from that same device, and LoseDevice swaps the context beneath it.
 */
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <GLES2/gl2.h>

#include <cstdlib>

namespace zarn {

void CDeviceTest::SetUp()
{
    ASSERT_EQ(m_device.Initialize(&GetHost()), RESULT_OK);
    m_device.OnSize(&GetHost(), unsigned(m_context.GetWidth()), unsigned(m_context.GetHeight()));
    BeginFrame();
    m_device.CloseCanvas();
    // Checked before Clear, which would throw away the messages that tell of a failed start.
    ASSERT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
    m_log.Clear();
}

void CDeviceTest::TearDown()
{
    EXPECT_TRUE(HasNoGLError());
    if (const char* folder = std::getenv("ZARN_PICTURES")) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        // ReadWindow reads whichever framebuffer is bound, and a test may have left a render
        // target bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ReadWindow().SavePNG(std::string(folder) + "/" + test.test_suite_name() + "." + test.name() + ".png");
    }
    m_device.CloseCanvas();
    m_device.Uninitialize();
}

void CDeviceTest::BeginFrame(uint32_t clearColor)
{
    m_device.CloseCanvas();
    m_device.SetClearColor(clearColor);
    m_device.SetViewport(GetWindowRect(), GetWindowRect());
    ASSERT_EQ(m_device.OpenCanvas(true), RESULT_OK);
}

void CDeviceTest::BeginFrame2D(uint32_t clearColor)
{
    BeginFrame(clearColor);
    SetPixelProjection(GetWindowRect());
}

void CDeviceTest::SetPixelProjection(const CRect4& rect)
{
    CMatrix4 projection;
    projection.Orthographic(rect, false);
    m_device.SetProjectionMatrix(projection);
}

CGeneralID<1> CDeviceTest::MakeTexture(unsigned width, unsigned height, const std::vector<uint32_t>& colors,
                                       uint32_t props)
{
    // A cube needs the colours of its six faces, so one of 4x4 takes 96, a plain texture 16.
    EXPECT_EQ(colors.size(), width * height * ((props & TEXTURE_KIND_MASK) == TEXTURE_KIND_CUBE ? kCubeFaceCount : 1));
    return m_device.CreateTexture(ToPixels(colors).data(), QUALITY_RGBA8, width, height, QUALITY_RGBA8, props, {},
                                  TEX_USAGE_DEFAULT);
}

CGeneralID<1> CDeviceTest::MakeRenderTarget(unsigned width, unsigned height)
{
    return m_device.CreateTexture(nullptr, QUALITY_RGBA8, width, height, QUALITY_RGBA8,
                                  TEXTURE_CLAMP | TEXTURE_MIN_NEAREST | TEXTURE_MAG_NEAREST, {},
                                  TEX_USAGE_RENDERTARGET);
}

void CDeviceTest::LoseDevice()
{
    // A pending error would vanish with the old context, so it is looked for first.
    EXPECT_TRUE(HasNoGLError());
    m_context.Replace();
    EXPECT_EQ(m_device.OnDeviceLost(), RESULT_OK);
    EXPECT_EQ(m_device.OnInitAfterDeviceLost(), RESULT_OK);
}

testing::AssertionResult HasNoGLError()
{
    // Reading the error also clears it, so a second call does not report it again.
    const GLenum error = glGetError();
    return testing::AssertionResult(error == GL_NO_ERROR) << STRING::Formatted("GL error 0x%X", error);
}

} // namespace zarn

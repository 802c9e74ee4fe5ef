#pragma once

#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/GraphicAPI/GLContext.h"
#include "tests/Support/GraphicAPI/Picture.h"

#include <gtest/gtest.h>

namespace zarn {

/// An initialised device on a context of its own, with a black window whose pixels can be read back.
/// A test fails when it leaves a GL error pending. With ZARN_PICTURES set to a folder, each test's window is saved
/// there as it ends.
class CDeviceTest : public testing::Test {
protected:
    static constexpr int kDefaultSide = 64;

    explicit CDeviceTest(int width = kDefaultSide, int height = kDefaultSide) : m_context(width, height) {}

    void SetUp() override;
    void TearDown() override;

    /// The device's window. Override it to give the device a host that can draw text.
    virtual CAndroidInterface& GetHost() { return m_silentHost; }

    CRect4 GetWindowRect() const { return {0, 0, m_context.GetWidth(), m_context.GetHeight()}; }

    /// Starts a new frame on a cleared window, with identity matrices.
    void BeginFrame(uint32_t clearColor = colors::kBlack);
    /// The same, with coordinates that are pixels from the top left.
    void BeginFrame2D(uint32_t clearColor = colors::kBlack);
    void SetPixelProjection(const CRect4& rect);

    CPicture ReadWindow() const { return CPicture::ReadFramebuffer(m_context.GetWidth(), m_context.GetHeight()); }
    uint32_t PixelAt(int x, int y) const { return ReadWindow().At(x, y); }

    /// A texture of those colours, row by row. It is not filtered unless the properties say otherwise.
    CGeneralID<1> MakeTexture(unsigned width, unsigned height, const std::vector<uint32_t>& colors,
                              uint32_t props = TEXTURE_MIN_NEAREST | TEXTURE_MAG_NEAREST);
    CGeneralID<1> MakeRenderTarget(unsigned width, unsigned height);

    /// Replaces the context and then tells the device, which is the order in which it happens on Android.
    void LoseDevice();

    CLogCapture m_log; ///< Empty when a test starts.
    CGLContext m_context;
    CAndroidInterface m_silentHost;
    COpenGLES2API m_device{nullptr};
};

testing::AssertionResult HasNoGLError();

} // namespace zarn

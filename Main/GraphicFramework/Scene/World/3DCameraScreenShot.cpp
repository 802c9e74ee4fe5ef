/*
 * Takes a picture of what a camera sees, or of what a window already shows, and writes it to an
 * image file or hands it to the host. SaveScreenShot lets one shot run at a time; TakeScreenShot
 * then chooses the target, DrawScreenShot fills it, and SavePicture reads whatever target is
 * current at that moment. SaveWindowShot draws nothing and goes straight to the reading. Both can
 * copy the device's own surface into the shot's texture first. If that copy fails, the camera
 * draws again into the texture, while the window shot reads the current target directly.
 */
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Image/BitmapConverter.h"
#include "Main/GraphicAPI/Image/ImageLoader.h"
#include "Main/GraphicFramework/Scene/Host/BrowserNotifier.h"
#include "Main/GraphicFramework/Scene/Host/CameraPasses.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceGuards.h"

#include <string_view>

namespace zarn {

/// The picture that is asked for.
struct SScreenShot {
    // Without an extension this is no file: SavePicture then uses it as the name under which the
    // host gets the pixels.
    STRING path;
    int width;
    int height;
    bool isRegion; ///< A rectangle of a shot of natural size, and not a whole shot of this size.
    CPoint2 corner;
    // Zero or less leaves the picture unblurred.
    int blur;

    // A width of 200, a height of 100 and the corner (30, 40) give the rectangle from (30, 40) to
    // (230, 140).
    CRect4 GetRegion() const { return CRect4(0, 0, width, height).MoveRect(corner.x, corner.y); }
    CRect4 GetTargetRect(const CRect4& natural) const
    {
        // Both cases start at zero, so right and bottom are also the size, which GetShotTexture
        // relies on. For a natural area of 800 by 600 and a request of 200 by 100, a region still
        // needs the full 800 by 600, while a whole shot needs 200 by 100.
        return isRegion ? CRect4(0, 0, natural.GetWidth(), natural.GetHeight()) : CRect4(0, 0, width, height);
    }
};

namespace {

/// A canvas that is clear, and as a frame would begin it, also where a handler asks in the middle of a frame.
/// The canvas of that frame stays open.
class [[nodiscard]] CShotCanvas {
public:
    explicit CShotCanvas(CGraphicAPI& device)
        : m_midFrame(device.HasState(STATE_CANVAS_OPEN)),
          m_color(&device, {1.0f, 1.0f, 1.0f, 1.0f}),
          m_depthWrites(&device, true),
          m_depthTest(&device, COMPARE_LESS_EQUAL, true, m_midFrame),
          m_lighting(&device, true),
          m_canvas(m_midFrame ? nullptr : &device, true)
    {
        if (!m_midFrame)
            return;
        // In the middle of a frame the canvas guard gets no device, so the clearing and the
        // neutral matrices are done by hand.
        device.ClearScreen(CLEAR_ALL);
        device.SetProjectionMatrix(kIdentityMatrix);
        device.SetViewMatrix(kIdentityMatrix);
        device.SetWorldMatrix(kIdentityMatrix);
    }

private:
    // Has to stay the first member: members are initialized in the order of declaration, and the
    // depth test and the canvas below read it.
    const bool m_midFrame;
    const CGlobalColorGuard m_color;
    const CDepthMaskGuard m_depthWrites;
    const CDepthTestGuard m_depthTest;
    const CLightingGuard m_lighting;
    const CCanvasGuard m_canvas;
};

CGeneralID<1> GetShotTexture(CGraphicAPI& device, const CRect4& target)
{
    // Tested before the casts, since a negative size would turn into a huge unsigned one.
    if (target.right <= 0 || target.bottom <= 0)
        return {};
    return device.GetTextureForScreenShot(static_cast<unsigned>(target.right), static_cast<unsigned>(target.bottom));
}

Result SwitchTarget(CGraphicAPI& device, const CGeneralID<1>& texture, const CRect4* area, const char* failureLine)
{
    // An empty texture ID selects the device's own surface. A failure is logged here, but the
    // caller has to stop on it.
    const Result result = device.SetRenderTarget(texture, nullptr, true, {}, 0, area);
    if (IsFailed(result))
        LogDebug("%s", failureLine);
    return result;
}

/// The host takes a text, so it gets the bytes up to the first zero.
Result SendPixelsToHost(CGlobalData* context, const STRING& name, const std::vector<uint8_t>& pixels)
{
    CBrowserNotifier* host = GetBrowserNotifier(context);
    if (!host)
        return RESULT_FAIL;
    // The length is given because the pixel buffer has no terminating zero of its own.
    const STRING text(std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()));
    host->NotifyToBrowser(name, text.c_str());
    return RESULT_OK;
}

/// Reads the current render target.
Result SavePicture(CGlobalData* context, CGraphicAPI& device, const SScreenShot& shot)
{
    std::vector<uint8_t> pixels;
    unsigned width = 0;
    unsigned height = 0;
    TextureQuality quality = QUALITY_RGBA8;
    const CRect4 region = shot.GetRegion();
    // Width, height and quality are filled in by this call. A null region asks for the whole
    // target.
    if (IsFailed(device.GetRenderTargetBitmap(pixels, width, height, quality, shot.isRegion ? &region : nullptr))) {
        LogDebug("_SavePicture - can not get RenderTargetBitmap.");
        return RESULT_FAIL;
    }
    if (static_cast<int>(width) != shot.width || static_cast<int>(height) != shot.height)
        LogDebug("_SavePicture - clipped by screen.");

    // The converter gets the buffer itself, and the saving below reads that same buffer.
    if (shot.blur > 0) {
        CBitmapConverter converter(pixels.data(), width, height);
        converter.PrepareBitmapFlag(CBitmapConverter::BLUR);
        converter.PrepareBlurData(static_cast<float>(shot.blur));
        converter.Convert();
    }

    const Result result = shot.path.GetExtension().empty()
                              ? SendPixelsToHost(context, shot.path, pixels)
                              : CImageLoader::SaveImage(shot.path, width, height, pixels.data(), quality);
    if (IsFailed(result))
        LogDebug("_SavePicture - can not save image");
    return result;
}

} // namespace

Result C3DCamera::SaveScreenShot(const STRING& path, int width, int height, bool useViewSize, int x, int y, int blur)
{
    CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    // A handler that runs for the shot cannot take another: there is one texture for them.
    if (!Verify(DeviceOf(manager) && !m_takingScreenShot))
        return RESULT_INVALID_CALL;
    const CDeletionPin pin;
    // Set here and not in TakeScreenShot, because that method calls itself for a second try and
    // must not be stopped by the check above.
    const CScopedValue taking(m_takingScreenShot, true);
    return TakeScreenShot(*manager, {path, width, height, useViewSize, {x, y}, blur});
}

Result C3DCamera::TakeScreenShot(CWindowManagerBase& manager, const SScreenShot& shot)
{
    CGraphicAPI& device = *manager.GetGraphicAPI();
    // A view without an area stands for the whole window.
    const bool hasView = m_view.rect.GetWidth() > 0 && m_view.rect.GetHeight() > 0;
    const CRect4 area = hasView ? m_view.rect : *device.GetWindowSize();
    const CRect4 target = shot.GetTargetRect(area);
    const CGeneralID<1> texture = GetShotTexture(device, target);
    if (texture.IsNull()) {
        LogDebug("C3DCamera::SaveScreenShot - can not create texture");
        return RESULT_FAIL;
    }

    // A device whose own surface may be multisampled draws there, and the picture is copied from it.
    const bool multisampled = m_tryMultisampledCopy && device.IsDirectXStandard();
    // Has to come before the first change of target, so that each return below leaves the device
    // as the caller had it.
    const CAttributeGuard state(&device, PUSH_MATRICES | PUSH_VIEWPORT | PUSH_CLEAR_COLOR | PUSH_RENDER_TARGET);
    Result result = SwitchTarget(device, multisampled ? CGeneralID<1>() : texture, &area,
                                 "C3DCamera::SaveScreenShot - can not set render target");
    if (IsFailed(result))
        return result;
    // On the device's own surface the view keeps its place in the window. In the texture it starts
    // at zero and is stretched to the target's size.
    const CRect4& viewport = multisampled ? area : target;
    device.SetViewport(viewport, viewport);
    result = DrawScreenShot(manager, area);

    if (multisampled && IsSucceeded(result)) {
        if (IsFailed(device.CopyRenderTargetTexture({}, texture))) {
            LogDebug("C3DCamera::SaveScreenShot - can not copy multisampled surface to texture.");
            m_tryMultisampledCopy = false;
            // The flag is cleared before this call, so the second try draws straight into the
            // texture and cannot come here again.
            return TakeScreenShot(manager, shot);
        }
        // SavePicture reads the current target, which is still the device's own surface here.
        result = SwitchTarget(device, texture, nullptr, "C3DCamera::SaveScreenShot - can not set render target [2]");
    }
    return IsFailed(result) ? result : SavePicture(GetGlobalData(), device, shot);
}

Result C3DCamera::DrawScreenShot(CWindowManagerBase& manager, const CRect4& area)
{
    CGraphicAPI& device = *manager.GetGraphicAPI();
    // Comes before the canvas, whose constructor may already clear the screen with this colour.
    device.SetClearColor(m_view.clearColor);
    const CShotCanvas canvas(device);

    if (IsTwoPassRender(&manager)) {
        // With two passes the post effector already holds the finished picture, so that is drawn
        // and no handler is asked to render.
        const CGeneralID<1> picture = GetFO<CPostEffectPass>(FOID_POST_EFFECTOR)->GetScreenTexID();
        if (!device.FindTexture(picture)) {
            LogDebug("C3DCamera::SaveScreenShot - can not get screen texture");
            return RESULT_FAIL;
        }
        // CShotCanvas has switched lighting on, which would change the colours of a finished
        // picture.
        const CLightingGuard unlit(&device, false);
        device.DrawOnScreen(picture);
        return RESULT_OK;
    }

    // The GUI inside the scene is drawn with this projection.
    CMatrix4 pixels = kIdentityMatrix;
    pixels.Orthographic(area, true);
    device.SetProjectionMatrix(pixels);

    const COnRenderingGuard rendering(GetGlobalData()->GetService<CResourceManager>(GLOBAL_RESOURCE_MANAGER));
    CTemplateMessageData<CWindowManagerBase*> data(&manager);
    // A copy, so that a handler that changes m_view does not change the sender during its own
    // message.
    const CGeneralID<1000> view = m_view.id;
    MessageProc(view, MSG_RENDER_VIEW, &data);
    return RESULT_OK;
}

Result C3DCamera::SaveWindowShot(CGlobalData* context, const STRING& path, int width, int height, bool useWindowSize,
                                 int x, int y, int blur, bool tryMultisampled)
{
    CGraphicAPI* device = GetGraphicAPI(context);
    if (!Verify(device))
        return RESULT_INVALID_CALL;
    const SScreenShot shot{path, width, height, useWindowSize, {x, y}, blur};
    const CGeneralID<1> texture = GetShotTexture(*device, shot.GetTargetRect(*device->GetWindowSize()));
    if (texture.IsNull()) {
        LogDebug("C3DCamera::SaveWindowShot - can not create texture");
        return RESULT_FAIL;
    }

    if (tryMultisampled && device->IsDirectXStandard()) {
        // Ends with this block, so that after a failed copy the reading below finds the caller's
        // target again.
        const CAttributeGuard target(device, PUSH_RENDER_TARGET);
        if (IsSucceeded(device->CopyRenderTargetTexture({}, texture))) {
            const Result result =
                SwitchTarget(*device, texture, nullptr, "C3DCamera::SaveWindowShot - can not set render target [2]");
            return IsFailed(result) ? result : SavePicture(context, *device, shot);
        }
        LogDebug("C3DCamera::SaveWindowShot - can not copy multisampled surface to texture.");
    }
    return SavePicture(context, *device, shot);
}

} // namespace zarn

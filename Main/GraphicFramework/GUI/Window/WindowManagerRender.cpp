// One frame: the passes that draw into textures, the windows, the overlays, and the frame rate.

#include "Main/GraphicFramework/GUI/Window/WindowManager.h"

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Clock.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/GUI/Frame/Frame.h"
#include "Main/GraphicFramework/GUI/Window/PixelProjection.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/Scene/Host/TestImageRender.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceGuards.h"

#include <algorithm>
#include <optional>

namespace zarn {

namespace {

// Halves the width so that both stereo passes fit side by side on one surface.
constexpr CVector3 kStereoScale{0.5f, 1.0f, 1.0f};
constexpr CRect4 kFPSRect{0, 0, 100, 20};

} // namespace

void CWindowManager::Run(const SRunTimeData& time)
{
    CBase::Run(time);
    CheckMousePoint();
    Render();
}

void CWindowManager::Render()
{
    // Nothing is drawn before a main window has initialised the device, nor onto a surface without
    // area. Such a call also skips EndFrame, so it is not counted as a frame and does not sleep.
    if (!m_device || !m_device->IsInitialized())
        return;
    const CRect4 surface = *m_device->GetWindowSize();
    if (surface.GetWidth() == 0 || surface.GetHeight() == 0)
        return;

    const CDeletionPin pin;
    const COnRenderingGuard rendering(FindResourceManager(GetGlobalData()));
    m_device->SetTime(GetTimeManager()->GetElapsedTime());
    PreRender();
    // Has to stand between the two steps: PreRender reads the cameras recorded in the last frame,
    // and the windows drawn below record those for the next.
    ClearRecordedCameras();

    m_device->SetViewport(surface, surface);
    {
        // The block closes the canvas before EndFrame presents it.
        const CCanvasGuard canvas(m_device.get(), true);
        if (IsReal3D())
            RenderWindowsInStereo();
        else
            RenderWindows();
        AfterRender();
    }
    EndFrame();
}

void CWindowManager::EndFrame()
{
    m_device->PresentCanvas();
    // Counted after presenting and before the sleep time is asked for, so the limit takes this
    // frame into account. The sleep blocks the GL thread.
    m_frameRate.CountFrame(GetTimeManager()->GetCurrentTime());
    CheckCameraStack();
    if (const uint32_t sleepTime = m_frameRate.GetSleepTime(); sleepTime > 0)
        CClock::Current().Sleep(sleepTime);
}

// Ahead of the windows. These passes serve what was drawn in the frame before.

void CWindowManager::PreRender()
{
    CTemplateMessageData<CWindowManagerBase*> managerData(this);
    m_device->BeginPreRender();
    PreRenderCameras(&managerData);
    PreRenderCubeMaps(&managerData);
    RenderTargetFrames();
    m_device->EndPreRender();
}

void CWindowManager::PreRenderCameras(CMessageData* managerData)
{
    // Keeps one entry for each view, the first recorded. Cameras 1, 2 and 3 recorded for views A,
    // A and B leave 1 for A and 3 for B. Working on a copy also keeps the loop below apart from
    // the recorded list.
    m_preRenderViews.clear();
    for (const SCameraViewData& recorded : GetRecordedCameraViews()) {
        const auto hasView = [&](const SCameraViewData& taken) { return taken.view == recorded.view; };
        if (std::none_of(m_preRenderViews.begin(), m_preRenderViews.end(), hasView))
            m_preRenderViews.push_back(recorded);
    }

    for (const SCameraViewData& pair : m_preRenderViews) {
        for (const int message : {MSG_PRE_RENDER_ENVMAP, MSG_PRE_RENDER_SHADOW, MSG_PRE_RENDER_POSTEFFECT}) {
            // Looked up anew for each message, because handling the one before may have deleted
            // the camera.
            if (CBase* camera = FindObject(GetGlobalData(), pair.camera))
                camera->MessageProc(pair.view, message, message == MSG_PRE_RENDER_ENVMAP ? nullptr : managerData);
        }
    }
}

void CWindowManager::PreRenderCubeMaps(CMessageData* managerData)
{
    // Walks a copy, so a handler may add or remove cube map objects meanwhile.
    for (const CGeneralID<1000>& id : std::set(GetCubeMapRenderObjects())) {
        if (CBase* object = FindObject(GetGlobalData(), id))
            object->MessageProc({}, MSG_PRE_RENDER_TARGET, managerData);
    }
}

void CWindowManager::RegisterRenderTargetFrame(const CGeneralID<1000>& frame)
{
    // A frame that registers twice is still listed once, and so is visited once in a pass.
    if (std::find(m_renderTargetFrames.begin(), m_renderTargetFrames.end(), frame) == m_renderTargetFrames.end())
        m_renderTargetFrames.push_back(frame);
}

void CWindowManager::RenderTargetFrames()
{
    // Drops the ids of deleted frames. The loop still checks each id, since drawing one frame may
    // delete a later one.
    std::erase_if(m_renderTargetFrames, [this](const auto& id) { return !FindObject(GetGlobalData(), id); });

    std::optional<CCanvasGuard> canvas;
    // By index, since a script that one frame runs may register another.
    for (size_t index = 0; index < m_renderTargetFrames.size(); ++index) {
        CFrame* frame = FindObject<CFrame>(GetGlobalData(), m_renderTargetFrames[index]);
        if (!frame || !frame->UpdateRender())
            continue;
        // The canvas is opened for the first frame that needs drawing and shared by those after
        // it. If none asks, it is not opened at all.
        if (!canvas)
            canvas.emplace(m_device.get(), true);
        frame->Render(this, false, true);
    }
}

Result CWindowManager::CheckForDeviceLost()
{
    // Walks a copy, so the list may change while the frames renew their textures.
    for (const CGeneralID<1000>& id : std::vector(m_renderTargetFrames)) {
        if (CFrame* frame = FindObject<CFrame>(GetGlobalData(), id))
            frame->CheckForDeviceLost();
    }
    return RESULT_OK;
}

// The windows

void CWindowManager::RenderWindows()
{
    const CLightingGuard unlit(m_device.get(), false);
    ForEachWindow([this](CWindow& window) { window.Render(this, false, true); });
}

void CWindowManager::RenderWindowsInStereo()
{
    const auto place = [](CWindow& window, MotionType type, const CVector3& value, bool recalcNow = true) {
        if (CPositionObject* position = window.GetPositionObject())
            position->SetMotionData(type, value, recalcNow);
    };

    // The first pass draws the windows at half width on the left, the second moves them right by
    // half the view width. With a view 1280 wide, the second picture starts at 640.
    SetFirstStereoPass(true);
    ForEachWindow([&](CWindow& window) { place(window, MotionType::Scale, kStereoScale); });
    RenderWindows();

    SetFirstStereoPass(false);
    ForEachWindow([&](CWindow& window) {
        if (const CBoundingInterface* bounding = window.GetBoundingInterface())
            place(window, MotionType::Position, CPoint2(bounding->GetViewRect().GetWidth() / 2, 0));
    });
    RenderWindows();

    ForEachWindow([&](CWindow& window) {
        // Recalculation is put off here, as the scale set next brings it about once for both
        // values. Each window ends at position zero and full scale, whatever it had before.
        place(window, MotionType::Position, CVector3(), false);
        place(window, MotionType::Scale, kOneVector);
    });
}

void CWindowManager::AfterRender()
{
    const CWindow* window = GetMainWindow();
    const CBoundingInterface* bounding = window ? window->GetBoundingInterface() : nullptr;
    if (!bounding)
        return;

    // The windows leave their own matrices behind, so the overlays set all three. In stereo they
    // are drawn once, across the whole main window and not per pass.
    m_device->SetProjectionMatrix(MakePixelProjection(bounding->GetWindowRect()));
    m_device->SetViewMatrix(kIdentityMatrix);
    m_device->SetWorldMatrix(kIdentityMatrix);
    if (IsShowFPS())
        DrawOverlayText(*m_device, STRING::Formatted("fps (%d)", GetFPS()), kFPSRect);
    RenderTestImage(m_device.get(), true);
}

} // namespace zarn

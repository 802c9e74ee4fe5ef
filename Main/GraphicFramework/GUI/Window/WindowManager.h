#pragma once

#include "Main/GraphicAPI/Types/RenderStateTypes.h"
#include "Main/GraphicFramework/GUI/Window/FrameRate.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zarn {

class CInputManager;
class CWindow;

/// Owns the render device and the input manager, lists the windows, draws each frame and leads input into the
/// windows' trees. A native window is the host interface, as a CAndroidInterface*.
/// Owned by the context, in whose slot it stands as a CWindowManagerBase*. GL thread only.
class CWindowManager : public CWindowManagerBase {
public:
    /// A device kind that names none gives OpenGL ES 2.0.
    explicit CWindowManager(CGlobalData* context, int deviceKind = -1, void* engineData = nullptr);
    /// The resources must have let go of the device by now.
    ~CWindowManager() override;

    /// Refused: it goes with its context.
    Result Delete(bool /*keepTree*/) override { return RESULT_FAIL; }

    // The device

    /// Gives the resource manager its devices for models, images and shaders.
    void RegisterResourceDevice();
    void SetGraphicEngineData(void* data);
    void UninitializeGraphicAPI();

    // Windows

    /// The first becomes the main window, and the device is initialised on it. The window has one reference.
    CWindow* RegisterWindow(void* window);
    void UnregisterWindow(void* window);
    /// Always null, after a failed check: only the host can open a window.
    CWindow* NewWindow(const STRING& name, int left, int top, int width, int height, uint32_t style);

    CWindow* GetMainWindow() const { return m_windows.empty() ? nullptr : m_windows.front(); }
    CWindow* FindWindow(void* window) const;
    CWindow* FindWindow(const CGeneralID<1000>& id) const;
    CWindow* FindWindow(const STRING& name) const;

    // The host's messages

    /// Takes a HostMessage. 1 when the host should do no more with it, else 0.
    int64_t WindowProc(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam);
    Result InputProc(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam);
    /// It leaves all input to the input manager.
    static bool IsProcessingMessage(unsigned /*message*/) { return false; }
    Result OnSize(void* window, int width, int height);
    void WindowDestroyed(void* window);

    // Input

    /// Null until the manager is initialised.
    CInputManager* GetInputManager() const { return m_inputManager.get(); }
    bool SetFocus(const CGeneralID<1000>& object) override;
    bool ResetFocus(const CGeneralID<1000>& object) override;
    bool IsFocused(const CGeneralID<1000>& object) const override;

    /// While the object lives, input that the focus has not taken goes to its tree alone. The null id ends that.
    void SetModalObject(const CGeneralID<1000>& object) { m_modalObject = object; }
    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    /// Tells the other windows that the pointer has left them.
    void CheckMouseLeave(void* window);

    // The frame

    void Run(const SRunTimeData& time) override;
    void Render();

    /// The frames presented in the last second.
    int GetFPS() const { return m_frameRate.GetFPS(); }
    /// 0 and 0xFFFFFFFF are no limit.
    void SetLimitFPS(uint32_t limit) { m_frameRate.SetLimit(limit); }

    /// The CFrame of that id is drawn into its texture, ahead of the windows, whenever it asks to be.
    void RegisterRenderTargetFrame(const CGeneralID<1000>& frame);
    /// Once the device is back, gives those frames new textures.
    Result CheckForDeviceLost();
    /// While a frame draws into its texture, the height of that; else 0. The frames keep it.
    int GetFrameTextureHeight() const { return m_frameTextureHeight; }
    void SetFrameTextureHeight(int height) { m_frameTextureHeight = height; }

protected:
    void Initialize() override;
    virtual void CreateInputManager();

private:
    /// The visits may delete windows and add others.
    template <class Visitor>
    void ForEachWindow(Visitor visit)
    {
        const CDeletionPin pin;
        for (size_t index = 0; index < m_windows.size(); ++index)
            visit(*m_windows[index]);
    }

    bool ShowCursor(void* window) const;
    Result RouteInput(const CGeneralID<1000>& sender, int message, CMessageData* data);
    CBase* FindInputTarget(void* window);

    /// Nothing: the host reports every move of the pointer, so there is no need to poll it.
    void CheckMousePoint() {}
    void PreRender();
    void PreRenderCameras(CMessageData* managerData);
    void PreRenderCubeMaps(CMessageData* managerData);
    void RenderTargetFrames();
    void RenderWindows();
    void RenderWindowsInStereo();
    void EndFrame();
    /// The overlays.
    void AfterRender();

    EngineType m_deviceKind;
    void* m_engineData;
    std::unique_ptr<CGraphicAPI> m_device;
    std::unique_ptr<CInputManager> m_inputManager;

    std::vector<CWindow*> m_windows; ///< Each takes itself out in its destructor.
    CGeneralID<1000> m_modalObject;
    bool m_destroying = false;

    std::vector<CGeneralID<1000>> m_renderTargetFrames;
    int m_frameTextureHeight = 0;
    std::vector<SCameraViewData> m_preRenderViews; ///< Only its storage outlasts a frame.
    CFrameRate m_frameRate;
};

/// GetWindowManager, for those that need more than the scene does.
CWindowManager* FindWindowManager(CGlobalData* context);

} // namespace zarn

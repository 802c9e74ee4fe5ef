#pragma once

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Main/GraphicFramework/Scene/Host/HasTestImageRenderManager.h"
#include "Main/GraphicFramework/Scene/Host/MousePosInfo.h"

#include <set>
#include <vector>

namespace zarn {

class CGraphicAPI;

/// A camera, and the view that asked it to draw.
struct SCameraViewData {
    CGeneralID<1000> camera;
    CGeneralID<1000> view;

    bool operator==(const SCameraViewData&) const = default;
};

/// What the scene shares with the window manager, which derives from this: the device, the cameras at work, the
/// pointer and the focus. GLOBAL_WINDOW_MANAGER and every drawing call and payload hold it as this type.
/// Owned by the context, GL thread only.
class CWindowManagerBase : public CBase, public CHasTestImageRenderManager {
public:
    enum class RenderMode { Normal = 0, BoundsOnly = 1 };

    using CBase::CBase;

    /// Null until the manager is initialised.
    CGraphicAPI* GetGraphicAPI() const { return m_graphicAPI; }

    // The focus

    /// These two answer false while there is no input manager.
    virtual bool SetFocus(const CGeneralID<1000>& object) = 0;
    virtual bool ResetFocus(const CGeneralID<1000>& object) = 0;
    virtual bool IsFocused(const CGeneralID<1000>& object) const = 0;

    // The cameras. CCameraGuard pushes and pops.

    /// With a view, the pair is recorded for the passes ahead of the next frame.
    void PushCurrentCamera(const CGeneralID<1000>& camera, const CGeneralID<1000>& view);
    void PopCurrentCamera();
    /// The innermost camera at work, or else the last one that was. `view` stays when that camera has recorded none.
    CGeneralID<1000> GetCurrentCamera(CGeneralID<1000>* view = nullptr) const;
    Result SendMessageToCurrentCamera(const CGeneralID<1000>& sender, int message, CMessageData* data);

    void IncreaseRenderingCamera() { ++m_renderingCameras; }
    /// The views that cameras have drawn in this frame.
    int GetRenderingCameraCount() const { return m_renderingCameras; }
    /// The object is sent MSG_PRE_RENDER_TARGET ahead of the next frame.
    void InsertCubeMapRenderObject(const CGeneralID<1000>& object) { m_cubeMapObjects.insert(object); }

    // The pointer

    void SetCurrentPoint(void* window, const CPoint2& point);
    /// Every window sees the same point.
    CPoint2 GetCurrentPoint(void* /*window*/ = nullptr) const { return m_currentPoint; }
    void* GetCurrentPointWindow() const { return m_currentPointWindow; }

    const CMousePosInfo& GetCurrentMousePosInfo() const { return m_mousePosInfo; }
    void SetCurrentMousePosInfo(const CPoint2& point, const CVector3& position, const CGeneralID<1000>& object,
                                const SCheckCollisionWithLine& collision);
    void ResetCurrentMousePosInfo() { m_mousePosInfo = {}; }

    // Switches

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }

    /// Side-by-side stereo, whose first pass draws the left half.
    bool IsReal3D() const { return m_real3D; }
    void SetReal3D(bool on) { m_real3D = on; }
    bool IsFirstStereoPass() const { return m_firstStereoPass; }
    void SetFirstStereoPass(bool first) { m_firstStereoPass = first; }

    /// The overlay of frame rate and object counts.
    bool IsShowFPS() const { return m_showFPS; }
    void SetShowFPS(bool show) { m_showFPS = show; }

    /// Set while a camera draws the GUI inside its scene or passes input to it, which must not re-enter.
    bool IsInSceneGUI() const { return m_inSceneGUI; }
    void SetInSceneGUI(bool inside) { m_inSceneGUI = inside; }

protected:
    /// The derived class owns the device.
    void SetGraphicAPI(CGraphicAPI* device) { m_graphicAPI = device; }

    /// What the cameras have recorded since ClearRecordedCameras, each pair once and oldest first.
    /// Drawing adds to both, so the passes work on copies.
    const std::vector<SCameraViewData>& GetRecordedCameraViews() const { return m_cameraViews; }
    const std::set<CGeneralID<1000>>& GetCubeMapRenderObjects() const { return m_cubeMapObjects; }
    /// Also restarts the count of rendering cameras.
    void ClearRecordedCameras();
    /// For the end of a frame: a camera that is still on the stack fails a check and is taken off.
    void CheckCameraStack();

private:
    CGraphicAPI* m_graphicAPI = nullptr;

    std::vector<CGeneralID<1000>> m_cameraStack;
    std::vector<SCameraViewData> m_cameraViews;
    std::set<CGeneralID<1000>> m_cubeMapObjects;
    CGeneralID<1000> m_lastCamera;
    CGeneralID<1000> m_lastView;
    int m_renderingCameras = 0;

    CPoint2 m_currentPoint;
    void* m_currentPointWindow = nullptr;
    CMousePosInfo m_mousePosInfo;

    RenderMode m_renderMode = RenderMode::Normal;
    bool m_real3D = false;
    bool m_firstStereoPass = true;
    bool m_showFPS = false;
    bool m_inSceneGUI = false;
};

/// The window manager of a context, and its device. Each is null when there is none, or no context.
CWindowManagerBase* GetWindowManager(CGlobalData* context);
CGraphicAPI* GetGraphicAPI(CGlobalData* context);

/// The device of a window manager that may be null.
inline CGraphicAPI* DeviceOf(const CWindowManagerBase* manager)
{
    return manager ? manager->GetGraphicAPI() : nullptr;
}

} // namespace zarn

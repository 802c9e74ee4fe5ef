/*
 * Keeps track of the camera that is current, as a stack of nested scopes, and of the views that
 * cameras were pushed for. Pushes and pops must pair up, which the stack check enforces by
 * emptying what is left. The last camera and view outlive the stack, so that queries and messages
 * between scopes still have a target.
 */
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/TimeManager.h"

#include <algorithm>

namespace zarn {

CWindowManagerBase* GetWindowManager(CGlobalData* context)
{
    return context ? context->GetService<CWindowManagerBase>(GLOBAL_WINDOW_MANAGER) : nullptr;
}

CGraphicAPI* GetGraphicAPI(CGlobalData* context)
{
    return DeviceOf(GetWindowManager(context));
}

void CWindowManagerBase::PushCurrentCamera(const CGeneralID<1000>& camera, const CGeneralID<1000>& view)
{
    m_cameraStack.push_back(camera);
    m_lastCamera = camera;
    // Without a view the camera still becomes current, but no pair is recorded and the last view
    // stays that of an earlier push.
    if (view.IsNull())
        return;
    m_lastView = view;
    // Input pushes cameras too, and goes on while no frame is drawn that would clear the record.
    const SCameraViewData pair{camera, view};
    if (std::ranges::find(m_cameraViews, pair) == m_cameraViews.end())
        m_cameraViews.push_back(pair);
}

void CWindowManagerBase::PopCurrentCamera()
{
    if (Verify(!m_cameraStack.empty()))
        m_cameraStack.pop_back();
}

CGeneralID<1000> CWindowManagerBase::GetCurrentCamera(CGeneralID<1000>* view) const
{
    if (m_cameraStack.empty()) {
        if (view)
            *view = m_lastView;
        return m_lastCamera;
    }
    const CGeneralID<1000> camera = m_cameraStack.back();
    if (view) {
        // Takes the first pair recorded for the camera: after pushes with views 5 and 7, it gives
        // 5. Without a pair the caller's variable keeps its value, so set it before the call.
        const auto pair = std::ranges::find(m_cameraViews, camera, &SCameraViewData::camera);
        if (pair != m_cameraViews.end())
            *view = pair->view;
    }
    return camera;
}

Result CWindowManagerBase::SendMessageToCurrentCamera(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    CMainManager* manager = GetMainManager();
    // With the stack empty, the message goes to the camera pushed last.
    return manager ? manager->SendMessage(sender, GetCurrentCamera(), message, data) : RESULT_FAIL;
}

void CWindowManagerBase::ClearRecordedCameras()
{
    // Clears the records only; the stack and the last camera and view stay.
    m_cameraViews.clear();
    m_cubeMapObjects.clear();
    m_renderingCameras = 0;
}

void CWindowManagerBase::CheckCameraStack()
{
    Verify(m_cameraStack.empty());
    // Drops leftovers so that an unmatched push cannot stay current.
    m_cameraStack.clear();
}

void CWindowManagerBase::SetCurrentPoint(void* window, const CPoint2& point)
{
    m_currentPoint = point;
    m_currentPointWindow = window;
}

void CWindowManagerBase::SetCurrentMousePosInfo(const CPoint2& point, const CVector3& position,
                                                const CGeneralID<1000>& object,
                                                const SCheckCollisionWithLine& collision)
{
    const CTimeManager* time = GetTimeManager();
    // The time is 0 when there is no time manager.
    m_mousePosInfo = {point, position, object, collision, time ? time->GetCurrentTime() : 0};
}

} // namespace zarn

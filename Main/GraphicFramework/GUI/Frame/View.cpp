/*
 * Binds a camera to a frame by id and looks the camera up again for every message, so a camera
 * that has gone simply leaves the message unhandled. Mouse and key input is offered to the camera
 * first and falls back to the frame when the camera does not take it. While the view has the
 * focus, mouse input is wrapped in MSG_UNDER_CONTROL instead. Drawing puts the frame's own content
 * down first and then asks the camera to render.
 */
#include "Main/GraphicFramework/GUI/Frame/View.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"

namespace zarn {

namespace {

C3DCamera* FindCamera(CGlobalData* context, const CGeneralID<1000>& id)
{
    return dynamic_cast<C3DCamera*>(GraphicOf(FindObject(context, id)));
}

} // namespace

CReferenceGuard<CFunctionObject> CView::CloneBody() const
{
    return MakeReference<CView>(this);
}

void CView::Initialize()
{
    CFrameBase::Initialize();
    RegisterMessageProc(MSG_ATTACH_CAMERA, this, &CView::AttachCamera);
    RegisterMessageProc(MSG_VIEW_RECT_CHANGED, this, &CView::RedirectToCamera);
    RegisterMessageProc(MSG_PICKUP, this, &CView::RedirectToCamera);
    RegisterMessageProc(MSG_START_CONTROL, this, &CView::StartControl);
    RegisterMessageProc(MSG_SET_FOCUSED, this, &CView::NotifySetFocused);
    RegisterMessageProc(MSG_RESET_FOCUSED, this, &CView::NotifyResetFocused);
}

Result CView::RedirectToCamera(const CGeneralID<1000>& /*sender*/, int message, CMessageData* data)
{
    // The id may be that of a logic object, which would not pass these messages on to the camera that it carries.
    const C3DCamera* camera = FindCamera(GetGlobalData(), m_camera);
    return camera ? GetMainManager()->SendMessage(GetID(), camera->GetID(), message, data) : RESULT_NOT_HANDLED;
}

Result CView::AttachCamera(CMessageData* data)
{
    const auto* camera = PayloadOf<CGeneralID<1000>>(data);
    // A null id is valid and unbinds the view. Any other id must lead to a camera, or the present
    // binding stays as it is.
    if (!Verify(camera && (camera->IsNull() || FindCamera(GetGlobalData(), *camera))))
        return RESULT_BAD_DATA;
    if (*camera == m_camera)
        return RESULT_OK;

    // Built before m_camera is overwritten, because the new camera is told which one it replaces.
    // The detach must also go out first: SendToCamera addresses whatever m_camera holds at that
    // moment.
    CTemplateMessageData previous(m_camera);
    SendToCamera(MSG_CAMERA_DETACH, data);
    m_camera = *camera;
    if (m_camera.IsNull())
        return RESULT_OK;

    const Result result = SendToCamera(MSG_CAMERA_ATTACH, &previous);
    if (const CBoundingInterface* bounding = GetBoundingInterface()) {
        // The rectangle has not changed, but the newly bound camera has to learn it, so the same
        // one fills both places.
        CTemplateMessageData2 rects(bounding->GetViewRect(), bounding->GetViewRect());
        SendToCamera(MSG_VIEW_RECT_CHANGED, &rects);
    }
    return result;
}

// Drawing

bool CView::IsClearBuffer(CWindowManagerBase* manager)
{
    // With a two-pass camera this is false, and InnerRender then leaves out the frame's own
    // content.
    C3DCamera* camera = FindCamera(GetGlobalData(), m_camera);
    return !camera || !camera->IsTwoPassRender(manager);
}

Result CView::InnerRender(CWindowManagerBase* manager)
{
    if (GetRenderObject() && IsClearBuffer(manager)) {
        // Depth writes are off while the frame draws itself, so its content cannot hide the scene
        // that follows. The guard's scope closes before the camera is asked to render.
        const CDepthMaskGuard behindTheScene(DeviceOf(manager), false);
        CFrameBase::InnerRender(manager);
    }
    CTemplateMessageData<CWindowManagerBase*> data(manager);
    return SendToCamera(MSG_RENDER_VIEW, &data);
}

// Input

Result CView::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CDeletionPin pin;
    // A view inside its own camera's scene would otherwise be left once more by that camera.
    if (message == MSG_MOUSE_LEAVE && GetNodeObject())
        GetNodeObject()->ResetFlagQuietly(NODE_HOVERED, true);
    Result result = RESULT_NOT_HANDLED;
    if (GetMessageGroup(message) == MSG_GROUP_MOUSE)
        result = SendPointerToCamera(message, data);
    else if (GetMessageGroup(message) == MSG_GROUP_KEY)
        result = SendToCamera(message, data);

    // The view's own hover state and cursor end with a leave, whatever the camera makes of it.
    if (IsSucceeded(result) && message != MSG_MOUSE_LEAVE)
        return result;
    return CFrameBase::MessageProc(sender, message, data);
}

Result CView::SendPointerToCamera(int message, CMessageData* data)
{
    if (!m_underControl)
        return SendToCamera(message, data);

    // The original message number and its data travel inside the wrapper, so the camera can tell
    // controlled input from ordinary input.
    CTemplateMessageData2<int, CMessageData*> wrapped(message, data);
    const Result result = SendToCamera(MSG_UNDER_CONTROL, &wrapped);
    // A camera that fails the wrapped message ends the control, and the view gives up its focus.
    if (CWindowManagerBase* manager = GetWindowManager(GetGlobalData()); manager && IsFailed(result))
        manager->ResetFocus(GetID());
    return result;
}

Result CView::StartControl()
{
    // The flag is not set here but in the handler of MSG_SET_FOCUSED, so that it follows the focus
    // itself, also when the focus is lost to another object.
    if (CWindowManagerBase* manager = GetWindowManager(GetGlobalData()))
        manager->SetFocus(GetID());
    return RESULT_OK;
}

Result CView::NotifySetFocused()
{
    m_underControl = true;
    return RESULT_OK;
}

Result CView::NotifyResetFocused()
{
    m_underControl = false;
    return RESULT_OK;
}

} // namespace zarn

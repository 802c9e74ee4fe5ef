/*
 * Gives a render pass a camera of its own. Create makes it once and keeps just its id, so each use
 * fetches the pointer again with Find. EnterScene and LeaveScene bracket its stay in the owner's
 * scene.
 */
#include "Main/GraphicFramework/Rendering/Passes/PassCamera.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"

namespace zarn {

void CPassCamera::Create(const CBase& owner)
{
    // A camera that is still alive is kept, because a new id would overwrite m_id and put the old
    // one beyond the reach of Delete.
    if (Find(owner) || !Verify(owner.GetGlobalData()))
        return;
    auto* camera = new C3DCamera(owner.GetGlobalData(), FOID_3D_CAMERA);
    camera->SetFlag(CAMERA_PRIVATE | CAMERA_NO_CONTROLLER);
    camera->Init();
    camera->SetController(false);
    m_id = camera->GetID();
}

void CPassCamera::Delete(const CBase& owner) const
{
    if (CMainManager* objects = owner.GetMainManager())
        objects->SendMessage(owner.GetID(), m_id, MSG_DELETE);
}

C3DCamera* CPassCamera::Find(const CBase& owner) const
{
    return FindObject<C3DCamera>(owner.GetGlobalData(), m_id);
}

Result CPassCamera::EnterScene(CBase& owner) const
{
    CTemplateMessageData<CGeneralID<1000>> data(m_id);
    return owner.SendToSelf(MSG_COPY_CAMERA_INFO, &data);
}

void CPassCamera::LeaveScene(C3DCamera& camera)
{
    if (CGraphicNodeObject* node = camera.GetNodeObject(); Verify(node))
        node->Detach(true);
}

C3DCamera* CameraOf(CBase* object)
{
    // The cast turns a visible form of another type, or none, into null, which callers must check.
    return dynamic_cast<C3DCamera*>(GraphicOf(object));
}

Result RenderCameraView(C3DCamera& camera, const CGeneralID<1000>& view, CWindowManagerBase& manager)
{
    CTemplateMessageData<CWindowManagerBase*> data(&manager);
    return camera.MessageProc(view, MSG_RENDER_VIEW, &data);
}

} // namespace zarn

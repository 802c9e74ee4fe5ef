/*
 * Draws by sending the target object MSG_RENDER in the name of the owner, with the window manager
 * as payload, and returns that answer; without a target or a main manager it returns
 * RESULT_NOT_HANDLED.
 */
#include "Main/GraphicFramework/Rendering/Components/RenderRedirectObject.h"

#include "Base/BaseFramework/Objects/MainManager.h"

namespace zarn {

CReferenceGuard<CFunctionObject> CRenderRedirectObject::CloneBody() const
{
    return MakeReference<CRenderRedirectObject>(this);
}

Result CRenderRedirectObject::RenderBody(CWindowManagerBase* manager, bool /*partlyVisible*/)
{
    CMainManager* objects = GetOwner() ? GetOwner()->GetMainManager() : nullptr;
    if (m_target.IsNull() || !objects)
        return RESULT_NOT_HANDLED;
    CTemplateMessageData<CWindowManagerBase*> data(manager);
    return objects->SendMessage(GetOwner()->GetID(), m_target, MSG_RENDER, &data);
}

} // namespace zarn

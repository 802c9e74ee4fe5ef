/*
 * Shows a cursor by handing the id of an engine object to the window, and hides it through flags
 * on that object's node. ApplyCursorBody finds the object by the name it is given, ShowCursorBody
 * by the displayed name that the base class has recorded.
 */
#include "Main/GraphicFramework/GUI/Window/GraphicObjectCursorManager.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"

namespace zarn {

CBase* CGraphicObjectCursorManager::FindCursorObject(const STRING& name) const
{
    const CMainManager* objects = GetMainManager();
    return objects ? objects->FindBase(name) : nullptr;
}

bool CGraphicObjectCursorManager::ApplyCursorBody(const STRING& name)
{
    // The default cursor is the host's own, for which the window draws nothing.
    const CBase* object = FindCursorObject(name);
    const CWindowManager* manager = FindWindowManager(GetGlobalData());
    // For a name without an object, false makes ApplyCursor try the next lower level.
    if (!manager || (!object && !name.empty()))
        return false;

    CWindow* window = manager->FindWindow(GetNativeWindow());
    if (!window) {
        LogDebug("CGraphicObjectCursorManager::ApplyCursorBody - no window.");
        return false;
    }
    window->SetCursorObject(object ? object->GetID() : CGeneralID<1000>());
    return true;
}

void CGraphicObjectCursorManager::ShowCursorBody(bool show)
{
    constexpr unsigned kHidingFlags = NODE_HIDDEN | NODE_IGNORE_INPUT | NODE_NO_COLLISION | NODE_NO_CULLING;
    // The default cursor has no node whose flags could be changed.
    if (IsCurrentCursorDefault())
        return;
    CGraphicNodeObject* node = NodeOf(FindCursorObject(GetDisplayedCursor()));
    if (!Verify(node))
        return;
    // Showing clears the same set of flags that hiding sets.
    if (show)
        node->ResetFlag(kHidingFlags, true);
    else
        node->SetFlag(kHidingFlags, true);
}

} // namespace zarn

/*
 * Adds the drawing and GUI kinds to the factory chain. Create switches on the kind and builds the
 * component in one of three ways: directly, through the inherited CreateEngineObject for those
 * that need a context and an Init call, or through the window manager for windows. What it does
 * not know goes to the scene factory, which in turn asks its own base.
 */
#include "Main/GraphicFramework/Shell/GraphicFunctionObjectFactory.h"

#include "Main/GraphicFramework/Binding/ScriptLoader.h"
#include "Main/GraphicFramework/GUI/Frame/Frame.h"
#include "Main/GraphicFramework/GUI/Frame/MoveHeader.h"
#include "Main/GraphicFramework/GUI/Frame/View.h"
#include "Main/GraphicFramework/GUI/Widgets/Button.h"
#include "Main/GraphicFramework/GUI/Widgets/EditBox.h"
#include "Main/GraphicFramework/GUI/Widgets/ListBox.h"
#include "Main/GraphicFramework/GUI/Widgets/ScrollBar.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Rendering/Animation/AnimationPlayer.h"
#include "Main/GraphicFramework/Rendering/Components/GridObject.h"
#include "Main/GraphicFramework/Rendering/Components/Render2D.h"
#include "Main/GraphicFramework/Rendering/Components/RenderLine.h"
#include "Main/GraphicFramework/Rendering/Components/RenderRedirectObject.h"
#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"
#include "Main/GraphicFramework/Rendering/Passes/EnvironmentMapManager.h"
#include "Main/GraphicFramework/Rendering/Passes/FogObject.h"
#include "Main/GraphicFramework/Rendering/Passes/PostEffector.h"
#include "Main/GraphicFramework/Rendering/Passes/ShadowMapManager.h"

namespace zarn {

// The cases are tried before those of the scene factory, so a kind named in both would be made
// here. A new class belongs with MakeReference or CreateEngineObject according to its constructor:
// the latter passes the context first and calls Init afterwards.
CReferenceGuard<CFunctionObject> CGraphicFunctionObjectFactory::Create(int foid, int kind, CDataStorage* properties)
{
    switch (kind) {
    // Scripts
    case FOID_SCRIPT_LOADER:
        return MakeReference<CScriptLoader>(foid, properties);

    // Models
    case FOID_RENDER_RESOURCE:
        return MakeReference<CRenderResource>(foid, properties);

    // Animation, lines and grids
    case FOID_ANIMATION_PLAYER:
        // Takes the context like an engine object, but is built directly: there is no check for a
        // null context and no Init call.
        return MakeReference<CAnimationPlayer>(GetGlobalData(), foid, properties);
    case FOID_RENDER_REDIRECT_OBJECT:
        return MakeReference<CRenderRedirectObject>(foid, properties);
    case FOID_RENDER_LINE:
        return MakeReference<CRenderLine>(foid, properties);
    case FOID_GRID_OBJECT:
        return MakeReference<CGridObject>(foid, properties);

    // Images, text and passes
    case FOID_RENDER_2D:
        return MakeReference<CRender2D>(foid, properties);
    case FOID_ENVIRONMENT_MAP_MANAGER:
        return MakeReference<CEnvironmentMapManager>(foid, properties);
    case FOID_FOG_OBJECT:
        return MakeReference<CFogObject>(foid, properties);
    case FOID_POST_EFFECTOR:
        return MakeReference<CPostEffector>(foid, properties);
    case FOID_SHADOW_MAP_MANAGER:
        return MakeReference<CShadowMapManager>(foid, properties);

    // Windows and frames
    case FOID_WINDOW:
    // Both window kinds share one path. Neither `foid` nor `kind` is passed on, so the stored
    // properties alone tell the window manager what to make.
    case FOID_SUB_WINDOW:
        return CreateWindow(properties);
    case FOID_GUI_OBJECT:
        return CreateEngineObject<CGUIObject>(foid, properties);
    case FOID_FRAME_BASE:
        return CreateEngineObject<CFrameBase>(foid, properties);
    case FOID_FRAME:
        return CreateEngineObject<CFrame>(foid, properties);
    case FOID_VIEW:
        return CreateEngineObject<CView>(foid, properties);
    case FOID_MOVE_HEADER:
        return MakeReference<CMoveHeader>(foid, properties);

    // Widgets
    case FOID_BUTTON:
        return CreateEngineObject<CButton>(foid, properties);
    case FOID_EDIT_BOX:
        return CreateEngineObject<CEditBox>(foid, properties);
    case FOID_LIST_BOX:
        return CreateEngineObject<CListBox>(foid, properties);
    case FOID_SCROLL_BAR:
        return CreateEngineObject<CScrollBar>(foid, properties);

    default:
        return CSceneFunctionObjectFactory::Create(foid, kind, properties);
    }
}

// Windows are made by the window manager of the context, not by this factory. The result is null
// when there is no manager or when the window data can't be loaded.
CReferenceGuard<CFunctionObject> CGraphicFunctionObjectFactory::CreateWindow(CDataStorage* properties)
{
    CWindowManager* windows = FindWindowManager(GetGlobalData());
    STRING name;
    CRect4 rect;
    unsigned style = 0;
    // The manager is checked first, so without one the properties are not read at all. On success
    // the call has filled in the name, rectangle and style that are used below.
    if (!Verify(windows) || IsFailed(CWindow::LoadWindowData(properties, name, rect, style)))
        return nullptr;
    // NewWindow takes a corner and a size, whereas the rectangle holds its edges, hence the width
    // and height.
    return ShareReference(windows->NewWindow(name, rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), style));
}

} // namespace zarn

/*
 * Ties one native window to the scene tree that is drawn into it. The window manager passes on the
 * host's sizes to OnSize, which updates the view rectangle and the device and then sends a redraw
 * down the tree. In a frame, BeforeRender pushes the window's projection and viewport, the subtree
 * draws, and AfterRender adds the cursor object and pops what was pushed, so the two have to stay
 * paired. A size with a side of 0 sets the flag by which CanRender refuses to draw.
 */
#include "Main/GraphicFramework/GUI/Window/Window.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/GUI/Window/GraphicObjectCursorManager.h"
#include "Main/GraphicFramework/GUI/Window/PixelProjection.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

namespace {

constexpr uint32_t kWindowAttributes = PUSH_PROJECTION | PUSH_VIEWPORT;

/// From a device that has to drop what it holds in order to change its size.
constexpr Result RESULT_DEVICE_RESET = MakeResult(5, 2);

} // namespace

CWindow::CWindow(CGlobalData* context, void* window) : CGUIObject(context), m_nativeWindow(window) {}

CWindow::CWindow(CGlobalData* context, int foid, CDataStorage* properties) : CGUIObject(context, foid, properties) {}

CWindow::CWindow(const CWindow* source) : CGUIObject(source) {}

CWindow::~CWindow()
{
    // Copies and windows built from properties hold no native window and are not in the manager's
    // list, so they have nothing to take out.
    if (CWindowManager* manager = FindWindowManager(GetGlobalData()); manager && m_nativeWindow)
        manager->UnregisterWindow(m_nativeWindow);
}

CReferenceGuard<CFunctionObject> CWindow::CloneBody() const
{
    return MakeReference<CWindow>(this);
}

void CWindow::Initialize()
{
    CGUIObject::Initialize();
    // Without a native window the set-up ends here: no cursor manager is made, and a render object
    // stays registered.
    if (!Verify(GetGlobalData() && m_nativeWindow))
        return;
    SetCursorManager(std::make_unique<CGraphicObjectCursorManager>(GetGlobalData(), m_nativeWindow));

    // A window draws only its subtree.
    if (GetRenderObject())
        UnregisterFunctionObject(FOID_RENDER_OBJECT);
}

Result CWindow::LoadWindowData(CDataStorage* storage, STRING& name, CRect4& rect, unsigned& style)
{
    constexpr const char* kSection = "CWindow";
    if (!storage)
        return RESULT_FAIL;
    // The outputs are written only on the way to RESULT_OK. On each earlier return the caller's
    // name, rect and style are untouched.
    if (!storage->GetData(kSection, true))
        return RESULT_NOT_HANDLED;
    CParamSet* section = storage->ReadSection(kSection);
    if (!section)
        return RESULT_NO_DATA;
    *section >> name >> rect >> style;
    return RESULT_OK;
}

void CWindow::SetCursorManager(std::unique_ptr<CCursorManager> manager)
{
    m_cursorManager = std::move(manager);
}

Result CWindow::FlagChangedHandler(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // The base handles the change first, but its answer counts only when the payload is not an
    // (unsigned, bool) pair. For such a pair the answer is RESULT_OK whatever the base said.
    const Result result = CGUIObject::FlagChangedHandler(sender, message, data);
    if (!PayloadOf<unsigned, bool>(data))
        return result;
    // Only the host can show or hide the native window.
    Verify(m_nativeWindow);
    return RESULT_OK;
}

Result CWindow::OnSize(CWindowManagerBase* manager, unsigned width, unsigned height)
{
    // Set before the early return, since CanRender reads it. A size of 0 by 600 stops drawing and
    // leaves the view rectangle as it was; the next size with two non-zero sides clears the flag.
    m_minimized = width == 0 || height == 0;
    if (m_minimized)
        return RESULT_FAIL;

    const CDeletionPin pin;
    if (CBoundingInterface* bounding = GetBoundingInterface()) {
        CRect4 rect = bounding->GetViewRect();
        rect.Set(width, height);
        bounding->SetViewRect(rect);

        CGraphicAPI* device = DeviceOf(manager);
        if (Verify(device) && device->OnSize(m_nativeWindow, width, height) == RESULT_DEVICE_RESET)
            CheckForDeviceLost();
    }
    RedrawWindow();
    return RESULT_OK;
}

void CWindow::CheckForDeviceLost() const
{
    // Resources are restored before the manager gives its render target frames new textures.
    if (CResourceManager* resources = FindResourceManager(GetGlobalData()))
        resources->CheckForDeviceLost();
    if (CWindowManager* manager = FindWindowManager(GetGlobalData()))
        manager->CheckForDeviceLost();
}

Result CWindow::RedrawWindow()
{
    CGraphicNodeObject* node = GetNodeObject();
    return node ? node->Traverse(TRAVERSE_DOWN, {}, MSG_REDRAW) : RESULT_NOT_HANDLED;
}

Result CWindow::BeforeRender(CWindowManagerBase* manager)
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device))
        return RESULT_NOT_HANDLED;
    device->PushAttribute(kWindowAttributes); // AfterRender pops, whatever is answered here.
    if (!Verify(GetBoundingInterface()))
        return RESULT_NOT_HANDLED;

    const CRect4 rect = GetBoundingInterface()->GetWindowRect();
    device->SetViewport(rect, {});
    device->SetProjectionMatrix(MakePixelProjection(rect));
    return CGUIObject::BeforeRender(manager);
}

Result CWindow::AfterRender(CWindowManagerBase* manager)
{
    if (CGraphicAPI* device = DeviceOf(manager); Verify(device)) {
        // The cursor comes before the pop, while the viewport and pixel projection of this window
        // still hold.
        RenderCursor(manager);
        device->PopAttribute(kWindowAttributes);
    }
    return CGUIObject::AfterRender(manager);
}

void CWindow::RenderCursor(CWindowManagerBase* manager)
{
    // Looked up by id in each frame, so a cursor object that has been deleted is simply not drawn.
    CBase* cursor = FindObject(GetGlobalData(), m_cursorObject);
    if (!cursor || m_drawingCursor)
        return;
    CPositionObject* position = PositionOf(cursor);
    CGraphicObject* graphic = GraphicOf(cursor);
    if (!Verify(position && graphic))
        return;

    // If the cursor object is this window, Render below leads back through AfterRender to
    // RenderCursor. The flag makes that inner call return at once, and the scope resets it.
    const CScopedValue drawing(m_drawingCursor, true);
    position->SetFakeParentMatrix(kIdentityMatrix);
    position->SetMotionData(MotionType::Position, CVector3(manager->GetCurrentPoint(m_nativeWindow)));
    graphic->Render(manager, false, true);
}

} // namespace zarn

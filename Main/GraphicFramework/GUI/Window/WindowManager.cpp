// The manager's life, its windows and the way of input. The frame is in WindowManagerRender.cpp.

#include "Main/GraphicFramework/GUI/Window/WindowManager.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/GUI/Input/InputManager.h"
#include "Main/GraphicFramework/GUI/Input/InputMessage.h"
#include "Main/GraphicFramework/GUI/Window/CursorManager.h"
#include "Main/GraphicFramework/GUI/Window/SubWindow.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/ResourceFramework/Glue/ResourceDeviceFactory.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>

namespace zarn {

namespace {

// Windows are listed in the order of registration, so of several matches the oldest is returned.
template <class Predicate>
CWindow* FindFirst(const std::vector<CWindow*>& windows, Predicate matches)
{
    const auto found = std::find_if(windows.begin(), windows.end(), matches);
    return found != windows.end() ? *found : nullptr;
}

} // namespace

CWindowManager* FindWindowManager(CGlobalData* context)
{
    // The slot holds the base type. The cast gives null both for an empty slot and for a manager
    // of another kind.
    return dynamic_cast<CWindowManager*>(GetWindowManager(context));
}

// The cast to unsigned lets one std::min handle both ends: -1 becomes 4294967295 and is cut to
// ENGINE_OPENGLES2, as is a kind above that value.
CWindowManager::CWindowManager(CGlobalData* context, int deviceKind, void* engineData)
    : CWindowManagerBase(context),
      m_deviceKind(static_cast<EngineType>(std::min<uint32_t>(static_cast<uint32_t>(deviceKind), ENGINE_OPENGLES2))),
      m_engineData(engineData)
{}

CWindowManager::~CWindowManager()
{
    // Set first, because deleting the windows runs their destructors, which call UnregisterWindow.
    // The list is already empty by then, and without the flag the check there would fail.
    m_destroying = true;
    {
        // One window may hang in the tree of another.
        const CDeletionPin pin;
        // The list is moved out before the loop, so nothing that runs during the deletions can
        // change what is being walked. A window that went with another's tree is skipped by
        // IsDeleted, and the pin keeps it readable until then.
        for (CWindow* window : std::exchange(m_windows, {})) {
            if (!window->IsDeleted())
                window->Delete(false);
        }
    }
    m_inputManager.reset();
    UninitializeGraphicAPI();
    // The base's pointer is cleared before the device it refers to is deleted.
    SetGraphicAPI(nullptr);
    CGraphicAPI::DeleteGraphicAPI(m_device);
}

void CWindowManager::Initialize()
{
    // Only creates the device. It is initialised later, by the first RegisterWindow, and until
    // then Render returns without drawing.
    m_device = CGraphicAPI::NewGraphicAPI(m_deviceKind, m_engineData);
    SetGraphicAPI(m_device.get());
    // An override has to leave m_inputManager set, as the next line uses it unchecked.
    CreateInputManager();
    m_inputManager->RegisterInputReceiver(GetID(), InputOrder::Windows);
    RegisterResourceDevice();
    if (CMainManager* objects = GetMainManager(); Verify(objects))
        objects->InsertRunMap(RunOrder::WindowManager, this);
}

void CWindowManager::CreateInputManager()
{
    m_inputManager = std::make_unique<CInputManager>(GetGlobalData());
}

// The device

void CWindowManager::RegisterResourceDevice()
{
    // Needs both the device and the resource manager. If one is absent this is logged and nothing
    // is installed, and the method can be called again later.
    if (!m_device)
        return LogDebug("CWindowManager::RegisterResourceDevice - There is no CGraphicAPI.");
    Verify(GetGlobalData());
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    if (!resources)
        return LogDebug("CWindowManager::RegisterResourceDevice - There is no CResourceManager.");
    CResourceDeviceFactory::InstallResourceDevices(*resources, *m_device);
}

void CWindowManager::SetGraphicEngineData(void* data)
{
    if (!m_device)
        return;
    m_device->SetConstructorData(data);
    m_device->SetClearColor(0);
}

void CWindowManager::UninitializeGraphicAPI()
{
    if (m_device)
        m_device->Uninitialize();
}

// Windows

CWindow* CWindowManager::RegisterWindow(void* window)
{
    if (m_destroying)
        return nullptr;

    // Taken before the new window joins the list. When the last window has gone, the next one
    // registered is the main window again and initialises the device anew.
    const bool isMain = m_windows.empty();
    if (isMain && Verify(m_device)) {
        m_device->Initialize(window);
        m_device->SetClearColor(0);
    }
    CWindow* created = isMain ? new CWindow(GetGlobalData(), window) : new CSubWindow(GetGlobalData(), window);
    // Init runs before the window is listed, so FindWindow and GetMainWindow do not give it while
    // it is being initialised.
    created->Init();
    m_windows.push_back(created);
    return created;
}

void CWindowManager::UnregisterWindow(void* window)
{
    if (m_destroying)
        return;
    // Called from the window's own destructor. It only drops the pointer and deletes nothing.
    if (CWindow* found = FindWindow(window); Verify(found))
        std::erase(m_windows, found);
}

CWindow* CWindowManager::NewWindow(const STRING&, int, int, int, int, uint32_t)
{
    if (!m_destroying && Verify(GetMainWindow()))
        Verify(false);
    return nullptr;
}

CWindow* CWindowManager::FindWindow(void* window) const
{
    return FindFirst(m_windows, [&](const CWindow* each) { return each->GetNativeWindow() == window; });
}

CWindow* CWindowManager::FindWindow(const CGeneralID<1000>& id) const
{
    return FindFirst(m_windows, [&](const CWindow* each) { return each->GetID() == id; });
}

CWindow* CWindowManager::FindWindow(const STRING& name) const
{
    return FindFirst(m_windows, [&](const CWindow* each) { return each->GetInstanceName(false) == name; });
}

// The host's messages

int64_t CWindowManager::WindowProc(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    // Destroy and erase messages end here. The others go on to the input manager, except a cursor
    // message that a window has answered with its own cursor.
    switch (message) {
    case HOST_DESTROY:
        WindowDestroyed(window);
        return 0;
    case HOST_ERASE_BACKGROUND:
        return 0;
    case HOST_SIZE:
        // The low 16 bits hold the width and the next 16 the height: 0x02D00500 gives 1280 by 720.
        OnSize(window, static_cast<uint16_t>(lparam), static_cast<uint16_t>(lparam >> 16));
        break;
    case HOST_SET_CURSOR:
        if (ShowCursor(window))
            return 1;
        break;
    default:
        break;
    }
    // Only input that was consumed keeps the host from going on. Any other result, a failure
    // included, gives 0.
    return InputProc(window, message, wparam, lparam) == RESULT_INPUT_CONSUMED ? 1 : 0;
}

Result CWindowManager::InputProc(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    if (!m_inputManager || !CInputManager::IsProcessingMessage(message))
        return RESULT_NOT_HANDLED;
    return m_inputManager->WindowProc(window, message, wparam, lparam);
}

Result CWindowManager::OnSize(void* window, int width, int height)
{
    CWindow* found = FindWindow(window);
    return found ? found->OnSize(this, static_cast<unsigned>(width), static_cast<unsigned>(height))
                 : RESULT_NOT_HANDLED;
}

void CWindowManager::WindowDestroyed(void* window)
{
    // Done while the window object still exists, and only if the device stands on this native
    // window. Render then does nothing until the device is initialised again.
    if (m_device && m_device->GetWindowHandle() == window)
        m_device->Uninitialize();
    // The window is told to delete itself, and leaves the list when its destructor calls
    // UnregisterWindow.
    if (CWindow* found = FindWindow(window))
        found->SendToSelf(MSG_DELETE);
}

/// True when the window shows a cursor of its own, in place of the host's.
bool CWindowManager::ShowCursor(void* window) const
{
    const CDeletionPin pin;
    const CWindow* found = FindWindow(window);
    CCursorManager* cursors = found ? found->GetCursorManager() : nullptr;
    // With no such window, or one not yet initialised, the choice of cursor stays with the host.
    if (!cursors)
        return false;
    cursors->ShowCursor(true);
    return !cursors->IsCurrentCursorDefault();
}

// Input

bool CWindowManager::SetFocus(const CGeneralID<1000>& object)
{
    return m_inputManager && m_inputManager->SetFocus(object);
}

bool CWindowManager::ResetFocus(const CGeneralID<1000>& object)
{
    return m_inputManager && m_inputManager->ResetFocus(object);
}

bool CWindowManager::IsFocused(const CGeneralID<1000>& object) const
{
    return m_inputManager && m_inputManager->IsFocused(object);
}

Result CWindowManager::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // Held across the whole dispatch, since handlers in the tree may delete objects that the
    // traversal still stands on.
    const CDeletionPin pin;
    if (IsInputMessage(message)) {
        // The trees come first. What they leave unhandled goes on to the base, as do messages that
        // are not input.
        if (const Result result = RouteInput(sender, message, data); result != RESULT_NOT_HANDLED)
            return result;
    }
    return CBase::MessageProc(sender, message, data);
}

Result CWindowManager::RouteInput(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input))
        return RESULT_NOT_HANDLED;

    // Touches leave the flag as it came and cause no leave messages, as hovering belongs to the
    // pointer.
    const bool isTouch = GetMessageGroup(message) == MSG_GROUP_TOUCH;
    if (!isTouch) {
        input->flag = false; // By this a script tells input of the tree from input of the focus.
        CheckMouseLeave(input->window);
    }
    CGraphicNodeObject* node = NodeOf(FindInputTarget(input->window));
    if (!node)
        return RESULT_NOT_HANDLED;
    // Traverse would start with the later siblings of a modal object.
    return node->TraverseProcess(isTouch ? TRAVERSE_TOUCHES : TRAVERSE_POINTER_AND_KEYS, sender, message, data);
}

/// The message that finds the modal object gone ends modal mode, and reaches nobody.
CBase* CWindowManager::FindInputTarget(void* window)
{
    // With a modal object set, the window the input came from no longer matters: the target is the
    // modal object, or null if it is gone. Clearing the id lets the next message reach its window
    // again.
    if (m_modalObject.IsNull())
        return FindWindow(window);
    CBase* modal = FindObject(GetGlobalData(), m_modalObject);
    if (!modal)
        m_modalObject = {};
    return modal;
}

void CWindowManager::CheckMouseLeave(void* window)
{
    ForEachWindow([&](CWindow& other) {
        const CGraphicNodeObject* node = other.GetNodeObject();
        // Only windows still marked as hovered are told, so one that the pointer has not been over
        // gets no message. A null window matches none of the listed native windows, so each
        // hovered one is told, without data.
        if (other.GetNativeWindow() == window || !node || !node->HasFlag(NODE_HOVERED))
            return;
        CWindowMessageData input(other.GetNativeWindow(), 0, CWindowMessageData::PackPoint(GetCurrentPoint()));
        other.SendToSelf(MSG_MOUSE_LEAVE, window ? &input : nullptr);
    });
}

} // namespace zarn

/*
 * Runs one engine on behalf of its host, from building the application to taking it down, and
 * passes frames, window messages and packets on to it. Services are reached through GetGlobalData,
 * which answers null while there is no application. Window sizes have to arrive before Initialize,
 * which builds the base scene with them. m_entryDepth counts the nested calls from the host:
 * navigations asked for at a depth above 1 are queued, and the outermost CRenderingContextGuard
 * runs them as it ends.
 */
#include "Main/ApplicationCore/ApplicationCore.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/ScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ApplicationCore/ApplicationEntry.h"
#include "Main/ApplicationCore/CoreApplication.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/GUI/Input/HostMessage.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/LogicFramework/LogicObject.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"

#include <utility>

namespace zarn {
namespace {

constexpr int32_t kDefaultDeviceKind = -1;

/// Its wparam may be part of a password.
bool IsTyping(unsigned message)
{
    return IsHostKeyMessage(message) || message == HOST_IME_COMPOSITION || message == HOST_IME_CHAR;
}

} // namespace

// Life

CApplicationCore::CApplicationCore(CModuleLinker* linker, const CModuleInitData* initData) : m_linker(linker)
{
    // Logging stays off until SetAuthorizedDeveloper or a page's "cppLogging" property turns it
    // on.
    CLogger::Instance()->Disable();
    // The application receives a core that is still under construction: until this assignment is
    // done, GetGlobalData answers null. What needs the services therefore comes after Initialize,
    // like RequestDefaultPage.
    m_application = std::make_unique<CCoreApplication>(this);

    CDataStorage configuration;
    if (initData)
        *configuration.GetData("EngineData", false) << kDefaultDeviceKind << initData->engineKind;
    m_application->Initialize(initData ? &configuration : nullptr);
    RequestDefaultPage();
}

CApplicationCore::~CApplicationCore()
{
    // A destructor that lets an exception out ends the process, so a failure in a page's cleanup
    // is logged here, and the application is still destroyed below.
    try {
        SetContext(true);
        // The scripts' destructors run here, while every service still lives. Nothing navigates any more.
        ++m_entryDepth;
        DeletePageObjects(m_mainObject.IsNull() ? m_defaultPageObject : m_mainObject);
    } catch (...) {
        CLogger::Instance()->WriteLog("CApplicationCore::~CApplicationCore - exception");
    }
    // Done by hand, so that the application goes while the core's other members still exist. The
    // pointer is null before the deletion starts, so GetGlobalData already answers null to calls
    // made during it.
    m_application.reset();
}

void CApplicationCore::RequestDefaultPage()
{
    CScriptManager* scripts = GetGlobalData()->GetScriptManager();
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    if (!Verify(scripts && resources))
        return;
    const STRING path = scripts->GetStringValue("__ZARN_DEFAULT_PAGE");
    if (path.empty())
        return;
    // Only the local path is kept, without waiting for the download. If it stays empty, a
    // navigation that names no page ends in GoToURL with a log line.
    if (const CLuaScriptObject* page = resources->GetLuaScript(path, REQUEST_DOWNLOAD_ONLY, false, false))
        m_defaultPage = page->GetLocalPath();
}

void CApplicationCore::PrepareWindowArea(int16_t width, int16_t height)
{
    // The cast restores sizes above 32767 that arrive as negative numbers: -25536 becomes 40000. A
    // zero in either dimension means that no size is known, and SetBaseScene then sends none.
    m_windowWidth = static_cast<uint16_t>(width);
    m_windowHeight = static_cast<uint16_t>(height);
}

void CApplicationCore::Initialize(void* window, const STRING& argument)
try {
    if (!Verify(window && GetGlobalData()))
        return;
    // The cast from void* adjusts nothing, so the host must pass a pointer that was a
    // CAndroidInterface* when it became a void*.
    GetGlobalData()->SetHostInterface(static_cast<CAndroidInterface*>(window));
    RegisterMessageHandlers();
    SetBaseScene(window);
    // Only stored: SetAuthorizedDeveloper navigates to it later.
    m_startArgument = argument;
} catch (...) {
    CLogger::Instance()->WriteLog("CApplicationCore::Initialize - exception.");
}

void CApplicationCore::SetBaseScene(void* window)
{
    m_nativeWindow = window;
    if (!m_application->SetWindow(window))
        return;

    auto* scene = new CLogicObject(GetGlobalData(), "__ZARN_BASE_SCENE", false);
    scene->Init();
    // The scene takes the window over.
    const CReferenceGuard<CFunctionObject> mainWindow(GetWindows()->GetMainWindow());
    // The guard has adopted the reference that came with the main window and releases it when this
    // method returns.
    scene->RegisterFunctionObject(FOID_GRAPHIC_OBJECT, mainWindow.Get());
    // The message carries the height in the upper 16 bits and the width in the lower: 1920 by 1080
    // gives 0x04380780. The height is widened to uint32_t first, since shifting 40000 by 16 would
    // overflow an int.
    if (m_windowWidth != 0 && m_windowHeight != 0)
        GetWindows()->WindowProc(m_nativeWindow, HOST_SIZE, 0, uint32_t{m_windowHeight} << 16 | m_windowWidth);
}

// Services

CGlobalData* CApplicationCore::GetGlobalData() const
{
    return m_application ? m_application->GetGlobalData() : nullptr;
}

CWindowManager* CApplicationCore::GetWindows() const
{
    return FindWindowManager(GetGlobalData());
}

CResourceManager* CApplicationCore::RequireResources(const char* asker) const
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    if (!resources)
        LogDebug("CApplicationCore::%s - pResourceManager is null.", asker);
    return resources;
}

// The host's calls

void CApplicationCore::Run()
try {
    // The timers of a frame can navigate.
    if (!IsInsideCallback())
        m_application->Run(false);
} catch (...) {
    CLogger::Instance()->WriteLog("CApplicationCore::Run - exception.");
}

int64_t CApplicationCore::WindowProc(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam)
try {
    CWindowManager* windows = GetWindows();
    return windows ? windows->WindowProc(window, message, wparam, lparam) : 0;
} catch (...) {
    CLogger::Instance()->WriteLog("CApplicationCore::WindowProc - exception (%d,%d,%d)", static_cast<int>(message),
                                  IsTyping(message) ? 0 : static_cast<int>(wparam), static_cast<int>(lparam));
    return 0;
}

Result CApplicationCore::ReceivePacket(int id, int contextID, unsigned size, unsigned char* data)
{
    CBase* connection = FindObject(GetGlobalData(), {id, contextID});
    if (!connection) {
        LogDebug("CApplicationCore::ReceivePacket - can not find connection object.");
        return 0;
    }
    // Holds the size and the host's pointer, not the bytes, and lives on the stack: it is good
    // only for the length of this call.
    CTemplateMessageData2 packet(size, data);
    return connection->MessageProc({}, MSG_RECEIVE_PACKET, &packet);
}

void CApplicationCore::SetContext(bool current)
{
    // A repeated activation is only logged; the call still reaches the device.
    if (current && m_contextSet)
        LogDebug("CApplicationCore::SetContext - already context set.[error]");
    m_contextSet = current;
    if (CGraphicAPI* device = GetGraphicAPI(GetGlobalData()))
        device->SetContextAtThisFrame(current);
}

void CApplicationCore::SetAuthorizedDeveloper(bool developer)
{
    // Enabled for either answer, so that the next line is logged in both cases. Only the scripts'
    // own log depends on the answer.
    CLogger::Instance()->Enable();
    LogDebug("CApplicationCore::SetAuthorizedDeveloper - %d.", developer);
    m_developer = developer;

    CGlobalData* context = GetGlobalData();
    if (!m_developer)
        context->GetScriptManager()->SetEnableLog(false);
    if (m_developerTimer != 0)
        context->GetTimeManager()->ResetTimer(m_developerTimer);
    if (!m_developerObject.IsNull())
        context->GetMainManager()->PostMessage({}, std::exchange(m_developerObject, {}), MSG_DELETE, nullptr, 0, true);
    // The lambda reads m_startArgument when it runs, which may be after this call has returned.
    NavigateWhenSafe([this] { GoToApp(m_startArgument); });
}

int CApplicationCore::NotifyToBrowser(const STRING& name, const char* value)
try {
    return m_linker ? m_linker->Notify(name.c_str(), value) : 0;
} catch (...) {
    CLogger::Instance()->WriteLog("CApplicationCore::NotifyToBrowser - exception (%s)", name.c_str());
    return 0;
}

// Calls from inside a callback

void CApplicationCore::NavigateWhenSafe(std::function<void()> navigation)
{
    // The outermost host call has depth 1 and navigates directly. A call that the host makes from
    // a callback during it has depth 2, and its navigation is queued.
    if (IsInsideCallback())
        m_deferredNavigations.push_back(std::move(navigation));
    else
        navigation();
}

// Runs the navigations in the order of their requests. The list is moved out first, so that new
// requests cannot disturb the loop. The exception must be caught here, because the caller is a
// destructor; the rest of the batch is then dropped.
void CApplicationCore::RunDeferredNavigations()
try {
    // Those that these cause in turn wait for the next call, so that two pages cannot keep the host waiting for ever.
    for (const auto& navigation : std::exchange(m_deferredNavigations, {}))
        navigation();
} catch (...) {
    CLogger::Instance()->WriteLog("CApplicationCore::RunDeferredNavigations - exception.");
}

CRenderingContextGuard::~CRenderingContextGuard()
{
    if (!m_core.IsInsideCallback())
        m_core.RunDeferredNavigations();
    // Lowered only after the navigations have run. At depth 0, a host call made from one of their
    // callbacks would count as outermost, and could start a navigation in the middle of another.
    --m_core.m_entryDepth;
}

} // namespace zarn

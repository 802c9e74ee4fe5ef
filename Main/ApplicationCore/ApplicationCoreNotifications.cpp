/*
 * Delivers named text notifications to whoever should answer them, and answers some in the core
 * itself. Notify wraps Deliver, which tries a registered handler first, then the main page object,
 * and failing both shows the notification to the wait object and queues it.
 * RegisterMessageHandlers ties names to member functions, which act on the window manager, device
 * and resource manager or hand navigation to NavigateWhenSafe. Until it has run with m_application
 * set, those names travel on to the page objects like others.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Streams/NavigationText.h"
#include "Main/ApplicationCore/ApplicationCore.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <utility>

namespace zarn {
namespace {

// Text other than "true", such as "1", counts as false, so the handlers have no separate path for
// a malformed value.
bool IsTrue(const STRING& value)
{
    return value == "true";
}

} // namespace

void CApplicationCore::LogHandled(const char* handler, const STRING& value)
{
    CLogger::Instance()->WriteLog(LOG_DEBUG_OUTPUT | LOG_FILE, "CApplicationCore::%s - %s", handler,
                                  MaskNavigation(value).c_str());
}

void CApplicationCore::RegisterMessageHandlers()
{
    using ValueHandler = void (CApplicationCore::*)(const STRING&);
    static constexpr std::pair<const char*, ValueHandler> kValueHandlers[] = {
        {"_SET_LIMIT_FPS", &CApplicationCore::SetLimitFPSHandler},
        {"_DEVICE_LOST", &CApplicationCore::DeviceLostHandler},
        {"_GO_TO_BACKGROUND", &CApplicationCore::GoToBackGroundHandler},
        {"_GO_TO_URL", &CApplicationCore::GoToURLHandler},
        {"_SET_WAIT_SCRIPT", &CApplicationCore::SetWaitScriptHandler},
        {"_SET_REAL_3D", &CApplicationCore::SetReal3DHandler},
    };

    if (!m_application)
        return LogDebug("CApplicationCore::RegisterMessageHandlers - pApp is null.");
    RegisterMessageProc("_SHOW_DEFAULT_PAGE", this, &CApplicationCore::ShowDefaultPageHandler);
    for (const auto& row : kValueHandlers) {
        // The handler pointer is copied into the closure, but the core is held as a bare pointer
        // and must outlive the registration. A payload that is not a pair of strings calls
        // nothing, yet still gets RESULT_OK.
        const auto passValue = [this, handler = row.second](CMessageData* data) {
            if (const auto* notification = PayloadOf<STRING, STRING>(data))
                (this->*handler)(notification->second);
            return RESULT_OK;
        };
        RegisterMessageProc(row.first, MakeHandler(passValue));
    }
}

// No exception leaves this call; one is logged by name alone, without the value. The answer 0 is
// therefore ambiguous: no global data, an exception, a queued notification, or a receiver that
// answered 0.
int CApplicationCore::Notify(const STRING& name, const STRING& value)
try {
    return GetGlobalData() ? Deliver(name, value) : 0;
} catch (...) {
    CLogger::Instance()->WriteLog("CApplicationCore::Notify - exception (%s)", name.c_str());
    return 0;
}

int CApplicationCore::Deliver(const STRING& name, const STRING& value)
{
    // Lives on this stack frame, so receivers may use the pointer only during the call.
    CTemplateMessageData2 notification(name, value);
    if (CHandleObject* handlers = FindHandlers(name))
        return static_cast<int>(handlers->Call({}, MSG_STRING, &notification));

    CMainManager* objects = GetGlobalData()->GetMainManager();
    // CreateScriptObject records a default page in m_defaultPageObject instead, so while only that
    // page is shown this id stays null and notifications are queued below.
    if (!m_mainObject.IsNull())
        return static_cast<int>(objects->SendMessage({}, m_mainObject, MSG_STRING, &notification));
    objects->SendMessage({}, m_waitObject, MSG_STRING, &notification);
    m_queuedNotifications.push_back({name, value});
    return 0;
}

// The notifications that the core answers itself

Result CApplicationCore::ShowDefaultPageHandler()
{
    NavigateWhenSafe([this] { ShowDefaultPage(true); });
    return RESULT_OK;
}

void CApplicationCore::SetLimitFPSHandler(const STRING& value)
{
    if (CWindowManager* windows = GetWindows()) {
        windows->SetLimitFPS(static_cast<uint32_t>(value.ToInteger()));
        LogHandled(__func__, value);
    }
}

void CApplicationCore::DeviceLostHandler(const STRING& value)
{
    CWindowManager* windows = GetWindows();
    CGraphicAPI* device = DeviceOf(windows);
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    // Checked before the value is read, so neither the loss nor the return is handled unless both
    // are there.
    if (!device || !resources)
        return;

    LogHandled(__func__, value);
    if (IsTrue(value)) {
        device->OnDeviceLost();
        return;
    }
    device->OnInitAfterDeviceLost();
    resources->CheckForDeviceLost();
    windows->CheckForDeviceLost();

    CWindow* window = windows->GetMainWindow();
    // The window gets its present size again after the restore. The casts drop fractions: a width
    // of 719.5 is passed as 719.
    if (const CBoundingInterface* bounds = window ? window->GetBoundingInterface() : nullptr) {
        const CRect4 rect = bounds->GetViewRect();
        window->OnSize(windows, static_cast<unsigned>(rect.GetWidth()), static_cast<unsigned>(rect.GetHeight()));
    }
}

void CApplicationCore::GoToBackGroundHandler(const STRING& value)
{
    if (CResourceManager* resources = FindResourceManager(GetGlobalData())) {
        resources->GoToBackground(IsTrue(value));
        LogHandled(__func__, value);
    }
}

void CApplicationCore::GoToURLHandler(const STRING& value)
{
    // The manager only serves as a condition here; without it the request is dropped, unlogged.
    if (FindResourceManager(GetGlobalData())) {
        // The closure holds its own copy of the value, because the reference belongs to a message
        // that ends with Notify.
        NavigateWhenSafe([this, value] { GoToApp(value); });
        LogHandled(__func__, value);
    }
}

void CApplicationCore::SetWaitScriptHandler(const STRING& value)
{
    // Only stores the text; a wait object that already exists is left as it is.
    m_waitScript = value;
    LogHandled(__func__, value);
}

void CApplicationCore::SetReal3DHandler(const STRING& value)
{
    if (CWindowManager* windows = GetWindows()) {
        windows->SetReal3D(IsTrue(value));
        LogHandled(__func__, value);
    }
}

} // namespace zarn

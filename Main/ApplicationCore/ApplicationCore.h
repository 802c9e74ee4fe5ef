#pragma once

#include "Base/BaseFramework/Messages/BaseMessageMap.h"
#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CModuleLinker;

namespace zarn {

class CCoreApplication;
class CGlobalData;
class CResourceManager;
class CResourceObject;
class CWindowManager;

/// What a host may know about the machine before the engine starts. None does.
struct CModuleInitData {
    int32_t engineKind = 0;
};

/// One running engine, as its host sees it: it owns the application, takes the host's frames, messages and
/// notifications, and leads from page to page. Its handler chains are those of the notifications that it knows itself.
/// Owned by the module host, through the functions of ApplicationEntry.h. GL thread only.
class CApplicationCore final : public CBaseMessageMap<STRING> {
public:
    /// The linker is borrowed, and may be null.
    explicit CApplicationCore(CModuleLinker* linker, const CModuleInitData* initData = nullptr);
    ~CApplicationCore() override;

    // For the host. The host may make these calls from inside one of its callbacks too.

    void PrepareWindowArea(int16_t width, int16_t height);
    /// Loads no page. `window` is the host interface.
    void Initialize(void* window, const STRING& argument);
    /// One frame; nothing inside a callback.
    void Run();
    int64_t WindowProc(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam);
    /// The answer of whoever handles it; 0 when it is kept for a page that has yet to start.
    int Notify(const STRING& name, const STRING& value);
    Result ReceivePacket(int id, int contextID, unsigned size, unsigned char* data);
    void SetContext(bool current);
    void SetAuthorizedDeveloper(bool developer);

    // For the engine

    int NotifyToBrowser(const STRING& name, const char* value);
    /// `text` is a page and its argument. This closes the Lua states: no script may be running.
    void GoToApp(const STRING& text);

private:
    friend class CRenderingContextGuard;

    /// A notification that waits for the main script object.
    struct SKeepData {
        STRING name;
        STRING value;
    };

    CGlobalData* GetGlobalData() const;
    CWindowManager* GetWindows() const;
    /// Logs its absence in the name of the method `asker`.
    CResourceManager* RequireResources(const char* asker) const;

    void RequestDefaultPage();
    void SetBaseScene(void* window);

    // Calls from inside a callback

    bool IsInsideCallback() const { return m_entryDepth > 1; }
    /// Inside a callback a script may be running, so the navigation waits until the outermost call ends.
    void NavigateWhenSafe(std::function<void()> navigation);
    void RunDeferredNavigations();

    // Notifications: ApplicationCoreNotifications.cpp

    void RegisterMessageHandlers();
    /// A value can hold a password: the log shows it as a navigation text masked.
    static void LogHandled(const char* handler, const STRING& value);
    int Deliver(const STRING& name, const STRING& value);
    Result ShowDefaultPageHandler();
    void SetLimitFPSHandler(const STRING& value);
    void DeviceLostHandler(const STRING& value);
    void GoToBackGroundHandler(const STRING& value);
    void GoToURLHandler(const STRING& value);
    void SetWaitScriptHandler(const STRING& value);
    void SetReal3DHandler(const STRING& value);

    // The way to a page, in its order: ApplicationCoreNavigation.cpp

    STRING ParseArgument(const STRING& text, bool& isDefault);
    void GoToURL(const STRING& path, bool isDefault);
    void OpenScriptPage(const STRING& fullPath, bool isDefault);
    void OpenPackagePage(const STRING& fullPath, bool isDefault);
    Result InitScriptHandler(CMessageData* data);
    /// Answers the main script.
    STRING LoadPropertyScript(const STRING& path, STRING& package);
    Result LoadPackage(const STRING& name, CMessageData& mainScript, bool showLoadingScreen);
    Result CheckMainScript(CMessageData* data);
    Result MainScriptHandler(CMessageData* data);
    void LoadAppScript(const STRING& path, bool isDefault);

    void CreateWaitApp();
    Result CreateWaitAppHandler();

    /// Requests a script, which `holder` then holds in the place of what it held. Logs a failure like RequireResources.
    CResourceObject* RequestScript(CGeneralID<2>& holder, const STRING& path, bool checkOnlyThis, const char* asker);
    /// Calls the handler now, if the script is there, or else once it is.
    void WhenDownloaded(CResourceObject& script, HandlerRef handler) const;
    void StopWaitingFor(const CGeneralID<2>& id) const;
    /// Stops waiting for the resource, and gives it back.
    void CloseResource(CGeneralID<2>& id) const;

    // The objects of a page: ApplicationCorePages.cpp

    CGeneralID<1000> CreateScriptObject(const STRING& path, bool record, bool isDefault);
    void ShowDefaultPage(bool show);
    /// Ends the page that is shown, and what an earlier navigation still waits for.
    void LeavePage();
    /// Ends the page of that main object and replaces the Lua states. Nothing for a null id.
    void ResetObjects(CGeneralID<1000>& mainObject);
    void DeletePageObjects(const CGeneralID<1000>& mainObject);
    void DeleteWaitObject();
    void PassArgument() const;

    CModuleLinker* m_linker;
    std::unique_ptr<CCoreApplication> m_application;
    const HandlerKey m_handlerKey = NewHandlerKey();
    void* m_nativeWindow = nullptr;
    uint16_t m_windowWidth = 0;
    uint16_t m_windowHeight = 0;
    bool m_contextSet = false;

    int m_entryDepth = 0;
    std::vector<std::function<void()>> m_deferredNavigations;
    std::vector<SKeepData> m_queuedNotifications;

    // The page that is shown, or on its way. At most one of the first two objects is set.
    CGeneralID<1000> m_mainObject;
    CGeneralID<1000> m_defaultPageObject;
    CGeneralID<2> m_pageResource;
    CGeneralID<2> m_packageResource;
    CGeneralID<2> m_mainScriptResource;
    STRING m_pageLocalPath;
    STRING m_basePath;
    STRING m_packageVersion;
    uint32_t m_windowColor = 0;
    bool m_mainPageStarted = false;

    std::vector<STRING> m_argumentWords; ///< The page is the first.
    bool m_passingArgument = false;      ///< While GoToApp runs.
    STRING m_defaultPage;

    // The loading screen
    STRING m_waitScript;
    CGeneralID<2> m_waitResource;
    CGeneralID<1000> m_waitObject;

    // For SetAuthorizedDeveloper. Nothing makes the timer or the object.
    STRING m_startArgument;
    bool m_developer = false;
    unsigned m_developerTimer = 0;
    CGeneralID<1000> m_developerObject;
};

/// The scope of one call from the host. The host has made its GL context current, so all there is to do is to tell the
/// outermost call from those inside a callback, and to end it with the navigations that those have asked for.
class [[nodiscard]] CRenderingContextGuard {
public:
    explicit CRenderingContextGuard(CApplicationCore& core) : m_core(core) { ++m_core.m_entryDepth; }
    ~CRenderingContextGuard();

    CRenderingContextGuard(const CRenderingContextGuard&) = delete;
    CRenderingContextGuard& operator=(const CRenderingContextGuard&) = delete;

private:
    CApplicationCore& m_core;
};

} // namespace zarn

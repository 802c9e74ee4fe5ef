// The way from a navigation text to a running page. Each step that needs a file goes on at once when it is there, and
// otherwise from the resource's notification:
//
//     "lua"  GoToURL -> InitScriptHandler -> [LoadPackage] -> CheckMainScript -> MainScriptHandler -> LoadAppScript
//     "pak"  GoToURL ------------------------> LoadPackage --> CheckMainScript -> ...

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Base/BaseLibrary/Streams/NavigationText.h"
#include "Include/ScopedValue.h"
#include "Main/ApplicationCore/ApplicationCore.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/ResourceFramework/Loading/Download/ScriptPackage.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"

#include <optional>
#include <utility>

namespace zarn {
namespace {

/// Whether the page is the default one, and the path of its main script.
using CMainScriptData = CTemplateMessageData2<bool, STRING>;

constexpr ResourceFlag kPackageRequest = REQUEST_SKIP_VERSION_CHECK | REQUEST_FAIL_AT_ONCE | REQUEST_LOAD_AT_ONCE;

Result Mismatched(const char* handler)
{
    LogDebug("CApplicationCore::%s - data type is mismatched.", handler);
    return RESULT_INVALID_CALL;
}

// Tells a missing key from a false one, so that a page which does not mention a setting leaves it
// as it was.
std::optional<bool> ReadSwitch(CScriptManager& properties, const char* key)
{
    return properties.CheckValue(key) ? std::optional(properties.GetBooleanValue(key)) : std::nullopt;
}

// Missing channels make opaque black: 0xFF for alpha and 0 for the colours. A value keeps only its
// low 8 bits, so 256 turns into 0 and -1 into 255.
uint32_t ReadWindowColor(CScriptManager& properties)
{
    const auto channel = [&](const char* key, uint8_t fallback) {
        return properties.CheckValue(key) ? static_cast<uint8_t>(properties.GetIntegerValue(key)) : fallback;
    };
    return PackColor(channel("windowColorA", 0xFF), channel("windowColorR", 0), channel("windowColorG", 0),
                     channel("windowColorB", 0));
}

void SetEncoding(bool utf8, STRING& basePath)
{
    // A static member, so the setting reaches beyond this page's strings and lasts until something
    // sets it again.
    STRING::UTF8Encoding = utf8;
    if (utf8)
        LogDebug("CApplicationCore::LoadPropertyScript - use UTF8 string.");
    // Texts are never converted between encodings: the folder's bytes stay, marked as the page's encoding.
    basePath.SetUTF8(utf8);
}

} // namespace

// The start

void CApplicationCore::GoToApp(const STRING& text)
{
    // Restores the earlier value even when the navigation throws.
    const CScopedValue passing(m_passingArgument, true);
    bool isDefault = false;
    const STRING path = ParseArgument(text, isDefault);
    GoToURL(path, isDefault);
}

STRING CApplicationCore::ParseArgument(const STRING& text, bool& isDefault)
{
    // The words are replaced and passed on before GoToURL judges the path, so even a navigation
    // that it refuses changes the argument.
    m_argumentWords = SplitNavigation(text);
    PassArgument();
    const STRING path = PageOf(m_argumentWords);
    isDefault = path.empty();
    // The default page's path may be empty too, in which case GoToURL stops without leaving the
    // current page.
    return isDefault ? m_defaultPage : path;
}

void CApplicationCore::GoToURL(const STRING& path, bool isDefault)
{
    // All refusals come before LeavePage: an empty path, another extension or a missing resource
    // manager leaves the shown page alone.
    if (path.empty())
        return LogDebug("CApplicationCore::GoToURL - script path is null.");
    const STRING extension = path.GetExtension(true);
    if (extension != "lua" && extension != "pak")
        return LogDebug("CApplicationCore::GoToURL - script is not a lua script / package.");
    CResourceManager* resources = RequireResources(__func__);
    if (!resources)
        return;

    // Resolved before the current path is changed to the folder of the new page, which is itself
    // taken from the result.
    const STRING fullPath = resources->ResolvePath(path);
    LeavePage();
    m_basePath = fullPath.GetPath();
    GetGlobalData()->SetCurrentPath(m_basePath);
    if (extension == "lua")
        OpenScriptPage(fullPath, isDefault);
    else
        OpenPackagePage(fullPath, isDefault);
}

void CApplicationCore::OpenScriptPage(const STRING& fullPath, bool isDefault)
{
    CResourceObject* page = RequestScript(m_pageResource, fullPath, true, "GoToURL");
    if (!page)
        return;
    // Kept in a member because InitScriptHandler may run much later, and its payload carries only
    // isDefault.
    m_pageLocalPath = page->GetLocalPath();
    if (!page->IsDownloaded())
        CreateWaitApp();
    // For a script that is already there, this runs the next steps before it returns, so the
    // members they read must be set by now.
    WhenDownloaded(
        *page, WithPayload(MakeHandler(this, &CApplicationCore::InitScriptHandler), CTemplateMessageData(isDefault)));
}

void CApplicationCore::OpenPackagePage(const STRING& fullPath, bool isDefault)
{
    // A package has no property script to name its main page, so the name is derived: "game.pak"
    // leads to "game.lua" in the same folder. The version and the encoding, which a property
    // script could give, are fixed below for the same reason.
    CMainScriptData mainScript(isDefault, JoinPath(m_basePath, fullPath.GetFileNameOnly() + ".lua"));
    m_packageVersion = "1";
    STRING::UTF8Encoding = true;
    LoadPackage(fullPath, mainScript, true);
}

// The property script

Result CApplicationCore::InitScriptHandler(CMessageData* data)
{
    const bool* isDefault = PayloadOf<bool>(data);
    if (!isDefault)
        return Mismatched(__func__);

    STRING package;
    // LoadPropertyScript also fills `package`, so that must not be read before this line.
    CMainScriptData mainScript(*isDefault, LoadPropertyScript(m_pageLocalPath, package));
    // Set again because the property script may have changed the encoding mark of m_basePath since
    // GoToURL.
    GetGlobalData()->SetCurrentPath(m_basePath);
    if (!RequireResources(__func__))
        return RESULT_FAIL;
    // No loading screen is asked for here: OpenScriptPage has already done so if the page had to
    // be downloaded.
    return package.empty() ? CheckMainScript(&mainScript) : LoadPackage(package, mainScript, false);
}

STRING CApplicationCore::LoadPropertyScript(const STRING& path, STRING& package)
{
    if (!Verify(GetGlobalData()->GetScriptManager()))
        return {};
    // This manager ends with the method, so whatever later steps need is copied into members,
    // `package` or the answer.
    CLuaScriptManager properties(GetGlobalData(), "");
    if (!Verify(properties.RunScriptFile(path)))
        return {};

    Verify(properties.CheckValue("version") && properties.CheckValue("mainPage"));
    m_packageVersion = properties.GetStringValue("version");
    if (const auto logging = ReadSwitch(properties, "cppLogging"))
        *logging ? CLogger::Instance()->Enable() : CLogger::Instance()->Disable();
    if (const auto utf8 = ReadSwitch(properties, "UTF8"))
        SetEncoding(*utf8, m_basePath);
    if (const auto show = ReadSwitch(properties, "renderFPS"); show && GetWindows())
        GetWindows()->SetShowFPS(*show);
    // The window is the host's, so "windowName", "windowX", "windowY", "windowWidth" and "windowHeight" do nothing.
    m_windowColor = ReadWindowColor(properties);
    package = properties.GetStringValue("package");
    return properties.GetStringValue("mainPage");
}

// The package

Result CApplicationCore::LoadPackage(const STRING& name, CMessageData& mainScript, bool showLoadingScreen)
{
    CResourceManager* resources = RequireResources(__func__);
    if (!resources)
        return RESULT_FAIL;

    // Ends the wait for an earlier package first, so that its notification cannot start a main
    // script for this one.
    CloseResource(m_packageResource);
    // Only the exact text "0" turns versioning off: "1", "2.5" and an empty version all give 1.
    const int versioned = m_packageVersion != "0";
    LogDebug("CApplicationCore::InitScriptHandler - package version = %d", versioned);
    CScriptPackage* package = resources->GetPackage(name, versioned, kPackageRequest);
    if (!package) {
        LogDebug("CApplicationCore::LoadPackage - pPackageObject is null.");
        return RESULT_FAIL;
    }
    // Must be set before CheckMainScript can run, since that uses it to stop waiting for this
    // package.
    m_packageResource = package->GetID();

    // Without the package, the main script may still be in the cache, or on the server.
    if (package->HasFlag(FLAG_ON_DEVICE | FLAG_DOWNLOAD_FAILED))
        return CheckMainScript(&mainScript);
    // Success and failure lead to the same step with the same payload. CheckMainScript starts by
    // dropping the registration, so that the second outcome does not start the page again.
    for (const NotifyGroup group : {NOTIFY_LOADED, NOTIFY_DOWNLOAD_FAILED}) {
        package->RegisterNotifyHandler(group, m_handlerKey,
                                       WithPayload(MakeHandler(this, &CApplicationCore::CheckMainScript), mainScript));
    }
    if (showLoadingScreen)
        CreateWaitApp();
    return RESULT_OK;
}

// The main script

Result CApplicationCore::CheckMainScript(CMessageData* data)
{
    const CMainScriptData* mainScript = PayloadOf<bool, STRING>(data);
    if (!mainScript)
        return Mismatched(__func__);
    if (!RequireResources(__func__))
        return RESULT_FAIL;

    // The handler and the path are copied out of `data` before StopWaitingFor, because `data` may
    // belong to the very registration which that call removes.
    const HandlerRef start = WithPayload(MakeHandler(this, &CApplicationCore::MainScriptHandler), *mainScript);
    const STRING path = mainScript->second;
    StopWaitingFor(m_packageResource);
    // A loading screen whose script is still on its way is no longer wanted. One that is already
    // shown stays until MainScriptHandler deletes it.
    CloseResource(m_waitResource);
    CResourceObject* script = RequestScript(m_mainScriptResource, path, false, __func__);
    if (!script)
        return RESULT_FAIL;
    WhenDownloaded(*script, start);
    return RESULT_OK;
}

Result CApplicationCore::MainScriptHandler(CMessageData* data)
{
    const CMainScriptData* payload = PayloadOf<bool, STRING>(data);
    if (!payload)
        return Mismatched(__func__);
    if (!RequireResources(__func__))
        return RESULT_FAIL;

    // A copy, because closing the resource below removes the handler that may own the payload.
    const CMainScriptData mainScript = *payload;
    CloseResource(m_mainScriptResource);
    // From here on, CreateWaitAppHandler returns without creating anything, so a late loading
    // screen cannot appear over the page.
    m_mainPageStarted = true;
    DeleteWaitObject();
    if (CGraphicAPI* device = GetGraphicAPI(GetGlobalData()))
        device->SetClearColor(m_windowColor);
    LoadAppScript(mainScript.second, mainScript.first);
    return RESULT_OK;
}

void CApplicationCore::LoadAppScript(const STRING& path, bool isDefault)
try {
    CreateScriptObject(path, true, isDefault);
    // Without a main object there is nobody to receive the queued notifications, so they stay in
    // the queue.
    if (m_mainObject.IsNull())
        return;

    // A navigation among them waits like one from a callback: the resource that has led here is still notifying.
    const CScopedValue nested(m_entryDepth, m_entryDepth + 1);
    // The queue is emptied before the loop. A notification that Notify has to keep again goes into
    // the new queue and does not disturb this one.
    for (const auto& [name, value] : std::exchange(m_queuedNotifications, {}))
        Notify(name, value);
} catch (...) {
    LogDebug("CApplicationCore::LoadAppScript - exception.");
}

// The loading screen

void CApplicationCore::CreateWaitApp()
{
    if (!Verify(GetGlobalData()) || m_waitScript.empty())
        return;
    // The old loading screen goes first, as m_waitObject has room for only one. With no wait
    // script set, this is not reached.
    DeleteWaitObject();
    if (CResourceObject* script = RequestScript(m_waitResource, m_waitScript, false, __func__)) {
        LogDebug("CApplicationCore::CreateWaitApp - try.");
        WhenDownloaded(*script, MakeHandler(this, &CApplicationCore::CreateWaitAppHandler));
    }
}

Result CApplicationCore::CreateWaitAppHandler()
{
    // The download may finish after the main page has started, and the screen is then no longer
    // needed.
    if (m_mainPageStarted)
        return RESULT_OK;
    CResourceManager* resources = RequireResources(__func__);
    if (!resources)
        return RESULT_FAIL;
    // Looked up by id, since the handler is registered without a payload.
    const CLuaScriptObject* script = resources->GetLuaScript(m_waitResource);
    if (!script) {
        LogDebug("CApplicationCore::CreateWaitAppHandler - pScriptObject is null.");
        return RESULT_FAIL;
    }

    if (Verify(script->IsDownloaded())) {
        // Created without being recorded as the page and not as the default one, and held in
        // m_waitObject for DeleteWaitObject.
        m_waitObject = CreateScriptObject(script->GetLocalPath(), false, false);
        LogDebug("CApplicationCore::CreateWaitApp - created.");
    }
    return RESULT_OK;
}

// Waiting for resources

CResourceObject* CApplicationCore::RequestScript(CGeneralID<2>& holder, const STRING& path, bool checkOnlyThis,
                                                 const char* asker)
{
    CResourceManager* resources = RequireResources(asker);
    if (!resources)
        return nullptr;
    // The old resource is given back even if the new request then fails. Without a resource
    // manager, `holder` is left untouched.
    CloseResource(holder);
    CLuaScriptObject* script = resources->GetLuaScript(path, REQUEST_DOWNLOAD_ONLY, checkOnlyThis, false);
    if (script)
        holder = script->GetID();
    else
        LogDebug("CApplicationCore::%s - pScriptObject is null.", asker);
    return script;
}

void CApplicationCore::WhenDownloaded(CResourceObject& script, HandlerRef handler) const
{
    // The direct call passes no sender and no data, so a handler that needs values must bring them
    // through WithPayload. It may also close `script`, as MainScriptHandler does, so callers must
    // not use the script afterwards.
    if (script.IsDownloaded())
        (*handler)({}, 0, nullptr);
    else
        script.RegisterNotifyHandler(NOTIFY_DOWNLOADED, m_handlerKey, std::move(handler));
}

void CApplicationCore::StopWaitingFor(const CGeneralID<2>& id) const
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    // Does nothing for an id that finds no resource. The key belongs to this core, so the handlers
    // of other listeners stay registered.
    if (CResourceObject* resource = resources ? resources->FindInstance(id) : nullptr)
        resource->UnregisterNotifyHandler(m_handlerKey);
}

void CApplicationCore::CloseResource(CGeneralID<2>& id) const
{
    // Must come before the close: the handler is found through the id, which may no longer lead to
    // the resource once it has been given back.
    StopWaitingFor(id);
    if (CResourceManager* resources = FindResourceManager(GetGlobalData()))
        resources->CloseResourceID(id);
}

} // namespace zarn

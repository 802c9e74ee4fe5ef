/*
 * Takes a resource as far as the mode asks: file on local storage, file read, or loaded on the
 * device. FullLoad turns the mode into request flags and a goal, obtains the resource, then either
 * finishes within the call through DownloadResourceDirectly and LoadNow, or hands over to
 * LoadLater. LoadLater waits for a running file check and is entered again from NextStep once the
 * file has arrived. The waiting steps keep the id of the resource, not its address, since it may
 * be deleted in between.
 */
#include "Main/ResourceFramework/Loading/Manager/FullLoad.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Loading/Download/DownloadProxy.h"
#include "Main/ResourceFramework/Loading/Download/ScriptPackage.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileLoader.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"
#include "Main/ResourceFramework/Loading/Sound/Sound.h"

namespace zarn {
namespace {

/// For a scope, downloads happen within the call that asks for them.
class [[nodiscard]] CBlockingDownloads {
public:
    CBlockingDownloads(CDownloadProxy& proxy, bool active) : m_proxy(proxy), m_usedThreads(proxy.IsUsingThread())
    {
        // Scopes can be nested: in a synchronous FullLoad, the inner scope of
        // DownloadResourceDirectly finds threads already off and leaves them off, and the outer
        // one restores what was set before the load.
        m_proxy.UseThread(m_usedThreads && !active);
    }

    ~CBlockingDownloads() { m_proxy.UseThread(m_usedThreads); }

    CBlockingDownloads(const CBlockingDownloads&) = delete;
    CBlockingDownloads& operator=(const CBlockingDownloads&) = delete;

private:
    CDownloadProxy& m_proxy;
    bool m_usedThreads;
};

/// The notification that ends a full load.
NotifyGroup GoalOf(int mode)
{
    // Download-only wins when both are set: mode 0x6 ends at NOTIFY_DOWNLOADED.
    if (mode & FULLLOAD_DOWNLOAD_ONLY)
        return NOTIFY_DOWNLOADED;
    return mode & FULLLOAD_FILE_ONLY ? NOTIFY_FILE_LOADED : NOTIFY_LOADED;
}

ResourceFlag RequestOf(ResourceType type, int mode, bool reportsFailure)
{
    const ResourceFlag attempts = reportsFailure ? REQUEST_FAIL_AT_ONCE : 0;
    // These kinds stop at the download whatever the mode says, and HasReached accepts that as the
    // end of their load.
    if (type == RESOURCE_LUASCRIPT || type == RESOURCE_SOUND || type == RESOURCE_FILE)
        return attempts | REQUEST_DOWNLOAD_ONLY;

    const ResourceFlag extent = attempts | (mode & FULLLOAD_FILE_ONLY ? REQUEST_NO_DEVICE_LOAD : 0);
    if (mode & FULLLOAD_DOWNLOAD_ONLY)
        return extent | REQUEST_DOWNLOAD_ONLY;
    // A synchronous load leaves out REQUEST_LOAD_AT_ONCE because LoadNow does the loading itself.
    return mode & FULLLOAD_SYNCHRONOUS ? extent : extent | REQUEST_LOAD_AT_ONCE;
}

bool HasReached(const CResourceObject& resource, NotifyGroup goal)
{
    if (goal == NOTIFY_DOWNLOADED)
        return resource.IsDownloaded();
    if (resource.IsDownloaded() && resource.HasFlag(REQUEST_DOWNLOAD_ONLY))
        return true;
    // An image on the device has given up its file data, and will not read it again.
    return resource.IsOnDevice() || (goal == NOTIFY_FILE_LOADED && resource.IsFileLoaded());
}

Result LoadNow(CResourceObject& resource, NotifyGroup goal)
{
    if (HasReached(resource, goal))
        return RESULT_OK;
    // For a download goal nothing is left to try, as the download has already had its chance
    // within this call; the other goals need a file to read.
    if (goal == NOTIFY_DOWNLOADED || !resource.HasFlag(FLAG_DOWNLOADED | FLAG_FILE_LOADED))
        return RESULT_FAIL;
    const bool wantsDevice = goal == NOTIFY_LOADED && !resource.HasFlag(REQUEST_NO_DEVICE_LOAD);
    const Result read = resource.Load(LOAD_FILE);
    // The device step follows only a successful read; otherwise the result of the read is the
    // answer.
    return IsSucceeded(read) && wantsDevice ? resource.Load(LOAD_DEVICE) : read;
}

/// Calls the handler in the next frame, as a notification would.
void Post(const CResourceObject& resource, const HandlerRef& handler)
{
    if (handler)
        resource.GetTimeManager()->SetTimer(0, 0, MakeHandler([handler] { return (*handler)({}, 0, nullptr); }));
}

void Register(CResourceObject& resource, NotifyGroup group, const HandlerRef& handler)
{
    // With its address as the key, the same handler registered again takes the place of its
    // earlier entry, while different handlers wait side by side.
    if (handler)
        resource.RegisterNotifyHandler(group, AddressKey(handler.Get()), handler);
}

Result LoadLater(CResourceObject& resource, NotifyGroup goal, const HandlerRef& done, const HandlerRef& failed);

/// Waits for the end of the file check, whichever way it goes. The handler of the other outcome is withdrawn, so that
/// a later check of the same resource cannot report a second outcome of this load.
void RegisterOutcomes(CResourceObject& resource, const HandlerRef& arrived, const HandlerRef& failed)
{
    // Fresh keys let several loads wait on one resource without replacing each other's handlers.
    const HandlerKey arrivedKey = NewHandlerKey();
    const HandlerKey failedKey = NewHandlerKey();
    const auto onlyThis = [manager = resource.GetResourceManager(), id = resource.GetID()](HandlerKey other,
                                                                                           const HandlerRef& handler) {
        return MakeHandler(
            [manager, id, other, handler](const CGeneralID<1000>& sender, int message, CMessageData* data) {
                // The resource may be gone by now; the handler is called all the same.
                if (CResourceObject* waited = manager->FindInstance(id))
                    waited->UnregisterNotifyHandler(other);
                return (*handler)(sender, message, data);
            });
    };
    // Without a failed handler there is nothing to withdraw, so `arrived` is registered unwrapped.
    resource.RegisterNotifyHandler(NOTIFY_DOWNLOADED, arrivedKey, failed ? onlyThis(failedKey, arrived) : arrived);
    if (failed)
        resource.RegisterNotifyHandler(NOTIFY_DOWNLOAD_FAILED, failedKey, onlyThis(arrivedKey, failed));
}

/// Goes on with a full load once the file has arrived.
HandlerRef NextStep(const CResourceObject& resource, NotifyGroup goal, const HandlerRef& done)
{
    return MakeHandler([manager = resource.GetResourceManager(), id = resource.GetID(), goal, done] {
        // No failed handler goes along: it serves the file check, which is over.
        if (CResourceObject* arrived = manager->GetResource<CResourceObject>(id))
            return LoadLater(*arrived, goal, done, nullptr);
        LogDebug(goal == NOTIFY_LOADED ? "CResourceManager::NextStepForFullLoading - no resource object"
                                       : "CResourceManager::NextStepForFileLoading - no resource object");
        return RESULT_FAIL;
    });
}

Result LoadLater(CResourceObject& resource, NotifyGroup goal, const HandlerRef& done, const HandlerRef& failed)
{
    // A failure flag left by an earlier attempt does not count while a new check is running.
    const bool isChecking = resource.HasFlag(FLAG_CHECKING);
    if (HasReached(resource, goal)) {
        Post(resource, done);
    } else if (!isChecking && resource.HasFlag(FLAG_DOWNLOAD_FAILED)) {
        Post(resource, failed);
        return RESULT_FAIL;
    } else if (isChecking || goal == NOTIFY_DOWNLOADED) {
        // For a device load whose file is still being checked, NextStep waits for the arrival;
        // LoadLater then normally reaches the last branch, which registers `done` for
        // NOTIFY_LOADED.
        RegisterOutcomes(resource, goal == NOTIFY_DOWNLOADED ? done : NextStep(resource, goal, done), failed);
    } else {
        // Registered first, so that a notification sent during GetResource finds its handler. The
        // return value of that call is not needed; it is made to set the load going.
        Register(resource, goal, done);
        resource.SetFlag(REQUEST_LOAD_AT_ONCE);
        resource.GetResourceManager()->GetResource<CResourceObject>(resource.GetID());
    }
    return RESULT_WILL_NOTIFY;
}

} // namespace

Result CResourceManager::FullLoad(ResourceType type, const STRING& path, HandlerRef done, const SFullLoadData& data,
                                  int mode, HandlerRef failed)
{
    // Required in synchronous mode too, although it is not called there.
    if (!Verify(done)) {
        LogDebug("CResourceManager::FullLoad - pCallback is null.");
        return RESULT_FAIL;
    }
    if (!Verify(m_fileLoader))
        return RESULT_FAIL;

    const bool synchronous = (mode & FULLLOAD_SYNCHRONOUS) != 0;
    // Set up before the request, which may itself begin a download.
    const CBlockingDownloads blocking(*m_fileLoader->GetDownloadProxy(), synchronous);
    CResourceObject* resource = RequestForFullLoad(type, path, RequestOf(type, mode, static_cast<bool>(failed)), data);
    if (!resource)
        return RESULT_FAIL;

    // Keeps the collector from deleting or unloading the resource during this call.
    const CResourceObject::CInUse inUse(*resource);
    if (mode & FULLLOAD_PIN)
        resource->SetFlag(FLAG_PINNED);
    if (!synchronous)
        return LoadLater(*resource, GoalOf(mode), done, failed);
    // The result is ignored because LoadNow judges by the state that the resource is in
    // afterwards.
    if (resource->HasFlag(FLAG_CHECKING))
        DownloadResourceDirectly(resource);
    return LoadNow(*resource, GoalOf(mode));
}

CResourceObject* CResourceManager::RequestForFullLoad(ResourceType type, const STRING& path, ResourceFlag request,
                                                      const SFullLoadData& data)
{
    CResourceObject* resource = nullptr;
    if (type == RESOURCE_BITMAPIMAGE)
        resource = GetImage(path, data.imageProp ? *data.imageProp : SImageProp(), request);
    else if (type == RESOURCE_LUASCRIPT)
        resource = GetLuaScript(path, request, false, true);
    else if (type == RESOURCE_SOUND)
        resource = GetSound(path, request);
    else if (type == RESOURCE_FILE)
        resource = GetAnyFile(path, request);
    else if (type == RESOURCE_SCRIPTPACKAGE)
        resource = GetPackage(path, data.packageVersion, request);
    else if (const auto entry = m_fullLoadRequests.find(type); entry != m_fullLoadRequests.end())
        resource = entry->second(*this, path, request, data);

    // A null from one of the getters ends here as well, not just an unknown type.
    if (!Verify(resource))
        LogDebug("CResourceManager::FullLoad - not supported type.");
    return resource;
}

Result CResourceManager::DownloadResourceDirectly(CResourceObject* resource)
{
    if (!Verify(resource && m_fileLoader))
        return RESULT_NOT_HANDLED;

    // A settled failure is not tried again: with FLAG_DOWNLOAD_FAILED alone the answer is
    // RESULT_FAIL at once, but with FLAG_CHECKING set too the file is asked for.
    const bool hasFailed = resource->HasFlag(FLAG_DOWNLOAD_FAILED) && !resource->HasFlag(FLAG_CHECKING);
    if (!resource->IsDownloaded() && !hasFailed) {
        const CBlockingDownloads blocking(*m_fileLoader->GetDownloadProxy(), true);
        m_fileLoader->AskLoadResourceFile(resource, true);
    }
    return resource->IsDownloaded() ? RESULT_OK : RESULT_FAIL;
}

} // namespace zarn

#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Main/ResourceFramework/Loading/Download/DownloadProxy.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceCollector.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileLoader.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr uint32_t kThreadStartDelay = 100;
constexpr uint32_t kCheckLoadInterval = 100;
constexpr uint32_t kNotUsingInterval = 130;
constexpr uint32_t kIdleTimeOverMemoryLimit = 1000;

/// A later request replaces an earlier one's bits, but never takes away what the earlier holder counts on.
ResourceFlag MergeRequests(ResourceFlag earlier, ResourceFlag later)
{
    constexpr ResourceFlag kOnlyIfBoth = REQUEST_DOWNLOAD_ONLY | REQUEST_NO_DEVICE_LOAD;
    return (later & ~kOnlyIfBoth) | (later & earlier & kOnlyIfBoth) | (earlier & REQUEST_NO_CHECK);
}

/// For a resource that was unloaded while it waited for the device. The read is a step of its own, so that a device
/// load that takes several ticks does not start over in each.
Result ReadAgain(CResourceObject& resource)
{
    const Result result = resource.Load(LOAD_FILE);
    // No request checks the file of a queued or loaded resource, so nothing else would tell that it is there.
    if (IsSucceeded(result) && !resource.HasFlag(FLAG_DOWNLOADED | FLAG_DOWNLOAD_FAILED))
        resource.SetDownloaded(true);
    return result;
}

} // namespace

CResourceManager::CResourceManager(CGlobalData* context, const STRING& name, bool localName, int loadingThreads,
                                   int memoryLimit)
    : CBase(context, name, localName), m_loadingThreads(loadingThreads), m_memoryLimit(memoryLimit)
{}

CResourceManager::~CResourceManager()
{
    Uninitialize();
}

void CResourceManager::Initialize()
{
    m_fileLoader = std::make_unique<CResourceFileLoader>(GetGlobalData(), *this, m_loadingThreads);
    m_collector = std::make_unique<CResourceCollector>(*this);
    GetMainManager()->InsertRunMap(RunOrder::ResourceManager, this);
    m_notUsingTimer.StartRepeating(kNotUsingInterval, MakeHandler(this, &CResourceManager::CheckNotUsingResource));
    m_startTimer.StartOnce(kThreadStartDelay, MakeHandler(this, &CResourceManager::StartThreadWithDelay));
}

Result CResourceManager::StartThreadWithDelay()
{
    if (m_loadingThreads > 0)
        m_fileLoader->GetDownloadProxy()->StartThread();
    return RESULT_OK;
}

void CResourceManager::Uninitialize()
{
    m_fileLoader.reset();
    m_collector.reset();
    m_startTimer.Stop();
    SetCheckTimer(false);
    m_notUsingTimer.Stop();
    m_deviceQueue.clear();

    // Resources go before the devices and the sound player, to which they give their data back.
    ForEachInstance([this](CResourceObject* resource) { DeleteID(resource); });
    m_defaultMaterial.reset();
    m_soundPlayer.reset();
    m_devices = {};
    ClearPathInfos();
}

// The tables

bool CResourceManager::IsInNameMap(const CResourceObject& resource)
{
    return !resource.HasFlag(FLAG_LOADING_CLONE | FLAG_PRIVATE | FLAG_RELEASED);
}

void CResourceManager::ForgetName(const CResourceObject& resource)
{
    if (!IsInNameMap(resource))
        return;
    const auto entry = m_names.find(resource.GetResourceName());
    if (Verify(entry != m_names.end() && entry->second == resource.GetID()))
        m_names.erase(entry);
}

void CResourceManager::CallbackByNewID(CResourceObject* resource, const CGeneralID<2>& id)
{
    if (IsInNameMap(*resource))
        Verify(m_names.insert_or_assign(resource->GetResourceName(), id).second);
}

void CResourceManager::CallbackByDeleteID(CResourceObject* resource, const CGeneralID<2>& id)
{
    ForgetName(*resource);
    if (m_fileLoader)
        m_fileLoader->RemoveResource(id);
    if (m_collector)
        m_collector->DropDataStorage(id);
    delete resource;
}

void CResourceManager::CallbackBySwapInstance(CResourceObject* clone, CResourceObject* old)
{
    clone->SetVariableDataFrom(old);
    Verify(clone->GetResourceName() == old->GetResourceName());
    delete old;
}

CResourceObject* CResourceManager::FindByName(const STRING& name) const
{
    const auto entry = m_names.find(name);
    return entry != m_names.end() ? FindInstance(entry->second) : nullptr;
}

// Requests

STRING CResourceManager::ResolvePath(const STRING& path)
{
    STRING fullPath;
    GetSubLocalPath(GetGlobalData()->GetCurrentPath(), path, fullPath, false);
    return fullPath;
}

CResourceObject* CResourceManager::RequestNew(std::unique_ptr<CResourceObject> resource, ResourceFlag request)
{
    CResourceObject* registered = resource.release();
    NewID(registered);
    registered->ReplaceFlags(kRequestFlags, request);
    CheckResourceLoad(registered);
    return registered;
}

CResourceObject* CResourceManager::RequestAgain(CResourceObject& resource, ResourceType type, ResourceFlag request)
{
    if (!Verify(resource.IsResourceType(type))) {
        LogDebug("CResourceManager::GetResource - not found even though name is in nameMap.%s",
                 MaskAddress(resource.GetResourceName()).c_str());
        return nullptr;
    }

    resource.IncreaseAccessCount();
    resource.SetAccessTime();
    if (!(request & REQUEST_FIND_ONLY)) {
        resource.ReplaceFlags(kRequestFlags, MergeRequests(resource.GetFlags(), request));
        CheckResourceLoad(&resource);
    }
    return &resource;
}

CResourceObject* CResourceManager::RequestByID(CGeneralID<2> id, ResourceType type)
{
    CResourceObject* resource = FindInstance(id);
    if (!Verify(resource && resource->IsResourceType(type))) {
        LogDebug("CResourceManager::GetResource - not found by resource id.");
        return nullptr;
    }
    resource->SetAccessTime();
    if (!resource->IsOnDevice())
        CheckResourceLoad(resource);
    return resource;
}

CResourceAnyFile* CResourceManager::GetAnyFile(const STRING& path, ResourceFlag request)
{
    return GetResource<CResourceAnyFile>(path, request);
}

CResourceAnyFile* CResourceManager::GetAnyFile(CGeneralID<2> id)
{
    return GetResource<CResourceAnyFile>(id);
}

// Holders

Result CResourceManager::CloseResourceID(CGeneralID<2>& id, bool release)
{
    if (id.IsNull())
        return RESULT_OK;
    CResourceObject* resource = FindInstance(id);
    if (!resource)
        return RESULT_NOT_HANDLED;

    id = {};
    if (!resource->DecreaseAccessCount())
        return RESULT_OK;
    if (release) {
        ForgetName(*resource);
        resource->SetFlag(FLAG_RELEASED);
    }
    if (m_collector && (release || !resource->HasFlag(FLAG_KEEP_IDLE)))
        m_collector->InsertGarbage(*resource);
    return RESULT_OK;
}

Result CResourceManager::RegisterPrivateResource(std::unique_ptr<CResourceObject> resource)
{
    if (!Verify(resource && resource->GetID().IsNull())) {
        LogDebug("CResourceManager::RegisterPrivateResource - (pPrivateResource and "
                 "pPrivateResource->GetInstanceID().IsNull()) is false.");
        return RESULT_FAIL;
    }
    resource->SetFlag(FLAG_PRIVATE | FLAG_PINNED);
    NewID(resource.release());
    return RESULT_OK;
}

CGeneralID<2> CResourceManager::Clone(CGeneralID<2> id)
{
    const CResourceObject* source = FindInstance(id);
    CResourceObject* clone = source ? source->Clone(CResourceObject::CLONE_FOR_LOADING).release() : nullptr;
    if (!clone)
        return {};
    // The collector knows only the source, and would never clear the copy's mark.
    clone->ResetFlag(FLAG_UNLOAD_CANDIDATE);
    const CGeneralID<2> cloneID = NewID(clone);
    CheckResourceLoad(clone);
    return cloneID;
}

// Loading

void CResourceManager::CheckResourceLoad(CResourceObject* resource)
{
    if (!Verify(resource && m_fileLoader))
        return;
    if (resource->HasFlag(FLAG_ON_DEVICE | FLAG_CHECKING | FLAG_DEVICE_QUEUED))
        return;
    if (resource->IsDownloaded() && resource->HasFlag(REQUEST_DOWNLOAD_ONLY))
        return;
    if (resource->IsFileLoaded()) {
        AddLoadingResource(resource->GetID(), false);
        return;
    }
    if (resource->HasFlag(FLAG_FILE_LOADING))
        return;

    const bool hasFile = resource->IsDownloaded() || (resource->HasFlag(FLAG_DOWNLOAD_FAILED) &&
                                                      resource->HasFlag(REQUEST_LOCAL_IF_DOWNLOAD_FAILS));
    if (hasFile && (m_rendering || resource->HasFlag(REQUEST_LOAD_AT_ONCE)))
        m_fileLoader->DoFileLoad(resource);
    else if (!resource->HasFlag(FLAG_DOWNLOADED | REQUEST_NO_CHECK))
        m_fileLoader->AskLoadResourceFile(resource, false);
}

bool CResourceManager::AddLoadingResource(CGeneralID<2> id, bool force)
{
    CResourceObject* resource = FindInstance(id);
    if (!Verify(resource))
        return false;

    if (resource->IsFileLoaded())
        resource->Notify(NOTIFY_FILE_LOADED);
    // A handler may have loaded it just now. Queued again it would stay marked, since a load is what clears the mark.
    if (resource->HasFlag(REQUEST_NO_DEVICE_LOAD | FLAG_DEVICE_QUEUED) || (resource->IsOnDevice() && !force))
        return true;

    m_deviceQueue.push_back({id, force});
    resource->SetFlag(FLAG_DEVICE_QUEUED);
    SetCheckTimer(true);
    return true;
}

void CResourceManager::SetCheckTimer(bool run)
{
    if (run)
        m_checkLoadTimer.StartRepeating(kCheckLoadInterval, MakeHandler(this, &CResourceManager::CheckLoad));
    else
        m_checkLoadTimer.Stop();
}

/// One resource to a tick, so that a page that asks for many does not stall a frame.
Result CResourceManager::CheckLoad()
{
    while (!m_deviceQueue.empty()) {
        const SLoadingData next = m_deviceQueue.front();
        CResourceObject* resource = FindInstance(next.id);
        const bool needsLoad = resource && (next.force || !resource->IsOnDevice());
        if (!needsLoad || LoadOntoDevice(*resource, next.force))
            m_deviceQueue.pop_front();
        if (needsLoad)
            break;
    }
    if (m_deviceQueue.empty())
        SetCheckTimer(false);
    return RESULT_OK;
}

/// False when the resource is to stay at the front of the queue.
bool CResourceManager::LoadOntoDevice(CResourceObject& resource, bool force)
{
    const CResourceObject::CInUse inUse(resource);
    resource.SetAccessTime();
    if (!CheckMemory(true))
        return false;

    Result result = resource.IsFileLoaded() ? RESULT_OK : ReadAgain(resource);
    const bool hasData = IsSucceeded(result);
    if (hasData)
        result = resource.Load(LOAD_DEVICE | (force ? LOAD_FORCE : 0));
    if (result == RESULT_RESUME_LATER || result == RESULT_NO_DEVICE)
        return false;
    if (!Verify(IsSucceeded(result))) {
        LogDebug("CResourceManager::CheckLoad - failure on loading resource.");
        // Its file went while it waited unloaded: the next request looks for the file again, as for any resource
        // that is not there. A device that refuses the data keeps the mark, so that it is not asked again.
        if (!hasData)
            resource.ResetFlag(FLAG_DEVICE_QUEUED);
    }
    return true;
}

bool CResourceManager::IsChecking(CGeneralID<2> id, const STRING& path) const
{
    return m_fileLoader && m_fileLoader->IsChecking(id, path);
}

void CResourceManager::LoadFileVersions(const std::map<STRING, STRING>& folders)
{
    if (Verify(m_fileLoader))
        m_fileLoader->GetDownloadProxy()->LoadFileVersions(folders);
}

void CResourceManager::CopyFileVersionsFrom(const CResourceManager* other)
{
    if (!Verify(m_fileLoader && other && other->m_fileLoader))
        return;
    m_fileLoader->GetDownloadProxy()->CopyFileVersionsFrom(other->m_fileLoader->GetDownloadProxy());

    other->ForEachInstance([this](const CResourceObject* script) {
        if (!script->IsResourceType(RESOURCE_LUASCRIPT) || FindByName(script->GetResourceName()))
            return;
        std::unique_ptr<CResourceObject> copy = script->Clone(CResourceObject::CLONE_FULL);
        copy->SetGlobalData(GetGlobalData());
        // The parent's checker would never report to the copy.
        copy->ResetFlag(FLAG_CHECKING);
        NewID(copy.release());
    });
}

// Upkeep

Result CResourceManager::CheckNotUsingResource()
{
    m_collector->CheckNotUsingResource();
    SavePathInfos(true);
    return RESULT_OK;
}

void CResourceManager::DoGarbageCollection(uint32_t idleTime)
{
    if (m_collector)
        m_collector->DoGarbageCollection(idleTime);
}

bool CResourceManager::CheckMemory(bool collect)
{
    if (m_memoryLimit == kNoMemoryLimit)
        return true;
    if (collect && GetMemoryUsed() > m_memoryLimit) {
        LogDebug("CResourceManager::CheckMemory - memory is over limit.");
        DoGarbageCollection(kIdleTimeOverMemoryLimit);
    }
    return GetMemoryUsed() <= m_memoryLimit;
}

int CResourceManager::GetMemoryUsed() const
{
    int64_t used = 0;
    for (const auto& device : m_devices)
        used += device ? device->GetDeviceMemoryUsed() : 0;
    return static_cast<int>(std::min<int64_t>(used, INT32_MAX));
}

CReferenceGuard<CResourceDataStorage> CResourceManager::GetResourceDataStorage(CGeneralID<2> id)
{
    return m_collector ? m_collector->TakeDataStorage(id) : nullptr;
}

Result CResourceManager::CheckForDeviceLost()
{
    ForEachInstance([](CResourceObject* resource) {
        if (resource->IsOnDevice())
            resource->CheckForDeviceLost();
    });
    return RESULT_OK;
}

Result CResourceManager::GoToBackground(bool background)
{
    if (background) {
        LogDebug("CResourceManager::GoToBackground - true");
        SavePathInfos(false);
    }
    return RESULT_OK;
}

// Services

CResourceDevice* CResourceManager::GetResourceDevice(CResourceDevice::DEVICETYPE type) const
{
    return static_cast<size_t>(type) < m_devices.size() ? m_devices[type].get() : nullptr;
}

Result CResourceManager::SetResourceDevice(CResourceDevice::DEVICETYPE type, std::unique_ptr<CResourceDevice> device)
{
    if (static_cast<size_t>(type) >= m_devices.size())
        return RESULT_FAIL;
    if (device && !Verify(!m_devices[type]))
        return RESULT_EXISTS;
    m_devices[type] = std::move(device);
    return RESULT_OK;
}

const SContainerImageInfo* CResourceManager::GetImageContainer(const STRING& name) const
{
    const auto entry = m_imageContainers.find(name);
    return entry != m_imageContainers.end() ? &entry->second : nullptr;
}

} // namespace zarn

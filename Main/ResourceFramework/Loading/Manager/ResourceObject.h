#pragma once

#include "Base/BaseFramework/Messages/HandlerKey.h"
#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceTypes.h"

#include <map>
#include <memory>

namespace zarn {

class CBinarySet;
class CNotifierSet;
class CParamSet;
class CResourceDataStorage;
class CResourceFileChecker;
class CResourceFileLoader;
class CResourceLoadingMonitor;
class CResourceManager;

/// From SaveBody: it has written its file itself.
constexpr Result RESULT_SAVED_BY_BODY = MakeResult(6, 2);

/// Base of everything that is loaded from a file: first its file data, then its device data.
///
/// The resource manager owns it, and others keep its id, never a pointer: a file is read on a loader thread into a
/// clone, which then takes the resource's place. Only PrepareToLoadBody and LoadBody with LOAD_FILE run there.
/// They may use the manager's paths; whatever else they need of the context belongs in BeforeRead or AfterRead.
///
/// Every subclass names its own kResourceType, and one that overrides UnloadBody unloads in its own destructor.
class CResourceObject : public CCommon, public CGeneralObject<2> {
public:
    static constexpr ResourceType kResourceType = RESOURCE_OBJECT;
    static constexpr int kCurrentFormatVersion = 4;

    enum CloneType {
        CLONE_FOR_LOADING, ///< Unloaded, and never found by name.
        CLONE_FULL,        ///< With the whole flag word.
    };

    /// The local path of each full path.
    using FileMap = std::map<STRING, STRING>;

    class CInUse;

    CResourceObject(CGlobalData* context, const STRING& fileName);
    /// For CloneBody: the name, the versions and the flags that outlast a load. No id, no handlers, one holder.
    explicit CResourceObject(const CResourceObject* source);
    CResourceObject(const CResourceObject&) = delete;
    CResourceObject& operator=(const CResourceObject&) = delete;
    ~CResourceObject() override;

    std::unique_ptr<CResourceObject> Clone(CloneType type) const;

    // Identity

    virtual ResourceType GetResourceType() const { return kResourceType; }
    /// True for its own type and for those of its bases.
    virtual bool IsResourceType(ResourceType type) const { return type == kResourceType; }
    /// The name under which the manager finds it.
    virtual STRING GetResourceName() const { return m_fileName; }
    const STRING& GetResourceFileName() const { return m_fileName; }

    /// An empty name stands for the resource's own file.
    virtual STRING GetFullPath(const STRING& name = {}) const;
    /// Where that file is, or will be once it is downloaded.
    STRING GetLocalPath(const STRING& name = {}) const;
    virtual void GatherResourceFiles(FileMap& files);

    /// Null when the context has none.
    CResourceManager* GetResourceManager() const;

    // State

    ResourceFlag GetFlags() const { return m_flags; }
    /// True when any of `flags` is set.
    bool HasFlag(ResourceFlag flags) const { return (m_flags & flags) != 0; }
    void SetFlag(ResourceFlag flags) { m_flags |= flags; }
    void ResetFlag(ResourceFlag flags) { m_flags &= ~flags; }
    /// Makes the bits of `mask` what they are in `flags`.
    void ReplaceFlags(ResourceFlag mask, ResourceFlag flags) { m_flags = (m_flags & ~mask) | (flags & mask); }

    bool IsDownloaded() const { return HasFlag(FLAG_DOWNLOADED); }
    bool IsFileLoaded() const { return HasFlag(FLAG_FILE_LOADED); }
    bool IsOnDevice() const { return HasFlag(FLAG_ON_DEVICE); }

    int GetResourceVersion() const { return m_resourceVersion; }
    void SetResourceVersion(int version) { m_resourceVersion = version; }
    int GetFormatVersion() const { return m_formatVersion; }
    void SetFormatVersion(int version) { m_formatVersion = version; }
    /// Whether the values in its file carry type tags.
    void SetUseTypeChecker(bool use) { m_useTypeChecker = use; }

    // Holders

    int GetAccessCount() const { return m_accessCount; }
    void IncreaseAccessCount() { ++m_accessCount; }
    /// True when no holder is left.
    bool DecreaseAccessCount();
    void SetAccessTime() { m_sinceAccess.Start(); }
    bool IsAccessTimeout(uint32_t milliseconds) const { return m_sinceAccess.IsEnd(milliseconds); }
    bool IsInUse() const { return m_useDepth > 0; }

    // Loading and saving

    Result Load(unsigned flags);
    /// Dropping the file data also forgets that the file is there, so that the next request checks it again.
    Result Unload(unsigned flags);
    /// The version -1 is the current one, and an empty path its own file. The text form gets ".txt" appended.
    Result Save(bool text, int formatVersion, const STRING& path);

    /// The head that every resource stream starts with: the format version.
    Result SaveData(CParamSet* set) const;
    Result LoadData(CParamSet* set);

    // Waiting

    /// Replaces the group's handler of the same key. One that is registered while the group is being notified stays
    /// for the next time.
    Result RegisterNotifyHandler(NotifyGroup group, HandlerKey key, HandlerRef handler);
    /// From all groups.
    Result UnregisterNotifyHandler(HandlerKey key);
    void Notify(NotifyGroup group);

    // For the manager and its file loader

    /// Ends a file check.
    void SetDownloaded(bool downloaded);
    std::unique_ptr<CResourceFileChecker> NewChecker(CResourceFileLoader* loader, HandlerRef handler);
    /// Not null when something must be waited for between the read and the device load.
    virtual std::unique_ptr<CResourceFileChecker> NewCheckerBeforeLoadingOnDevice();

    /// A clone under the same id, ready to be read on a loader thread.
    std::unique_ptr<CResourceObject> CloneForWorker();
    /// Called on that clone once it has taken the resource's place.
    void FinishWorkerRead();
    /// Takes over, from the resource that this clone replaces, what has to survive the swap.
    virtual Result SetVariableDataFrom(CResourceObject* other);
    /// Just before the pipeline starts a read.
    virtual void SetFileLoadingBody() {}

    void NewMonitor(const CResourceObject* target);
    void DeleteMonitor();
    CResourceLoadingMonitor* GetMonitor() const { return m_monitor.get(); }

    virtual CResourceDataStorage* GetResourceDataStorage() { return nullptr; }
    virtual int GetMemoryUsed() const { return 0; }
    /// False keeps an idle resource loaded.
    virtual bool IsUsedNoMoreAtCheckingNotUsingResource() { return true; }
    /// Drops device data that the device no longer knows, so that it is built again.
    virtual Result CheckForDeviceLost() { return RESULT_OK; }
    virtual Result ResetGraphicDeviceData() { return RESULT_OK; }

protected:
    /// `return std::make_unique<CFoo>(this);`
    virtual std::unique_ptr<CResourceObject> CloneBody(CloneType type) const;
    virtual std::unique_ptr<CResourceFileChecker> NewCheckerBody(CResourceFileLoader* loader, HandlerRef handler);
    virtual void SetDownloadedBody(bool /*downloaded*/) {}

    /// On the main thread, before every read of the file, on the object that will read it.
    virtual void BeforeRead() {}
    /// With LOAD_FILE, reads the whole file into `set`.
    virtual Result PrepareToLoadBody(unsigned flags, CBinarySet* set);
    virtual Result LoadBody(unsigned /*flags*/, CParamSet* /*set*/) { return RESULT_OK; }
    /// On the main thread, after a read that succeeded, once this object is the resource and before anyone is told.
    /// When one Load asks for file and device data together, it comes after both.
    virtual void AfterRead() {}

    virtual Result UnloadBody(unsigned /*flags*/) { return RESULT_OK; }
    virtual Result SaveBody(CParamSet* /*set*/, const STRING& /*path*/) { return RESULT_OK; }

    /// What a Lua state that is made during the read must run first.
    const STRING& GetStartupScript() const { return m_startupScript; }

private:
    void PrepareRead();
    void FinishLoad(unsigned flags);
    void ReportMemoryUsed();
    bool HasAnyOf(unsigned loadFlags) const;

    ResourceFlag m_flags = 0;
    CStopwatch m_sinceAccess;
    int m_accessCount = 1;
    int m_useDepth = 0;
    int m_resourceVersion = 0;
    int m_formatVersion = 0;
    bool m_useTypeChecker = true;
    bool m_readsOnWorker = false;
    STRING m_fileName;
    STRING m_startupScript;
    CReferenceGuard<CNotifierSet> m_notifiers;
    std::unique_ptr<CResourceLoadingMonitor> m_monitor;
};

/// For a scope in which handlers or a collection may run: the resource is neither deleted, unloaded for being idle,
/// nor replaced by its clone. It counts no holder.
class [[nodiscard]] CResourceObject::CInUse {
public:
    explicit CInUse(CResourceObject& resource) : m_resource(resource) { ++m_resource.m_useDepth; }
    ~CInUse() { --m_resource.m_useDepth; }

    CInUse(const CInUse&) = delete;
    CInUse& operator=(const CInUse&) = delete;

private:
    CResourceObject& m_resource;
};

/// The resource as a T, or null.
template <class T>
T* ResourceCast(CResourceObject* resource)
{
    return resource && resource->IsResourceType(T::kResourceType) ? static_cast<T*>(resource) : nullptr;
}

} // namespace zarn

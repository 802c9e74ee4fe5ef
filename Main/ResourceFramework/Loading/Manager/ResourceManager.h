#pragma once

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Objects/GeneralObjectManager.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/SingleTimer.h"
#include "Main/ResourceFramework/Loading/Manager/FullLoad.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceDataStorage.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceDevice.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"
#include "Main/ResourceFramework/Loading/Manager/ResourcePaths.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace zarn {

class CAnimation;
class CImage;
class CLightmapUVObject;
class CLuaScriptObject;
class CMaterialData;
class CMaterialResource;
class CModel;
class CMoonwickExternAnimationResource;
class CMoonwickExternModelResource;
class CMoonwickResource;
class CMorphing;
class CResourceAnyFile;
class CResourceCollector;
class CScriptPackage;
class CSound;
class CSoundPlayer;
struct SUVConstructorData;

/// An image that is a rectangle of a larger one, in pixels.
struct SContainerImageInfo {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    STRING containerPath;
    int containerWidth = 0;
    int containerHeight = 0;
};

/// All the resources of a context, found by name and by id. A request answers at once, with a resource that may not
/// be loaded yet, and moves it one step along: file check, read, device load.
/// Owned by the context. Main thread only, but for its CResourcePaths.
class CResourceManager final : public CBase, public CGeneralObjectManager<CResourceObject>, public CResourcePaths {
public:
    static constexpr int kDefaultLoadingThreads = 2;
    static constexpr int kNoMemoryLimit = -1;

    CResourceManager(CGlobalData* context, const STRING& name, bool localName,
                     int loadingThreads = kDefaultLoadingThreads, int memoryLimit = kNoMemoryLimit);
    ~CResourceManager() override;

    /// Deletes all resources and devices. May be called twice.
    void Uninitialize();
    /// Refused: it goes with its context.
    Result Delete(bool /*keepTree*/) override { return RESULT_FAIL; }

    // Requests by path, relative to the context's current path. Each one that succeeds counts a holder, which
    // CloseResourceID gives back. They and the requests by id are defined beside the class that they answer.

    CResourceAnyFile* GetAnyFile(const STRING& path, ResourceFlag request);
    CLuaScriptObject* GetLuaScript(const STRING& path, ResourceFlag request, bool checkOnlyThis, bool runOnDownload);
    CScriptPackage* GetPackage(const STRING& path, int version, ResourceFlag request);
    CImage* GetImage(const STRING& path, const SImageProp& properties, ResourceFlag request);
    CSound* GetSound(const STRING& path, ResourceFlag request);
    CModel* GetModel(const STRING& path, ResourceFlag request);
    CAnimation* GetAnimation(const STRING& path, ResourceFlag request);
    CMorphing* GetMorphing(const STRING& path, ResourceFlag request);
    CMaterialResource* GetMaterial(const STRING& path, ResourceFlag request);
    CLightmapUVObject* GetLightmapUVObject(const STRING& path, const SUVConstructorData* data, ResourceFlag request);
    CMoonwickResource* GetMoonwickResource(const STRING& path, ResourceFlag request);
    CMoonwickExternModelResource* GetMoonwickExternModelResource(const STRING& path, ResourceFlag request);
    CMoonwickExternAnimationResource* GetMoonwickExternAnimationResource(const STRING& path, ResourceFlag request);

    /// The request behind them all. A new resource is made as T(context, full path, data...).
    template <class T, class... Data>
    T* GetResource(const STRING& path, ResourceFlag request, Data&&... data)
    {
        const STRING fullPath = ResolvePath(path);
        return GetNamedResource<T>(fullPath, fullPath, request, std::forward<Data>(data)...);
    }

    /// For a kind whose name is more than its full path.
    template <class T, class... Data>
    T* GetNamedResource(const STRING& name, const STRING& fullPath, ResourceFlag request, Data&&... data)
    {
        if (CResourceObject* known = FindByName(name))
            return static_cast<T*>(RequestAgain(*known, T::kResourceType, request));
        if (request & REQUEST_FIND_ONLY)
            return nullptr;
        return static_cast<T*>(
            RequestNew(std::make_unique<T>(GetGlobalData(), fullPath, std::forward<Data>(data)...), request));
    }

    /// The full path that a request for `path` means.
    STRING ResolvePath(const STRING& path);
    /// Of any kind. Counts no holder and loads nothing, like FindInstance.
    CResourceObject* FindByName(const STRING& name) const;

    // Requests by id. They count no holder, but keep the resource from going idle and move its loading on.

    CResourceAnyFile* GetAnyFile(CGeneralID<2> id);
    CLuaScriptObject* GetLuaScript(CGeneralID<2> id);
    CScriptPackage* GetPackage(CGeneralID<2> id);
    CImage* GetImage(CGeneralID<2> id);
    CSound* GetSound(CGeneralID<2> id);
    CModel* GetModel(CGeneralID<2> id);
    CAnimation* GetAnimation(CGeneralID<2> id);
    CMorphing* GetMorphing(CGeneralID<2> id);
    CMaterialResource* GetMaterial(CGeneralID<2> id);
    CLightmapUVObject* GetLightmapUVObject(CGeneralID<2> id);
    CMoonwickResource* GetMoonwickResource(CGeneralID<2> id);
    CMoonwickExternModelResource* GetMoonwickExternModelResource(CGeneralID<2> id);
    CMoonwickExternAnimationResource* GetMoonwickExternAnimationResource(CGeneralID<2> id);

    template <class T>
    T* GetResource(CGeneralID<2> id)
    {
        return static_cast<T*>(RequestByID(id, T::kResourceType));
    }

    // Holders

    /// Gives a holder back and clears `id`. With `release`, the last one also frees the name at once.
    Result CloseResourceID(CGeneralID<2>& id, bool release = false);
    /// Takes over a resource that another one has built. It gets an id but no name, and is pinned.
    Result RegisterPrivateResource(std::unique_ptr<CResourceObject> resource);
    /// A nameless second resource of the same file, for a holder that wants to change it. Null for an unknown id.
    CGeneralID<2> Clone(CGeneralID<2> id);

    // Loading

    /// Takes the one step that the resource's state calls for.
    void CheckResourceLoad(CResourceObject* resource);
    /// Queues a resource whose file is read for the device. False when there is no such resource.
    bool AddLoadingResource(CGeneralID<2> id, bool force);
    /// Drives one resource as far as `mode` says. RESULT_OK when it is there, RESULT_WILL_NOTIFY, or a failure.
    /// With a `failed` handler the file is tried only once.
    Result FullLoad(ResourceType type, const STRING& path, HandlerRef done, const SFullLoadData& data, int mode,
                    HandlerRef failed = nullptr);
    /// The file check, with any download, within the call.
    Result DownloadResourceDirectly(CResourceObject* resource);
    /// Whether the check of that resource waits for the file `path`.
    bool IsChecking(CGeneralID<2> id, const STRING& path) const;

    /// Reads the version list in each local folder, for the remote folder that is its key.
    void LoadFileVersions(const std::map<STRING, STRING>& folders);
    /// For a child context: the version lists and the checked scripts of its parent.
    void CopyFileVersionsFrom(const CResourceManager* other);

    // Upkeep

    void DoGarbageCollection(uint32_t idleTime);
    /// True while the memory limit allows more to be loaded.
    bool CheckMemory(bool collect);
    int GetMemoryUsed() const;
    /// Nothing: only the devices count their memory. Any thread.
    void NotifyMemoryUsed(const CResourceObject* /*resource*/) {}
    /// Hands back, once, the storage that the resource had when it was unloaded for being idle.
    CReferenceGuard<CResourceDataStorage> GetResourceDataStorage(CGeneralID<2> id);
    /// Once the render device is back.
    Result CheckForDeviceLost();
    Result GoToBackground(bool background);

    // Services

    /// Loader threads may ask too: the devices are installed before anything is read.
    CResourceDevice* GetResourceDevice(CResourceDevice::DEVICETYPE type) const;
    Result SetResourceDevice(CResourceDevice::DEVICETYPE type, std::unique_ptr<CResourceDevice> device);
    /// Made on first use. Null once the manager is uninitialised.
    CSoundPlayer* GetSoundPlayer();

    void SetImageContainer(const STRING& name, const SContainerImageInfo& info) { m_imageContainers[name] = info; }
    const SContainerImageInfo* GetImageContainer(const STRING& name) const;

    /// Scripts can set these bits; the engine gives them no meaning.
    void SetETCOption(unsigned bits, bool replace) { m_options = replace ? bits : m_options | bits; }
    void ResetETCOption(unsigned bits) { m_options &= ~bits; }
    unsigned GetETCOption() const { return m_options; }

    /// Names the way in which lightmaps are made, and so goes into the names of their files.
    static constexpr int GetLightmapLogicID() { return 3; }

    // What the layer of models and materials supplies

    /// FullLoad's request for one type. It logs why when it answers null.
    using FullLoadRequest = CResourceObject* (*)(CResourceManager& manager, const STRING& path, ResourceFlag request,
                                                 const SFullLoadData& data);
    void SetFullLoadRequest(ResourceType type, FullLoadRequest request) { m_fullLoadRequests[type] = request; }

    void SetDefaultMaterial(std::shared_ptr<CMaterialData> material) { m_defaultMaterial = std::move(material); }
    CMaterialData* GetDefaultMaterial() const { return m_defaultMaterial.get(); }
    /// Borrowed, for the length of one drawing.
    void SetOverrideMaterial(CMaterialData* material) { m_overrideMaterial = material; }
    CMaterialData* GetOverrideMaterial() const { return m_overrideMaterial; }

private:
    friend class COnRenderingGuard;

    struct SLoadingData {
        CGeneralID<2> id;
        bool force;
    };

    void Initialize() override;
    Result StartThreadWithDelay();
    Result CheckNotUsingResource();

    void CallbackByNewID(CResourceObject* resource, const CGeneralID<2>& id) override;
    void CallbackByDeleteID(CResourceObject* resource, const CGeneralID<2>& id) override;
    void CallbackBySwapInstance(CResourceObject* clone, CResourceObject* old) override;
    static bool IsInNameMap(const CResourceObject& resource);
    void ForgetName(const CResourceObject& resource);

    CResourceObject* RequestNew(std::unique_ptr<CResourceObject> resource, ResourceFlag request);
    CResourceObject* RequestAgain(CResourceObject& resource, ResourceType type, ResourceFlag request);
    CResourceObject* RequestByID(CGeneralID<2> id, ResourceType type);
    CResourceObject* RequestForFullLoad(ResourceType type, const STRING& path, ResourceFlag request,
                                        const SFullLoadData& data);

    /// Starts the device loading when it is not running, or stops it.
    void SetCheckTimer(bool run);
    Result CheckLoad();
    bool LoadOntoDevice(CResourceObject& resource, bool force);

    int m_loadingThreads;
    int m_memoryLimit;
    unsigned m_options = 0;
    bool m_rendering = false;

    std::unordered_map<STRING, CGeneralID<2>> m_names;
    std::array<std::unique_ptr<CResourceDevice>, CResourceDevice::DEVICE_COUNT> m_devices;
    std::deque<SLoadingData> m_deviceQueue;
    std::map<STRING, SContainerImageInfo> m_imageContainers;
    std::map<ResourceType, FullLoadRequest> m_fullLoadRequests;

    // From Initialize to Uninitialize.
    std::unique_ptr<CResourceFileLoader> m_fileLoader;
    std::unique_ptr<CResourceCollector> m_collector;

    // Shared pointers only so that their classes need not be known here.
    std::shared_ptr<CSoundPlayer> m_soundPlayer;
    std::shared_ptr<CMaterialData> m_defaultMaterial;
    CMaterialData* m_overrideMaterial = nullptr;

    CSingleTimer m_startTimer{GetGlobalData()};
    CSingleTimer m_checkLoadTimer{GetGlobalData()};
    CSingleTimer m_notUsingTimer{GetGlobalData()};
};

/// Null when there is no context, or it has no manager.
inline CResourceManager* FindResourceManager(CGlobalData* context)
{
    return context ? context->GetService<CResourceManager>(GLOBAL_RESOURCE_MANAGER) : nullptr;
}

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Include/Flag.h"

#include <memory>
#include <pthread.h>

namespace zarn {

class CAndroidInterface;
class CDataStorage;
class CFunctionObjectFactory;
class CMainManager;
class CModuleLink;
class CNetwork;
class CScriptManager;
class CScriptManagerInitializer;
class CTimeManager;

/// A context's services. A slot passes through void*, so it is always stored and fetched as the one type given here.
enum GlobalSlot : int {
    GLOBAL_FUNCTIONOBJECT_FACTORY = 0,    ///< CFunctionObjectFactory, owned.
    GLOBAL_NETWORK = 1,                   ///< CNetwork, owned.
    GLOBAL_SCRIPTMANAGER_INITIALIZER = 2, ///< CScriptManagerInitializer, owned.
    GLOBAL_SCRIPTMANAGER = 3,             ///< CScriptManager, owned: the Lua state that runs pages.
    GLOBAL_CURRENT_PATH = 4,              ///< STRING, copied.
    GLOBAL_OUT_INTERFACE = 5,             ///< CAndroidInterface, borrowed.

    // Served by the contexts of later layers, each of which fixes the type of its own.
    GLOBAL_RESOURCE_MANAGER = 6,
    GLOBAL_LUA_CHECKER = 7,
    GLOBAL_WINDOW_MANAGER = 8,
    GLOBAL_LIGHTMAP_MANAGER = 9,
    GLOBAL_APPLICATION = 10,
    GLOBAL_CHANNEL_MANAGER = 11,
};

/// The context of one running engine: its objects, its clock and its services. Each layer derives its own.
/// It belongs to the thread that made it, and is destroyed outside every deletion pin.
class CGlobalData : public CFlag<unsigned> {
public:
    /// The section "contexIDRange" of the configuration holds the lowest ContextID and their bound.
    explicit CGlobalData(CDataStorage* configuration = nullptr);
    CGlobalData(CModuleLink* /*unused*/, CDataStorage* configuration) : CGlobalData(configuration) {}
    CGlobalData(const CGlobalData&) = delete;
    CGlobalData& operator=(const CGlobalData&) = delete;
    ~CGlobalData() override;

    /// The live context at an untrusted address, or null. Any thread.
    static CGlobalData* FindLive(const void* address);
    /// Changes whenever a context comes to life or ends, so that what FindLive answered can be kept until then.
    static unsigned GetLiveGeneration();

    /// One frame: timers and posts, then deletions, then the run map.
    virtual void Run();
    virtual void Uninitialize();
    virtual void MainInitialize() {}
    virtual void MainUninitialize() {}

    /// A new context of the same layer, which has run one frame and taken over this one's settings.
    virtual std::unique_ptr<CGlobalData> CreateChildGlobalData(CDataStorage* configuration);
    /// Takes over the script global "_ZARN_ARGUMENT_".
    virtual void CopyGlobalData(CGlobalData* parent);

    /// Null for an empty or unknown slot.
    virtual void* GetData(int slot);
    /// An owned slot adopts `value` and deletes what it held, unless that is `value` itself.
    virtual void SetData(int slot, void* value);

    /// T must be the slot's own type.
    template <class T>
    T* GetService(GlobalSlot slot)
    {
        return static_cast<T*>(GetData(slot));
    }

    // While the context is destroyed, each of these becomes null in turn: the time manager first.

    CTimeManager* GetTimeManager() const { return m_timeManager.get(); }
    CMainManager* GetMainManager() const { return m_mainManager.get(); }
    CFunctionObjectFactory* GetFactory() const { return m_factory.get(); }
    CNetwork* GetNetwork() const { return m_network.get(); }
    CScriptManager* GetScriptManager() const { return m_scriptManager.get(); }

    CAndroidInterface* GetHostInterface() const { return m_hostInterface; }
    /// The folder against which relative paths are resolved. Unless it is empty it ends in '/'.
    const STRING& GetCurrentPath() const { return m_currentPath; }
    bool IsCreatingThread() const { return pthread_equal(pthread_self(), m_creatingThread) != 0; }

    // SetData with the right types.

    void SetFactory(std::unique_ptr<CFunctionObjectFactory> factory);
    void SetScriptManagerInitializer(std::unique_ptr<CScriptManagerInitializer> initializer);
    void SetScriptManager(std::unique_ptr<CScriptManager> manager);
    void SetCurrentPath(const STRING& path) { SetData(GLOBAL_CURRENT_PATH, const_cast<STRING*>(&path)); }
    /// Counts the times that the current path was set through SetData.
    unsigned GetCurrentPathSettings() const { return m_currentPathSettings; }
    /// Counts every change of the current path: settings and exchanges.
    unsigned GetCurrentPathChanges() const { return m_currentPathChanges; }
    /// Trades the current path for `path`, which is empty or ends in '/', as SetCurrentPath would leave it. Neither
    /// copies nor counts as a setting: an engine function enters its script's folder so, and trades back.
    void ExchangeCurrentPath(STRING& path);
    void SetHostInterface(CAndroidInterface* host) { SetData(GLOBAL_OUT_INTERFACE, host); }

protected:
    /// Called after a slot was set. A new script manager or initialiser has the script functions registered anew.
    virtual void NotifySetData(int slot);

    /// The steps that CreateChildGlobalData of every layer takes with its new context.
    std::unique_ptr<CGlobalData> StartChild(std::unique_ptr<CGlobalData> child);

    /// Sets an owned slot. It is empty while the old service's destructor runs.
    template <class T>
    static void ReplaceService(std::unique_ptr<T>& service, void* value)
    {
        if (service.get() == value)
            return;
        service.reset();
        service.reset(static_cast<T*>(value));
    }

    /// Deletes a service that must stay in its slot while its own destructor runs.
    template <class T>
    static void DestroyReachable(std::unique_ptr<T>& service)
    {
        delete service.get();
        static_cast<void>(service.release());
    }

private:
    std::unique_ptr<CTimeManager> m_timeManager;
    std::unique_ptr<CMainManager> m_mainManager;
    std::unique_ptr<CFunctionObjectFactory> m_factory;
    std::unique_ptr<CNetwork> m_network;
    std::unique_ptr<CScriptManagerInitializer> m_initializer;
    std::unique_ptr<CScriptManager> m_scriptManager;
    STRING m_currentPath;
    unsigned m_currentPathSettings = 0;
    unsigned m_currentPathChanges = 0;
    CAndroidInterface* m_hostInterface = nullptr;
    pthread_t m_creatingThread = pthread_self();
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/SingleTimer.h"
#include "Include/GeneralID.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceDataStorage.h"

#include <cstdint>
#include <map>
#include <set>

namespace zarn {

class CResourceManager;
class CResourceObject;

/// Deletes the resources that nobody holds and unloads those that nobody uses, a few at a time, so that upkeep never
/// stalls a frame. Owned by the resource manager, main thread only.
class CResourceCollector {
public:
    explicit CResourceCollector(CResourceManager& manager);

    /// Offers a resource. Whether it is deleted, unloaded or left alone is decided when its turn comes.
    void InsertGarbage(CResourceObject& resource);
    /// Looks at the next few slots of the id table, and offers the idle resources in them.
    void CheckNotUsingResource();
    /// Collects all that it can, now. `idleTime`, unless 0, is how long a held resource must have been idle.
    void DoGarbageCollection(uint32_t idleTime);

    /// Hands back what was kept when the resource was unloaded, if anything.
    CReferenceGuard<CResourceDataStorage> TakeDataStorage(CGeneralID<2> id);
    void DropDataStorage(CGeneralID<2> id) { m_keptStorages.erase(id); }

private:
    struct SLimits {
        uint32_t unloadIdleTime = 5000;
        uint32_t deleteDelay = 3000;
        int perPass = 2;
    };

    enum class Outcome { Waits, Dropped, Collected };

    /// Starts the collection passes when they are not running, or stops them.
    void SetGarbageTimer(bool run);
    Result GarbageCollection();
    void CollectPass(const SLimits& limits);
    Outcome Collect(CGeneralID<2> id, const SLimits& limits);
    void InsertResourceDataStorage(CResourceObject& resource);

    CResourceManager& m_manager;
    std::set<CGeneralID<2>> m_garbage;
    std::set<CGeneralID<2>> m_pending; ///< Offered during a pass, by the resources that it deletes.
    std::map<CGeneralID<2>, CReferenceGuard<CResourceDataStorage>> m_keptStorages;
    size_t m_nextSlot = 0;
    bool m_collecting = false;
    CSingleTimer m_garbageTimer;
};

} // namespace zarn

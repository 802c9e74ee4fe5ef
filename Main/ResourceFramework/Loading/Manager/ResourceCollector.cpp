/*
 * Works off a set of resource ids in small timed passes. InsertGarbage adds an id and starts the
 * timer; a pass hands the ids to Collect, which deletes a resource with access count 0, unloads an
 * idle one or leaves it alone. CheckNotUsingResource feeds the set by walking the id table in
 * rounds. While m_collecting is set, new ids go to m_pending and no second pass can start.
 */
#include "Main/ResourceFramework/Loading/Manager/ResourceCollector.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <climits>

namespace zarn {
namespace {

constexpr uint32_t kGarbageInterval = 150;
constexpr int kResourcesPerIdleCheck = 30;

bool IsIdle(CResourceObject& resource, uint32_t idleTime)
{
    // An access count of 0 is a matter for deletion, not unloading, and a candidate has already
    // been offered.
    return !resource.HasFlag(FLAG_UNLOAD_CANDIDATE | FLAG_PINNED) &&
           resource.HasFlag(FLAG_FILE_LOADED | FLAG_ON_DEVICE) && resource.GetAccessCount() > 0 &&
           resource.IsAccessTimeout(idleTime) && resource.IsUsedNoMoreAtCheckingNotUsingResource();
}

} // namespace

CResourceCollector::CResourceCollector(CResourceManager& manager)
    : m_manager(manager), m_garbageTimer(manager.GetGlobalData())
{}

void CResourceCollector::InsertGarbage(CResourceObject& resource)
{
    (m_collecting ? m_pending : m_garbage).insert(resource.GetID());
    SetGarbageTimer(true);
}

void CResourceCollector::SetGarbageTimer(bool run)
{
    if (run)
        m_garbageTimer.StartRepeating(kGarbageInterval, MakeHandler(this, &CResourceCollector::GarbageCollection));
    else
        m_garbageTimer.Stop();
}

void CResourceCollector::CheckNotUsingResource()
{
    const size_t slotCount = m_manager.GetSlotCount();
    // Empty slots do not count towards the 30. With 100 filled slots, four calls examine 30, 30,
    // 30 and 10, and the fifth starts again at slot 0.
    for (int examined = 0; examined < kResourcesPerIdleCheck && m_nextSlot < slotCount; ++m_nextSlot) {
        CResourceObject* resource = m_manager.GetInstanceInSlot(m_nextSlot);
        if (!resource)
            continue;
        ++examined;
        if (IsIdle(*resource, SLimits().unloadIdleTime)) {
            resource->SetFlag(FLAG_UNLOAD_CANDIDATE);
            InsertGarbage(*resource);
        }
    }
    if (m_nextSlot >= slotCount)
        m_nextSlot = 0;
}

Result CResourceCollector::GarbageCollection()
{
    CollectPass({});
    return RESULT_OK;
}

void CResourceCollector::DoGarbageCollection(uint32_t idleTime)
{
    // Deletion has no delay and the pass no practical cap; an idleTime of 0 keeps the 5000 of
    // SLimits.
    SLimits limits{.deleteDelay = 0, .perPass = INT_MAX};
    if (idleTime != 0)
        limits.unloadIdleTime = idleTime;
    // The second pass takes what the resources of the first have let go.
    CollectPass(limits);
    CollectPass(limits);
}

void CResourceCollector::CollectPass(const SLimits& limits)
{
    if (m_collecting)
        return;

    m_collecting = true;
    int collected = 0;
    for (auto entry = m_garbage.begin(); entry != m_garbage.end() && collected < limits.perPass;) {
        const Outcome outcome = Collect(*entry, limits);
        // A waiting id stays for a later pass, while a dropped or collected one leaves the set.
        entry = outcome == Outcome::Waits ? std::next(entry) : m_garbage.erase(entry);
        collected += outcome == Outcome::Collected;
    }
    m_collecting = false;

    // At the limit more may remain, so the timer runs on and m_pending is left for a later pass to
    // merge.
    if (collected == limits.perPass)
        return;
    m_garbage.merge(m_pending);
    m_pending.clear();
    if (m_garbage.empty())
        SetGarbageTimer(false);
}

CResourceCollector::Outcome CResourceCollector::Collect(CGeneralID<2> id, const SLimits& limits)
{
    CResourceObject* resource = m_manager.FindInstance(id);
    if (!resource)
        return Outcome::Dropped;
    if (resource->IsInUse())
        return Outcome::Waits;

    if (resource->GetAccessCount() == 0) {
        if (!resource->HasFlag(FLAG_RELEASED) && !resource->IsAccessTimeout(limits.deleteDelay))
            return Outcome::Waits;
        LogDebug("CResourceManager::GarbageCollection - DELETE : %s", MaskAddress(resource->GetResourceName()).c_str());
        m_manager.DeleteID(resource);
        return Outcome::Collected;
    }

    // Cleared even when the resource turns out to have been used since, so that the idle check can
    // offer it again.
    resource->ResetFlag(FLAG_UNLOAD_CANDIDATE);
    if (!resource->IsAccessTimeout(limits.unloadIdleTime))
        return Outcome::Dropped;
    InsertResourceDataStorage(*resource);
    resource->Unload(LOAD_ALL);
    return Outcome::Collected;
}

void CResourceCollector::InsertResourceDataStorage(CResourceObject& resource)
{
    // The insertion reports false if something was still kept for this id; the new storage then
    // replaces it.
    if (CResourceDataStorage* storage = resource.GetResourceDataStorage())
        Verify(m_keptStorages.insert_or_assign(resource.GetID(), ShareReference(storage)).second);
}

CReferenceGuard<CResourceDataStorage> CResourceCollector::TakeDataStorage(CGeneralID<2> id)
{
    // Extracting removes the entry, so a second call for the same id gets null.
    auto entry = m_keptStorages.extract(id);
    return entry ? std::move(entry.mapped()) : nullptr;
}

} // namespace zarn

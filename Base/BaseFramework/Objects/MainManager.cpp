#include "Base/BaseFramework/Objects/MainManager.h"

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Include/Prefetch.h"
#include "Include/ScopedValue.h"

#include <algorithm>
#include <cstddef>

namespace zarn {
namespace {

/// The places in the run map between the prefetches of an object's bytes, of what they point to and of the next links.
constexpr size_t kRunPrefetchStage = 2;
/// Enough for the members of a graphic object.
constexpr size_t kRunPrefetchBytes = 256;

} // namespace

CMainManager::CMainManager(CGlobalData* context, int32_t lowestContextID, int32_t contextIDBound)
    : CGeneralObjectManager(lowestContextID, contextIDBound), CCommon(context), m_now(CStopwatch::GetTime())
{}

CMainManager::~CMainManager()
{
    m_destroying = true;
    m_posts.clear();
    CollectQueued();
    ForEachInstance([](CBase* object) { object->Delete(false); });
}

// Ids and names

CGeneralID<1000> CMainManager::NewInstanceID(CBase* object)
{
    // The deletion queue knows an object by the id that it has now.
    if (!Verify(object && !object->m_queuedForDeletion) || m_destroying)
        return {};
    return NewID(object);
}

void CMainManager::CallbackByNewID(CBase* object, const CGeneralID<1000>& id)
{
    const STRING name = object->GetInstanceName(false);
    if (!name.empty() && !RegisterName(name, id))
        LogDebug("CMainManager::CallbackByNewID - name[%s] already exists.", name.c_str());
}

void CMainManager::CallbackByDeleteID(CBase* object, const CGeneralID<1000>& id)
{
    m_names.DeleteByValue(id);
    DeleteRunMap(object);
    // The map may hold the id until the next frame, but the id no longer leads here.
    object->m_runOrder.reset();
    CFunctionObject::RenewLinkGeneration();
}

void CMainManager::CallbackBySwapInstance(CBase* /*newObject*/, CBase* /*oldObject*/)
{
    CFunctionObject::RenewLinkGeneration();
}

bool CMainManager::RegisterName(const STRING& name, const CGeneralID<1000>& id)
{
    return !name.empty() && m_names.Insert(name, id);
}

CGeneralID<1000> CMainManager::FindBaseID(const STRING& name) const
{
    CGeneralID<1000> id;
    m_names.FindByKey(name, id);
    return id;
}

// Messages

Result CMainManager::SendMessage(const CGeneralID<1000>& sender, const CGeneralID<1000>& target, int message,
                                 CMessageData* data)
{
    if (m_destroying)
        return RESULT_FAIL;
    CBase* object = FindInstance(target);
    if (!object)
        return RESULT_NOT_HANDLED;
    const CDeletionPin pin;
    return object->MessageProc(sender, message, data);
}

size_t CMainManager::SIdentityHash::operator()(const CMessage::SIdentity& identity) const
{
    constexpr size_t kMultiplier = 1000003;
    size_t hash = identity.delay;
    for (const int32_t part : {identity.message, identity.target.ContextID, identity.target.ID})
        hash = hash * kMultiplier + static_cast<uint32_t>(part);
    return hash;
}

Result CMainManager::PostMessage(const CGeneralID<1000>& sender, const CGeneralID<1000>& target, int message,
                                 const CMessageData* data, uint32_t delay, bool unique, unsigned timerFlags)
{
    if (m_destroying)
        return RESULT_FAIL;
    if (!FindInstance(target))
        return RESULT_NOT_HANDLED;

    unsigned& waiting = m_postCounts[{target, message, delay}];
    if (unique && waiting > 0)
        return RESULT_OK;
    ++waiting;

    constexpr PostNumber kFirstUntimedPost = PostNumber{UINT32_MAX} + 1;
    PostNumber number = kFirstUntimedPost + m_lastUntimedPost;
    if (CTimeManager* time = GetTimeManager()) {
        if (!m_postHandler)
            m_postHandler = MakeHandler(this, &CMainManager::ProcessPostMessage);
        number = time->SetTimer(delay, timerFlags, m_postHandler);
    } else {
        ++m_lastUntimedPost;
    }
    m_posts.try_emplace(number, sender, target, message, data, m_now, delay);
    return RESULT_OK;
}

Result CMainManager::ProcessPostMessage(CMessageData* data)
{
    const unsigned* timer = PayloadOf<unsigned>(data);
    if (!timer)
        return RESULT_NOT_HANDLED;
    const auto post = m_posts.extract(*timer);
    // This ends the timer of a post that asked to repeat.
    if (!post)
        return RESULT_NOT_HANDLED;

    const auto waiting = m_postCounts.find(post.mapped().GetIdentity());
    if (--waiting->second == 0)
        m_postCounts.erase(waiting);
    // A burst of posts, as when a page makes thousands of objects, leaves no tables of its size behind.
    constexpr size_t kKeptBuckets = 64;
    if (m_posts.empty() && m_posts.bucket_count() > kKeptBuckets) {
        m_posts = decltype(m_posts)();
        m_postCounts = decltype(m_postCounts)();
    }
    post.mapped().SendMessage(this, m_now, false);
    return RESULT_OK;
}

// Deletion

void CMainManager::DeleteThisLater(CBase* object, bool releaseNow)
{
    if (m_destroying || !object || object->IsDeleted())
        return;
    if (!std::exchange(object->m_queuedForDeletion, true))
        m_queuedDeletions.emplace(object->GetID(), object);
    if (releaseNow)
        object->MessageProc({}, MSG_RELEASE_ID, nullptr);
}

void CMainManager::CancelDeletion(CBase& object)
{
    object.m_queuedForDeletion = false;
    m_queuedDeletions.erase({object.GetID(), &object});
    m_collecting.erase({object.GetID(), &object});
}

void CMainManager::CollectQueued()
{
    // One at a time: deleting an object may delete others of the set, or start a collection of its own.
    m_collecting.merge(m_queuedDeletions);
    while (!m_collecting.empty()) {
        CBase* object = m_collecting.begin()->second;
        CancelDeletion(*object);
        object->Delete(false);
    }
}

void CMainManager::GarbageCollection(bool perfectClear)
{
    CollectQueued();
    if (!perfectClear)
        return;
    LogDebug("CMainManager::GarbageCollection - perfectClear start.");
    while (!m_queuedDeletions.empty())
        CollectQueued();
    LogDebug("CMainManager::GarbageCollection - perfectClear end.");
}

// The frame

void CMainManager::InsertRunMap(RunOrder order, CBase* object)
{
    if (!Verify(object) || FindInstance(object->GetID()) != object)
        return;
    m_runRemovals.erase(object->GetID());
    if (object->IsInRunMap())
        return;
    m_runInsertions[object->GetID()] = order;
    if (!m_running)
        object->m_runOrder = order;
}

void CMainManager::DeleteRunMap(CBase* object)
{
    if (!Verify(object))
        return;
    const bool waiting = m_runInsertions.erase(object->GetID()) > 0;
    if (!object->IsInRunMap())
        return;
    if (m_running) {
        m_runRemovals[object->GetID()] = *object->m_runOrder;
        return;
    }
    if (SRunEntry* entry = waiting ? nullptr : FindRunEntry(*object->m_runOrder, object->GetID());
        entry && entry->live) {
        entry->live = false;
        ++m_leftRunMap;
    }
    object->m_runOrder.reset();
}

CMainManager::SRunEntry* CMainManager::FindRunEntry(RunOrder order, const CGeneralID<1000>& id)
{
    const SRunEntry key{order, true, id};
    const auto entry = std::lower_bound(m_runMap.begin(), m_runMap.end(), key);
    return entry != m_runMap.end() && !(key < *entry) ? &*entry : nullptr;
}

void CMainManager::ApplyRunMapChanges()
{
    for (const auto& [id, order] : std::exchange(m_runRemovals, {})) {
        if (SRunEntry* entry = FindRunEntry(order, id); entry && entry->live) {
            entry->live = false;
            ++m_leftRunMap;
        }
        if (CBase* object = FindInstance(id))
            object->m_runOrder.reset();
    }
    if (std::exchange(m_leftRunMap, 0) > 0)
        std::erase_if(m_runMap, [](const SRunEntry& entry) { return !entry.live; });

    if (m_runInsertions.empty())
        return;
    const auto joined = static_cast<std::ptrdiff_t>(m_runMap.size());
    for (const auto& [id, order] : std::exchange(m_runInsertions, {})) {
        if (CBase* object = FindInstance(id)) {
            // An id that was freed and taken again during the run may still be entered under that order.
            const SRunEntry entry{order, true, id};
            if (!std::binary_search(m_runMap.begin(), m_runMap.begin() + joined, entry))
                m_runMap.push_back(entry);
            object->m_runOrder = order;
        }
    }
    std::sort(m_runMap.begin() + joined, m_runMap.end());
    std::inplace_merge(m_runMap.begin(), m_runMap.begin() + joined, m_runMap.end());
}

void CMainManager::Run(uint32_t now, uint32_t rawFrameTime, uint32_t scaledFrameTime)
{
    if (m_destroying)
        return;
    m_now = now;
    GarbageCollection(false);
    RunBase(rawFrameTime, scaledFrameTime);
}

void CMainManager::RunBase(uint32_t rawFrameTime, uint32_t scaledFrameTime)
{
    if (!Verify(!m_running))
        return;
    ApplyRunMapChanges();

    const CScopedValue running(m_running, true);
    const SRunTimeData time{rawFrameTime, scaledFrameTime};
    // An object that is run a few places ahead is asked to bring its bytes into the cache, then what they point to,
    // and then what those point to: in a scene larger than the cache the waits on memory then overlap.
    const auto prefetch = [this](size_t index, int depth) {
        const CBase* object = index < m_runMap.size() ? FindBase(m_runMap[index].id) : nullptr;
        if (object && depth < 0)
            PrefetchBytes(object, kRunPrefetchBytes);
        else if (object)
            object->PrefetchForRun(depth);
    };
    // Whatever changes the map meanwhile waits, so the array stays as it is.
    for (size_t index = 0; index < m_runMap.size(); ++index) {
        prefetch(index + 3 * kRunPrefetchStage, -1);
        prefetch(index + 2 * kRunPrefetchStage, 0);
        prefetch(index + kRunPrefetchStage, 1);
        const CDeletionPin pin;
        if (CBase* object = FindBase(m_runMap[index].id))
            object->Run(time);
    }
}

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Messages/Message.h"
#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Objects/GeneralObjectManager.h"
#include "Include/UniqueMap.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zarn {

/// The engine objects of one context: it finds them, delivers their messages, runs them and deletes them.
/// Owned by the context, main thread only. Once its destructor has started it finds nothing and delivers nothing.
class CMainManager final : public CGeneralObjectManager<CBase>, public CCommon {
public:
    CMainManager(CGlobalData* context, int32_t lowestContextID, int32_t contextIDBound);
    /// Deletes every object that has an id or is queued for deletion.
    ~CMainManager() override;

    /// Nothing has to happen ahead of the destructor.
    void Uninitialize() {}
    bool IsDestroying() const { return m_destroying; }

    // Ids and names

    CGeneralID<1000> NewInstanceID(CBase* object);
    bool DeleteInstanceID(CBase* object) { return DeleteID(object); }

    /// False for an empty name, a name that is taken, and an id that has a name.
    bool RegisterName(const STRING& name, const CGeneralID<1000>& id);
    CGeneralID<1000> FindBaseID(const STRING& name) const;

    CBase* FindBase(const CGeneralID<1000>& id) const { return m_destroying ? nullptr : FindInstance(id); }
    CBase* FindBase(const STRING& name) const { return FindBase(FindBaseID(name)); }
    CBase* FindBase(const CBaseName& name) const { return FindBase(name.GetName(false)); }

    // Messages. RESULT_NOT_HANDLED when the target is not found, RESULT_FAIL once the manager is being destroyed.

    /// Delivers at once, and answers what the target answers.
    Result SendMessage(const CGeneralID<1000>& sender, const CGeneralID<1000>& target, int message,
                       CMessageData* data = nullptr);
    /// Delivers a clone of `data` by a timer: with no delay, in the next frame. A `unique` post is dropped while one
    /// with the same target, number and delay is waiting.
    Result PostMessage(const CGeneralID<1000>& sender, const CGeneralID<1000>& target, int message,
                       const CMessageData* data = nullptr, uint32_t delay = 0, bool unique = false,
                       unsigned timerFlags = 0);

    // Deletion

    /// Queues the object for the next collection. With `releaseNow` it loses its id at once.
    void DeleteThisLater(CBase* object, bool releaseNow = false);
    void DeleteThisLater(const CGeneralID<1000>& id, bool releaseNow = false)
    {
        DeleteThisLater(FindBase(id), releaseNow);
    }

    /// Deletes the queued objects in id order; with `perfectClear` also those that they queue in turn.
    void GarbageCollection(bool perfectClear);

    // The frame

    /// Changes made while the map runs take effect in the next frame. An object in the map keeps its order.
    /// Between frames they take effect at once; those since the last frame are merged into the map when it next runs.
    void InsertRunMap(RunOrder order, CBase* object);
    void DeleteRunMap(CBase* object);

    /// Collects the garbage, then runs the run map by order and id.
    void Run(uint32_t now, uint32_t rawFrameTime, uint32_t scaledFrameTime);
    void RunBase(uint32_t rawFrameTime, uint32_t scaledFrameTime);
    uint32_t GetCurrentTimeStamp() const { return m_now; }

private:
    friend class CBase;

    struct SIdentityHash {
        size_t operator()(const CMessage::SIdentity& identity) const;
    };
    using PostNumber = uint64_t;
    using DeletionSet = std::set<std::pair<CGeneralID<1000>, CBase*>>;

    void CallbackByNewID(CBase* object, const CGeneralID<1000>& id) override;
    void CallbackByDeleteID(CBase* object, const CGeneralID<1000>& id) override;
    void CallbackBySwapInstance(CBase* newObject, CBase* oldObject) override;

    Result ProcessPostMessage(CMessageData* data);
    void CollectQueued();
    /// For an object that is being deleted in some other way.
    void CancelDeletion(CBase& object);
    void ApplyRunMapChanges();

    CUniqueMap<STRING, CGeneralID<1000>> m_names;

    /// By the id of the timer that delivers each, or, without a time manager, by a number above every timer id.
    std::unordered_map<PostNumber, CMessage> m_posts;
    std::unordered_map<CMessage::SIdentity, unsigned, SIdentityHash> m_postCounts;
    PostNumber m_lastUntimedPost = 0;
    /// One for all the timers of posts, which hands it the timer's id: a post allocates no handler of its own.
    HandlerRef m_postHandler;

    DeletionSet m_queuedDeletions;
    DeletionSet m_collecting; ///< What the running collection has yet to delete.

    /// An object in the run map, by which it is sorted.
    struct SRunEntry {
        RunOrder order;
        bool live; ///< False once it has left between two frames, until the next frame drops it.
        CGeneralID<1000> id;

        bool operator<(const SRunEntry& other) const
        {
            return order != other.order ? order < other.order : id < other.id;
        }
    };

    SRunEntry* FindRunEntry(RunOrder order, const CGeneralID<1000>& id);

    /// Flat, in the order of the run, so that a frame reads it from one array: a tree's nodes lie apart, and when a
    /// large scene runs they are each a wait on memory.
    std::vector<SRunEntry> m_runMap;
    size_t m_leftRunMap = 0; ///< The entries that are no longer live.
    /// Waiting to join the map: those that joined since the last frame, or that joined during this one.
    std::map<CGeneralID<1000>, RunOrder> m_runInsertions;
    std::map<CGeneralID<1000>, RunOrder> m_runRemovals; ///< Those that left during the running frame.

    uint32_t m_now;
    bool m_running = false;
    bool m_destroying = false;
};

} // namespace zarn

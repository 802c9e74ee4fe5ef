/*
 * Keeps a sparse grid of blocks, each listing the objects that reach into it, and answers queries
 * and sends messages by place. An object is entered under its slot in m_list for every block of
 * its range, or in the one global block. A query gathers each object once, as a slot with its
 * generation, on a stack that all queries share, and only then calls handlers or tests owners.
 * Handlers may therefore move, remove or delete objects, or start nested queries, as long as the
 * gatherings end in the reverse order of their start.
 */
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Geometry/Frustum.h"
#include "Include/Prefetch.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/World/3DObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <new>
#include <utility>

namespace zarn {
namespace {

// A box of 100 x 100 x 100 blocks is just accepted, and one more layer is refused. This bounds the
// time and the memory that one object can cost.
constexpr int kMaxBlocksPerObject = 1'000'000;
constexpr int kMaxNotifyDepth = 31;
/// A query's stack grows by this share of its room, and by so many places at the least.
constexpr size_t kStackGrowthShare = 8;
constexpr size_t kLeastStackGrowth = 64;

int ClampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

/// At most INT_MAX.
int CountBlocks(const CBlockBox& range)
{
    int count = 1;
    // Clamping after each axis keeps the product within 64 bits: at most INT_MAX times 2^32 is
    // computed. A range of (0, 0, 0) to (9, 4, 1) gives 10 * 5 * 2 = 100, and an axis whose end
    // lies before its start makes the count 0.
    for (size_t axis = 0; axis < 3; ++axis)
        count = ClampToInt(count * std::max<int64_t>(int64_t{range.max[axis]} - range.min[axis] + 1, 0));
    return count;
}

void LogRefusal(const char* cause, const CBlockBox& range, const CBase& owner)
{
    LogDebug("CBlockManager::InsertObject - %stotalSize = %d. [%d][%d][%d] ~ [%d][%d][%d]", cause, CountBlocks(range),
             range.min.x, range.min.y, range.min.z, range.max.x, range.max.y, range.max.z);
    const STRING unique = owner.GetInstanceName(false);
    LogDebug("CBlockManager::InsertObject - %s%s", cause,
             (unique.empty() ? owner.GetInstanceName(true) : unique).c_str());
}

bool IsBreak(Result result, NotifyType type)
{
    return type != NotifyType::All && IsSucceeded(result) == (type == NotifyType::UntilSuccess);
}

bool MeetsBox(CBase& object, const CBox& box)
{
    const CBoundingInterface* bounding = BoundingOf(&object);
    CBox own;
    return bounding && bounding->GetRealBox(own, false) && own.CollideWithBox(box);
}

} // namespace

/// The objects of one query, each once, in the order in which their blocks were added.
/// They are all gathered before any is called, so a handler may change the blocks, or start a query of its own.
/// While it lives, neither they nor the index are freed.
class CBlockManager::CGathering {
public:
    // Its objects lie on the shared stack from m_start on. A nested query starts above them, and
    // takes off only its own when it ends.
    explicit CGathering(CBlockManager& index)
        : m_index(ShareReference(&index)), m_start(index.m_gathered.size()), m_number(index.m_list.StartGathering())
    {}
    ~CGathering() { m_index->m_gathered.resize(m_start); }

    void Add(const CBlock& block)
    {
        CCullList& list = m_index->m_list;
        for (const uint32_t slot : block.GetSlots()) {
            if (slot == CBlock::kLeft)
                continue;
            CCullList::SEntry& entry = list[slot];
            // An object that reaches into several blocks is pushed for the first one only. A
            // nested gathering overwrites these marks, so an outer one has to finish adding before
            // any handler runs.
            if (entry.lastGathering != m_number) {
                entry.lastGathering = m_number;
                Push({slot, entry.generation});
            }
        }
    }

    /// The blocks of the range whose index is `wanted`.
    void Add(const CBlockBox& range, auto wanted)
    {
        Blocks& blocks = m_index->m_blocks;
        auto block = blocks.lower_bound(range.min);
        for (; (block = m_index->SkipToRange(block, range)) != blocks.end(); ++block) {
            if (wanted(block->first))
                Add(block->second);
        }
    }

    void Add(const CBlockBox& range)
    {
        Add(range, [](const Index&) { return true; });
    }

    void Add(const CBox& box)
    {
        Add(m_index->CalcTouchedRange(box),
            [&](const Index& index) { return m_index->GetBlockBox(index).CollideWithBox(box); });
    }

    void Add(const CVector3& start, const CVector3& end)
    {
        const CBox bounds(start, end);
        Add(m_index->CalcTouchedRange(bounds), [&](const Index& index) {
            const CBox box = m_index->GetBlockBox(index);
            return box.CollideWithBox(bounds) && box.CollideWithLine(start, end);
        });
    }

    size_t GetCount() const { return m_index->m_gathered.size() - m_start; }

    /// The stack keeps its room from query to query, and so it grows by an eighth when it is full instead of
    /// doubling: the largest query of a frame fills it again in the next one.
    void Push(const SGathered& gathered)
    {
        std::vector<SGathered>& stack = m_index->m_gathered;
        if (stack.size() == stack.capacity())
            stack.reserve(stack.capacity() + std::max(kLeastStackGrowth, stack.capacity() / kStackGrowthShare));
        stack.push_back(gathered);
    }

    /// Null for an object that has left the index since it was gathered.
    CCullList::SEntry* GetEntry(size_t place) const
    {
        // Copied, since a nested query may move the stack's storage. The generation tells the
        // gathered object from a later one that has been given the same slot.
        const SGathered gathered = m_index->m_gathered[m_start + place];
        CCullList::SEntry& entry = m_index->m_list[gathered.slot];
        return entry.generation == gathered.generation ? &entry : nullptr;
    }

    /// Null for an object that has been deleted, or has left the index. With `memo`, that receives the owner's memo
    /// when a camera may cull it without a message, and otherwise null.
    CBase* GetOwner(size_t place, CCullList::SCullMemo** memo = nullptr) const
    {
        const SGathered gathered = m_index->m_gathered[m_start + place];
        const CCullList::SEntry& entry = m_index->m_list[gathered.slot];
        CBase* owner = entry.generation == gathered.generation ? entry.owner : nullptr;
        if (!owner || owner->IsDeleted())
            return nullptr;
        if (memo)
            *memo = entry.culledDirectly ? &m_index->m_list.GetMemo(gathered.slot) : nullptr;
        return owner;
    }

    /// For a walk that is now at `place`: has what it will soon read brought into the cache. A walk that culls
    /// reads what the camera keeps of each object as well.
    void PrefetchAhead(size_t place, bool culling) const
    {
        constexpr size_t kLead = 4;
        // Works in two stages: an entry is fetched eight places ahead, so that it is at hand when
        // the owner it names is fetched four places ahead. With 10 gathered, place 0 fetches entry
        // 8 and owner 4, place 1 fetches entry 9 and owner 5, and from place 2 on nothing more is
        // fetched.
        if (place + 2 * kLead >= GetCount())
            return;
        PrefetchObject(&m_index->m_list[m_index->m_gathered[m_start + place + 2 * kLead].slot]);
        if (const CCullList::SEntry* entry = GetEntry(place + kLead)) {
            PrefetchObject(entry->owner);
            if (culling && entry->culledDirectly)
                PrefetchObject(&m_index->m_list.GetMemo(m_index->m_gathered[m_start + place + kLead].slot));
        }
    }

    /// The owners that are `wanted`, in id order. That is also given each one's place in the gathering.
    void List(ObjectList& objects, auto wanted) const
    {
        objects.clear();
        for (size_t place = 0; place < GetCount(); ++place) {
            if (CBase* owner = GetOwner(place); owner && wanted(*owner, place))
                objects.push_back(owner);
        }
        std::ranges::sort(objects, {}, [](const CBase* object) { return object->GetID(); });
    }

    void List(ObjectList& objects) const
    {
        List(objects, [](CBase&, size_t) { return true; });
    }

private:
    CDeletionPin m_pin;
    CReferenceGuard<CBlockManager> m_index;
    size_t m_start;
    uint32_t m_number;
};

CBlockManager::CBlockManager(CGlobalData* context, const CGeneralID<1000>& owner, const Index& blockSize,
                             unsigned userValue, bool useZ)
    : CCommon(context), m_ownerID(owner), m_userValue(userValue), m_useZ(useZ)
{
    SetBlockSize(blockSize);
}

// The grid

bool CBlockManager::SetBlockSize(const Index& size)
{
    if (!Verify(size.x >= 1 && size.y >= 1 && size.z >= 1))
        return false;
    m_blockSize = size;
    return true;
}

bool CBlockManager::ChangeBlockSize(const Index& size)
{
    if (size == m_blockSize)
        return true;
    if (!SetBlockSize(size))
        return false;

    // The new size is in force by now, so a block component that hears the message can work out
    // its range from the new edges. All are gathered first, since re-entering them changes the
    // blocks. The global objects lie in no cell and are not told.
    CGathering objects(*this);
    objects.Add(kAllBlocks);
    for (size_t place = 0; place < objects.GetCount(); ++place) {
        if (const CCullList::SEntry* entry = objects.GetEntry(place))
            entry->block->MessageProc({}, MSG_RECALC_BLOCK, nullptr);
    }
    return true;
}

void CBlockManager::SetOrigin(const Index& origin)
{
    if (origin == m_origin)
        return;
    // The message carries the old origin and then the new one, which is already in force when the
    // handler runs. The blocks keep their indexes here.
    CTemplateMessageData2<Index, Index> change(std::exchange(m_origin, origin), origin);
    if (CMainManager* manager = GetMainManager())
        manager->SendMessage({}, m_ownerID, MSG_BLOCK_ORIGIN_CHANGED, &change);
}

CVector3 CBlockManager::GetEdges() const
{
    return {static_cast<float>(m_blockSize.x), static_cast<float>(m_blockSize.y), static_cast<float>(m_blockSize.z)};
}

CBlockManager::Index CBlockManager::CalcIndex(const CVector3& world) const
{
    const CVector3 edges = GetEdges();
    Index index;
    // Floor and not truncation, or the blocks on both sides of 0 would share an index. With an
    // edge of 100 and an origin of 5, x = -30 gives -1 + 5 = 4, and x = 250 gives 2 + 5 = 7. The
    // sum is made in 64 bits and clamped, so it cannot wrap.
    for (size_t axis = 0; axis < 3; ++axis)
        index[axis] = ClampToInt(int64_t{TruncateToInt(std::floor(world[axis] / edges[axis]))} + m_origin[axis]);
    return index;
}

CBlockBox CBlockManager::CalcBlockUUID(const CBox& box) const
{
    CBlockBox range;
    range.Set(CalcIndex(box.min), CalcIndex(box.max));
    return range;
}

/// With the blocks that the box only touches: it may start exactly on their far faces.
CBlockBox CBlockManager::CalcTouchedRange(const CBox& box) const
{
    CBlockBox range = CalcBlockUUID(box);
    // Only the near end needs a step back: with an edge of 100 and an origin of 0, a box that
    // starts at 100 gets index 1 but also touches block 0. An end that lies on a border already
    // falls into the next block.
    for (size_t axis = 0; axis < 3; ++axis)
        range.min[axis] = ClampToInt(int64_t{range.min[axis]} - 1);
    return range;
}

CBlockBox CBlockManager::CalcRange(const CFrustum& frustum) const
{
    CBox bounds;
    frustum.ConvertToBox(bounds);
    return CalcBlockUUID(bounds);
}

CBlockManager::Index CBlockManager::CalcServerPositionFromWorld(const CVector3& world, CVector3& offset) const
{
    const Index block = CalcIndex(world);
    // The offset runs from the block's near corner. With an edge of 100 and an origin of 5, x =
    // 250 gives block 7 and offset 50, and the way back is 50 + (7 - 5) * 100.
    offset = world - CalcWorldPositionFromServer(block, kZeroVector);
    return block;
}

CVector3 CBlockManager::CalcWorldPositionFromServer(const Index& block, const CVector3& offset) const
{
    const CVector3 edges = GetEdges();
    CVector3 world = offset;
    for (size_t axis = 0; axis < 3; ++axis)
        world[axis] += static_cast<float>(int64_t{block[axis]} - m_origin[axis]) * edges[axis];
    return world;
}

CBox CBlockManager::GetBlockBox(const Index& index) const
{
    const CVector3 corner = CalcWorldPositionFromServer(index, kZeroVector);
    return {corner, corner + GetEdges()};
}

// Contents

// The blocks of a range lie in runs along z. Each gap between two runs costs one search, and an empty cell nothing.
CBlockManager::Blocks::iterator CBlockManager::SkipToRange(Blocks::iterator block, const CBlockBox& range)
{
    const auto& [min, max, global] = range;
    // The blocks are ordered by x, then y, then z, and each jump goes strictly forward, so the
    // loop ends. For a range of (0, 0, 0) to (2, 2, 0), a block at (0, 1, 5) lies past the end in
    // z, and the search goes on at the first block after the whole run of (0, 1).
    while (block != m_blocks.end() && block->first.x <= max.x) {
        const Index& at = block->first;
        if (at.x < min.x)
            block = m_blocks.lower_bound(min);
        else if (at.y < min.y)
            block = m_blocks.lower_bound({at.x, min.y, min.z});
        else if (at.y > max.y)
            block = m_blocks.upper_bound({at.x, INT_MAX, INT_MAX});
        else if (at.z < min.z)
            block = m_blocks.lower_bound({at.x, at.y, min.z});
        else if (at.z > max.z)
            block = m_blocks.upper_bound({at.x, at.y, INT_MAX});
        else
            return block;
    }
    return m_blocks.end();
}

void CBlockManager::InsertObject(const CBlockBox& range, CBlockObject& object)
{
    CBase* owner = object.GetOwner();
    if (!Verify(owner && m_list[object.m_slot].block == &object))
        return;
    if (m_list[object.m_slot].owner != owner) {
        // Decided once per owner. NotifyBody relies on it for its static_cast, so nothing but a
        // C3DObject may be entered as culled directly.
        const auto* culled = dynamic_cast<const C3DObject*>(owner);
        m_list.SetOwner(object.m_slot, owner, culled && culled->IsCulledDirectly());
    }
    if (range.global) {
        m_globalBlock.InsertObject(owner->GetID(), object.m_slot);
        return;
    }
    // Refuses an empty range as well as a huge one, and then enters nothing.
    if (const int count = CountBlocks(range); !Verify(count > 0 && count <= kMaxBlocksPerObject)) {
        LogRefusal("", range, *owner);
        return;
    }

    try {
        Fill(range, object);
    } catch (const std::bad_alloc&) {
        // Takes the object out of the blocks it had reached, and erases a block that was made for
        // it but stayed empty.
        DeleteObject(owner->GetID(), range);
        LogRefusal("exception : ", range, *owner);
    }
}

// Makes each missing block on the way. When memory runs out midway, the blocks filled so far stay,
// and the caller clears them.
void CBlockManager::Fill(const CBlockBox& range, CBlockObject& object)
{
    const CGeneralID<1000> owner = object.GetOwner()->GetID();
    // In 64 bits, since a range may end at INT_MAX.
    for (int64_t x = range.min.x; x <= range.max.x; ++x) {
        for (int64_t y = range.min.y; y <= range.max.y; ++y) {
            for (int64_t z = range.min.z; z <= range.max.z; ++z)
                m_blocks[{static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)}].InsertObject(owner,
                                                                                                       object.m_slot);
        }
    }
}

// The range has to cover the one the object was entered with, or its slot stays behind in the
// other blocks.
void CBlockManager::DeleteObject(const CGeneralID<1000>& owner, const CBlockBox& range)
{
    if (range.global) {
        m_globalBlock.DeleteObject(owner);
        return;
    }
    auto block = m_blocks.lower_bound(range.min);
    while ((block = SkipToRange(block, range)) != m_blocks.end()) {
        block->second.DeleteObject(owner);
        // Emptied blocks are erased, so that later walks do not visit them; erase gives the block
        // that follows.
        block = block->second.IsEmpty() ? m_blocks.erase(block) : std::next(block);
    }
}

size_t CBlockManager::GetTotal() const
{
    // An object counts once for each block it reaches into: one that spans four blocks adds 4.
    size_t total = m_globalBlock.GetTotal();
    for (const auto& [index, block] : m_blocks)
        total += block.GetTotal();
    return total;
}

// Notifications

Result CBlockManager::Notify(const CBlockBox& range, const CGeneralID<1000>& sender, int message, CMessageData* data,
                             NotifyType type)
{
    CGathering receivers(*this);
    receivers.Add(range);
    return NotifyBody(receivers, sender, message, data, type);
}

Result CBlockManager::Notify(const CVector3& start, const CVector3& end, const CGeneralID<1000>& sender, int message,
                             CMessageData* data, NotifyType type)
{
    CGathering receivers(*this);
    receivers.Add(start, end);
    return NotifyBody(receivers, sender, message, data, type);
}

void CBlockManager::AddSeen(CGathering& receivers, const CFrustum& frustum)
{
    // Tests the sphere around each block. With edges of 100 the centre lies 50 from the corner on
    // each axis and the radius is about 86.6. The sphere is larger than the block, so a block just
    // outside the frustum may be kept.
    const CVector3 halfEdges = GetEdges() * 0.5f;
    const float halfDiagonal = halfEdges.Length();
    receivers.Add(CalcRange(frustum), [&](const Index& index) {
        return frustum.Culling(CalcWorldPositionFromServer(index, halfEdges), halfDiagonal);
    });
}

Result CBlockManager::Notify(const CFrustum& frustum, const CGeneralID<1000>& sender, int message, CMessageData* data,
                             NotifyType type)
{
    CGathering receivers(*this);
    AddSeen(receivers, frustum);
    return NotifyBody(receivers, sender, message, data, type);
}

void CBlockManager::Cull(const CBlockBox& range, const CGeneralID<1000>& sender, CMessageData* data,
                         CDirectCulling& direct)
{
    CGathering receivers(*this);
    receivers.Add(range);
    // With NotifyType::All, no object's answer keeps the rest from being culled.
    NotifyBody(receivers, sender, MSG_CULLING, data, NotifyType::All, &direct);
}

void CBlockManager::Cull(const CFrustum& frustum, const CGeneralID<1000>& sender, CMessageData* data,
                         CDirectCulling& direct)
{
    CGathering receivers(*this);
    AddSeen(receivers, frustum);
    NotifyBody(receivers, sender, MSG_CULLING, data, NotifyType::All, &direct);
}

Result CBlockManager::NotifyAll(const CGeneralID<1000>& sender, int message, CMessageData* data, NotifyType type)
{
    return Notify(kAllBlocks, sender, message, data, type);
}

bool CBlockManager::IncreaseRecursiveNotifyCount()
{
    // A handler may send through this index again, and this bounds the nesting: the 31st level is
    // granted and the 32nd refused.
    if (m_notifyDepth >= kMaxNotifyDepth)
        return false;
    ++m_notifyDepth;
    return true;
}

bool CBlockManager::DecreaseRecursiveNotifyCount()
{
    if (m_notifyDepth == 0)
        return false;
    --m_notifyDepth;
    return true;
}

/// Adds the global objects to the receivers. Those that `direct` takes hear nothing, and answer RESULT_OK.
Result CBlockManager::NotifyBody(CGathering& receivers, const CGeneralID<1000>& sender, int message, CMessageData* data,
                                 NotifyType type, CDirectCulling* direct)
{
    if (!Verify(IncreaseRecursiveNotifyCount())) {
        LogDebug("CBlockManager::NotifyBody is called recursively over 31 times.");
        return RESULT_FAIL;
    }
    const CRecursiveNotifyCountGuard depth(*this);
    receivers.Add(m_globalBlock);
    // An upper bound, since objects that leave or are deleted during the walk are skipped.
    if (direct)
        direct->Expect(receivers.GetCount());

    // The answer is that of the last receiver called, and RESULT_OK when there is none. An
    // exception ends the walk, and the answer before it stands.
    Result result = RESULT_OK;
    try {
        for (size_t place = 0; place < receivers.GetCount(); ++place) {
            receivers.PrefetchAhead(place, direct != nullptr);
            CCullList::SCullMemo* memo = nullptr;
            CBase* receiver = receivers.GetOwner(place, direct ? &memo : nullptr);
            if (!receiver)
                continue;
            // Only a C3DObject is entered as one that is culled directly.
            if (memo) {
                direct->Cull(*static_cast<C3DObject*>(receiver), *memo);
                result = RESULT_OK;
                continue;
            }
            if (direct)
                direct->m_heard = true;
            result = receiver->MessageProc(sender, message, data);
            if (IsBreak(result, type))
                break;
        }
    } catch (const std::exception&) {
        LogDebug("CBlockManager::NotifyBody - exception.");
    }
    return result;
}

// Queries

void CBlockManager::GetObjects(const CBox& box, ObjectList& objects, bool includeGlobal, CBlock::GetMode mode)
{
    CGathering found(*this);
    found.Add(box);
    // Whatever is gathered from here on is global, and is listed without the box test; the mode
    // still applies to it.
    const size_t firstGlobal = found.GetCount();
    if (includeGlobal)
        found.Add(m_globalBlock);

    found.List(objects, [&](CBase& object, size_t place) {
        return (mode == CBlock::GetMode::All || object.GetFO(FOID_3D_LIGHT)) &&
               (place >= firstGlobal || MeetsBox(object, box));
    });
}

void CBlockManager::GetObjects(const CBlockBox& range, ObjectList& objects)
{
    CGathering found(*this);
    found.Add(range);
    found.Add(m_globalBlock);
    found.List(objects);
}

void CBlockManager::GetObjects(const CVector3& start, const CVector3& end, ObjectList& objects)
{
    // Lists whatever reaches into the crossed blocks: whether the segment meets an object itself
    // is left to the caller.
    CGathering found(*this);
    found.Add(start, end);
    found.Add(m_globalBlock);
    found.List(objects);
}

void CBlockManager::GetObjects(const CFrustum& frustum, ObjectList& objects)
{
    // Uses the box around the frustum and not AddSeen, so objects outside the frustum may be
    // listed too.
    GetObjects(CalcRange(frustum), objects);
}

} // namespace zarn

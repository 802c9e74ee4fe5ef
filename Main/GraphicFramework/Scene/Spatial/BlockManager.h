#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Geometry/BlockBox.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/GeneralID.h"
#include "Include/Reference.h"
#include "Include/Result.h"
#include "Main/GraphicFramework/Scene/Spatial/Block.h"
#include "Main/GraphicFramework/Scene/Spatial/CullList.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace zarn {

class C3DObject;
class CBase;
class CBlockObject;
class CBox;
class CFrustum;
class CMessageData;

enum class NotifyType { All = 0, UntilSuccess = 1, UntilFailure = 2 };

/// The spatial index of a space: a sparse grid of blocks, and one global block for objects that every query finds.
/// Objects enter it through their CBlockObject. Each of those holds a reference, as the space does. Main thread only.
class CBlockManager final : public CCommon, public CReference<CBlockManager> {
public:
    using Index = CIsotope3<int>;
    using ObjectList = std::vector<CBase*>;

    static constexpr CBlockBox kAllBlocks{{INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX}};

    /// Without `useZ` objects are entered as if they lay at z = 0.
    CBlockManager(CGlobalData* context, const CGeneralID<1000>& owner, const Index& blockSize,
                  unsigned userValue = 0xFFFFFFFF, bool useZ = true);
    CBlockManager(const CBlockManager&) = delete;
    CBlockManager& operator=(const CBlockManager&) = delete;

    /// The space.
    const CGeneralID<1000>& GetOwnerID() const { return m_ownerID; }
    unsigned GetUserValue() const { return m_userValue; }
    bool UsesZ() const { return m_useZ; }

    // The grid

    const Index& GetBlockSize() const { return m_blockSize; }
    /// Enters every object anew. An edge below 1 is a failed check, and nothing changes.
    bool ChangeBlockSize(const Index& size);

    /// The index of the block that starts at the world's origin. The space is sent MSG_BLOCK_ORIGIN_CHANGED.
    const Index& GetOrigin() const { return m_origin; }
    void SetOrigin(const Index& origin);

    /// The blocks that a world box covers.
    CBlockBox CalcBlockUUID(const CBox& box) const;
    /// The block of a world point, and the point's offset in it.
    Index CalcServerPositionFromWorld(const CVector3& world, CVector3& offset) const;
    CVector3 CalcWorldPositionFromServer(const Index& block, const CVector3& offset) const;

    // Contents

    /// For the block components: the slot in the flat list that a component holds while it is in the index.
    uint32_t JoinList(CBlockObject& object) { return m_list.Join(object); }
    void LeaveList(uint32_t slot) { m_list.Leave(slot); }
    /// For the block components, once they have joined. An object that covers over a million blocks is refused, and
    /// lies in none.
    void InsertObject(const CBlockBox& range, CBlockObject& object);
    void DeleteObject(const CGeneralID<1000>& owner, const CBlockBox& range);
    /// An object counts once for each block that it is in.
    size_t GetTotal() const;

    // Each notification reaches an object once: by the x, y and z of its first block, then by id, the global ones
    // last. Handlers may change anything; an object that has left the index by its turn is passed over.
    // The answer is that of the last receiver, or RESULT_OK when there was none.

    Result Notify(const CBlockBox& range, const CGeneralID<1000>& sender, int message, CMessageData* data,
                  NotifyType type = NotifyType::All);
    Result Notify(const CVector3& start, const CVector3& end, const CGeneralID<1000>& sender, int message,
                  CMessageData* data, NotifyType type = NotifyType::All);
    Result Notify(const CFrustum& frustum, const CGeneralID<1000>& sender, int message, CMessageData* data,
                  NotifyType type = NotifyType::All);
    Result NotifyAll(const CGeneralID<1000>& sender, int message, CMessageData* data,
                     NotifyType type = NotifyType::All);

    /// Takes the part of MSG_CULLING for the objects whose class leaves it to CullingBody: no page could hear it.
    class CDirectCulling {
    public:
        /// `memo` is the object's own, from the last walk.
        virtual void Cull(C3DObject& object, CCullList::SCullMemo& memo) = 0;
        /// Hears, before the walk, how many objects it visits: no more than these can be culled in it.
        virtual void Expect(size_t /*candidates*/) {}

    protected:
        CDirectCulling() = default;
        ~CDirectCulling() = default;

        /// Answers whether an object has heard the message since the last call, and so may have changed anything.
        bool TakeHeard() { return std::exchange(m_heard, false); }

    private:
        friend class CBlockManager;
        bool m_heard = true;
    };

    /// As Notify with MSG_CULLING, in the same order, where the objects that the culling takes are called directly.
    void Cull(const CBlockBox& range, const CGeneralID<1000>& sender, CMessageData* data, CDirectCulling& direct);
    void Cull(const CFrustum& frustum, const CGeneralID<1000>& sender, CMessageData* data, CDirectCulling& direct);

    /// The nesting of running notifications, which is bounded at 31. False when it is full, or when it is 0.
    bool IncreaseRecursiveNotifyCount();
    bool DecreaseRecursiveNotifyCount();

    /// Takes back one level of nesting when it goes: from a scope that has added one.
    class CRecursiveNotifyCountGuard {
    public:
        explicit CRecursiveNotifyCountGuard(CBlockManager& index) : m_index(index) {}
        ~CRecursiveNotifyCountGuard() { m_index.DecreaseRecursiveNotifyCount(); }
        CRecursiveNotifyCountGuard(const CRecursiveNotifyCountGuard&) = delete;
        CRecursiveNotifyCountGuard& operator=(const CRecursiveNotifyCountGuard&) = delete;

    private:
        CBlockManager& m_index;
    };

    // Each query replaces the contents of `objects` with what it finds, in id order.
    // A caller who goes on to send them messages holds the deletion pin.

    /// The objects whose own box meets `box`.
    void GetObjects(const CBox& box, ObjectList& objects, bool includeGlobal,
                    CBlock::GetMode mode = CBlock::GetMode::All);
    /// These find all objects of the blocks that are touched, and the global ones.
    void GetObjects(const CBlockBox& range, ObjectList& objects);
    void GetObjects(const CVector3& start, const CVector3& end, ObjectList& objects);
    void GetObjects(const CFrustum& frustum, ObjectList& objects);

private:
    using Blocks = std::map<Index, CBlock>;
    class CGathering;

    bool SetBlockSize(const Index& size);
    CVector3 GetEdges() const;
    Index CalcIndex(const CVector3& world) const;
    CBox GetBlockBox(const Index& index) const;
    CBlockBox CalcTouchedRange(const CBox& box) const;
    CBlockBox CalcRange(const CFrustum& frustum) const;

    /// The first block from `block` on that lies in the range.
    Blocks::iterator SkipToRange(Blocks::iterator block, const CBlockBox& range);
    void Fill(const CBlockBox& range, CBlockObject& object);

    Result NotifyBody(CGathering& receivers, const CGeneralID<1000>& sender, int message, CMessageData* data,
                      NotifyType type, CDirectCulling* direct = nullptr);
    /// Adds the blocks that the frustum may see.
    void AddSeen(CGathering& receivers, const CFrustum& frustum);

    Blocks m_blocks;
    CBlock m_globalBlock;
    Index m_blockSize{1, 1, 1};
    Index m_origin;
    CGeneralID<1000> m_ownerID;
    unsigned m_userValue;
    bool m_useZ;

    /// What a query has gathered.
    struct SGathered {
        uint32_t slot;
        uint32_t generation;
    };

    CCullList m_list;
    std::vector<SGathered> m_gathered; ///< A stack: each running query has its objects on top of the outer one's.
    int m_notifyDepth = 0;
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseLibrary/Geometry/BlockBox.h"

#include <cstdint>
#include <optional>

namespace zarn {

class CBlockManager;
class CVector3;

/// The component that keeps its owner in a block index, under the blocks that its bounding box covers.
/// It joins the index of the tree that its owner is put into, and leaves it with the tree. Main thread only.
class CBlockObject final : public CFunctionObject {
public:
    explicit CBlockObject(int foid = FOID_BLOCK_OBJECT, CDataStorage* properties = nullptr);
    explicit CBlockObject(const CBlockObject* source);
    ~CBlockObject() override;

    int GetFOID() const override { return FOID_BLOCK_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_BLOCK_OBJECT; }
    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    Result AttachTo(CBase* owner) override;
    Result DetachFrom(CBase* owner) override;

    /// Null while the owner is in no index.
    CBlockManager* GetBlockManager() const { return m_manager.Get(); }
    void SetBlockManager(CBlockManager* manager);

    /// Follows the owner, after it has moved or changed its size.
    void CalcRegion();

    /// Whether a position is so far out that the index should move its origin. None is: it never does by itself.
    bool CheckFloatRange(const CVector3& /*position*/) const { return false; }

private:
    friend class CBlockManager;

    /// What the owner is entered under. A null id stands for no entry, and an owner without an id is never entered:
    /// the mark of an optional would cost the component a pool block a size larger.
    struct SEntry {
        CGeneralID<1000> owner;
        CBlockBox range;
    };

    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result SetBlockManagerHandler(CMessageData* data);
    Result ResetBlockManagerHandler(CMessageData* data);

    std::optional<CBlockBox> CalcRange(CBase& owner) const;
    /// Takes the owner out of its blocks; it stays in the index's flat list.
    void Leave();

    CReferenceGuard<CBlockManager> m_manager;
    SEntry m_entry;
    uint32_t m_slot = 0; ///< In the index's flat list, while there is an index.
};

} // namespace zarn

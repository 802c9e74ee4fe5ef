#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseFramework/Objects/Node.h"
#include "Include/Flag.h"

namespace zarn {

class CNodeObject;
class CSelectionBase;

extern template class CNode<CNodeObject>;

/// The component that puts its owner into a tree. Traversals deliver their message to the owners, and an owner is
/// told when its node's flags change and when children come and go.
/// Its flags follow its links, so that the first small member of a derived node takes the room after the flag word.
class CNodeObject : public CFunctionObject, public CNode<CNodeObject>, public CFlag<unsigned> {
public:
    /// What TRAVERSE_SET_FLAG does with its bits.
    enum class TraverseSetFlagMode { Set = 0, SetIfClear = 1, Reset = 2, ForceReset = 3 };

    explicit CNodeObject(int foid = FOID_NODE_OBJECT, CDataStorage* properties = nullptr);
    /// Takes the flags, and no links.
    explicit CNodeObject(const CNodeObject* source);
    ~CNodeObject() override;

    int GetFOID() const override { return FOID_NODE_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_NODE_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    Result TraverseProcess(CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                           CMessageData* data) override;

    /// Selects the owners of the subtree, this node's included.
    void GetAllChilds(CSelectionBase* selection);
    /// Selects the ancestors' owners, if there is a selection, and answers the root's.
    /// A root answers its own owner only when `selfWhenRoot`.
    CBase* GetAllParents(CSelectionBase* selection, bool selfWhenRoot) const;

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    void FlagChanged(unsigned bits, bool set) override;

    Result TraverseHandler(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    void ChildAdded(CNodeObject* child, CParamSet* info) override;
    void ChildRemoved(CNodeObject* child, CParamSet* info) override;
    bool BeforeRelease() override;
    void DeleteThisFromNode() override;

private:
    Result SendToOwner(int message, CMessageData* data);
    void SelectOwner(CSelectionBase* selection) const;
    void ChangeFlags(TraverseSetFlagMode mode, unsigned bits);
    void AnnounceChild(CNodeObject* child, int subtreeMessage, int ownerMessage);
};

} // namespace zarn

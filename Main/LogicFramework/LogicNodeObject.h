#pragma once

#include "Base/BaseFunctionObjects/Components/NodeObject.h"

namespace zarn {

class STRING;

/// The counted flags of a logic node.
enum LogicNodeFlag : unsigned {
    LOGIC_NODE_STAY = 0x1,      ///< Goes along when its parent leaves the tree. Every new node has it.
    LOGIC_NODE_CONTAINER = 0x2, ///< The node of a space.
};

/// Gives each owner of a subtree MSG_RUN, with the traversal's payload.
constexpr uint32_t TRAVERSE_LOGIC_RUN = TRAVERSE_FIRST_DERIVED;

/// A logic object's place in the logic tree. It keeps the graphic tree in step: as a child comes and goes, the
/// child's graphic object is hung under that of the parent, and taken away again.
///
/// A checked move first asks the owners from the parent, or from the node that leaves, up to the root.
/// Any of them refuses it by answering RESULT_STOP_TRAVERSAL.
class CLogicNodeObject final : public CNodeObject {
public:
    explicit CLogicNodeObject(int foid = FOID_LOGIC_NODE_OBJECT, CDataStorage* properties = nullptr);
    explicit CLogicNodeObject(const CLogicNodeObject* source);

    int GetFOID() const override { return FOID_LOGIC_NODE_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_LOGIC_NODE_OBJECT || kind == FOID_NODE_OBJECT; }

    /// Makes the object the last child. Refuses one that has a parent, this node's owner and its ancestors.
    bool LayObject(CBase* object, const STRING& name, bool check);
    bool UnlayObject(bool check);
    /// The questions MSG_CAN_LAY and MSG_CAN_UNLAY. RESULT_NOT_HANDLED when nobody objects.
    Result CanLayObject(CBase* object);
    Result CanUnlayObject();

    // The same moves with their arguments in a stream, which may be null. Parsing leaves the stream at its start.

    Result AddChild(CNodeObject* child, CParamSet* info = nullptr, bool notify = true) override;
    Result RemoveNode(CParamSet* info = nullptr, bool notify = true) override;
    static void MakeAddParam(CParamSet& info, const STRING& name, bool check);
    static void ParseAddParam(CParamSet* info, STRING& name, bool& check);
    static void MakeRemoveParam(CParamSet& info, bool check);
    static void ParseRemoveParam(CParamSet* info, bool& check);

    /// Moves the descendants that lack LOGIC_NODE_STAY under `newParent`.
    void DetachNonStickChilds(CNodeObject* newParent);
    /// The nearest space from this node upwards, or null.
    CBase* GetContainer() const;

    Result TraverseProcess(CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                           CMessageData* data) override;

private:
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    void ChildAdded(CNodeObject* child, CParamSet* info) override;
    void ChildRemoved(CNodeObject* child, CParamSet* info) override;
    bool BeforeRelease() override;
};

/// Null when there is no object, or it has no logic node.
CLogicNodeObject* LogicNodeOf(CBase* object);

} // namespace zarn

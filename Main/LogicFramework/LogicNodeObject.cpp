/*
 * Moves nodes within the logic tree and mirrors each move in the graphic tree. A move starts with
 * its arguments packed into a parameter stream. AddChild or RemoveNode parses that stream, asks
 * the ancestors if a check is wanted, and leaves the linking itself to CNodeObject. The parent's
 * ChildAdded and ChildRemoved then hang the child's graphic node under its own, or take it away. A
 * leaving node keeps its sticky children, while the others pass to the parent it left.
 */
#include "Main/LogicFramework/LogicNodeObject.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"

namespace zarn {

namespace {

constexpr uint32_t kAskAncestors = TRAVERSE_UP | TRAVERSE_STOP_ON_FOUND;

// When nobody objects the question comes back as RESULT_NOT_HANDLED, so that one must not block
// the move.
bool IsRefusal(Result answer)
{
    return IsFailed(answer) && answer != RESULT_NOT_HANDLED;
}

/// Hands the owners in a subtree back to their main manager, under new ids, where they have lost the old ones.
void RestoreIDs(const CNodeObject& node)
{
    CBase* owner = node.GetOwner();
    CMainManager* manager = owner ? owner->GetMainManager() : nullptr;
    // Comparing pointers also catches an old id that now finds a different object. An owner still
    // found under its own id keeps it.
    if (manager && manager->FindInstance(owner->GetID()) != owner)
        manager->NewInstanceID(owner);
    for (const CNodeObject* child = node.GetChild(); child; child = child->GetNext())
        RestoreIDs(*child);
}

} // namespace

CLogicNodeObject* LogicNodeOf(CBase* object)
{
    return object ? object->GetFO<CLogicNodeObject>(FOID_LOGIC_NODE_OBJECT) : nullptr;
}

CLogicNodeObject::CLogicNodeObject(int foid, CDataStorage* properties) : CNodeObject(foid, properties)
{
    SetFlag(LOGIC_NODE_STAY, true);
}

CLogicNodeObject::CLogicNodeObject(const CLogicNodeObject* source) : CNodeObject(source)
{
    // A clone is built by this constructor alone, so the flag has to be set here as well.
    SetFlag(LOGIC_NODE_STAY, true);
}

CReferenceGuard<CFunctionObject> CLogicNodeObject::CloneBody() const
{
    return MakeReference<CLogicNodeObject>(this);
}

// The arguments of a move

void CLogicNodeObject::MakeAddParam(CParamSet& info, const STRING& name, bool check)
{
    // The order of writing must match the order in which ParseAddParam reads.
    info << name << check;
}

// Without a stream the move has an empty name and no check.
void CLogicNodeObject::ParseAddParam(CParamSet* info, STRING& name, bool& check)
{
    name.Clear();
    check = false;
    if (!info)
        return;
    *info >> name >> check;
    // AddChild hands the same stream on after parsing it, so the next reader must find it at its
    // start.
    info->Rewind();
}

void CLogicNodeObject::MakeRemoveParam(CParamSet& info, bool check)
{
    info << check;
}

void CLogicNodeObject::ParseRemoveParam(CParamSet* info, bool& check)
{
    check = info && info->Read<bool>();
    if (info)
        info->Rewind();
}

// Joining a tree

bool CLogicNodeObject::LayObject(CBase* object, const STRING& name, bool check)
{
    CBinarySet info;
    MakeAddParam(info, name, check);
    // A null object, or one without a node, arrives as a null child, which AddChild answers with
    // RESULT_FAIL.
    return IsSucceeded(AddChild(object ? object->GetFO<CNodeObject>(FOID_NODE_OBJECT) : nullptr, &info));
}

Result CLogicNodeObject::CanLayObject(CBase* object)
{
    if (!GetOwner() || !object)
        return RESULT_FAIL;
    // The payload holds the object to be laid first, then the owner it would go under.
    CTemplateMessageData2<CBase*, CBase*> move(object, GetOwner());
    return Traverse(kAskAncestors, GetOwner()->GetID(), MSG_CAN_LAY, &move);
}

Result CLogicNodeObject::AddChild(CNodeObject* child, CParamSet* info, bool notify)
{
    if (!Verify(child))
        return RESULT_FAIL;
    STRING name;
    bool check = false;
    ParseAddParam(info, name, check);

    // The pin spans both the question and the move, since handlers run in between and the child is
    // used after them.
    const CDeletionPin pin;
    // The question comes before anything is linked, so a refusal leaves both trees as they were.
    // In a checked move, a child without an owner is refused too, because CanLayObject then fails.
    if (const Result answer = check ? CanLayObject(child->GetOwner()) : RESULT_OK; IsRefusal(answer))
        return answer;
    return CNodeObject::AddChild(child, info, notify);
}

// Runs on the new parent. If either side lacks a graphic object this is only logged, and the logic
// link stands.
void CLogicNodeObject::ChildAdded(CNodeObject* child, CParamSet* info)
{
    if (!Verify(child))
        return;
    const CGraphicObject* graphic = GraphicOf(GetOwner());
    const CGraphicObject* childGraphic = GraphicOf(child->GetOwner());
    if (!graphic || !childGraphic)
        CLogger::Instance()->WriteLog("CLogicNodeObject::ChildAdded - there's no graphic object");
    else if (Verify(graphic->GetNodeObject() && childGraphic->GetNodeObject()))
        graphic->GetNodeObject()->AddChild(childGraphic->GetNodeObject());

    if (Verify(dynamic_cast<CLogicNodeObject*>(child)))
        CNodeObject::ChildAdded(child, info);
}

// Leaving a tree

bool CLogicNodeObject::UnlayObject(bool check)
{
    CBinarySet info;
    MakeRemoveParam(info, check);
    return IsSucceeded(RemoveNode(&info));
}

Result CLogicNodeObject::CanUnlayObject()
{
    if (!GetOwner())
        return RESULT_FAIL;
    CTemplateMessageData<CBase*> leaving(GetOwner());
    return Traverse(kAskAncestors, GetOwner()->GetID(), MSG_CAN_UNLAY, &leaving);
}

Result CLogicNodeObject::RemoveNode(CParamSet* info, bool notify)
{
    bool check = false;
    ParseRemoveParam(info, check);

    const CDeletionPin pin;
    if (const Result answer = check ? CanUnlayObject() : RESULT_OK; IsRefusal(answer))
        return answer;
    return CNodeObject::RemoveNode(info, notify);
}

// Runs on the parent that was left, so this node becomes the heir of the leaving child's
// non-sticky children.
void CLogicNodeObject::ChildRemoved(CNodeObject* child, CParamSet* info)
{
    auto* logicChild = dynamic_cast<CLogicNodeObject*>(child);
    if (!Verify(logicChild && child->GetOwner()))
        return;
    const CGraphicObject* graphic = GraphicOf(child->GetOwner());
    if (!graphic)
        CLogger::Instance()->WriteLog("CLogicNodeObject::ChildRemoved - there's no graphic object");
    else if (Verify(graphic->GetNodeObject()))
        graphic->GetNodeObject()->RemoveNode();

    logicChild->DetachNonStickChilds(this);
    CNodeObject::ChildRemoved(child, info);
}

// Sticky children stay but are searched in turn. Say X leaves P with a sticky child S and a loose
// leaf D, and S has a loose leaf E: D and E both end up under P, while S remains under X. Without
// an heir that has an owner, the loose ones stay where they are.
void CLogicNodeObject::DetachNonStickChilds(CNodeObject* newParent)
{
    auto* heir = dynamic_cast<CLogicNodeObject*>(newParent);
    for (CChildWalk walk(*this); CNodeObject* next = walk.Next();) {
        auto* child = dynamic_cast<CLogicNodeObject*>(next);
        if (!Verify(child))
            continue;
        if (child->HasFlag(LOGIC_NODE_STAY)) {
            child->DetachNonStickChilds(newParent);
        } else if (heir && heir->GetOwner()) {
            // The child must leave first, because LayObject refuses an object that has a parent.
            // Neither step is checked, so no ancestor can veto the handover.
            child->UnlayObject(false);
            heir->LayObject(child->GetOwner(), {}, false);
        }
    }
}

bool CLogicNodeObject::BeforeRelease()
{
    if (CNodeObject::BeforeRelease())
        return true;
    // MSG_DELETE has taken the ids already, and nothing would ever free an object that has none.
    RestoreIDs(*this);
    return false;
}

// Walks

CBase* CLogicNodeObject::GetContainer() const
{
    // The search begins with this node, so the node of a space answers with that space itself.
    const CNodeObject* node = this;
    while (node && !node->HasFlag(LOGIC_NODE_CONTAINER))
        node = node->GetParent() ? LogicNodeOf(node->GetParent()->GetOwner()) : nullptr;
    return node ? node->GetOwner() : nullptr;
}

// In a logic run the owner gets MSG_RUN whatever message was passed, and gets it before its
// children do. The handler's answer is dropped, so a failing owner does not keep its subtree from
// running.
Result CLogicNodeObject::TraverseProcess(CTraverseMode mode, const CGeneralID<1000>& sender, int message,
                                         CMessageData* data)
{
    if (mode.GetValue() != TRAVERSE_LOGIC_RUN)
        return CNodeObject::TraverseProcess(mode, sender, message, data);
    TraverseHandler(sender, MSG_RUN, data);
    return TraverseChild(mode, sender, message, data);
}

} // namespace zarn

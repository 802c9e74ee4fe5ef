#include "Base/BaseFunctionObjects/Components/NodeObject.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Objects/NodeDefinitions.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"

namespace zarn {

template class CNode<CNodeObject>;

namespace {

constexpr const char* kSection = "CNodeObject";
constexpr const char* kVersion = "1";

} // namespace

CNodeObject::CNodeObject(int foid, CDataStorage* properties) : CFunctionObject(foid)
{
    CNodeObject::LoadProperty(properties);
}

CNodeObject::CNodeObject(const CNodeObject* source) : CFunctionObject(source), CFlag(source) {}

CNodeObject::~CNodeObject()
{
    UnlinkAll();
}

CReferenceGuard<CFunctionObject> CNodeObject::CloneBody() const
{
    return MakeReference<CNodeObject>(this);
}

Result CNodeObject::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet* section = storage->ReadSection(kSection);
    if (!section)
        return RESULT_OK;
    const auto flags = static_cast<unsigned>(section->Read<int32_t>());
    if (!section->IsWrongFormat()) {
        AssignFlag(0);
        SetFlag(flags);
    }
    return RESULT_OK;
}

Result CNodeObject::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    storage->WriteSection(kSection, kVersion) << static_cast<int32_t>(GetFlag());
    return RESULT_OK;
}

Result CNodeObject::TraverseProcess(CTraverseMode mode, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    switch (mode.GetValue()) {
    case TRAVERSE_COLLECT:
        SelectOwner(PointerPayloadOf<CSelectionBase>(data));
        return TraverseChild(mode, sender, message, data);
    case TRAVERSE_SET_FLAG:
        if (const auto* change = PayloadOf<TraverseSetFlagMode, unsigned>(data))
            ChangeFlags(change->first, change->second);
        return TraverseChild(mode, sender, message, data);
    default:
        return CNode::TraverseProcess(mode, sender, message, data);
    }
}

void CNodeObject::ChangeFlags(TraverseSetFlagMode mode, unsigned bits)
{
    switch (mode) {
    case TraverseSetFlagMode::Set:
    case TraverseSetFlagMode::SetIfClear:
        return SetFlag(bits, mode == TraverseSetFlagMode::SetIfClear);
    case TraverseSetFlagMode::Reset:
    case TraverseSetFlagMode::ForceReset:
        return ResetFlag(bits, mode == TraverseSetFlagMode::ForceReset);
    }
    Verify(false);
}

void CNodeObject::SelectOwner(CSelectionBase* selection) const
{
    if (selection && GetOwner())
        selection->SelectID(GetOwner()->GetID(), {}, false);
}

void CNodeObject::GetAllChilds(CSelectionBase* selection)
{
    CTemplateMessageData<CSelectionBase*> data(selection);
    Traverse(TRAVERSE_COLLECT, {}, 0, &data);
}

CBase* CNodeObject::GetAllParents(CSelectionBase* selection, bool selfWhenRoot) const
{
    CBase* rootOwner = selfWhenRoot ? GetOwner() : nullptr;
    for (const CNodeObject* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        ancestor->SelectOwner(selection);
        rootOwner = ancestor->GetOwner();
    }
    return rootOwner;
}

Result CNodeObject::TraverseHandler(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    return GetOwner() ? GetOwner()->MessageProc(sender, message, data) : RESULT_NOT_HANDLED;
}

Result CNodeObject::SendToOwner(int message, CMessageData* data)
{
    const CDeletionPin pin;
    return CNodeObject::TraverseHandler({}, message, data);
}

void CNodeObject::FlagChanged(unsigned bits, bool set)
{
    CTemplateMessageData2<unsigned, bool> data(bits, set);
    SendToOwner(MSG_FLAG_CHANGED, &data);
}

void CNodeObject::ChildAdded(CNodeObject* child, CParamSet* /*info*/)
{
    AnnounceChild(child, MSG_SET_TRANSMITTER, MSG_CHILD_ADDED);
}

void CNodeObject::ChildRemoved(CNodeObject* child, CParamSet* /*info*/)
{
    AnnounceChild(child, MSG_RESET_TRANSMITTER, MSG_CHILD_REMOVED);
}

void CNodeObject::AnnounceChild(CNodeObject* child, int subtreeMessage, int ownerMessage)
{
    if (!Verify(child))
        return;
    if (child->GetOwner()) {
        CTemplateMessageData<CBase*> parentOwner(GetOwner());
        child->Traverse(TRAVERSE_DOWN, {}, subtreeMessage, &parentOwner);
    }
    CTemplateMessageData<CBase*> childOwner(child->GetOwner());
    SendToOwner(ownerMessage, &childOwner);
}

bool CNodeObject::BeforeRelease()
{
    const Result answer = SendToOwner(MSG_BEFORE_RELEASE, nullptr);
    return IsSucceeded(answer) || answer == RESULT_NOT_HANDLED;
}

void CNodeObject::DeleteThisFromNode()
{
    if (GetOwner())
        GetOwner()->Delete(true);
}

} // namespace zarn

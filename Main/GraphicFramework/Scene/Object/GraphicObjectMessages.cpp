/*
 * Routes the messages that reach a graphic object and manages its owner, its copies and its end.
 * MessageProc runs the drawing and running steps itself and sends most other messages through
 * HandleAndPassOn to the registered handlers, from where some go on to the owner. That owner is
 * the object it is registered on or else one adopted by id, and AttachTo and DetachFrom announce
 * it down the tree with MSG_SET_OWNER_DATA. MSG_CLONE copies the tree from the top down, while
 * MSG_DELETE goes to the owner of a component and otherwise closes the subtree here.
 */
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

namespace zarn {

namespace {

/// The engine has no messages of its own in this group, which pages may use.
constexpr int kContentMessageGroup = 0x90000;

bool GoesToOwnerIfUnhandled(int message)
{
    const int group = GetMessageGroup(message);
    // Input is absent because MouseEvent and KeyEvent pass it to the owner themselves.
    return group == MSG_GROUP_LOGIC || group == kContentMessageGroup || message == MSG_RENDERED ||
           message == MSG_STRING;
}

} // namespace

bool CGraphicObject::CheckGraphicObjectMessageID(int message)
{
    const int group = GetMessageGroup(message);
    return group == MSG_GROUP_GRAPHIC || group == MSG_GROUP_MOUSE || group == MSG_GROUP_KEY || group == MSG_GROUP_TOUCH;
}

// The first two entries cover whole groups, the others a single message each. MSG_TO_OWNER and
// MSG_RENDER_STOPPED have no handling here: SendToOwner forwards them with their number unchanged.
void CGraphicObject::RegisterHandlers()
{
    RegisterMessageProc(MSG_GROUP_MOUSE, this, &CGraphicObject::MouseEvent);
    RegisterMessageProc(MSG_GROUP_KEY, this, &CGraphicObject::KeyEvent);
    RegisterMessageProc(MSG_BEFORE_RELEASE, this, &CGraphicObject::BeforeRelease);
    RegisterMessageProc(MSG_FLAG_CHANGED, this, &CGraphicObject::FlagChangedHandler);
    RegisterMessageProc(MSG_CLONE, this, &CGraphicObject::CloneHandler);
    RegisterMessageProc(MSG_DELETE, this, &CGraphicObject::DeleteHandler);
    RegisterMessageProc(MSG_SET_TRANSMITTER, this, &CGraphicObject::SetTransmitterHandler);
    RegisterMessageProc(MSG_RESET_TRANSMITTER, this, &CGraphicObject::ResetTransmitterHandler);
    RegisterMessageProc(MSG_TO_OWNER, this, &CGraphicObject::SendToOwner);
    RegisterMessageProc(MSG_SET_OWNER_DATA, this, &CGraphicObject::SetOwnerDataHandler);
    RegisterMessageProc(MSG_SET_FOCUS, this, &CGraphicObject::SetFocusHandler);
    RegisterMessageProc(MSG_RESET_FOCUS, this, &CGraphicObject::ResetFocusHandler);
    RegisterMessageProc(MSG_RENDER_STOPPED, this, &CGraphicObject::SendToOwner);
}

Result CGraphicObject::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CDeletionPin pin;
    // A call through a pointer to a virtual member still picks the override, so derived classes
    // get their own steps. A payload without a manager ends in RESULT_BAD_DATA before any step
    // runs.
    const auto drawingStep = [&](Result (CGraphicObject::*step)(CWindowManagerBase*)) {
        CWindowManagerBase* manager = PointerPayloadOf<CWindowManagerBase>(data);
        return Verify(manager) ? (this->*step)(manager) : RESULT_BAD_DATA;
    };

    // A case that returns bypasses HandleAndPassOn, so neither the registered handlers nor the
    // owner see that message.
    switch (message) {
    case MSG_CAN_RENDER:
        return drawingStep(&CGraphicObject::CanRender);
    case MSG_BEFORE_RENDER:
        return drawingStep(&CGraphicObject::BeforeRender);
    case MSG_RENDER:
        return drawingStep(&CGraphicObject::InnerRender);
    case MSG_AFTER_RENDER:
        return drawingStep(&CGraphicObject::AfterRender);
    case MSG_RUN: {
        const auto* time = PointerPayloadOf<const SRunTimeData>(data);
        return Verify(time) ? InnerRun(*time) : RESULT_BAD_DATA;
    }
    case MSG_NEED_TO_RUN:
        return NeedToRunHandler(data);
    case MSG_BOUNDING:
        // The answer of the bounds is dropped: the sender hears RESULT_NOT_HANDLED in either case.
        if (m_bounding)
            m_bounding->MessageProc(sender, message, data);
        return RESULT_NOT_HANDLED;

    // The handlers hear of these as well.
    case MSG_MOUSE_OVER:
        if (m_node)
            m_node->SetFlagQuietly(NODE_HOVERED, true);
        break;
    case MSG_MOUSE_LEAVE:
        PointerLeft(data);
        break;
    case MSG_CHILD_ADDED:
        // The payload holds a pointer to the child, which may itself be null; InnerAttach checks
        // for that. Its result is dropped, so the handlers hear of the child even if it fails.
        if (CBase** child = PayloadOf<CBase*>(data))
            InnerAttach(*child);
        break;
    case MSG_CHILD_REMOVED:
        if (CBase** child = PayloadOf<CBase*>(data))
            InnerDetach(*child);
        break;
    }
    return HandleAndPassOn(sender, message, data);
}

Result CGraphicObject::HandleAndPassOn(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const Result result = CGraphicBase::MessageProc(sender, message, data);
    // A flag change goes to the owner even when it was handled here; other messages need to be
    // unhandled. The owner's answer then replaces this object's: if the handler returned RESULT_OK
    // and the owner RESULT_NOT_HANDLED, the sender gets the latter.
    const bool passOn =
        message == MSG_FLAG_CHANGED || (result == RESULT_NOT_HANDLED && GoesToOwnerIfUnhandled(message));
    return passOn && GetOwner() ? SendToOwner(sender, message, data) : result;
}

// Input and flags

Result CGraphicObject::MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    return SendToOwner(sender, message, data);
}

Result CGraphicObject::KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    return SendToOwner(sender, message, data);
}

void CGraphicObject::PointerLeft(CMessageData* data)
{
    CGraphicNodeObject* node = m_node.Get();
    if (!node)
        return;
    node->ResetFlagQuietly(NODE_HOVERED, true);
    // The cast gives null for other data and for none. The node is then told that there is no
    // pointer position, and the default point only fills the argument.
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    node->CheckMouseLeave(false, input != nullptr, input ? input->GetMousePoint() : CPoint2(), data);
    // Comes last, as the deletion can release the ids of the subtree and take the node out of the
    // tree.
    if (node->HasFlag(NODE_DELETE_ON_LEAVE))
        SendToSelf(MSG_DELETE);
}

Result CGraphicObject::SetFocusHandler()
{
    CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    // The focus is given by id. A missing window manager and a refusal both end in RESULT_FAIL.
    return Verify(manager && manager->SetFocus(GetID())) ? RESULT_OK : RESULT_FAIL;
}

Result CGraphicObject::ResetFocusHandler()
{
    CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    return Verify(manager && manager->ResetFocus(GetID())) ? RESULT_OK : RESULT_FAIL;
}

Result CGraphicObject::FlagChangedHandler(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* data)
{
    const auto* change = PayloadOf<unsigned, bool>(data);
    if (!change || !m_node || !(change->first & NODE_HIDDEN))
        return RESULT_NOT_HANDLED;
    // The subtree gets a different message on purpose of economy: MSG_FLAG_CHANGED would make each
    // descendant traverse its own subtree again.
    m_node->Traverse(TRAVERSE_DOWN, GetID(), MSG_PARENT_FLAG_CHANGED, data);
    return RESULT_OK;
}

// The owner

CBase* CGraphicObject::GetOwner() const
{
    if (IsComponentOfOwner())
        return CFunctionObject::GetOwner();
    // Kept as an id and looked up at each call, so an adopted owner that has gone yields null and
    // not a dangling pointer.
    const CGeneralID<1000> adopted = AdoptedOwner();
    return adopted.IsNull() ? nullptr : FindObject(GetGlobalData(), adopted);
}

Result CGraphicObject::SendToOwner(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    CBase* owner = GetOwner();
    // The original sender is kept, so the owner cannot tell from it that the message came by way
    // of this object.
    return owner ? owner->MessageProc(sender, message, data) : RESULT_NOT_HANDLED;
}

Result CGraphicObject::AttachTo(CBase* owner)
{
    // Registration replaces adoption. If the old id stayed, GetOwner would return to that owner
    // after a later DetachFrom.
    if (m_rare) {
        m_rare->adoptedOwner = {};
        DropRareIfUnused();
    }
    SpreadOwner(owner, true);
    return CFunctionObject::AttachTo(owner);
}

Result CGraphicObject::DetachFrom(CBase* owner)
{
    SpreadOwner(owner, false);
    return CFunctionObject::DetachFrom(owner);
}

void CGraphicObject::SpreadOwner(CBase* owner, bool attach)
{
    if (!m_node)
        return;
    // Each receiver decides for itself in SetOwnerDataHandler: one that has an owner keeps it.
    CTemplateMessageData2<CBase*, bool> data(owner, attach);
    m_node->Traverse(TRAVERSE_DOWN, GetID(), MSG_SET_OWNER_DATA, &data);
}

Result CGraphicObject::SetOwnerDataHandler(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* data)
{
    const auto* change = PayloadOf<CBase*, bool>(data);
    if (!Verify(change))
        return RESULT_BAD_DATA;
    const CGeneralID<1000> owner = change->first ? change->first->GetID() : CGeneralID<1000>();
    // GetOwner looks the adopted id up, so an owner that has died does not block a new one. An
    // object must not adopt itself, or SendToOwner would call its own MessageProc without end.
    // Letting go needs the same id: with 7 adopted, (7, false) clears it and (8, false) changes
    // nothing.
    if (change->second && !GetOwner() && owner != GetID())
        Rare().adoptedOwner = owner;
    else if (!change->second && m_rare && owner == m_rare->adoptedOwner) {
        m_rare->adoptedOwner = {};
        DropRareIfUnused();
    }
    return RESULT_OK;
}

Result CGraphicObject::SetTransmitterHandler(const CGeneralID<1000>& sender, int /*message*/, CMessageData* data)
{
    return FollowTransmitter(sender, data, true);
}

Result CGraphicObject::ResetTransmitterHandler(const CGeneralID<1000>& sender, int /*message*/, CMessageData* data)
{
    return FollowTransmitter(sender, data, false);
}

Result CGraphicObject::FollowTransmitter(const CGeneralID<1000>& sender, CMessageData* data, bool attach)
{
    CBase* parent = PointerPayloadOf<CBase>(data);
    if (!Verify(parent))
        return RESULT_BAD_DATA;
    // The parent itself is not adopted, but the owner it has at this moment. A parent that is not
    // graphic or has no owner gives RESULT_FAIL and leaves the present owner alone.
    const CGraphicObject* graphic = GraphicOf(parent);
    CBase* owner = graphic ? graphic->GetOwner() : nullptr;
    if (!owner)
        return RESULT_FAIL;
    CTemplateMessageData2<CBase*, bool> change(owner, attach);
    return SetOwnerDataHandler(sender, MSG_SET_OWNER_DATA, &change);
}

// The tree

Result CGraphicObject::InnerAttach(CBase* child)
{
    if (!Verify(child))
        return RESULT_FAIL;
    // The layout's matrix is renewed first, so that the world matrix asked for below does not
    // start from an outdated one. The child's old world matrix belongs to its former place in the
    // tree.
    CPositionObject* position = PositionOf(child);
    if (position && position->GetLayoutObject())
        position->RecalcMatrix(false);
    child->MessageProc(GetID(), MSG_CALC_WORLD_MATRIX, nullptr);
    return RESULT_OK;
}

/// The payload's first value receives the root of the copy, unless its second names a parent for that.
Result CGraphicObject::CloneHandler(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    auto* copies = PayloadOf<CBase*, CBase*>(data);
    if (!Verify(copies))
        return RESULT_BAD_DATA;
    CBase* copy = CloneBase();
    if (!copy)
        return RESULT_FAIL;

    if (m_node) {
        // For the length of the loop the copy is the parent named in the payload, then the former
        // value returns. Cloning A with a child B: A' is made, B's handler hangs B' under A', and
        // with the second value null again A' becomes the first.
        const CScopedValue parentOfChildren(copies->second, copy);
        for (CNodeObject::CChildWalk walk(*m_node); CNodeObject* child = walk.Next();) {
            // The result is ignored, so a child that cannot be copied is left out with its subtree
            // while the others are still copied.
            if (CBase* object = child->GetOwner())
                object->MessageProc(sender, message, data);
        }
    }

    // Last of all, or a copy that is hung inside the source tree would be copied in turn.
    if (!copies->second)
        copies->first = copy;
    else if (CGraphicNodeObject* parent = NodeOf(copies->second); Verify(parent))
        parent->Attach(copy);
    return RESULT_OK;
}

// The end

Result CGraphicObject::BeforeRelease()
{
    // A count of 1 means a single holder is left; at 2 somebody else still needs the object and
    // the answer is RESULT_FAIL.
    return GetReferenceCount() == 1 ? RESULT_OK : RESULT_FAIL;
}

Result CGraphicObject::DeleteHandler(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // An adopted owner does not count here: an object that merely adopted one closes itself and
    // leaves that owner alone.
    return IsComponentOfOwner() ? SendToOwner(sender, message, data) : CloseHandler();
}

Result CGraphicObject::CloseHandler()
{
    // A repeated request counts as success and does not queue the object twice.
    if (IsDeleted())
        return RESULT_OK;
    if (GetReferenceCount() != 1) {
        // Every one of these references has a holder, who will release it.
        const STRING name = GetInstanceName(GetInstanceName(false).empty());
        LogDebug("CGraphicObject::CloseHandler - refCount is not 1. %s [%d][%d]", name.c_str(), GetID().ContextID,
                 GetID().ID);
        return RESULT_OK;
    }

    const CDeletionPin pin;
    // Queued before the ids are released, while the pin lasts to the end of the function and
    // covers the use of the node below.
    if (CMainManager* manager = GetMainManager())
        manager->DeleteThisLater(this);
    CGraphicNodeObject* node = m_node.Get();
    if (!node)
        return SendToSelf(MSG_RELEASE_ID);
    // The ids go while the subtree is still linked to its parent; only then does RemoveNode take
    // it out.
    node->Traverse(TRAVERSE_DOWN, GetID(), MSG_RELEASE_ID);
    node->RemoveNode();
    return RESULT_OK;
}

} // namespace zarn

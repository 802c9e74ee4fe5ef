/*
 * Joins a logic info, a logic node and an optional graphic object into one engine object. The info
 * exists from construction, the node from Initialize, and the graphic object from its
 * registration. Component lookups try the object's own slots first, then the graphic object, then
 * CBase, and selected messages take a similar path from the object to its graphic. Deletion has
 * two stages: DeleteHandler queues the object, releases ids and unhooks both trees, and Delete
 * later tears down what is left.
 */
#include "Main/LogicFramework/LogicObject.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/LogicFramework/FindData.h"
#include "Main/LogicFramework/LogicInfo.h"
#include "Main/LogicFramework/LogicNodeObject.h"

namespace zarn {

namespace {

/// The registry's and the member's.
constexpr int kReferencesPerOwner = 2;

STRING NameForLog(const CBase& object)
{
    return object.GetInstanceName(object.GetInstanceName(false).empty());
}

} // namespace

// Life

CLogicObject::CLogicObject(CGlobalData* context) : CLogicObject(context, {}, true) {}

CLogicObject::CLogicObject(CGlobalData* context, const STRING& name, bool local) : CBase(context, name, local)
{
    // Registering is what fills m_info, by way of ManageMemberFunctionObject.
    RegisterFunctionObject(FOID_LOGIC_INFO, MakeReference<CLogicInfo>().Get());
}

CLogicObject::CLogicObject(const CLogicObject* source) : CBase(source)
{
    // The values pass through a temporary storage into a new info, so the copy and its source
    // never share one. If the source has no info, the copy still gets one, built from an empty
    // storage.
    CDataStorage values(GetGlobalData());
    if (Verify(source->m_info))
        source->m_info->SaveProperty(&values);
    RegisterFunctionObject(FOID_LOGIC_INFO, MakeReference<CLogicInfo>(FOID_LOGIC_INFO, &values).Get());
}

CLogicObject::~CLogicObject() = default;

void CLogicObject::Initialize()
{
    // A node that is already there is kept, with its place in the tree, and only logged. The
    // handlers below are registered in either case.
    if (m_node) {
        CLogger::Instance()->WriteLog(LOG_FILE | LOG_DEBUG_OUTPUT, "CLogicObject::Initialize - error : [%s], [%d][%d]",
                                      NameForLog(*this).c_str(), GetID().ContextID, GetID().ID);
    } else {
        RegisterFunctionObject(FOID_LOGIC_NODE_OBJECT, MakeReference<CLogicNodeObject>().Get());
    }
    // A pointer to a virtual method calls the override, so a derived class that overrides
    // DeleteHandler or FindByFindDataHandler need not register it again.
    RegisterMessageProc(MSG_DELETE, this, &CLogicObject::DeleteHandler);
    RegisterMessageProc(MSG_FIND, this, &CLogicObject::FindByFindDataHandler);
    RegisterMessageProc(MSG_GATHER_RESOURCE_FILES, this, &CLogicObject::SendToGraphic);
}

Result CLogicObject::DeleteHandler()
{
    if (CMainManager* manager = GetMainManager())
        manager->DeleteThisLater(this);

    // Those that will live on under the parent must keep their ids.
    if (m_node && m_node->GetParent())
        m_node->DetachNonStickChilds(m_node->GetParent());
    if (m_node)
        m_node->Traverse(TRAVERSE_DOWN, GetID(), MSG_RELEASE_ID);
    else
        SendToSelf(MSG_RELEASE_ID);
    ReleaseGraphicIDs();

    if (m_node)
        m_node->RemoveNode();
    // Removing the logic node unhooks the graphic one only by way of a logic parent. An object
    // without such a parent has its graphic node unhooked here.
    if (CGraphicNodeObject* node = m_graphic ? m_graphic->GetNodeObject() : nullptr)
        node->RemoveNode();
    return RESULT_OK;
}

// An owner accounts for two references, so the limit is four. With a count of 2 or 3 there is one
// owner and the ids go; with 4 a second object shows the graphic too, and it keeps its id.
void CLogicObject::ReleaseGraphicIDs()
{
    // One that a second object shows as well lives on with that one.
    if (!m_graphic || m_graphic->GetReferenceCount() >= 2 * kReferencesPerOwner)
        return;
    if (CGraphicNodeObject* node = m_graphic->GetNodeObject())
        node->Traverse(TRAVERSE_DOWN, GetID(), MSG_RELEASE_ID);
    else
        m_graphic->MessageProc(GetID(), MSG_RELEASE_ID, nullptr);
}

Result CLogicObject::Delete(bool keepTree)
{
    if (IsDeleted())
        return RESULT_OK;
    // Removing the node runs handlers, and the node is used again right after.
    const CDeletionPin pin;
    if (CLogicNodeObject* node = keepTree ? nullptr : m_node.Get()) {
        node->RemoveNode();
        return node->Traverse(TRAVERSE_RELEASE | TRAVERSE_REVERSE, {}, 0);
    }
    // Reached when the tree is to be kept or there is no node. Unregistering ends in
    // ReleaseGraphic, which decides whether the graphic object is deleted as well.
    if (m_graphic)
        UnregisterFunctionObject(m_graphic->GetRoleID());
    return CBase::Delete(keepTree);
}

// Components

CFunctionObject* CLogicObject::ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component)
{
    switch (foid) {
    case FOID_LOGIC_INFO:
        return GeneralManageMemberFunctionObject(m_info, mode, component);
    case FOID_LOGIC_NODE_OBJECT:
        return GeneralManageMemberFunctionObject(m_node, mode, component);
    case FOID_NODE_OBJECT:
        // The general node id is a second name for the logic node, for lookups only. Registering
        // goes through FOID_LOGIC_NODE_OBJECT.
        return Verify(mode == ManageFOMode::Get) ? m_node.Get() : component;
    case FOID_GRAPHIC_OBJECT:
        if (mode != ManageFOMode::Unregister)
            return GeneralManageMemberFunctionObject(m_graphic, mode, component);
        // The graphic object is an engine object with a life of its own, so dropping the reference
        // is not enough.
        ReleaseGraphic();
        return component;
    }
    // Only lookups borrow from the graphic object. Registering or unregistering one of these kinds
    // goes to CBase and leaves the graphic's components alone.
    CFunctionObject* borrowed = mode == ManageFOMode::Get && m_graphic ? FindInGraphic(foid) : nullptr;
    return borrowed ? borrowed : CBase::ManageMemberFunctionObject(mode, foid, component);
}

// Needs a graphic object, which the caller has tested. The kinds in the switch are answered by the
// graphic object's own lookup, and a null from there sends the caller on to CBase.
CFunctionObject* CLogicObject::FindInGraphic(int kind) const
{
    switch (kind) {
    case FOID_POSITION_OBJECT:
    case FOID_BOUNDING_INTERFACE:
    case FOID_BLOCK_OBJECT:
    case FOID_GRAPHIC_NODE_OBJECT:
    case FOID_RENDER_OBJECT:
        return m_graphic->GetFO(kind);
    }
    CFunctionObject* const parts[] = {m_graphic.Get(), m_graphic->GetRenderObject(), m_graphic->GetBoundingInterface()};
    for (CFunctionObject* part : parts) {
        if (part && part->IsFOMember(kind))
            return part;
    }
    return nullptr;
}

// Detach empties the member and leaves its reference to this method. A count of 1 means that
// reference is the last, and the graphic is deleted. Otherwise the reference is given up: from 3
// to 2 the graphic lives on, and from 2 to 1 it is deleted only if the manager no longer finds it
// under its id.
void CLogicObject::ReleaseGraphic()
{
    CGraphicObject* graphic = m_graphic.Detach();
    if (!graphic)
        return;
    if (graphic->GetReferenceCount() != 1) {
        LogDebug("CLogicObject::UNREGISTER_FO (FOID_GRAPHIC_OBJECT) - refCount is not 1. %s [%d][%d]",
                 NameForLog(*graphic).c_str(), graphic->GetID().ContextID, graphic->GetID().ID);
        graphic->ReleaseReference();

        // One that stood alone before it was registered, and whose id went with ours, is out of everybody's reach.
        const CMainManager* manager = GetMainManager();
        if (graphic->GetReferenceCount() != 1 || !manager || manager->FindInstance(graphic->GetID()) == graphic)
            return;
    }
    graphic->Delete(false);
}

// Messages

Result CLogicObject::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    switch (message) {
    case MSG_RUN: {
        const auto* time = PointerPayloadOf<const SRunTimeData>(data);
        return time ? InnerRun(*time) : RESULT_BAD_DATA;
    }
    case MSG_ATTACH_CAMERA:
    case MSG_SELECT:
    case MSG_DESELECT:
    case MSG_ANIMATION_FINISHED:
    case MSG_LIST_ITEM_SELECTED:
    case MSG_LIST_ITEM_DESELECTED:
    case MSG_SCROLL_POINT:
    case MSG_GENERATE_LIGHTMAP:
    case MSG_CONTROLLER_ENABLE:
    case MSG_SET_CUBE_MAP:
    case MSG_ANIMATION_NOTIFY:
        return Forward(sender, message, data);
    default:
        return CBase::MessageProc(sender, message, data);
    }
}

// A selection, for example, goes to the object's own handlers and, if they do not handle it, to
// the graphic object. Should the graphic pass it back, the flag is still set and the answer is
// RESULT_NOT_HANDLED, which ends the circle. The flag is shared by all forwarded messages.
Result CLogicObject::Forward(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // A graphic object passes some of these messages back to its owner.
    if (m_forwarding)
        return RESULT_NOT_HANDLED;
    const CDeletionPin pin;
    // Declared after the pin and so destroyed before it: the flag is reset while the pin still
    // holds.
    const CScopedValue forwarding(m_forwarding, true);
    const Result result = CBase::MessageProc(sender, message, data);
    return result == RESULT_NOT_HANDLED ? SendToGraphic(sender, message, data) : result;
}

Result CLogicObject::SendToGraphic(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    return m_graphic ? m_graphic->MessageProc(sender, message, data) : RESULT_NOT_HANDLED;
}

Result CLogicObject::InnerRun(const SRunTimeData& time)
{
    // The qualified call matters: the virtual Run leads back to InnerRun and would never end.
    CBase::Run(time);
    return RESULT_OK;
}

Result CLogicObject::FindByFindDataHandler(CMessageData* data)
{
    const auto* search = PayloadOf<CFindData, CSelectionBase*>(data);
    if (!search || !search->second)
        return RESULT_INVALID_CALL;
    // The selection records a world position with the id, so a matching object without a position
    // is not selected.
    CPositionObject* position = PositionOf(m_graphic.Get());
    if (!search->first.FindCheck(this) || !position)
        return RESULT_FAIL;
    search->second->SelectID(GetID(), position->GetMotionData(MotionType::WorldPosition));
    return RESULT_OK;
}

} // namespace zarn

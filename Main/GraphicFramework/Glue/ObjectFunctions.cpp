// Graphic objects and their tree: see docs/reference/objects.md.

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Binding/ScriptLoader.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Shell/GraphicFunctionObjectFactory.h"

namespace zarn {
namespace {

// Making and sharing

/// Registers `graphic` in the place of the one that the owner has.
bool ReplaceGraphic(CBase& owner, CGraphicObject& graphic)
{
    if (GraphicOf(&owner))
        owner.UnregisterFunctionObject(FOID_GRAPHIC_OBJECT);
    return owner.RegisterFunctionObject(FOID_GRAPHIC_OBJECT, &graphic);
}

int GlueCreateGraphicObject(CGlueCall& call)
{
    CGlobalData* context = call.GetGlobalData();
    CDataStorage properties(context);
    if (!call.RequirePropertiesArgument(6, properties))
        return 0;
    const int kind = call.GetIntegerArgument(5);
    if (!Verify(kind != 0))
        return call.Fail("graphicFOID is not set.");

    const CDeletionPin pin;
    CGraphicFunctionObjectFactory spareFactory(context);
    CFunctionObjectFactory& factory = context->GetFactory() ? *context->GetFactory() : spareFactory;
    CReferenceGuard<CFunctionObject> component = factory.Create(FOID_GRAPHIC_OBJECT, kind, &properties);
    auto* graphic = dynamic_cast<CGraphicObject*>(component.Get());
    CBase* owner = call.FindBase(3);
    if (!Verify(graphic) || (owner && !ReplaceGraphic(*owner, *graphic)))
        return 0;

    // The count must be settled before the script's constructor runs, which may delete or replace the object.
    if (owner)
        component.Reset();
    else
        static_cast<void>(component.Detach());
    call.RecordCreatedObject(graphic->GetID());

    if (const STRING name = call.GetStringArgument(1); !name.empty())
        graphic->SetInstanceName(CBaseName(name, false));
    if (const STRING scriptPath = call.GetStringArgument(2); !scriptPath.empty())
        CScriptLoader::CreateOn(owner ? *owner : *graphic, scriptPath);
    return call.Return(graphic->GetID());
}

/// Takes its graphic from an object. Unless that is kept or shared, it is deleted; else it only leaves its tree.
void DismissGraphic(const CGlueCall& call, CBase& owner, CGraphicObject& graphic, bool keep)
{
    owner.UnregisterFunctionObject(FOID_GRAPHIC_OBJECT, false);
    if (graphic.GetReferenceCount() > 1) {
        graphic.ReleaseReference();
    } else if (keep) {
        // It stands alone now, by the reference that the owner had.
        call.RecordCreatedObject(graphic.GetID());
    } else {
        graphic.SendToSelf(MSG_DELETE);
        return;
    }
    constexpr SMissing kNoNode = CheckedAndLogged("pOldGraphicObject GraphicNode is not found.");
    if (CGraphicNodeObject* node = Require(call, graphic.GetNodeObject(), kNoNode))
        node->RemoveNode();
}

int GlueSetGraphicObject(CGlueCall& call)
{
    const CDeletionPin pin;
    CBase* target = call.FindBase(1);
    CGraphicObject* graphic = FindGraphic(call, 3, kChecked);
    if (!graphic || !Verify(target))
        return 0;

    CGraphicObject* old = GraphicOf(target);
    if (old == graphic)
        return call.Fail("already set.");
    // A graphic object is its own visible form, and cannot be given another.
    if (!Verify(old != target))
        return 0;
    // A logic object keeps what it is lent beside the lender; any other object would hold it by its registry alone,
    // and be left with a freed one once the lender lets it go.
    if (!Verify(target->GetFO(FOID_LOGIC_INFO)))
        return 0;
    if (old)
        DismissGraphic(call, *target, *old, call.GetBooleanArgument(5));
    // The new one may have hung below the old one, and have gone with it.
    if (!Verify(call.FindBase(graphic->GetID())) || !target->RegisterFunctionObject(FOID_GRAPHIC_OBJECT, graphic))
        return 0;

    const auto* place = target->GetFO<CNodeObject>(FOID_NODE_OBJECT);
    CBase* parent = place && place->GetParent() ? place->GetParent()->GetOwner() : nullptr;
    if (!parent)
        return 0;
    CGraphicNodeObject* parentNode = NodeOf(parent);
    if (!Verify(parentNode && graphic->GetNodeObject()))
        return call.Fail("pChild GraphicNode or pParentGraphicNode is not found.");
    parentNode->Attach(graphic);
    return 0;
}

// The tree

bool LeaveParent(CNodeObject* node)
{
    if (!node || !node->GetParent())
        return false;
    node->RemoveNode();
    return true;
}

int GlueAddGraphicChild(CGlueCall& call)
{
    const CDeletionPin pin;
    CGraphicNodeObject* parent = NodeOf(call.FindBase(1));
    CBase* child = call.FindBase(3);
    CGraphicObject* graphic = GraphicOf(child);
    if (!Verify(parent && graphic))
        return 0;
    if (!Verify(!IsWithin(parent, graphic->GetNodeObject())))
        return call.Fail("can not add an object under itself.");

    // A logic object has two places: its own, and that of its graphic.
    const bool leftOwnPlace = LeaveParent(child->GetFO<CNodeObject>(FOID_NODE_OBJECT));
    if (LeaveParent(graphic->GetNodeObject()) || leftOwnPlace)
        call.Fail("remove node from old parent before this.");
    if (!graphic->IsDeleted())
        parent->Attach(graphic);
    return 0;
}

int GlueGetGraphicParent(CGlueCall& call)
{
    const auto* node =
        FindComponent<CGraphicNodeObject>(call, 1, FOID_GRAPHIC_NODE_OBJECT, Logged("pBase is not found."),
                                          CheckedAndLogged("pBase graphicNode is not found."));
    const CBase* parent = node ? node->GetParentOwner() : nullptr;
    return parent ? call.Return(parent->GetID()) : 0;
}

int GlueSetNodeFlag(CGlueCall& call)
{
    const CDeletionPin pin;
    const CGraphicObject* graphic = FindGraphic(call, 1, kSilent);
    CGraphicNodeObject* node = graphic ? Require(call, graphic->GetNodeObject(), kChecked) : nullptr;
    if (!node)
        return 0;

    const unsigned bits = call.GetUnsignedArgument(3);
    const bool set = call.GetBooleanArgument(4);
    const bool quietAndCounted = call.GetBooleanArgument(5);
    if (!quietAndCounted)
        SwitchFlag(*node, bits, set);
    else if (set)
        node->SetFlagQuietly(bits);
    else
        node->ResetFlagQuietly(bits);
    return 0;
}

// Questions

int GlueGetOwnerLogicObjectID(CGlueCall& call)
{
    const auto* graphic = FindGraphic(call, 1, Logged("not found base."), Logged("not found graphic object."));
    if (!graphic)
        return 0;
    const CBase* owner = graphic->GetOwner();
    return owner ? call.Return(owner->GetID()) : call.Fail("not found logic object.");
}

int GlueGetGraphicFOID(CGlueCall& call)
{
    const auto* graphic =
        FindGraphic(call, 1, CheckedAndLogged("can not find pBase."), CheckedAndLogged("can not find pGraphic."));
    return graphic ? call.Return(graphic->GetFOID()) : 0;
}

constexpr SGlueFunction kFunctions[] = {
    {"CreateGraphicObject", GlueCreateGraphicObject},
    {"SetGraphicObject", GlueSetGraphicObject},
    {"AddGraphicChild", GlueAddGraphicChild},
    {"GetGraphicParent", GlueGetGraphicParent},
    {"SetNodeFlag", GlueSetNodeFlag},
    {"GetOwnerLogicObjectID", GlueGetOwnerLogicObjectID},
    {"GetGraphicFOID", GlueGetGraphicFOID},
};

} // namespace

void AddObjectFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

/*
 * Gives scripts their functions for creating logic objects, arranging them in the trees and
 * sending messages down a subtree. Each function reads its arguments by place, looks up the
 * objects by id, and works through their nodes or through messages. An id in place 1 fills two
 * places, so the next argument is read from place 3. Objects are looked up afresh after any step
 * whose handlers could have deleted them. The initializer adds this table after the graphic and
 * network functions.
 */
#include "Main/LogicFramework/LogicScriptManagerInitializer.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Binding/ScriptLoader.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/LogicFramework/CameraObject.h"
#include "Main/LogicFramework/LogicNodeObject.h"
#include "Main/LogicFramework/Space.h"
#include "Main/NetworkFramework/NetworkScriptManagerInitializer.h"

namespace zarn {
namespace {

// Objects

CLogicObject* CreateLogicObject(CGlobalData* context, const STRING& name, LogicObjectType type)
{
    // The number comes straight from a script and can be any integer. One outside the enum, such
    // as 4, matches no case and ends in the null return, which the caller has to test.
    switch (type) {
    case LogicObjectType::Logic:
        return new CLogicObject(context, name, false);
    case LogicObjectType::Client:
        return new CClientObject(context, name, false);
    case LogicObjectType::Space:
        return new CSpace(context, name, false);
    case LogicObjectType::Camera:
        return new CCameraObject(context, name, false);
    }
    Verify(false);
    LogDebug("CreateLogicObject - can not create object.");
    return nullptr;
}

int GlueCreateLogicObject(CGlueCall& call)
{
    // A script's destructor may call this at the end of the context, when nobody would free a new object.
    if (!Verify(!call.GetMainManager()->IsDestroying()))
        return 0;
    CLogicObject* object =
        CreateLogicObject(call.GetGlobalData(), call.GetStringArgument(1), LogicObjectType{call.GetIntegerArgument(3)});
    if (!object)
        return 0;

    object->Init();
    // The id is copied now so that nothing reads the object after CreateOn, when a script attached
    // to it could already have deleted it.
    const CGeneralID<1000> id = object->GetID();
    call.RecordCreatedObject(id);
    // An empty path creates the object without a script.
    if (const STRING scriptPath = call.GetStringArgument(2); !scriptPath.empty())
        CScriptLoader::CreateOn(*object, scriptPath);
    return call.Return(id);
}

int GlueSetClientBlockSize(CGlueCall& call)
{
    // The three edge lengths go out as one payload. In a space, CSpace::SetBlockSize receives them
    // and applies them to the object index, not to the client index. The answer is not passed on
    // to the script.
    CTemplateMessageData<CIsotope3<int>> size(
        {call.GetIntegerArgument(3), call.GetIntegerArgument(4), call.GetIntegerArgument(5)});
    call.GetMainManager()->SendMessage({}, call.GetIDArgument(1), MSG_SET_BLOCK_SIZE, &size);
    return 0;
}

// The tree

/// Takes an object from its own parent or, when it has none, its graphic object from that one's.
void _RemoveNode(CBase* object)
{
    if (!Verify(object))
        return LogDebug("_RemoveNode - pBase is not found.");
    auto* node = object->GetFO<CNodeObject>(FOID_NODE_OBJECT);
    if (!Verify(node))
        return LogDebug("_RemoveNode - Node is not found.");
    // An object with no parent in its own tree may still have a graphic node hanging somewhere, so
    // that node is tried next.
    if (!node->GetParent())
        node = NodeOf(object);
    // Tested again because the node may have just been replaced, and the new one can be null or
    // have no parent either.
    if (node && node->GetParent())
        node->RemoveNode();
}

int GlueRemoveNode(CGlueCall& call)
{
    _RemoveNode(call.FindBase(1));
    return 0;
}

int GlueAddLogicChild(CGlueCall& call)
{
    CBase* parent = call.FindBase(1);
    CBase* child = call.FindBase(3);
    if (!parent || !child)
        return call.Fail("pParent or pChild is not found.");
    if (!Verify(LogicNodeOf(parent)))
        return call.Fail("pParent LogicNode is not found.");
    // Both trees are tested, since laying the child links the graphic nodes too. If A stands above
    // B, adding A under B fails here, before the child has left its old parent, so a refused call
    // changes nothing.
    for (const int tree : {FOID_NODE_OBJECT, FOID_GRAPHIC_NODE_OBJECT}) {
        if (!Verify(!IsWithin(parent->GetFO<CNodeObject>(tree), child->GetFO<CNodeObject>(tree))))
            return call.Fail("can not add an object under itself.");
    }

    // The old parent's handlers may delete either of the two.
    _RemoveNode(child);
    // The pointers from the start of the function may be stale by now, so both ids are looked up
    // again. If the parent is gone, the child is left without one.
    CLogicNodeObject* node = LogicNodeOf(call.FindBase(1));
    child = call.FindBase(3);
    if (node && child)
        node->LayObject(child, {}, false);
    return 0;
}

int GlueGetLogicParent(CGlueCall& call)
{
    const auto* node = FindComponent<CLogicNodeObject>(call, 1, FOID_LOGIC_NODE_OBJECT, Logged("pBase is not found."),
                                                       CheckedAndLogged("pBase LogicNode is not found."));
    // A node at the root, or one whose parent has no owner, gives the script no value.
    const CBase* parent = node && node->GetParent() ? node->GetParent()->GetOwner() : nullptr;
    return parent ? call.Return(parent->GetID()) : 0;
}

int GlueAddToMainWindow(CGlueCall& call)
{
    const CWindowManager* windows = FindWindowManager(call);
    if (!Verify(windows))
        return 0;
    CBase* scene = windows->GetMainWindow() ? windows->GetMainWindow()->GetOwner() : nullptr;
    if (!Verify(scene))
        return call.Fail("pMainWindow or owner of pMainWindow is not found.");
    CBase* child = call.FindBase(1);
    if (!Verify(child))
        return call.Fail("pChild is not found.");
    // The main window's owner needs a logic node even when the child turns out to be purely
    // graphic.
    if (!Verify(LogicNodeOf(scene)))
        return call.Fail("pParent LogicNode is not found.");

    // A graphic object that hangs under a logic object would answer with the node of that one.
    if (const CLogicNodeObject* node = LogicNodeOf(child); node && node->GetOwner() == child) {
        // Laying the logic node is enough, as ChildAdded hangs the graphic node too. LayObject
        // refuses a child that still has a parent, so a script has to remove it from there first.
        LogicNodeOf(scene)->LayObject(child, {}, false);
        return 0;
    }
    if (!Verify(NodeOf(child) && NodeOf(scene)))
        return call.Fail("pChild GraphicNode or pParentGraphicNode is not found.");
    // Without a logic node of its own, the child joins the graphic tree only.
    NodeOf(scene)->Attach(child);
    return 0;
}

// Place 3 holds either a message number or a name. A number other than 0 is sent as that message
// with the value alone as payload. Anything that reads as 0 is taken as a name, so "open" with the
// value "on" goes out as MSG_STRING carrying both strings. An empty name sends nothing.
int GlueNotifyAllChilds(CGlueCall& call)
{
    const int message = call.GetIntegerArgument(3);
    const STRING name = message == 0 ? call.GetStringArgument(3) : STRING();
    if (!Verify(message != 0 || !name.empty()))
        return 0;
    auto* node =
        FindComponent<CLogicNodeObject>(call, 1, FOID_LOGIC_NODE_OBJECT, CheckedAndLogged("pObject is not found."),
                                        CheckedAndLogged("pObject LogicNode is not found."));
    if (!node)
        return 0;

    const STRING value = call.GetStringArgument(4);
    if (message != 0) {
        CTemplateMessageData<STRING> data(value);
        node->Traverse(TRAVERSE_DOWN, call.GetIDArgument(1), message, &data);
    } else {
        CTemplateMessageData2<STRING, STRING> data(name, value);
        node->Traverse(TRAVERSE_DOWN, call.GetIDArgument(1), MSG_STRING, &data);
    }
    return 0;
}

// Scripts call the functions by these strings, so changing one breaks the scripts that use it. The
// table has static storage and outlives every script manager.
constexpr SGlueFunction kFunctions[] = {
    {"CreateLogicObject", GlueCreateLogicObject},
    {"AddLogicChild", GlueAddLogicChild},
    {"GetLogicParent", GlueGetLogicParent},
    {"SetClientBlockSize", GlueSetClientBlockSize},
    {"AddToMainWindow", GlueAddToMainWindow},
    {"NotifyAllChilds", GlueNotifyAllChilds},
    {"RemoveNode", GlueRemoveNode},
};

} // namespace

void CLogicScriptManagerInitializer::InitializeScriptManager(CScriptManager* manager)
{
    // The base and the network initializer are called even when the manager is null; the test
    // below covers only this table.
    CGraphicScriptManagerInitializer::InitializeScriptManager(manager);
    CNetworkScriptManagerInitializer().InitializeScriptManager(manager);
    if (manager)
        manager->AddGlueFunctions(kFunctions);
}

} // namespace zarn

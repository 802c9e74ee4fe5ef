// The model render component: the messages of its owner, and its lightmaps.

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Main/GraphicFramework/Binding/ScriptLoader.h"
#include "Main/GraphicFramework/Rendering/Components/RedirectedInput.h"
#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"
#include "Main/GraphicFramework/Rendering/Model/Body.h"
#include "Main/GraphicFramework/Rendering/Model/LightmapObject.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <optional>
#include <utility>

namespace zarn {

namespace {

/// The object whose visible form this one is, or else the object itself.
CBase* CarrierOf(CBase* object)
{
    const CGraphicObject* graphic = GraphicOf(object);
    return graphic && graphic->GetOwner() ? graphic->GetOwner() : object;
}

STRING ScriptPathOf(CBase* object, bool local)
{
    const auto* script = object ? CarrierOf(object)->GetFO<CScriptLoader>(FOID_SCRIPT_LOADER) : nullptr;
    return !script ? STRING() : local ? script->GetLocalPath() : script->GetFullPath();
}

STRING InstanceNameOf(CBase* object)
{
    const CGraphicObject* graphic = GraphicOf(object);
    // The name of the graphic component wins; the carrier is asked only if that is empty. A null
    // object gives an empty name.
    const STRING name = graphic ? graphic->GetInstanceName(true) : STRING();
    return name.empty() && object ? CarrierOf(object)->GetInstanceName(true) : name;
}

/// The object that owns the block index that this one is in.
CBase* SceneOf(CBase* object)
{
    const CBlockObject* block = BlockOf(object);
    const CBlockManager* index = block ? block->GetBlockManager() : nullptr;
    return index ? FindObject(object->GetGlobalData(), index->GetOwnerID()) : nullptr;
}

STRING PositionTextOf(CBase* object)
{
    CPositionObject* position = PositionOf(object);
    if (!position)
        return {};
    const CVector3 point = position->GetMotionData(MotionType::WorldPosition);
    // The three numbers are joined without separators: (12, 3, -4) becomes "123-4".
    return STRING::Formatted("%d%d%d", WrapToInteger<int>(point.x), WrapToInteger<int>(point.y),
                             WrapToInteger<int>(point.z));
}

} // namespace

void CRenderResource::RegisterHandlers(CBase& owner)
{
    // These four handlers share the component's key and are registered at every attachment. The
    // pointer messages are left to CheckToRegisterInputHandler, which waits until a model reports
    // a redirected frame.
    const HandlerKey key = GetComponentKey();
    owner.RegisterMessageProc(MSG_GENERATE_LIGHTMAP, this, &CRenderResource::GenerateLightmap, key);
    owner.RegisterMessageProc(MSG_GATHER_RESOURCE_FILES, this, &CRenderResource::GatherResourceFilesHandler, key);
    owner.RegisterMessageProc(MSG_GATHER_LIGHTMAP_OBJECTS, this, &CRenderResource::GatherObjectsGeneratingLightmap,
                              key);
    owner.RegisterMessageProc(MSG_SET_CUBE_MAP, this, &CRenderResource::SetCubeMap, key);
}

Result CRenderResource::GatherResourceFilesHandler(CMessageData* data)
{
    auto* files = PayloadOf<CModelProxy::FileMap>(data);
    if (!Verify(files))
        return RESULT_INVALID_CALL;
    // A component without a body adds no files, and that is a success; only a payload of another
    // type is an invalid call.
    if (m_body)
        m_body->GatherResourceFiles(*files);
    return RESULT_OK;
}

Result CRenderResource::SetCubeMap(CMessageData* data)
{
    const STRING* path = PayloadOf<STRING>(data);
    // Unlike gathering files, this needs a body, since the cube map is stored nowhere else.
    if (!Verify(path && GetOwner() && m_body))
        return RESULT_INVALID_CALL;
    CResourceManager* resources = FindResourceManager(GetOwner()->GetGlobalData());
    if (!Verify(resources))
        return RESULT_FAIL;
    // An empty path goes to the body as it is, without being resolved.
    m_body->SetCubeMap(path->empty() ? STRING() : resources->ResolvePath(*path));
    return RESULT_OK;
}

// Input, for a frame that a model shows

void CRenderResource::CheckToRegisterInputHandler()
{
    // The owner is tested first, so the flag is not set while there is nothing to register on.
    // After that, repeated reports of a redirected frame register nothing twice.
    if (!GetOwner() || std::exchange(m_inputHandlersRegistered, true))
        return;
    for (const SRedirectedMessage& entry : kRedirectedPointerMessages)
        GetOwner()->RegisterMessageProc(entry.received, this, &CRenderResource::MouseEvent, GetComponentKey());
}

CBase* CRenderResource::FindInputTarget(int& x, int& y) const
{
    if (!Verify(GetOwner() && GetOwner()->GetMainManager()) || !m_body)
        return nullptr;
    // GetMouseEventTarget fills x and y as well as naming the target. MouseEvent sends them on as
    // the pointer position, and KeyEvent ignores them. The caller gets null if the target's object
    // is not found.
    return FindObject(m_body->GetGlobalData(), m_body->GetMouseEventTarget(x, y));
}

Result CRenderResource::MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input))
        return RESULT_INVALID_CALL;
    // A message that is not in the table gives no value, so the body is not asked and the message
    // counts as not handled.
    const std::optional<int> redirected = FindRedirected(kRedirectedPointerMessages, message);
    CPoint2 point;
    CBase* target = redirected ? FindInputTarget(point.x, point.y) : nullptr;
    if (!target)
        return RESULT_NOT_HANDLED;

    // The target gets a message of its own, with the point on its surface in place of the original
    // one. The data received is not changed, so whoever else reads it still sees the original
    // position.
    CWindowMessageData onSurface(input->window, input->wparam, CWindowMessageData::PackPoint(point), nullptr,
                                 input->flag);
    return target->MessageProc(sender, *redirected, &onSurface);
}

Result CRenderResource::KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (!Verify(dynamic_cast<CWindowMessageData*>(data)))
        return RESULT_INVALID_CALL;
    // Messages without a redirected counterpart end as not handled before any target is looked
    // for.
    const std::optional<int> redirected = FindRedirected(message);
    CPoint2 point;
    CBase* target = redirected ? FindInputTarget(point.x, point.y) : nullptr;
    return target ? target->MessageProc(sender, *redirected, data) : RESULT_NOT_HANDLED;
}

// Lightmaps

Result CRenderResource::UseBakedLightmap(const STRING& path, float intensity)
{
    if (!Verify(m_body))
        return RESULT_FAIL;
    // Marks the lightmap as applied, so that RenderModels does not replace it with the one at the
    // default path.
    Rare().lightmapApplied = true;
    return m_body->UseBakedLightmap(path, intensity, false);
}

STRING CRenderResource::GetLightmapPath(bool local) const
{
    CBase* owner = GetOwner();
    // The local path will do whatever the argument says, because only the file name is used. An
    // object without a script is named after its instance.
    STRING objectName = ScriptPathOf(owner, true).GetFileNameOnly();
    if (objectName.empty())
        objectName = InstanceNameOf(owner);

    CBase* scene = SceneOf(owner);
    // The argument local affects only the folder, which is that of the scene's script. With the
    // folder "maps", the scene "town" and the object "tree" at (12, 3, -4), the result is
    // "maps/temp/town_tree_123-4".
    const STRING sceneScript = ScriptPathOf(scene, local);
    const STRING sceneName = sceneScript.empty() ? InstanceNameOf(scene) : sceneScript.GetFileNameOnly();
    return sceneScript.GetPath().AppendStringAtLastIfNot("/") + "temp/" + sceneName + '_' + objectName + '_' +
           PositionTextOf(owner);
}

Result CRenderResource::GatherObjectsGeneratingLightmap(CMessageData* data)
{
    CSelectionBase* selection = PointerPayloadOf<CSelectionBase>(data);
    if (!Verify(selection && GetOwner()))
        return RESULT_INVALID_CALL;
    const CGraphicNodeObject* node = NodeOf(GetOwner());
    // Objects that are flagged, animated, hidden or without a node are not selected. RESULT_FAIL
    // tells the sender just that, and the selection stays unchanged.
    if (HasFlag(RENDER_NO_LIGHTMAP_GENERATION) || Player() || !node || node->HasFlag(NODE_HIDDEN))
        return RESULT_FAIL;
    selection->SelectID(GetOwner()->GetID());
    return RESULT_OK;
}

Result CRenderResource::GenerateLightmap(CMessageData* data)
{
    CBase* owner = GetOwner();
    if (!Verify(owner && m_body))
        return RESULT_INVALID_CALL;
    SLightmapParameters parameters;
    CLightmapObject::GetLightmapParameterFromMessageData(data, parameters);
    // An animated model is refused here as well, because this message can arrive without the
    // selection made by GatherObjectsGeneratingLightmap.
    if (Player()) {
        LogDebug("CRenderResource::GenerateLightmap - this is an animation object.");
        return RESULT_FAIL;
    }
    const CPositionObject* position = PositionOf(owner);
    if (!Verify(position))
        return RESULT_FAIL;

    // This must be worked out before the path is filled in, as it records whether the sender named
    // one. An empty path means that the default one is used and perSlot is passed on as true.
    const bool perSlot = parameters.path.empty();
    if (perSlot)
        parameters.path = GetLightmapPath(true);
    return m_body->GenerateLightmap(GetWindowManager(owner->GetGlobalData()), owner, position->GetWorldMatrix(),
                                    parameters, GetLightmapIntensity(), perSlot);
}

} // namespace zarn

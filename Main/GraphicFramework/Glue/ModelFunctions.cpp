// The models in an object's slots, and what is laid over all of them.

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Glue/ModelGlue.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Glue/ResourceGlue.h"

namespace zarn {
namespace {

// Null if the body, the slot's model or its loaded data is lacking. The callers then return no
// values.
const CModel* FindLoadedModel(const CGlueCall& call)
{
    CModelProxy* proxy = FindModelProxy(call);
    return proxy ? proxy->GetLoadedModel(true) : nullptr;
}

int GlueSetModel(CGlueCall& call, CResourceManager& resources)
{
    if (CBody* body = FindBody(call, kSilent, kChecked)) {
        // The path is resolved only after a body was found, since it has no use without one.
        const STRING path = GetPathArgument(call, 4, resources);
        // Argument 5 may be left out, which means a plain model.
        Verify(IsSucceeded(
            body->SetModel(call.GetIntegerArgument(3), path, GetIntegerOr(call, 5, CModelProxy::kPlainModel))));
    }
    return 0;
}

int GlueResetModel(CGlueCall& call)
{
    if (CBody* body = FindBody(call, kSilent, kChecked))
        body->ResetModel(call.GetIntegerArgument(3));
    return 0;
}

int GlueShowModel(CGlueCall& call)
{
    if (CBody* body = FindBody(call, kSilent, kChecked))
        body->ShowModel(call.GetIntegerArgument(3), call.GetBooleanArgument(4));
    return 0;
}

// An object without a body gives no return value at all, which a script sees as nil rather than
// false.
int GlueHasModel(CGlueCall& call)
{
    const CBody* body = FindBody(call, kSilent, kChecked);
    return body
               ? call.Return(body->HasModel(call.GetStringArgument(3), GetIntegerOr(call, 4, CModelProxy::kPlainModel)))
               : 0;
}

int GlueGetModelSlotList(CGlueCall& call)
{
    if (const CBody* body = FindBody(call, Logged("no target."), Logged("no target."))) {
        // Scripts get the number stored in the slot and not its position in the list, because the
        // number is what the other functions take as their slot argument.
        for (const CBody::SSlot& slot : body->GetSlots())
            call.Return(slot.number);
    }
    return call.GetReturnCount();
}

int GlueGetTotalMaterialGroupList(CGlueCall& call)
{
    const CModel* model = FindLoadedModel(call);
    // Groups are numbered from 0 without gaps, so a model with three of them returns 0, 1 and 2. A
    // null model returns nothing.
    for (int group = 0; model && group < model->GetTotalMaterialGroup(); ++group)
        call.Return(group);
    return call.GetReturnCount();
}

int GlueGetModelBoundingBox(CGlueCall& call)
{
    const CModel* model = FindLoadedModel(call);
    // A loaded model may still have no bounding box, so the pointer is tested before it is
    // dereferenced.
    return model && model->GetBoundingBox() ? ReturnBox(call, *model->GetBoundingBox()) : 0;
}

int GlueSetCubeMap(CGlueCall& call, CResourceManager& resources)
{
    if (CBody* body = FindBody(call, kSilent, kChecked))
        body->SetCubeMap(GetPathArgument(call, 3, resources));
    return 0;
}

int GlueSetLightmap(CGlueCall& call, CResourceManager& resources)
{
    const STRING path = GetPathArgument(call, 3, resources);
    // An empty path is an error of the script and is refused before the object is looked up.
    if (path.empty())
        return call.Fail("path is null.");
    // Works on the render resource itself and not on its body, hence the direct lookup in place of
    // FindBody.
    if (auto* render = FindComponent<CRenderResource>(call, 1, FOID_RENDER_OBJECT, kSilent, Logged("no target."))) {
        CLogger::Instance()->WriteLog("GlueSetLightmap - %s", path.c_str());
        render->UseBakedLightmap(path, call.GetFloatArgument(4));
    }
    return 0;
}

int GlueSetSilhouette(CGlueCall& call)
{
    const bool on = call.GetBooleanArgument(3);
    CDataStorage properties(call.GetGlobalData());
    // Properties are required only for switching the silhouette on. For switching it off argument
    // 4 is not read, and SetSilhouette gets an empty storage.
    if (on && !call.RequirePropertiesArgument(4, properties))
        return 0;
    auto* render = FindComponent<CRenderResource>(call, 1, FOID_RENDER_OBJECT, kChecked, kSilent);
    // A silhouette is set only on a render resource that already has a body. Otherwise the call
    // does nothing and stays silent.
    if (render && render->GetBody())
        render->SetSilhouette(on, properties);
    return 0;
}

int GlueSetRenderObjectFlag(CGlueCall& call)
{
    auto* render = FindComponent<CRenderObject>(call, 1, FOID_RENDER_OBJECT, Logged("can not find pBase."),
                                                Logged("can not find render object."));
    if (!render)
        return 0;
    // Argument 3 chooses between setting and clearing, and argument 4 holds the flags in both
    // cases.
    if (call.GetBooleanArgument(3))
        render->SetFlag(call.GetUnsignedArgument(4));
    else
        render->ResetFlag(call.GetUnsignedArgument(4));
    return 0;
}

// Rows with the wrapper belong to functions that resolve paths and so need the resource manager.
constexpr SGlueFunction kFunctions[] = {
    {"SetModel", WithResources<GlueSetModel>},
    {"ResetModel", GlueResetModel},
    {"ShowModel", GlueShowModel},
    {"HasModel", GlueHasModel},
    {"GetModelSlotList", GlueGetModelSlotList},
    {"GetTotalMaterialGroupList", GlueGetTotalMaterialGroupList},
    {"GetModelBoundingBox", GlueGetModelBoundingBox},
    {"SetCubeMap", WithResources<GlueSetCubeMap>},
    {"SetLightmap", WithResources<GlueSetLightmap>},
    {"SetSilhouette", GlueSetSilhouette},
    {"SetRenderObjectFlag", GlueSetRenderObjectFlag},
};

} // namespace

void AddModelFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

// The materials that an object draws its models with. Each function starts with the object, a slot and a group.

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/GUI/Frame/Frame.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Glue/ModelGlue.h"
#include "Main/GraphicFramework/Rendering/Components/GridObject.h"
#include "Main/GraphicFramework/Rendering/Passes/PassCamera.h"
#include "Main/GraphicFramework/Rendering/Passes/PostEffector.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialValueParam.h"
#include "Main/ResourceFramework/Glue/ResourceGlue.h"
#include "Main/ResourceFramework/Loading/Image/ImageProp.h"

#include <algorithm>
#include <array>

namespace zarn {
namespace {

// Argument 2 belongs to the object, which takes the first two places, so the slot comes third.
constexpr int kSlotArgument = 3;
constexpr int kGroupArgument = 4;
constexpr float kFullCircle = 360.0f;

constexpr const char* kWrongGroup = "material group is wrong.";
constexpr SMissing kNoTarget = Logged("can not find target base.");
constexpr SMissing kNoRenderResource = CheckedAndLogged("can not find render resource.");

int GetSlot(const CGlueCall& call)
{
    return call.GetIntegerArgument(kSlotArgument);
}

// A material group can be named or numbered. A string argument is taken as the name, anything else
// as an index, and callers check IsValid before they use the result where a bad group should be an
// error.
SMaterialGroup GetGroup(const CGlueCall& call)
{
    if (call.IsStringArgument(kGroupArgument))
        return call.GetStringArgument(kGroupArgument);
    return call.GetIntegerArgument(kGroupArgument);
}

/// From 0 to 1.
float GetRatioArgument(const CGlueCall& call, int index)
{
    const float value = call.GetFloatArgument(index);
    // The comparison is written so that NaN fails it and becomes 0. Of the other values, 1.5 gives
    // 1 and -0.2 gives 0.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

// Unlike GetGroup, this reads the group as a number only, so the two query functions that use it
// don't take group names. Null when the object has no model in that slot.
const CMaterialData* FindMaterialByIndex(const CGlueCall& call)
{
    CModelProxy* proxy = FindModelProxy(call);
    return proxy ? proxy->GetCurrentMaterialData(call.GetIntegerArgument(kGroupArgument)) : nullptr;
}

int GlueSetMaterial(CGlueCall& call, CResourceManager& resources)
{
    const SMaterialGroup group = GetGroup(call);
    // The group is checked before the object is looked up, so a bad group is reported even if the
    // object is gone.
    if (!group.IsValid())
        return call.Fail(kWrongGroup);
    const STRING library = GetPathArgument(call, 5, resources);
    const STRING name = call.GetStringArgument(6);
    CBase* object = call.FindBase(1);
    if (!object)
        return 0;

    // An object with a body takes the material in the given slot and group. A grid has a single
    // material, so slot, group and argument 7 play no part there. Whatever has neither is
    // reported.
    if (CBody* body = BodyOf(object))
        Verify(IsSucceeded(body->SetMaterial(GetSlot(call), group, name, library, call.GetIntegerArgument(7), {})));
    else if (auto* grid = dynamic_cast<CGridObject*>(RenderOf(object)))
        grid->SetMaterial(library, name);
    else
        ReportMissing(call, CheckedAndLogged("no proper render object."));
    return 0;
}

int GlueResetMaterial(CGlueCall& call)
{
    const SMaterialGroup group = GetGroup(call);
    if (!group.IsValid())
        return call.Fail(kWrongGroup);
    // A missing object is passed over in silence, while an object without a body is reported.
    if (CBody* body = FindBody(call, kSilent, kChecked))
        Verify(IsSucceeded(body->ResetMaterial(GetSlot(call), group, call.GetIntegerArgument(5))));
    return 0;
}

// Uses another object as the source of the material instead of a file. Arguments 5 and 6 name that
// object.
int GlueSetMaterialWithRedirection(CGlueCall& call)
{
    const SMaterialGroup group = GetGroup(call);
    if (!group.IsValid())
        return call.Fail(kWrongGroup);
    const CBase* target = call.FindBase(5);
    // Both objects must exist before the body is searched. This is also why the lookup below can
    // stay silent about a missing object.
    if (!call.FindBase(1) || !target)
        return call.Fail("can not find pBase or target base.");
    // The body is given the target's ID and not its pointer, so this call hands over no address
    // that the target's deletion would leave dangling.
    if (CBody* body = FindBody(call, kSilent, Logged(kNoRenderResource.reason)))
        Verify(IsSucceeded(body->SetMaterial(GetSlot(call), group, target->GetID())));
    return 0;
}

// Sets a material that is described by properties rather than read from a library, and can have a
// GUI frame supply its picture.
int GlueSetMaterialWithProperty(CGlueCall& call)
{
    const SMaterialGroup group = GetGroup(call);
    if (!group.IsValid())
        return call.Fail(kWrongGroup);
    CDataStorage material(call.GetGlobalData());
    // The body is looked up only if the properties could be read, so a call reports one cause and
    // not two.
    CBody* body = call.RequirePropertiesArgument(5, material) ? FindBody(call, kNoTarget, kNoRenderResource) : nullptr;
    if (!body)
        return 0;

    // The frame's move is told to scripts.
    const CDeletionPin pin;
    CGeneralID<1000> frameID;
    // The frame is optional. Without one, frameID keeps its default value and the material is set
    // from the properties alone.
    if (auto* frame = FindGraphic<CFrame>(call, 8, kSilent)) {
        frameID = frame->GetID();
        // The frame learns which object and slot it draws for, and the window manager learns of
        // the frame, before the material that refers to it is set.
        frame->AsRenderTarget(call.GetIDArgument(1), GetSlot(call));
        if (CWindowManager* windows = FindWindowManager(call); Verify(windows))
            windows->RegisterRenderTargetFrame(frameID);
    }
    const Result result = body->SetMaterial(GetSlot(call), group, material, call.GetBooleanArgument(6),
                                            call.GetIntegerArgument(7), frameID);
    return IsFailed(result) ? call.Fail("can not SetMaterial.") : 0;
}

int GlueSetColorAdjust(CGlueCall& call, CResourceManager& resources)
{
    CBody* body = FindBody(call, kNoTarget, kNoRenderResource);
    if (!body)
        return 0;
    // Read as a number without the validity check of the other setters, so a group name is not
    // supported here.
    const int group = call.GetIntegerArgument(kGroupArgument);
    Result result;
    if (call.GetBooleanArgument(5)) {
        // Scripts give all three parts as ratios from 0 to 1. The first is an angle and is scaled
        // to degrees, so 0.25 becomes 90, while the other two stay ratios.
        const CVector3 color(GetRatioArgument(call, 6) * kFullCircle, GetRatioArgument(call, 7),
                             GetRatioArgument(call, 8));
        result = body->SetColorAdjust(GetSlot(call), group, &color, call.GetBooleanArgument(9),
                                      GetPathArgument(call, 10, resources));
    } else {
        // A null colour stands for no adjustment. Arguments 6 to 10 are not read in this case.
        result = body->SetColorAdjust(GetSlot(call), group, nullptr, false, {});
    }
    return IsFailed(result) ? call.Fail("SetColorAdjust error.") : 0;
}

/// The material whose custom variables the arguments name. Logs why there is none.
CMaterialData* FindShadedMaterial(const CGlueCall& call, CBase& object)
{
    constexpr SMissing kNoMaterial = Logged("no material.");
    // Objects with a body are handled first and completely. Once there is a body, a missing model
    // or material ends the search and the camera is not tried.
    if (const CBody* body = BodyOf(&object)) {
        CModelProxy* proxy = Require(call, body->GetModelProxy(GetSlot(call)), Logged("no modelproxy."));
        return proxy ? Require(call, proxy->GetCurrentMaterialData(GetGroup(call)), kNoMaterial) : nullptr;
    }
    C3DCamera* camera = Require(call, CameraOf(&object), Logged("no target.2"));
    if (!camera)
        return nullptr;
    const auto* effector = Require(call, camera->GetFO<CPostEffector>(FOID_POST_EFFECTOR), Logged("no target.1"));
    // For a camera the group selects one of the post effector's custom shaders by its index. The
    // slot is not used.
    return effector ? Require(call, effector->GetCustomShader(GetGroup(call).index), kNoMaterial) : nullptr;
}

// Writes numbers into one named variable of a material's custom shader. The name is argument 5,
// the count argument 6, and the numbers follow from argument 7 on.
int GlueSetCustomShaderVariable(CGlueCall& call)
{
    const STRING name = call.GetStringArgument(5);
    const int count = call.GetIntegerArgument(6);
    // A count below 1 is refused here, so the loop and SetUnkownData below have at least one value
    // to work with.
    if (name.empty() || count < 1)
        return call.Fail("(varName or totalVar) is not valid.");
    CBase* object = Require(call, call.FindBase(1), Logged("no base"));
    const CMaterialData* material = object ? FindShadedMaterial(call, *object) : nullptr;
    if (!material)
        return 0;
    CMaterialElement* variables = material->GetCustomElement();
    if (!variables)
        return call.Fail("no custom shader params.");
    CMaterialParam* variable = variables->GetMaterialParamForModification(name);
    if (!variable)
        return call.Fail("no material param.");

    // A matrix is the largest variable provided for, so its value count sets the size of the
    // buffer.
    std::array<double, GetMaterialParamValueCount(MATERIAL_PARAM_MATRIX)> values{};
    // This must come before the loop, which would otherwise write past the end of the array. A
    // count that is too large gives false and leaves the variable untouched.
    if (count > std::ssize(values))
        return call.Return(false);
    // With a count of 3 the loop reads arguments 7, 8 and 9.
    for (int i = 0; i < count; ++i)
        values[i] = call.GetDoubleArgument(7 + i);
    // The count goes along with the values, and the script gets true only if the variable accepted
    // them.
    return call.Return(IsSucceeded(variable->SetUnkownData(count, values.data())));
}

int GlueGetUsedMaterialBitList(CGlueCall& call)
{
    const CMaterialData* material = FindMaterialByIndex(call);
    // Tries the 32 single bits from the lowest up. Shifting the highest one out of the unsigned
    // number leaves 0, which ends the loop. A null material ends it before the first round.
    for (uint32_t bit = 1; material && bit != 0; bit <<= 1) {
        // Each hit adds one return value, so a material with the elements 1 and 4 returns two
        // numbers, not their sum.
        if (material->HasMaterialElement(bit))
            call.Return(bit);
    }
    return call.GetReturnCount();
}

// Argument 5 is one of the bits that GlueGetUsedMaterialBitList returns. If the material lacks
// that element, nothing is returned.
int GlueGetMaterialData(CGlueCall& call)
{
    const CMaterialData* material = FindMaterialByIndex(call);
    const CMaterialElement* element = material ? material->GetMaterialElement(call.GetUnsignedArgument(5)) : nullptr;
    if (!element)
        return 0;

    // White and a level of 1 are the starting values, and they remain wherever the element doesn't
    // replace them.
    CVector4 color(1.0f, 1.0f, 1.0f, 1.0f);
    STRING texture;
    SImageProp image;
    float level = 1.0f;
    element->GetGeneralData(color, texture, image, level, true);
    // The stored name is resolved against the material's own path, not the calling script's. The
    // source is passed as a copy because texture also receives the result. Without a resource
    // manager the script gets the name as it is stored.
    if (CResourceManager* resources = FindResourceManager(call.GetGlobalData()); resources && !texture.empty())
        resources->GetSubLocalPath(material->GetPath(), STRING(texture), texture, true);
    return call.Return(color, texture, image.props.GetWord(), level);
}

constexpr SGlueFunction kFunctions[] = {
    {"SetMaterial", WithResources<GlueSetMaterial>},
    {"ResetMaterial", GlueResetMaterial},
    {"SetMaterialWithRedirection", GlueSetMaterialWithRedirection},
    {"SetMaterialWithProperty", GlueSetMaterialWithProperty},
    {"SetColorAdjust", WithResources<GlueSetColorAdjust>},
    {"SetCustomShaderVariable", GlueSetCustomShaderVariable},
    {"GetUsedMaterialBitList", GlueGetUsedMaterialBitList},
    {"GetMaterialData", GlueGetMaterialData},
};

} // namespace

void AddMaterialFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

// Morphing the models of an object.

#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"
#include "Main/GraphicFramework/Rendering/Model/Body.h"
#include "Main/GraphicFramework/Rendering/Model/MorphingData.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

// The message depends on what the caller wanted. Not finding data is expected for an object
// without morphing, but not being able to create it points to a wrong model name.
constexpr SMissing kNoMorphingData = Logged("no morphing data.");
constexpr SMissing kNoModel =
    CheckedAndLogged("can not create morphing data. there may be no model which name is baseModelName.");

/// The first three arguments: an object, and the file name of one of its models.
CMorphingData* FindMorphingData(const CGlueCall& call, bool create)
{
    // The steps go from object to body to morphing data, and each has its own message, so the log
    // shows where the search ended.
    CBase* object = Require(call, call.FindBase(1), Logged("no target base."));
    CBody* body =
        object ? Require(call, BodyOf(object), CheckedAndLogged("not render resource or has no body data.")) : nullptr;
    if (!body)
        return nullptr;
    // With create set, data that doesn't exist yet is made for the model with this file name.
    // Without it, the lookup leaves the body as it is.
    return Require(call, body->GetMorphingData(call.GetStringArgument(3), create), create ? kNoModel : kNoMorphingData);
}

int GlueSetMorphing(CGlueCall& call)
{
    CResourceManager* resources = FindResourceManager(call.GetGlobalData());
    // The resource manager is checked first, so no morphing data is created when the path below
    // could not be resolved.
    CMorphingData* morphs = Verify(resources) ? FindMorphingData(call, true) : nullptr;
    if (!morphs)
        return 0;
    const bool animated = call.GetBooleanArgument(6);
    // Arguments 7 and 8 count only for an animated morphing. A static one gets the default
    // animation values.
    const SAniInfo info = animated ? SAniInfo{call.GetFloatArgument(7), call.GetBooleanArgument(8)} : SAniInfo{};
    // Argument 4 is the name by which GlueResetMorphing and GlueSetMorphingFrame find this
    // morphing again, and argument 5 is its file.
    morphs->SetMorphing(call.GetStringArgument(4), resources->ResolvePath(call.GetStringArgument(5)),
                        animated ? MORPHING_ANIMATED : MORPHING_STATIC, CMorphing::kAllMeshes, &info);
    return 0;
}

int GlueResetMorphing(CGlueCall& call)
{
    // Nothing is created here, because data made just to be reset would be of no use.
    if (CMorphingData* morphs = FindMorphingData(call, false))
        morphs->ResetMorphing(call.GetStringArgument(4));
    return 0;
}

int GlueSetMorphingFrame(CGlueCall& call)
{
    // As with resetting, the morphing must have been set before. Otherwise the reason is logged
    // and the frame is dropped.
    if (CMorphingData* morphs = FindMorphingData(call, false))
        morphs->SetMorphingFrame(call.GetStringArgument(4), call.GetFloatArgument(5));
    return 0;
}

constexpr SGlueFunction kFunctions[] = {
    {"SetMorphing", GlueSetMorphing},
    {"ResetMorphing", GlueResetMorphing},
    {"SetMorphingFrame", GlueSetMorphingFrame},
};

} // namespace

void AddMorphingFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

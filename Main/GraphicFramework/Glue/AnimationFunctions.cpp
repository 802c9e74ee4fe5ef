// Playing bone animations, adjusting bones, and objects that follow them.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Glue/ModelGlue.h"
#include "Main/GraphicFramework/Rendering/Animation/AnimationPlayer.h"
#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

// Slots run from 0 to 8.
constexpr unsigned kSlotCount = 9;
/// For StopAnimation: the whole player.
constexpr AniSlot kAllSlots = 0;
// Used when the script leaves the crossfade argument nil.
constexpr int kDefaultCrossfadeMs = 200;

// What SetMotionByContentsTime switches.
constexpr unsigned kTimeOfMotion = 0x1;
// The two are bits and can be joined: 3 switches both.
constexpr unsigned kTimeOfAnimation = 0x2;

/// The player of the object's models, or else one that is a component of its own.
CAnimationPlayer* PlayerOf(CBase& object, bool create = false)
{
    // The create flag concerns only the player of the models. An object without models falls back
    // on its component, and the result is null if it has none.
    CRenderResource* models = RenderResourceOf(&object);
    CAnimationPlayer* player = models ? models->GetAnimationPlayer(create) : nullptr;
    return player ? player : object.GetFO<CAnimationPlayer>(FOID_ANIMATION_PLAYER);
}

constexpr SMissing kNoPlayer = CheckedAndLogged("no animation player.");
/// GetBoneData and SetBoneCustomizingData only say so.
constexpr SMissing kNoPlayerForBones = Logged(kNoPlayer.reason);

/// Of the first argument, whose absence is silent.
CAnimationPlayer* FindPlayer(const CGlueCall& call, bool create = false, SMissing noPlayer = kNoPlayer,
                             SCallSite site = {})
{
    // Null means either that the object is gone, which is silent, or that it has no player, which
    // is reported as noPlayer says. Callers need not tell the two apart.
    CBase* object = call.FindBase(1);
    return object ? Require(call, PlayerOf(*object, create), noPlayer, site) : nullptr;
}

AniSlot GetSlotArgument(const CGlueCall& call, int index)
{
    Verify(call.GetUnsignedArgument(index) < kSlotCount);
    return call.GetIntegerArgument(index);
}

// Playing

int GlueSetAnimation(CGlueCall& call)
{
    const AniSlot slot = GetSlotArgument(call, 3);
    const STRING name = call.GetStringArgument(4);
    const SAniInfo settings{call.GetFloatArgument(5), call.GetBooleanArgument(6), call.GetIntegerArgument(12),
                            GetIntegerOr(call, 13, -1)};
    // A nil fifth argument drops the whole set, so arguments 6, 12 and 13 then have no effect
    // either.
    const SAniInfo* info = call.IsNilArgument(5) ? nullptr : &settings;
    const bool keep = call.GetBooleanArgument(7);
    const bool overrides = call.GetBooleanArgument(10);
    // An overriding animation never fades in. Otherwise nil gives 200 ms, and a negative time is
    // raised to 0, so -50 means an immediate change.
    const int crossfadeMs = overrides ? 0 : std::max(GetIntegerOr(call, 8, kDefaultCrossfadeMs), 0);
    const int modelIndex = GetIntegerOr(call, 9, CAnimationProxy::kWholeFile);

    CResourceManager* resources = FindResourceManager(call.GetGlobalData());
    CAnimationPlayer* player = Verify(resources) ? FindPlayer(call) : nullptr;
    if (!player)
        return 0;
    // Comes before the test of the name, so an empty name serves to set a stopped player going
    // again without changing its slots.
    player->StartAnimation();
    if (name.empty())
        return 0;

    const STRING path = resources->ResolvePath(name);
    // Without a crossfade the slot is emptied first, unless the script asked to keep an animation
    // that is already set with the same path, model and settings; then nothing is touched. With a
    // crossfade the old animation stays in the slot for SetAnimation to deal with.
    if (crossfadeMs == 0) {
        if (keep && player->IsSetAnimation(slot, path, modelIndex, info))
            return call.Fail("skip.");
        player->ResetAnimation(slot);
    }
    Verify(IsSucceeded(
        player->SetAnimation(slot, path, info, !keep, crossfadeMs, modelIndex, overrides, call.GetStringArgument(11))));
    return 0;
}

int GlueStopAnimation(CGlueCall& call)
{
    const AniSlot slot = GetSlotArgument(call, 3);
    CBase* object = call.FindBase(1);
    if (!object)
        return 0;
    CAnimationPlayer* player = PlayerOf(*object);
    if (!Verify(player))
        LogDebug("GlueResetAnimation - no animation player.");
    else if (slot == kAllSlots)
        player->StopAnimation();
    else
        player->ResetAnimation(slot);
    return 0;
}

int GluePauseAnimation(CGlueCall& call)
{
    CAnimationPlayer* player = FindPlayer(call);
    // True stops the player and anything else starts it, whether or not it was paused before.
    if (player && call.GetBooleanArgument(3))
        player->StopAnimation();
    else if (player)
        player->StartAnimation();
    return 0;
}

int GlueSetAnimationNotification(CGlueCall& call)
{
    CAnimationPlayer* player = FindPlayer(call);
    if (!player)
        return 0;
    const STRING path = call.GetStringArgument(3);
    // Three uses in one function: a true fifth argument adds a notification at the time in
    // argument 4, a false one with a time deletes that notification, and a false one with nil
    // deletes all for the path.
    if (call.GetBooleanArgument(5))
        player->AddNotification(path, call.GetFloatArgument(4));
    else if (!call.IsNilArgument(4))
        player->DeleteNotification(path, call.GetFloatArgument(4));
    else
        player->DeleteAllNotification(path);
    return 0;
}

int GlueSetAnimationFrameTime(CGlueCall& call)
{
    const AniSlot slot = GetSlotArgument(call, 3);
    if (CAnimationPlayer* player = FindPlayer(call))
        player->SetAnimationFrameTime(slot, call.GetFloatArgument(4));
    return 0;
}

int GlueGetCurrentAnimationFrameTime(CGlueCall& call)
{
    const AniSlot slot = GetSlotArgument(call, 3);
    CAnimationPlayer* player = FindPlayer(call);
    float frame = 0.0f;
    int totalFrames = 0;
    // On failure the script gets no values at all, rather than the zeros set above.
    if (!player || IsFailed(player->GetAnimationFrameTime(slot, frame, totalFrames)))
        return 0;
    return call.Return(frame, totalFrames);
}

int GlueSetMotionByContentsTime(CGlueCall& call)
{
    CBase* object = call.FindBase(1);
    if (!object)
        return 0;
    const bool on = call.GetBooleanArgument(3);
    const unsigned which = call.GetUnsignedArgument(4);
    // Parts the object lacks are passed over without a message, the player included, because a
    // script may switch both bits on objects that have only one of them.
    if (which & kTimeOfMotion) {
        if (CPositionObject* position = PositionOf(object))
            position->SetMotionByContentsTime(on);
        if (CRenderObject* render = RenderOf(object))
            render->SetMotionByContentsTime(on);
    }
    if (CAnimationPlayer* player = which & kTimeOfAnimation ? PlayerOf(*object) : nullptr)
        player->SetAnimationByContentsTime(on);
    return 0;
}

// Bones

int GlueGetBoneData(CGlueCall& call)
{
    const CAnimationPlayer* player = FindPlayer(call, false, kNoPlayerForBones);
    // Two values go back for each bone, so 50 bones need room for 100. The room is asked for
    // before the first is returned, and if it is refused the script gets nothing.
    if (!player || !call.EstimateTotalReturn(2 * player->GetBoneStructure().GetTotalBone()))
        return 0;
    // The result is one flat list: name, parent, name, parent, in the order of the bone structure.
    for (const CBone& bone : player->GetBoneStructure().GetBones())
        call.Return(bone.name, int{bone.parent});
    return call.GetReturnCount();
}

int GlueSetBoneCustomizingData(CGlueCall& call)
{
    const int mode = call.GetIntegerArgument(5);
    // The cast makes a single comparison cover negative modes too: -1 becomes 65535.
    Verify(static_cast<uint16_t>(mode) < kCustomizingModeCount);
    // The one function here that creates a missing player, so bones can be adjusted before an
    // animation has been set.
    if (CAnimationPlayer* player = FindPlayer(call, true, kNoPlayerForBones)) {
        // A vector takes three arguments, so 6 to 8 and 11 to 13 are vectors with the two switches
        // between them. The switch in argument 10 counts as true when it is nil.
        player->SetBoneCustomizing(mode, call.GetStringArgument(3), call.GetStringArgument(4),
                                   call.GetVector3Argument(6), call.GetBooleanArgument(9),
                                   call.IsNilArgument(10) || call.GetBooleanArgument(10), call.GetVector3Argument(11));
    }
    return 0;
}

int GlueResetBoneCustomizingData(CGlueCall& call)
{
    CAnimationPlayer* player = FindPlayer(call);
    const STRING key = call.GetStringArgument(3);
    // An empty key resets the adjustments of every bone; any other resets those kept under that
    // key.
    if (player && key.empty())
        player->ResetAllBoneCustomizing();
    else if (player)
        player->ResetBoneCustomizing(key);
    return 0;
}

// Followers

/// Here a player that is a component of its own comes first.
CAnimationPlayer* FindFollowedPlayer(const CGlueCall& call)
{
    // Here a missing object is reported, where FindPlayer stays silent.
    CBase* object = Require(call, call.FindBase(1), CheckedAndLogged("can not find pBase."));
    if (!object)
        return nullptr;
    if (auto* player = object->GetFO<CAnimationPlayer>(FOID_ANIMATION_PLAYER))
        return player;
    auto* models = Require(call, RenderResourceOf(object), CheckedAndLogged("can not find pRenderResource."));
    // Never creates a player: an object whose models have none yet cannot be followed, and this is
    // only logged.
    return models ? Require(call, models->GetAnimationPlayer(false), Logged("can not find pAnimPlayer.")) : nullptr;
}

/// Nine arguments: position, rotation and scale.
CMatrix4 GetTransformArgument(const CGlueCall& call, int index)
{
    CMatrix4 matrix = kIdentityMatrix;
    matrix.SetMatrix(call.GetVector3Argument(index), call.GetVector3Argument(index + 3),
                     call.GetVector3Argument(index + 6));
    return matrix;
}

int GlueSetMoveTarget(CGlueCall& call)
{
    if (CAnimationPlayer* player = FindFollowedPlayer(call)) {
        // Each transform fills nine arguments, so the first takes 6 to 14 and the second 15 to 23.
        // The id in argument 3 is the one by which ResetMoveTarget later ends the following.
        player->SetMoveTarget(call.GetIDArgument(3), {call.GetStringArgument(5), GetTransformArgument(call, 6),
                                                      GetTransformArgument(call, 15)});
    }
    return 0;
}

int GlueResetMoveTarget(CGlueCall& call)
{
    if (CAnimationPlayer* player = FindFollowedPlayer(call))
        player->ResetMoveTarget(call.GetIDArgument(3));
    return 0;
}

// The strings are the names scripts call, so changing one breaks the scripts that use it, while
// the C++ functions can be renamed freely.
constexpr SGlueFunction kFunctions[] = {
    {"SetAnimation", GlueSetAnimation},
    {"StopAnimation", GlueStopAnimation},
    {"PauseAnimation", GluePauseAnimation},
    {"SetAnimationNotification", GlueSetAnimationNotification},
    {"SetAnimationFrameTime", GlueSetAnimationFrameTime},
    {"GetCurrentAnimationFrameTime", GlueGetCurrentAnimationFrameTime},
    {"SetMotionByContentsTime", GlueSetMotionByContentsTime},
    {"GetBoneData", GlueGetBoneData},
    {"SetBoneCustomizingData", GlueSetBoneCustomizingData},
    {"ResetBoneCustomizingData", GlueResetBoneCustomizingData},
    {"SetMoveTarget", GlueSetMoveTarget},
    {"ResetMoveTarget", GlueResetMoveTarget},
};

} // namespace

void AddAnimationFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

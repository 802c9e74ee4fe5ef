// The script functions that read and edit a bone animation.

#include "Main/ResourceFramework/Assets/Animation/FrameAnimation.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"
#include "Main/ResourceFramework/Glue/ResourceGlue.h"

#include <numeric>
#include <vector>

namespace zarn {
namespace {

/// Runs `body` on the animation that the first argument names, with its file read.
template <class Body>
int WithAnimation(CGlueCall& call, CResourceManager& resources, Body body, const char* verb = "load")
{
    const STRING path = call.GetStringArgument(1);
    if (path.empty())
        return call.Fail("aniName is null.");
    const CHeldResource held(resources.GetAnimation(path, REQUEST_DOWNLOAD_ONLY));
    auto* animation = ResourceCast<CFrameAnimation>(held.Get());
    // The cast gives null for an animation of another kind, which is tested before the read. That
    // case and a failed read give the script the same message.
    return animation && held.ReadNow() ? body(*animation) : call.Fail("can not %s animation.", verb);
}

int GlueGetAnimationFrame(CGlueCall& call, CResourceManager& resources)
{
    return WithAnimation(call, resources,
                         [&](const CAnimation& animation) { return call.Return(animation.GetTotalFrame()); });
}

int GlueGetAnimationBoneData(CGlueCall& call, CResourceManager& resources)
{
    return WithAnimation(call, resources, [&](const CAnimation& animation) {
        // Each bone adds its name and then its parent, so the script gets one flat list, in bone
        // order.
        for (const CBone& bone : animation.GetBoneStructure().GetBones())
            call.Return(bone.name, bone.parent);
        return call.GetReturnCount();
    });
}

/// Each bone's matrix relative to its parent.
std::vector<CMatrix4> GetPose(const CAnimation& animation, int frame)
{
    const size_t boneCount = animation.GetBoneStructure().GetBones().size();
    std::vector<BoneIndex> sameBones(boneCount);
    // Maps every bone to itself, as 0, 1, 2 for three bones, so that the helper's matrices line up
    // with the animation's bones.
    std::iota(sameBones.begin(), sameBones.end(), BoneIndex{0});

    // A bone that PlayAnimation does not set keeps the identity, which means no offset from its
    // parent.
    std::vector<CMatrix4> pose(boneCount, kIdentityMatrix);
    CHelperForAnimation helper(sameBones, pose);
    animation.PlayAnimation(float(frame), nullptr, &helper);
    return pose;
}

int GlueGetAnimationData(CGlueCall& call, CResourceManager& resources)
{
    return WithAnimation(call, resources, [&](const CAnimation& animation) {
        // The pose is computed once, and the temporary vector lives until the loop ends.
        for (const CMatrix4& matrix : GetPose(animation, call.GetIntegerArgument(2))) {
            CVector3 position;
            CVector3 scale;
            CQuaternion rotation;
            CQuaternion scaleOrientation;
            float sign = 1.0f;
            matrix.DecomposeAffine(position, rotation, scaleOrientation, scale, sign);
            // The sign is folded into the scale: scale (1, 1, 1) with sign -1 is returned as (-1,
            // -1, -1). The scale orientation is needed for the call but is not returned.
            call.Return(position, rotation.ConvertDegreeVector(), scale * sign);
        }
        return call.GetReturnCount();
    });
}

int GlueSetAnimationFrame(CGlueCall& call, CResourceManager& resources)
{
    const int count = call.GetIntegerArgument(2);
    // Checked before WithAnimation, so that a bad count does not cause a load.
    if (call.GetStringArgument(1).empty() || count <= 0)
        return call.Fail("(aniName is null) or (frame <= 0).");
    return WithAnimation(call, resources, [&](CFrameAnimation& animation) {
        if (IsFailed(animation.SetTotalFrameForExporter(count, true)))
            return call.Return(false);
        // The play settings still cover the old frames.
        const SAniInfo& old = animation.GetDefaultAniInfo();
        // Speed and looping are kept while the range is set to the whole animation: a count of 30
        // gives first frame 0, last frame 29 and 30 frames.
        animation.SetDefaultAniInfoForExporter({old.fps, old.looping, 0, count - 1, count});
        return call.Return(true);
    });
}

int GlueSetAnimationData(CGlueCall& call, CResourceManager& resources)
{
    return WithAnimation(call, resources, [&](CFrameAnimation& animation) {
        CQuaternion rotation;
        rotation.ConvertDegreeToQuaternion(call.GetVector3Argument(7));
        // Each vector takes three arguments: position from 4, rotation in degrees from 7, scale
        // from 10. The sign is fixed at 1, so mirroring has to come in as a negative scale, the
        // form in which GlueGetAnimationData returns it. The change stays in memory until
        // GlueSaveAnimation is called.
        const Result result = animation.ModifySampleBoneData(call.GetIntegerArgument(2), call.GetIntegerArgument(3),
                                                             call.GetVector3Argument(4), rotation, kIdentityQuaternion,
                                                             call.GetVector3Argument(10), 1.0f);
        return call.Return(IsSucceeded(result));
    });
}

int GlueSaveAnimation(CGlueCall& call, CResourceManager& resources)
{
    const auto save = [&](CFrameAnimation& animation) {
        animation.OptimizeForExporter();
        animation.Save(true, CResourceObject::kCurrentFormatVersion, {});
        // Of the two saves, only this one decides what the script is told.
        return call.Return(IsSucceeded(animation.Save(false, CResourceObject::kCurrentFormatVersion, {})));
    };
    // The verb appears only when the animation cannot be read; a save that fails returns false
    // without a message.
    return WithAnimation(call, resources, save, "save");
}

// The names by which scripts call these functions. WithResources adapts each one, as they take a
// resource manager besides the call.
constexpr SGlueFunction kFunctions[] = {
    {"GetAnimationFrame", WithResources<GlueGetAnimationFrame>},
    {"GetAnimationBoneData", WithResources<GlueGetAnimationBoneData>},
    {"GetAnimationData", WithResources<GlueGetAnimationData>},
    {"SetAnimationFrame", WithResources<GlueSetAnimationFrame>},
    {"SetAnimationData", WithResources<GlueSetAnimationData>},
    {"SaveAnimation", WithResources<GlueSaveAnimation>},
};

} // namespace

void AddAnimationFileFunctions(CScriptManager& manager)
{
    // The table has static storage, so it remains valid after this function returns.
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

/*
 * Turns fuzz input into an animation or a morph file, loads it and, if it is accepted, puts it
 * through playing and saving. The form byte picks the reader, and the bytes go through a file
 * because both readers load from a path. The result says whether the load succeeded; what happens
 * afterwards does not change it.
 */
#include "Main/ResourceFramework/Assets/Animation/FrameAnimation.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForMorphing.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Assets/Geometry/VertexData.h"
#include "Main/ResourceFramework/Assets/Geometry/VertexLayout.h"
#include "tests/Fuzz/Targets/AssetTarget.h"
#include "tests/Support/Assets/AnimationLayouts.h"

namespace zarn::fuzz {
namespace {

enum Form : uint8_t { kAnimation, kMorph, kFormCount };

/// Bone animations and morphs.
class CAnimationTarget final : public CAssetTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        using namespace animation;
        // The second entry refers back to entry 0 through SameAs, so that the seeds also cover
        // shared data.
        const Frames scaledAndShared = {{{{}, {1, 0, 0, 2}}}, {{{}, SameAs(0)}}};
        return {
            {kAnimation, AnimationFile(kBend, 1).Bytes()},
            {kAnimation, AnimationFile(kBend, 4, "1").Bytes()},
            {kAnimation, AnimationFile(scaledAndShared, 5).Bytes()},
            {kMorph, MorphFile(3).Bytes()},
            {kMorph, MorphFile(4).Bytes()},
        };
    }

    bool ReadAsset(uint8_t form, const std::string& bytes) override
    {
        const STRING path = Write("file", bytes);
        // The remainder maps any form byte to a reader: 0 and 2 read an animation, 1 and 5 a
        // morph.
        return form % kFormCount == kAnimation ? ReadAnimation(path) : ReadMorph(path);
    }

    bool ReadAnimation(const STRING& path) const
    {
        CFrameAnimation animation(GetContext(), path);
        if (IsFailed(animation.Load(LOAD_ALL)))
            return false;
        // Playing comes first so that it works on the data as loaded, before the next two calls
        // can rearrange it.
        Play(animation);
        animation.Unoptimize();
        animation.OptimizeForExporter();
        Save(animation);
        return true;
    }

    bool ReadMorph(const STRING& path) const
    {
        CMorphing morph(GetContext(), path);
        if (IsFailed(morph.Load(LOAD_ALL)))
            return false;
        Save(morph);

        // The model that it is played on need not be the one that it was made for.
        const CVertexData base(4, CVertexData::ConvertMyFVFToDxFVFCode(LAYOUT_POSITION | LAYOUT_NORMAL));
        // A copy of the base, so that the output has the same layout and the same four vertices as
        // the input.
        CVertexData result = base;
        const CVertexData* const bases[] = {&base};
        CVertexData* const results[] = {&result};
        CHelperForMorphing helper(results, bases);
        const SAniInfo info{1, true, 0, 2, 3};
        // The helper has a single mesh, so 0 is the one index tried besides all meshes. Each is
        // played both without and with an SAniInfo, at a position between frames.
        for (const int mesh : {CMorphing::kAllMeshes, 0}) {
            morph.PlayAnimation(0.5f, nullptr, &helper, mesh);
            morph.PlayAnimation(1.5f, &info, &helper, mesh);
            morph.CalcCustomizing(0.5f, 2, &helper, mesh);
        }
        return true;
    }
};

} // namespace

std::unique_ptr<CTarget> MakeAnimationTarget()
{
    return std::make_unique<CAnimationTarget>();
}

} // namespace zarn::fuzz

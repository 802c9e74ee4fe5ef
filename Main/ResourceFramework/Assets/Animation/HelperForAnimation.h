#pragma once

#include "Include/Result.h"
#include "Main/ResourceFramework/Assets/Animation/Bone.h"

#include <span>

namespace zarn {

/// Through this one animation writes its bones into a skeleton's palette, blended with what others wrote in the same
/// frame. The blend is a weighted sum that is not normalised. It lives on the stack and borrows everything.
class CHelperForAnimation {
public:
    /// `boneMap` holds the palette index of each bone of the animation. `weights` and `usedBones` have an entry for
    /// each palette entry; without weights every write is a copy, and without a mask every bone is used.
    CHelperForAnimation(std::span<const BoneIndex> boneMap, std::span<CMatrix4> palette, float weight = 1.0f,
                        std::span<float> weights = {}, bool overrides = false, std::span<const uint8_t> usedBones = {});

    bool CheckBone(size_t count) const { return count == m_boneMap.size(); }
    bool IsUsingBone(int animationBone) const;
    Result SetBoneMatrix(int animationBone, const CMatrix4& matrix);

    /// Whether the animation reached its end.
    bool IsFinished() const { return m_finished; }
    void SetFinished() { m_finished = true; }

private:
    void Blend(CMatrix4& entry, float& weightSum, const CMatrix4& matrix) const;

    std::span<const BoneIndex> m_boneMap;
    std::span<CMatrix4> m_palette;
    std::span<float> m_weights;
    std::span<const uint8_t> m_usedBones;
    float m_weight;
    bool m_overrides;
    bool m_finished = false;
};

} // namespace zarn

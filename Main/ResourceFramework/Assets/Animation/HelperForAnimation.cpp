/*
 * Takes one bone matrix at a time from an animation, follows the bone map to a palette entry, and
 * copies it there or mixes it in by weight. What links the animations of a frame is the borrowed
 * weight array, not the helper: a sum of zero marks an untouched entry, a positive sum one that is
 * being blended, a negative one a locked entry. The sums therefore have to be zero before the
 * first animation of a frame writes.
 */
#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn {
namespace {

/// The weight sum of an entry that an overriding animation has written.
constexpr float kLocked = -1.0f;

template <class T>
bool IsInside(int index, std::span<T> list)
{
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends:
    // -1 fails like an index past the end.
    return static_cast<size_t>(index) < list.size();
}

Result Refuse(const char* reason)
{
    Verify(false);
    LogDebug("%s", reason);
    return RESULT_FAIL;
}

} // namespace

CHelperForAnimation::CHelperForAnimation(std::span<const BoneIndex> boneMap, std::span<CMatrix4> palette, float weight,
                                         std::span<float> weights, bool overrides, std::span<const uint8_t> usedBones)
    : m_boneMap(boneMap),
      m_palette(palette),
      m_weights(weights),
      m_usedBones(usedBones),
      m_weight(weight),
      m_overrides(overrides)
{}

bool CHelperForAnimation::IsUsingBone(int animationBone) const
{
    // A bone outside the map counts as used, so that SetBoneMatrix gets to see and refuse it
    // instead of it being skipped silently.
    if (m_usedBones.empty() || !IsInside(animationBone, m_boneMap))
        return true;
    const BoneIndex entry = m_boneMap[animationBone];
    return IsInside(entry, m_usedBones) && m_usedBones[entry];
}

Result CHelperForAnimation::SetBoneMatrix(int animationBone, const CMatrix4& matrix)
{
    if (m_boneMap.empty() || m_palette.empty())
        return Refuse("no bone data set.");
    if (!IsInside(animationBone, m_boneMap))
        return Refuse("The inserted bone index is out of range.");
    const BoneIndex entry = m_boneMap[animationBone];
    if (!IsInside(entry, m_palette))
        return Refuse("The mapped bone index is out of range.");

    if (IsInside(entry, m_weights))
        Blend(m_palette[entry], m_weights[entry], matrix);
    else
        m_palette[entry] = matrix;
    return RESULT_OK;
}

void CHelperForAnimation::Blend(CMatrix4& entry, float& weightSum, const CMatrix4& matrix) const
{
    // Weights 0.25 and then 0.75 take the sum from 0 to 0.25 to 1. After an override neither
    // blending branch matches the negative sum, so later blends are dropped, while another
    // override still replaces the entry.
    if (m_overrides) {
        entry = matrix;
        weightSum = kLocked;
    } else if (weightSum == 0.0f) {
        entry.SetBlendMatrix(matrix, m_weight);
        weightSum = m_weight;
    } else if (weightSum > 0.0f) {
        entry.AddBlendMatrix(matrix, m_weight);
        weightSum += m_weight;
    }
}

} // namespace zarn

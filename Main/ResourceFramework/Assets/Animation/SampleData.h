#pragma once

#include "Include/Result.h"
#include "Main/ResourceFramework/Assets/Animation/OneMatrixData.h"

#include <span>
#include <vector>

namespace zarn {

class CHelperForAnimation;
class CParamSet;

/// One bone in one frame: a key, or the number of an earlier frame that holds this bone's key.
class CSampleBoneMatrixData {
public:
    void Set(const SOneMatrixData& key) { m_key = std::make_shared<const SOneMatrixData>(key); }
    void Set(int keyFrame)
    {
        m_key.reset();
        m_keyFrame = keyFrame;
    }
    void Reset() { Set(0); }

    /// Null for a reference.
    const SOneMatrixData* GetKey() const { return m_key.get(); }
    int GetKeyFrame() const { return m_keyFrame; }

private:
    std::shared_ptr<const SOneMatrixData> m_key; ///< A key is replaced, never changed, so copies may share it.
    int m_keyFrame = 0;
};

/// One frame of a sampled animation, with a slot for each bone. A value. `frames` is always the whole animation.
class CSampleData {
public:
    CSampleData() = default;
    CSampleData(int boneCount, int time, const CVector3* positions, const CQuaternion* rotations,
                const CQuaternion* scaleOrientations, const CVector3* scales, const float* factors);

    /// Makes every bone a key. A null array stands for values that change nothing.
    void Set(int boneCount, int time, const CVector3* positions, const CQuaternion* rotations,
             const CQuaternion* scaleOrientations, const CVector3* scales, const float* factors);

    int GetTotalBone() const { return static_cast<int>(m_slots.size()); }
    std::span<CSampleBoneMatrixData> GetSlots() { return m_slots; }
    std::span<const CSampleBoneMatrixData> GetSlots() const { return m_slots; }
    /// The bone's own key or the one it refers to; null when that is no key.
    const SOneMatrixData* FindKey(std::span<const CSampleData> frames, size_t bone) const;

    /// Hands `helper` the bones it uses, blended from this frame toward `secondFrame`.
    Result Lerp(std::span<const CSampleData> frames, int secondFrame, float t, CHelperForAnimation* helper) const;
    /// Gives every bone its own key.
    Result Unoptimize(std::span<const CSampleData> frames);
    /// Not supported.
    Result RemoveUnusedBone();

    /// A read that fails changes nothing. References are the caller's to check.
    Result LoadData(int formatVersion, int boneCount, CParamSet* set);
    Result SaveData(int formatVersion, CParamSet* set) const;

private:
    using SlotReader = void (*)(CParamSet&, CSampleBoneMatrixData&);

    /// Every bone a key in its decomposed form. Nothing writes this layout.
    Result LoadData_DEF_FORMAT_OF_3D_RESOURCE(int boneCount, CParamSet& set);
    Result SaveData_DEF_FORMAT_OF_3D_RESOURCE() const;
    /// Keys and references to earlier frames.
    Result LoadData_FORMAT_2(int boneCount, CParamSet& set);
    Result SaveData_FORMAT_2(CParamSet& set) const;
    Result ReadSlots(int boneCount, CParamSet& set, SlotReader readSlot);

    std::vector<CSampleBoneMatrixData> m_slots;
    int32_t m_time = 0; ///< Only stored.
};

} // namespace zarn

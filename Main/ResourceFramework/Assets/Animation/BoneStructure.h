#pragma once

#include "Include/Result.h"
#include "Main/ResourceFramework/Assets/Animation/Bone.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace zarn {

class CParamSet;

/// A layer of the animation player.
using AniSlot = int;

/// Every slot moves the whole skeleton.
inline bool IsBoneInSlot(AniSlot /*slot*/, const STRING& /*boneName*/)
{
    return true;
}

/// A skeleton: its bones, every parent before its children, and the storage in which a pose is built.
///
/// A pose is made in this order: InitializeBoneMatrix, the animations' writes through CHelperForAnimation,
/// FillEmptyBoneMatrix, CalcBoneMatrix. A value, used by one thread at a time.
class CBoneStructure {
public:
    /// As many as a BoneIndex can count.
    static constexpr int kMaxBones = INT16_MAX;

    CBoneStructure() = default;
    /// Copies take the bones and the two versions. The pose and the mask are not part of the value.
    CBoneStructure(const CBoneStructure& other) { *this = other; }
    CBoneStructure& operator=(const CBoneStructure& other);

    // The bones. An index outside the list fails a check.

    int GetTotalBone() const { return static_cast<int>(m_bones.size()); }
    std::span<const CBone> GetBones() const { return m_bones; }
    /// The first bone of that name, or kNoBone.
    BoneIndex GetBoneIndex(const STRING& name) const;
    BoneIndex GetParentIndex(int index) const;
    STRING GetBoneName(int index) const;
    const CMatrix4* GetDefMatrix(int index) const;
    const CMatrix4* GetBoneOffsetMatrix(int index) const;
    /// Grows whenever bones are loaded, added or moved: an index map is good for one version.
    int GetStructureVersion() const { return m_structureVersion; }

    // Building

    /// An empty `parentName` makes a root. Answers the new bone's index, or kNoBone.
    BoneIndex AddBone(const STRING& parentName, const STRING& name, const CMatrix4& defaultMatrix,
                      const CMatrix4& offsetMatrix);
    Result ChangeBoneName(int index, const STRING& name);
    /// Moves a bone to an earlier place. The pose and the mask are not rearranged.
    Result EraseAndInsertForward(int existedBoneInd, int insertBeforeBoneInd);
    /// Adds the bones of `other` that are missing here, and writes the index here of each of its bones to `indexMap`.
    /// `changed` is set when the mask changed, and never cleared. The bones added before a failure stay.
    Result Merge(const CBoneStructure& other, std::span<BoneIndex> indexMap, AniSlot slot, bool markEssential,
                 bool* changed = nullptr);
    /// Merges `usedBones` and their ancestors into `target`. `indexMap` has an entry for each bone of this skeleton;
    /// those of the merged bones receive their index in `target`.
    Result GetUsedBoneStructure(std::span<const BoneIndex> usedBones, CBoneStructure& target,
                                std::span<BoneIndex> indexMap) const;
    void Reset();

    // The pose

    /// Gives every bone a palette entry, and the weight 0.
    void InitializeBoneMatrix();
    void InitializeSetMatrixMask();
    /// The bones that no animation wrote take their default matrix.
    void FillEmptyBoneMatrix();
    /// Turns the palette from local matrices into model space.
    void CalcBoneMatrix();

    /// Empty before the first InitializeBoneMatrix, and shorter than the list while bones were added since the last.
    std::span<CMatrix4> GetPalette() { return m_palette; }
    std::span<const CMatrix4> GetPalette() const { return m_palette; }
    /// For each palette entry the sum of the weights written: 0 for none, -1 after an overriding animation.
    std::span<float> GetWeights() { return m_weights; }
    /// The palette entry, or null.
    const CMatrix4* GetMatrixFromBoneName(const STRING& name) const;

    // The essential bones. Once there is a mask, only the bones that it marks are posed.

    /// Makes the mask, or fits it to the bones. New entries are unmarked.
    void SetEssentialBoneMask();
    /// Marking a bone marks its ancestors too. True when anything changed.
    bool SetEssentialBoneMask(int index, bool on, bool grow);
    /// Empty while there is none.
    std::span<const uint8_t> GetEssentialBoneMask() const { return m_mask; }
    int GetMaskVersion() const { return m_maskVersion; }

    // Streams. A read that fails changes nothing.

    Result LoadData(int formatVersion, CParamSet* set);
    Result SaveData(int formatVersion, CParamSet* set) const;

private:
    const CBone* FindBone(int index) const;
    void IndexNames();
    void MoveForward(int from, int to);
    Result MergeBone(const CBoneStructure& other, const CBone& bone);
    Result AttachRoot(BoneIndex root, BoneIndex parent);
    size_t CountPosedBones() const;
    bool IsEssential(size_t index) const { return m_mask.empty() || m_mask[index]; }

    std::vector<CBone> m_bones;
    std::unordered_map<STRING, BoneIndex> m_indexOfName;
    std::vector<CMatrix4> m_palette;
    std::vector<float> m_weights;
    std::vector<uint8_t> m_mask;
    int m_structureVersion = 0;
    int m_maskVersion = 0;
};

} // namespace zarn

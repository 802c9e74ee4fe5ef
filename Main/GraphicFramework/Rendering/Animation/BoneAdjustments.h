#pragma once

#include "Include/Result.h"
#include "Main/ResourceFramework/Assets/Animation/Bone.h"

#include <array>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace zarn {

class CBoneStructure;

/// Scripts use these numbers.
enum class CustomizingMode { Scale = 0, Translate = 1, Billboard = 2, Rotate = 3 };
constexpr unsigned kCustomizingModeCount = 4;

enum class BillboardType { Full = 0, AboutAxis = 1 };

/// One adjustment of one bone.
struct SBoneVectorInfo {
    BoneIndex bone = kNoBone;
    CVector3 first;                  ///< The scale, offset or degrees; of a billboard, the direction that it faces.
    CVector3 second;                 ///< A billboard's up direction, or its axis.
    bool beforeHierarchy = true;     ///< The bone's children go along.
    bool adjustmentAfterBone = true; ///< It acts in the bone's own space.
    BillboardType billboardType = BillboardType::Full;
};

/// What scripts change in a pose, by mode, key and bone name. Owned by an animation player.
class CBoneAdjustments {
public:
    /// One that changes nothing removes the entry.
    void Set(CustomizingMode mode, const STRING& key, const STRING& boneName, SBoneVectorInfo info);
    const SBoneVectorInfo* Find(CustomizingMode mode, const STRING& key, const STRING& boneName) const;
    void Reset(const STRING& key);
    void ResetAll() { m_entries = {}; }

    /// Finds the bones again by their names.
    void Arrange(const CBoneStructure& skeleton);
    /// Scales, then translates, then rotates.
    void Apply(std::span<CMatrix4> palette, bool beforeHierarchy) const;

    bool HasBillboard() const { return !EntriesOf(CustomizingMode::Billboard).empty(); }
    /// True when the whole object is a billboard, whose rotation then goes to `objectRotation`.
    bool TurnBillboards(std::span<CMatrix4> palette, const CVector3& eye, const CVector3& up, CMatrix4& objectRotation);
    /// Takes back what TurnBillboards did to the palette.
    void RestoreBillboards(std::span<CMatrix4> palette);

private:
    /// By key, then by bone name.
    using Entries = std::map<std::pair<STRING, STRING>, SBoneVectorInfo>;

    const Entries& EntriesOf(CustomizingMode mode) const { return m_entries[static_cast<size_t>(mode)]; }

    std::array<Entries, kCustomizingModeCount> m_entries;
    std::vector<std::pair<BoneIndex, CMatrix4>> m_savedMatrices; ///< In the order in which they were changed.
};

} // namespace zarn

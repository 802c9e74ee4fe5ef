/*
 * Keeps adjustments of bones under a mode, a key and a bone name, and multiplies them into a
 * palette of pose matrices. Arrange turns the names into palette indices, and entries without an
 * index are passed over. Apply takes just the entries whose beforeHierarchy equals its argument,
 * so a pose with both kinds needs two calls. TurnBillboards overwrites poses and saves the old
 * ones, which RestoreBillboards must put back into the same palette.
 */
#include "Main/GraphicFramework/Rendering/Animation/BoneAdjustments.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"

#include <cmath>

namespace zarn {
namespace {

// A billboard is never neutral, since its vectors are directions and not amounts.
bool IsNeutral(CustomizingMode mode, const CVector3& value)
{
    return mode != CustomizingMode::Billboard && value.Equal(mode == CustomizingMode::Scale ? kOneVector : kZeroVector);
}

CMatrix4 MakeAdjustment(CustomizingMode mode, const CVector3& value)
{
    CMatrix4 adjustment = kIdentityMatrix;
    if (mode == CustomizingMode::Scale)
        adjustment.Scale(value);
    else if (mode == CustomizingMode::Translate)
        adjustment.Translate(value);
    else
        adjustment.Rotate(value);
    return adjustment;
}

/// Null for a bone that has not appeared yet.
CMatrix4* FindPose(std::span<CMatrix4> palette, BoneIndex bone)
{
    // An index past the end, as after a change to a smaller palette, gives null like a missing
    // bone.
    return bone != kNoBone && Verify(static_cast<size_t>(bone) < palette.size()) ? &palette[bone] : nullptr;
}

CMatrix4 MakeRotation(const CVector3& axis, float radians)
{
    CQuaternion rotation = kIdentityQuaternion;
    rotation.SetQuaternion(axis, radians);
    return rotation.ConvertToMatrix();
}

/// The turn about a unit `axis` that brings `from` nearest to `to`. None when either lies on the axis.
CMatrix4 TurnAbout(const CVector3& axis, const CVector3& from, const CVector3& to)
{
    // Only the parts across the axis count for a turn about it. A direction along the axis leaves
    // none, and then no angle can be measured.
    const CVector3 a = from.GetReflectedParallelVector(axis);
    const CVector3 b = to.GetReflectedParallelVector(axis);
    if (IsNearZero(a.Length()) || IsNearZero(b.Length()))
        return kIdentityMatrix;
    // The sine and cosine carry the same factor, the product of both lengths, so neither vector
    // has to be normalized. About z, from (1, 0, 0) to (0, 2, 0) gives atan2(2, 0), a quarter
    // turn.
    return MakeRotation(axis, std::atan2(axis.DotProduct(a.CrossProduct(b)), a.DotProduct(b)));
}

/// The shortest turn between two unit vectors.
CMatrix4 TurnOnto(const CVector3& from, const CVector3& to)
{
    CVector3 axis = from.CrossProduct(to);
    // Measured before the axis may be replaced below: opposite directions give atan2(0, -1), half
    // a turn, and equal ones give 0.
    const float radians = std::atan2(axis.Length(), from.DotProduct(to));
    // Between opposite directions, any axis across them will do.
    if (IsNearZero(axis.Length()))
        axis = from.CrossProduct(std::fabs(from.z) < 0.5f ? kAxisZ : kAxisX);
    return IsNearZero(radians) ? kIdentityMatrix : MakeRotation(axis.Normalized(), radians);
}

/// `eye` and `up` are unit directions in the billboard's own space.
CMatrix4 FaceEye(const SBoneVectorInfo& billboard, const CVector3& eye, const CVector3& up)
{
    if (billboard.billboardType == BillboardType::AboutAxis)
        return TurnAbout(billboard.second, billboard.first, eye);
    // The facing comes first, then a roll about the eye direction brings up as near as it can. The
    // roll cannot spoil the facing, which lies on its axis.
    const CMatrix4 facing = TurnOnto(billboard.first, eye);
    return TurnAbout(eye, facing.TransformDirection(billboard.second), up) * facing;
}

} // namespace

void CBoneAdjustments::Set(CustomizingMode mode, const STRING& key, const STRING& boneName, SBoneVectorInfo info)
{
    // FaceEye and the turns below it expect unit vectors.
    if (mode == CustomizingMode::Billboard) {
        info.first.Normalize();
        info.second.Normalize();
    }
    Entries& entries = m_entries[static_cast<size_t>(mode)];
    // Setting a scale of (1, 1, 1) or an offset of zero thus takes an earlier entry away.
    if (IsNeutral(mode, info.first))
        entries.erase({key, boneName});
    else
        entries[{key, boneName}] = info;
}

const SBoneVectorInfo* CBoneAdjustments::Find(CustomizingMode mode, const STRING& key, const STRING& boneName) const
{
    const auto entry = EntriesOf(mode).find({key, boneName});
    return entry != EntriesOf(mode).end() ? &entry->second : nullptr;
}

void CBoneAdjustments::Reset(const STRING& key)
{
    for (Entries& entries : m_entries)
        std::erase_if(entries, [&](const auto& entry) { return entry.first.first == key; });
}

void CBoneAdjustments::Arrange(const CBoneStructure& skeleton)
{
    for (Entries& entries : m_entries) {
        for (auto& [names, info] : entries)
            info.bone = skeleton.GetBoneIndex(names.second);
    }
}

void CBoneAdjustments::Apply(std::span<CMatrix4> palette, bool beforeHierarchy) const
{
    // The order is spelled out because the numbers of the modes do not follow it. Within a mode,
    // entries of several keys for one bone all act, in the order of the map.
    for (const auto mode : {CustomizingMode::Scale, CustomizingMode::Translate, CustomizingMode::Rotate}) {
        for (const auto& [names, info] : EntriesOf(mode)) {
            CMatrix4* pose = info.beforeHierarchy == beforeHierarchy ? FindPose(palette, info.bone) : nullptr;
            if (!pose)
                continue;
            // The right-hand factor acts first on a point, which is what puts the adjustment in
            // the bone's own space or outside it.
            const CMatrix4 adjustment = MakeAdjustment(mode, info.first);
            *pose = info.adjustmentAfterBone ? *pose * adjustment : adjustment * *pose;
        }
    }
}

bool CBoneAdjustments::TurnBillboards(std::span<CMatrix4> palette, const CVector3& eye, const CVector3& up,
                                      CMatrix4& objectRotation)
{
    bool objectTurns = false;
    for (const auto& [names, info] : EntriesOf(CustomizingMode::Billboard)) {
        // An empty bone name means the whole object. No pose changes then, and of several such
        // entries the last in map order decides.
        if (names.second.empty()) {
            objectRotation = FaceEye(info, eye.Normalized(), up.Normalized());
            objectTurns = true;
        } else if (CMatrix4* pose = FindPose(palette, info.bone)) {
            // The eye is seen from the model's origin, so that all the billboards of a model stay parallel.
            const CMatrix4 toBone = pose->Invert();
            // Saved before the pose is overwritten, together with its index.
            m_savedMatrices.emplace_back(info.bone, *pose);
            *pose = *pose * FaceEye(info, toBone.TransformDirection(eye).Normalized(),
                                    toBone.TransformDirection(up).Normalized());
        }
    }
    return objectTurns;
}

void CBoneAdjustments::RestoreBillboards(std::span<CMatrix4> palette)
{
    // Backwards, so that a bone that was turned twice ends as it began.
    for (; !m_savedMatrices.empty(); m_savedMatrices.pop_back()) {
        if (CMatrix4* pose = FindPose(palette, m_savedMatrices.back().first))
            *pose = m_savedMatrices.back().second;
    }
}

} // namespace zarn

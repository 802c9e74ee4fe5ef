/*
 * Stores one frame of an animation as a slot for each bone, and reads, writes and blends such
 * frames. A slot may only name another frame, so lookups go through FindKey with the whole
 * animation at hand. Lerp resolves both frames this way and passes each blended matrix to the
 * helper, which places it in the palette. Loading picks a slot reader by layout and shares the
 * rest; saving produces the layout with references.
 */
#include "Main/ResourceFramework/Assets/Animation/SampleData.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ParamSet.h"
#include "Main/ResourceFramework/Assets/Animation/AnimationStream.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"

namespace zarn {
namespace {

// The version texts of a frame record.
constexpr const char* kAllKeysLayout = "1";
constexpr const char* kCurrentLayout = "2";

void ReadDecomposedKey(CParamSet& set, CSampleBoneMatrixData& slot)
{
    // The stream has the scale orientation before the scale. It holds no mirror factor, so 1 is
    // passed.
    CVector3 position, scale;
    CQuaternion rotation, scaleOrientation;
    set >> position >> rotation >> scaleOrientation >> scale;
    slot.Set(SOneMatrixData(position, rotation, scaleOrientation, scale, 1.0f));
}

void ReadSlot(CParamSet& set, CSampleBoneMatrixData& slot)
{
    if (const bool isKey = set.Read<bool>(); !isKey) {
        slot.Set(set.Read<int32_t>());
        return;
    }

    CVector3 position;
    CQuaternion rotation;
    // The flag is stored inverted: true means that no matrix follows. WriteSlot writes it in the
    // same sense.
    bool noScale = true;
    CMatrix4 scale;
    set >> position >> rotation >> noScale;
    if (!noScale)
        set >> scale;
    slot.Set(SOneMatrixData(position, rotation, noScale ? nullptr : &scale));
}

void WriteSlot(CParamSet& set, const CSampleBoneMatrixData& slot)
{
    const SOneMatrixData* key = slot.GetKey();
    set << (key != nullptr);
    if (!key) {
        set << slot.GetKeyFrame();
        return;
    }
    // The position is taken out of the composed matrix, since a key has no separate field for it.
    set << key->matrix.GetPosition() << key->rotation << !key->scale;
    if (key->scale)
        set << *key->scale;
}

} // namespace

CSampleData::CSampleData(int boneCount, int time, const CVector3* positions, const CQuaternion* rotations,
                         const CQuaternion* scaleOrientations, const CVector3* scales, const float* factors)
{
    Set(boneCount, time, positions, rotations, scaleOrientations, scales, factors);
}

void CSampleData::Set(int boneCount, int time, const CVector3* positions, const CQuaternion* rotations,
                      const CQuaternion* scaleOrientations, const CVector3* scales, const float* factors)
{
    m_time = time;
    // A count that is not positive leaves the frame without slots, and the loop below does
    // nothing.
    m_slots.assign(Verify(boneCount > 0) ? boneCount : 0, {});
    for (size_t bone = 0; bone < m_slots.size(); ++bone) {
        // Each array may be missing on its own. Without scales and factors a bone gets unit scale
        // and factor 1, for which the key stores no scale matrix.
        const auto pick = [bone]<class T>(const T* values, const T& fallback) {
            return values ? values[bone] : fallback;
        };
        m_slots[bone].Set(SOneMatrixData(pick(positions, kZeroVector), pick(rotations, kIdentityQuaternion),
                                         pick(scaleOrientations, kIdentityQuaternion), pick(scales, kOneVector),
                                         pick(factors, 1.0f)));
    }
}

const SOneMatrixData* CSampleData::FindKey(std::span<const CSampleData> frames, size_t bone) const
{
    // `bone` must be a valid slot of this frame; only the frame referred to is checked for it.
    if (const SOneMatrixData* key = m_slots[bone].GetKey())
        return key;
    // Follows one step only. If frame 5 names frame 2 and frame 2 holds the key, that key is
    // returned; if frame 2 merely names frame 0, the answer is null. So references cannot send
    // this into a loop. A negative number becomes huge in the cast and fails the range test.
    const auto keyFrame = static_cast<size_t>(m_slots[bone].GetKeyFrame());
    if (keyFrame >= frames.size() || bone >= frames[keyFrame].m_slots.size())
        return nullptr;
    return frames[keyFrame].m_slots[bone].GetKey();
}

Result CSampleData::Lerp(std::span<const CSampleData> frames, int secondFrame, float t,
                         CHelperForAnimation* helper) const
{
    if (!Verify(static_cast<size_t>(secondFrame) < frames.size()))
        return RESULT_FAIL;
    const CSampleData& second = frames[secondFrame];
    // The order matters: `helper` is tested for null before it is asked about its bone count.
    if (!Verify(second.m_slots.size() == m_slots.size() && helper && helper->CheckBone(m_slots.size())))
        return RESULT_FAIL;

    Verify(!m_slots.empty());
    for (int bone = 0; bone < GetTotalBone(); ++bone) {
        if (!helper->IsUsingBone(bone))
            continue;
        const SOneMatrixData* from = FindKey(frames, bone);
        const SOneMatrixData* to = second.FindKey(frames, bone);
        // When frames 5 and 6 both refer to frame 2, the two pointers are equal and the composed
        // matrix is used without interpolating. A bone that lacks a key on either side is left
        // out, so its palette entry keeps what it had.
        if (Verify(from && to))
            helper->SetBoneMatrix(bone, from == to ? from->matrix : from->Lerp(*to, t));
    }
    return RESULT_OK;
}

Result CSampleData::Unoptimize(std::span<const CSampleData> frames)
{
    for (size_t bone = 0; bone < m_slots.size(); ++bone) {
        CSampleBoneMatrixData& slot = m_slots[bone];
        // A successful FindKey also proves that the indices in the next line are valid. The copied
        // slot shares the key, and since slots holding keys are left alone, the frames of an
        // animation can be treated in any order. A reference that leads to no key stays as it is.
        if (!slot.GetKey() && Verify(FindKey(frames, bone)))
            slot = frames[slot.GetKeyFrame()].m_slots[bone];
    }
    return RESULT_OK;
}

Result CSampleData::RemoveUnusedBone()
{
    Verify(false);
    return RESULT_FAIL;
}

Result CSampleData::LoadData(int formatVersion, int boneCount, CParamSet* set)
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    // The short circuit is needed: an unversioned format has no version text, and reading one
    // would eat into the frame's data. Any text other than "1" is taken as the layout with
    // references.
    if (IsUnversionedAnimationFormat(formatVersion) || set->Read<STRING>() == kAllKeysLayout)
        return LoadData_DEF_FORMAT_OF_3D_RESOURCE(boneCount, *set);
    return LoadData_FORMAT_2(boneCount, *set);
}

Result CSampleData::LoadData_DEF_FORMAT_OF_3D_RESOURCE(int boneCount, CParamSet& set)
{
    return ReadSlots(boneCount, set, ReadDecomposedKey);
}

Result CSampleData::LoadData_FORMAT_2(int boneCount, CParamSet& set)
{
    return ReadSlots(boneCount, set, ReadSlot);
}

/// The two layouts differ in their slots only.
Result CSampleData::ReadSlots(int boneCount, CParamSet& set, SlotReader readSlot)
{
    const auto time = set.Read<int32_t>();
    // The record does not contain the number of bones, so the caller's count is tested before it
    // sizes the list.
    if (!set.CheckCount(boneCount))
        return RESULT_FAIL;

    std::vector<CSampleBoneMatrixData> slots(boneCount);
    for (int bone = 0; bone < boneCount; ++bone) {
        // Slots have to be numbered 0, 1, 2 and so on without gaps; a different number means that
        // reader and data are out of step.
        if (!Verify(set.Read<BoneIndex>() == bone))
            return RESULT_FAIL;
        readSlot(set, slots[bone]);
        if (set.IsWrongFormat())
            return RESULT_FAIL;
    }

    // Both members change only after the last slot was read, so a failure leaves the old frame
    // whole.
    m_slots = std::move(slots);
    m_time = time;
    return RESULT_OK;
}

Result CSampleData::SaveData(int formatVersion, CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    return IsUnversionedAnimationFormat(formatVersion) ? SaveData_DEF_FORMAT_OF_3D_RESOURCE() : SaveData_FORMAT_2(*set);
}

Result CSampleData::SaveData_DEF_FORMAT_OF_3D_RESOURCE() const
{
    LogDebug("CSampleData::SaveData_DEF_FORMAT_OF_3D_RESOURCE - can not support this format.");
    return RESULT_FAIL;
}

Result CSampleData::SaveData_FORMAT_2(CParamSet& set) const
{
    Verify(!m_slots.empty());
    set << kCurrentLayout;
    set.WriteTag("time");
    set << m_time;
    set.WriteTag("");
    // Numbers the slots in just the sequence that ReadSlots insists on.
    for (BoneIndex bone = 0; const auto& slot : m_slots) {
        set << bone++;
        WriteSlot(set, slot);
        set.WriteTag("");
    }
    return RESULT_OK;
}

} // namespace zarn

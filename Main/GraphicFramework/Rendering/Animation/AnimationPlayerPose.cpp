// The player's frame: blending, the owner's messages, adjusted bones and the objects that follow bones.

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Rendering/Animation/AnimationPlayer.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceGuards.h"

namespace zarn {
namespace {

constexpr unsigned kModeBits = 16;
constexpr unsigned kBillboardTypeCount = 2;

// Brings each blended bone back to a total weight of 1: one that gathered 0.5 and 0.3 stands at
// 0.8 and is scaled by 1.25. Bones of weight zero are passed over, which also keeps out a division
// by zero.
void NormalizeBlend(CBoneStructure& skeleton)
{
    const std::span<CMatrix4> palette = skeleton.GetPalette();
    const std::span<const float> weights = skeleton.GetWeights();
    for (size_t bone = 0; bone < palette.size(); ++bone) {
        if (weights[bone] > 0.0f && !IsNearEqual(weights[bone], 1.0f))
            palette[bone].SetBlendMatrix(palette[bone], 1.0f / weights[bone]);
    }
}

void PlaceFollower(CBase& follower, const CMatrix4& place)
{
    CPositionObject* position = PositionOf(&follower);
    if (!position)
        return;
    float sign = 1.0f;
    // GetScale also fills `sign`, so this has to stand before the flag is chosen.
    const CVector3 parts[] = {place.GetPosition(), place.GetRotation(), place.GetScale(&sign)};
    if (CRenderObject* render = RenderOf(&follower)) {
        if (sign < 0.0f)
            render->SetFlag(RENDER_REVERSE_FACE);
        else
            render->ResetFlag(RENDER_REVERSE_FACE);
    }
    // Moving comes last because it may run scripts; nothing here touches the follower afterwards.
    position->SetMotionData(MotionType::All, parts);
}

Result RefuseCustomizing(const char* reason)
{
    LogDebug("CAnimationPlayer::SetBoneCustomizing - %s", reason);
    return RESULT_FAIL;
}

} // namespace

Result CAnimationPlayer::Run(const SRunTimeData& time, bool force)
{
    m_collector.Run();
    float seconds = static_cast<float>(m_byContentsTime ? time.scaled : time.raw) * kSecondsPerMillisecond;
    // With no time to pass, the pose is redone only when forced, when something was changed, or
    // when the skeleton's structure differs from the one last arranged. Otherwise the followers
    // are not moved either.
    if (m_paused || m_slots.empty()) {
        CheckBoneVersion();
        if (!force && !m_poseChanged)
            return RESULT_OK;
        seconds = 0.0f;
    }

    const COnRenderingGuard loadAtOnce(FindResourceManager(GetGlobalData()));
    const Result result = RunBody(seconds);
    // The flag outlives a failure, so the pose is tried again next frame. It is cleared before
    // MoveTarget, since scripts run from there may change the pose anew.
    if (IsSucceeded(result))
        m_poseChanged = false;
    // This comes last because the player may be gone when it returns; only the local result is
    // used after it.
    MoveTarget();
    return result;
}

void CAnimationPlayer::CheckBoneVersion()
{
    m_poseChanged |= m_skeleton.GetStructureVersion() != m_arrangedVersion;
}

Result CAnimationPlayer::RunBody(float seconds)
{
    // Fades run first, so an animation whose fade has ended is neither merged nor played in this
    // frame.
    for (auto& [slot, data] : m_slots)
        RunCrossfade(data, seconds);

    const int versionBefore = m_skeleton.GetStructureVersion();
    // If a second pass is needed, proxies already merged at the current version return at once, so
    // only the outdated ones do work.
    Result merged = MergeBones();
    // The bones that one animation adds put the maps of those before it out of date.
    if (m_skeleton.GetStructureVersion() != versionBefore)
        merged = MergeBones();
    if (m_skeleton.GetStructureVersion() != m_arrangedVersion)
        ArrangeBoneStructure();
    if (m_skeleton.GetTotalBone() == 0)
        return RESULT_BAD_DATA;

    // The order matters: the animations write into a fresh palette, the adjustments meant for
    // before the hierarchy go in ahead of CalcBoneMatrix, and the others follow it.
    m_skeleton.InitializeBoneMatrix();
    const Result played = PlaySlots(seconds);
    m_skeleton.FillEmptyBoneMatrix();
    m_adjustments.Apply(m_skeleton.GetPalette(), true);
    m_skeleton.CalcBoneMatrix();
    m_adjustments.Apply(m_skeleton.GetPalette(), false);
    return IsFailed(played) ? played : merged;
}

void CAnimationPlayer::RunCrossfade(SAnimSlotData& slot, float seconds)
{
    // The speed outlasts a fade, so it is the entry count that stops it. In a slot that never
    // faded the speed is zero, and ratios given to SetBlend hold.
    if (slot.entries.size() != 2 || slot.crossfadeSpeed <= 0.0f)
        return;
    // The cap makes the end exact: 0.95 plus a step of 0.1 gives 1.0, so the comparison below
    // needs no tolerance and the old animation goes in that same frame.
    const float ratio = std::min(slot.entries[1].blendRatio + slot.crossfadeSpeed * seconds, 1.0f);
    slot.entries[0].blendRatio = 1.0f - ratio;
    slot.entries[1].blendRatio = ratio;
    if (ratio == 1.0f)
        ResetAnimations(slot, 1);
}

Result CAnimationPlayer::MergeBones()
{
    Result result = RESULT_OK;
    for (auto& [slot, data] : m_slots) {
        for (CAnimationProxyData& entry : data.entries) {
            // A failure does not keep the rest from merging; the caller gets the last one.
            if (const Result merged = entry.proxy->GetBoneData(slot, m_skeleton); IsFailed(merged))
                result = merged;
        }
    }
    return result;
}

Result CAnimationPlayer::PlaySlots(float seconds)
{
    Result result = RESULT_OK;
    int blendCount = 0;
    for (auto& [slot, data] : m_slots) {
        const bool alone = data.entries.size() == 1;
        for (auto& [proxy, ratio] : data.entries) {
            // The count decides whether weights are evened out below. A lone overriding animation
            // is left out, while two slots with one plain animation each make 2.
            blendCount += !alone || !proxy->IsOverride();
            // Read before PlayAnimation overwrites it, so that an animation which stays finished
            // is reported once and not on every step.
            const bool hadFinished = proxy->IsFinished();
            const Result played = proxy->PlayAnimation(seconds, m_skeleton, alone ? 1.0f : ratio);
            if (IsFailed(played)) {
                result = played;
                continue;
            }
            if (alone && played == RESULT_ANIMATION_FINISHED && !hadFinished)
                SendAnimationFinished(*proxy);
            SendAnimationFrameChanged(*proxy);
        }
    }
    if (blendCount > 1)
        NormalizeBlend(m_skeleton);
    return result;
}

// The owner's messages

void CAnimationPlayer::SendAnimationFinished(const CAnimationProxy& proxy)
{
    PostToOwner(MSG_ANIMATION_FINISHED, CTemplateMessageData<STRING>(proxy.GetNameForSendMessage()));
}

void CAnimationPlayer::SendAnimationFrameChanged(const CAnimationProxy& proxy)
{
    const auto found = m_notifications.find(proxy.GetName());
    if (found == m_notifications.end())
        return;
    for (const float frame : found->second) {
        if (proxy.HasPassed(frame))
            PostToOwner(MSG_ANIMATION_NOTIFY, CTemplateMessageData2(proxy.GetNameForSendMessage(), frame));
    }
}

/// A paused player is silent.
void CAnimationPlayer::PostToOwner(int message, const CMessageData& data)
{
    CMainManager* manager = GetMainManager();
    if (!m_paused && manager && GetOwner())
        manager->PostMessage({}, GetOwner()->GetID(), message, &data);
}

// Adjusted bones

Result CAnimationPlayer::SetBoneCustomizing(int mode, const STRING& key, const STRING& boneName, const CVector3& first,
                                            bool beforeHierarchy, bool adjustmentAfterBone, const CVector3& second)
{
    // The cast keeps the low 16 bits: 0x00010002 is mode 2 with type 1. A mode of -1 becomes 65535
    // and is refused.
    const unsigned number = static_cast<uint16_t>(mode);
    const unsigned type = static_cast<unsigned>(mode) >> kModeBits;
    if (!Verify(number < kCustomizingModeCount))
        return RefuseCustomizing("customMode is out of range.");
    const bool isBillboard = CustomizingMode(number) == CustomizingMode::Billboard;
    if (!isBillboard && boneName.empty())
        return RefuseCustomizing("boneName is null.");
    if (isBillboard && !Verify(type < kBillboardTypeCount))
        return RefuseCustomizing("billboard type is out of range.");

    // A missing bone is only logged: the entry is stored with its name, and ArrangeBoneStructure
    // hands the skeleton to the adjustments when its structure changes.
    const BoneIndex bone = m_skeleton.GetBoneIndex(boneName);
    if (bone == kNoBone)
        LogDebug("CAnimationPlayer::SetBoneCustomizing - can not find bone.");
    m_adjustments.Set(CustomizingMode(number), key, boneName,
                      {bone, first, second, beforeHierarchy, adjustmentAfterBone, BillboardType(type)});
    m_poseChanged = true;
    return RESULT_OK;
}

Result CAnimationPlayer::GetBoneCustomizing(const STRING& key, const STRING& boneName, CVector3& translation,
                                            CVector3& rotation, CVector3& scale, bool& beforeHierarchy,
                                            bool& adjustmentAfterBone) const
{
    translation = rotation = kZeroVector;
    scale = kOneVector;
    beforeHierarchy = adjustmentAfterBone = true;

    Result result = RESULT_NOT_HANDLED;
    // Indexed by the CustomizingMode number, so it has to follow the order of that enum. Mode 2
    // has no vector to give but still counts as found.
    CVector3* const outputs[kCustomizingModeCount] = {&scale, &translation, nullptr, &rotation};
    for (unsigned mode = 0; mode < kCustomizingModeCount; ++mode) {
        const SBoneVectorInfo* info = m_adjustments.Find(CustomizingMode(mode), key, boneName);
        if (!info)
            continue;
        if (outputs[mode])
            *outputs[mode] = info->first;
        // The flags come from the last match: where both a translation (1) and a rotation (3)
        // exist, the rotation's win.
        beforeHierarchy = info->beforeHierarchy;
        adjustmentAfterBone = info->adjustmentAfterBone;
        result = RESULT_OK;
    }
    return result;
}

Result CAnimationPlayer::ResetBoneCustomizing(const STRING& key)
{
    m_adjustments.Reset(key);
    m_poseChanged = true;
    return RESULT_OK;
}

Result CAnimationPlayer::ResetAllBoneCustomizing()
{
    m_adjustments.ResetAll();
    m_poseChanged = true;
    return RESULT_OK;
}

void CAnimationPlayer::ArrangeBoneStructure()
{
    m_adjustments.Arrange(m_skeleton);
    for (auto& [object, target] : m_moveTargets)
        FindFollowedBone(target);
    // Recorded once the lookups are done; RunBody does not repeat them until the skeleton's
    // version differs again.
    m_arrangedVersion = m_skeleton.GetStructureVersion();
}

// Followers

Result CAnimationPlayer::SetMoveTarget(const CGeneralID<1000>& object, const STargetMoveData& data)
{
    // The search runs on the stored copy and overwrites whatever bone index the caller passed.
    FindFollowedBone(m_moveTargets[object] = data);
    m_poseChanged = true;
    return RESULT_OK;
}

Result CAnimationPlayer::ResetMoveTarget(const CGeneralID<1000>& object)
{
    // The bone stays marked: the mask does not say who else needs it.
    m_moveTargets.erase(object);
    return RESULT_OK;
}

void CAnimationPlayer::FindFollowedBone(STargetMoveData& target)
{
    target.bone = m_skeleton.GetBoneIndex(target.boneName);
    // Without a mask all bones are posed, and a new one would freeze all the others.
    if (target.bone != kNoBone && !m_skeleton.GetEssentialBoneMask().empty())
        m_skeleton.SetEssentialBoneMask(target.bone, true, true);
}

void CAnimationPlayer::MoveTarget()
{
    // A follower that moves may call scripts, which may change the targets or delete the player.
    const CDeletionPin pin;
    for (auto entry = m_moveTargets.begin(); entry != m_moveTargets.end();) {
        // The ID is copied because moving the follower may erase its entry and leave the iterator
        // dangling. The next entry is found by key: with 3, 5 and 9, if 5 and 9 vanish while 5
        // moves, upper_bound(5) is the end.
        const CGeneralID<1000> id = entry->first;
        const STargetMoveData& target = entry->second;
        // Fetched anew each turn, since a script may have changed the skeleton.
        const std::span<const CMatrix4> palette = m_skeleton.GetPalette();
        CBase* follower = FindObject(GetGlobalData(), id);
        // Entries of objects that no longer exist are dropped here. An index outside the palette
        // leaves the follower where it is. The place is computed before the move, so `target` is
        // not needed once scripts run.
        if (!follower)
            m_moveTargets.erase(entry);
        else if (static_cast<size_t>(target.bone) < palette.size())
            PlaceFollower(*follower, target.second * palette[target.bone] * target.first);
        entry = m_moveTargets.upper_bound(id);
    }
}

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseFramework/Objects/ProxyManager.h"
#include "Base/BaseFramework/Objects/RunTimeData.h"
#include "Main/GraphicFramework/Rendering/Animation/AnimationProxy.h"
#include "Main/GraphicFramework/Rendering/Animation/BoneAdjustments.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace zarn {

/// An animation in a slot.
struct CAnimationProxyData {
    std::unique_ptr<CAnimationProxy> proxy;
    float blendRatio = 1.0f;

    /// Refuses one outside 0 to 1.
    Result SetBlendRatio(float ratio);
};

struct SAnimSlotData {
    std::vector<CAnimationProxyData> entries; ///< At least one, the oldest first.
    float crossfadeSpeed = 0.0f;              ///< Blend ratio per second. It stays when the fade is over.
};

/// How an object follows a bone: it is placed at `second * bone * first`.
struct STargetMoveData {
    STRING boneName;
    CMatrix4 first = kIdentityMatrix;
    CMatrix4 second = kIdentityMatrix;
    BoneIndex bone = kNoBone;
};

/// Poses the one skeleton into which the bones of an object's models and animations are merged, once a frame.
/// Either a model component holds it, gives it its owner and runs it; or it is registered on an object, and runs
/// from that object's idle loop. GL thread only.
class CAnimationPlayer final : public CFunctionObject, public CCommon {
public:
    explicit CAnimationPlayer(CGlobalData* context, int foid = FOID_ANIMATION_PLAYER,
                              CDataStorage* properties = nullptr);

    int GetFOID() const override { return FOID_ANIMATION_PLAYER; }
    bool IsFOMember(int kind) const override { return kind == FOID_ANIMATION_PLAYER; }
    /// Only the animations' paths, ratios, speeds and looping are saved.
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;
    /// Asks `owner` to run every frame for the player's sake, or takes that back.
    void InsertDeleteRunMap(bool on, CBase* owner);

    /// Advances, poses the skeleton and moves the followers. Without `force`, a pose that stands is left alone.
    Result Run(const SRunTimeData& time, bool force);

    CBoneStructure& GetBoneStructure() { return m_skeleton; }
    const CBoneStructure& GetBoneStructure() const { return m_skeleton; }
    const CMatrix4* GetMatrixFromBoneName(const STRING& name) const { return m_skeleton.GetMatrixFromBoneName(name); }

    // The slots, which play in ascending order

    /// Adds an animation to a slot. One that is there already only takes the settings and the alias.
    Result SetAnimation(AniSlot slot, const STRING& path, const SAniInfo* info, bool restart = false,
                        uint32_t crossfadeMs = 0, int modelIndex = CAnimationProxy::kWholeFile, bool overrides = false,
                        const STRING& alias = {});
    Result ResetAnimation(AniSlot slot);
    /// One ratio for each animation of the slot.
    Result SetBlend(AniSlot slot, std::span<const float> ratios);
    bool IsSetAnimation(AniSlot slot, const STRING& path, int modelIndex, const SAniInfo* info) const;

    /// Of the slot's newest animation.
    Result GetAnimationFrameTime(AniSlot slot, float& frame, int& totalFrames);
    Result SetAnimationFrameTime(AniSlot slot, float frame);

    void StartAnimation() { m_paused = false; }
    /// Pauses all slots.
    void StopAnimation() { m_paused = m_poseChanged = true; }
    void SetAnimationByContentsTime(bool scaled) { m_byContentsTime = scaled; }

    // The frames at which the owner is posted MSG_ANIMATION_NOTIFY

    void AddNotification(const STRING& path, float frame) { m_notifications[path].push_back(frame); }
    void DeleteNotification(const STRING& path, float frame);
    void DeleteAllNotification(const STRING& path) { m_notifications.erase(path); }

    // Adjusting single bones

    /// `mode` is a CustomizingMode, with a BillboardType in its high 16 bits. A billboard without a bone name turns
    /// the whole object. A bone that is not there yet is waited for.
    Result SetBoneCustomizing(int mode, const STRING& key, const STRING& boneName, const CVector3& first,
                              bool beforeHierarchy, bool adjustmentAfterBone, const CVector3& second);
    Result GetBoneCustomizing(const STRING& key, const STRING& boneName, CVector3& translation, CVector3& rotation,
                              CVector3& scale, bool& beforeHierarchy, bool& adjustmentAfterBone) const;
    Result ResetBoneCustomizing(const STRING& key);
    Result ResetAllBoneCustomizing();

    bool HasBillboard() const { return m_adjustments.HasBillboard(); }
    /// Turns the billboard bones until RestoreMatrix. `eye` and `up` are in the model's space.
    /// True when the whole object turns, by `objectRotation`.
    bool CalculateBillboard(const CVector3& eye, const CVector3& up, CMatrix4& objectRotation)
    {
        return m_adjustments.TurnBillboards(m_skeleton.GetPalette(), eye, up, objectRotation);
    }
    void RestoreMatrix() { m_adjustments.RestoreBillboards(m_skeleton.GetPalette()); }

    // Objects that follow bones

    Result SetMoveTarget(const CGeneralID<1000>& object, const STargetMoveData& data);
    Result ResetMoveTarget(const CGeneralID<1000>& object);

private:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    Result IdleProc(CMessageData* data);

    std::unique_ptr<CAnimationProxy> ReuseProxy(const STRING& path, const SAniInfo* info, int modelIndex);
    void ResetAnimations(SAnimSlotData& slot, size_t count);
    void LoadSlot(CParamSet& section);

    void CheckBoneVersion();
    Result RunBody(float seconds);
    void RunCrossfade(SAnimSlotData& slot, float seconds);
    Result MergeBones();
    Result PlaySlots(float seconds);
    void SendAnimationFinished(const CAnimationProxy& proxy);
    void SendAnimationFrameChanged(const CAnimationProxy& proxy);
    void PostToOwner(int message, const CMessageData& data);

    void ArrangeBoneStructure();
    void FindFollowedBone(STargetMoveData& target);
    void MoveTarget();

    CBoneStructure m_skeleton;
    std::map<AniSlot, SAnimSlotData> m_slots;
    CProxyManager m_collector;
    CBoneAdjustments m_adjustments;
    std::map<CGeneralID<1000>, STargetMoveData> m_moveTargets;
    std::map<STRING, std::vector<float>> m_notifications; ///< By the animation's path.
    int m_arrangedVersion = -1; ///< The skeleton's version at which bones were last found by name.
    bool m_paused = false;
    bool m_poseChanged = false;
    bool m_byContentsTime = false;
};

/// Takes the billboards' turns back at the end of a draw. Nothing for a null player.
class [[nodiscard]] CBoneMatrixGuard {
public:
    explicit CBoneMatrixGuard(CAnimationPlayer* player) : m_player(player) {}

    ~CBoneMatrixGuard()
    {
        if (m_player)
            m_player->RestoreMatrix();
    }

    CBoneMatrixGuard(const CBoneMatrixGuard&) = delete;
    CBoneMatrixGuard& operator=(const CBoneMatrixGuard&) = delete;

private:
    CAnimationPlayer* m_player;
};

} // namespace zarn

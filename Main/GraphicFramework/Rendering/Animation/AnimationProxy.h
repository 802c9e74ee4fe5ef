#pragma once

#include "Base/BaseFramework/Objects/Proxy.h"
#include "Include/GeneralID.h"
#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"

#include <optional>
#include <vector>

namespace zarn {

class CAnimation;

/// From a step that reached the end of an animation, or of one lap of it.
constexpr Result RESULT_ANIMATION_FINISHED = MakeResult(2, 1);

/// One playing of a shared animation: its settings, its position, and where its bones are in the player's skeleton.
/// Named by the animation's path, and owned by a slot of one player or by that player's collector. GL thread only.
class CAnimationProxy final : public CProxy {
public:
    /// As a model index: the file is one animation. Any other index is a sequence of a Moonwick file.
    static constexpr int kWholeFile = -1;

    /// Without `info` the animation's own settings hold. An index that does not suit the kind of file is corrected.
    CAnimationProxy(CGlobalData* context, const STRING& path, const SAniInfo* info, int modelIndex, bool overrides,
                    const STRING& alias);
    CAnimationProxy(const CAnimationProxy&) = delete;
    CAnimationProxy& operator=(const CAnimationProxy&) = delete;
    ~CAnimationProxy() override;

    /// Not unique: index 1 from frame 12 and index 11 from frame 2 have the same name.
    static STRING MakeNameForCollector(const STRING& path, int modelIndex, const SAniInfo* info);
    STRING GetNameForCollector() const override { return MakeNameForCollector(GetName(), m_modelIndex, GetAniInfo()); }
    const STRING& GetNameForSendMessage() const { return m_alias.empty() ? GetName() : m_alias; }
    void SetAlias(const STRING& alias) { m_alias = alias; }

    bool IsAnimation(const STRING& path, int modelIndex) const
    {
        return m_modelIndex == modelIndex && GetName() == path;
    }

    /// Null until some are given or the animation has loaded.
    const SAniInfo* GetAniInfo() const { return m_info ? &*m_info : nullptr; }
    /// Null keeps the present ones.
    void SetAniInfo(const SAniInfo* info);
    /// Whether it replaces what others wrote to its bones, instead of being blended with it.
    bool IsOverride() const { return m_overrides; }
    void SetOverride(bool overrides) { m_overrides = overrides; }

    /// Moves the loading on. With `needLoaded`, null until the file is read.
    CAnimation* GetLoadedAnimation(bool needLoaded);

    /// Adds the animation's bones to `skeleton`, unless that was done for its present version.
    Result GetBoneData(AniSlot slot, CBoneStructure& skeleton);
    /// Advances, and blends the pose into the palette of the skeleton that GetBoneData was given.
    Result PlayAnimation(float seconds, CBoneStructure& skeleton, float blendRatio);

    /// In frames. `totalFrames` receives 0 while the animation is not there.
    float GetCurrentFrameTime(int* totalFrames = nullptr);
    /// Clamped to the play range.
    void SetFrameTime(float frame);
    void Restart();

    // The last step

    bool IsFinished() const { return m_finished; }
    /// Whether it passed `frame`. A step counts the frame on which it ends, and the one from which it starts only
    /// when no step has ended there.
    bool HasPassed(float frame) const;

private:
    Result LoadDataFromResource(const CAnimation* animation);
    void ClampPosition();
    void Advance(float seconds);

    CGeneralID<2> m_resource;
    int m_modelIndex;
    STRING m_alias;
    std::optional<SAniInfo> m_info;
    std::optional<int> m_resourceVersion;

    std::vector<BoneIndex> m_boneMap;
    std::optional<int> m_mergedVersion;
    AniSlot m_mergedSlot = 0;

    float m_position = 0.0f;
    float m_stepStart = 0.0f;
    bool m_overrides;
    bool m_finished = false;
    bool m_restartPending = true;
    bool m_placed = true; ///< The position was set, and no time has passed since.
    bool m_stepCountsStart = false;
};

} // namespace zarn

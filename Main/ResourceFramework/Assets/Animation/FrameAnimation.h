#pragma once

#include "Main/ResourceFramework/Assets/Animation/Animation.h"
#include "Main/ResourceFramework/Assets/Animation/SampleData.h"

namespace zarn {

/// A bone animation that is sampled at every frame: the content of an "hwa" file.
class CFrameAnimation : public CAnimation {
public:
    static constexpr ResourceType kResourceType = RESOURCE_FRAMEANIMATION;
    /// The limit for a count that no file size bounds: a script's, or a packed sequence's.
    static constexpr int kMaxBuiltFrames = 65535;
    /// Frames times bones: each bone gets a key in each frame, whether or not it moves.
    static constexpr int64_t kMaxBuiltKeys = 1 << 20;

    CFrameAnimation(CGlobalData* context, const STRING& fileName);
    /// For CloneBody: the skeleton and the default settings, without frames.
    explicit CFrameAnimation(const CFrameAnimation* source);
    ~CFrameAnimation() override;

    static bool IsAnimationResource(const STRING& path);

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CAnimation::IsResourceType(type);
    }
    int GetMemoryUsed() const override;

    float PlayAnimation(float position, const SAniInfo* info, CHelperForAnimation* helper) const override;
    int GetTotalFrame() const override { return static_cast<int>(m_frames.size()); }

    // Building one in memory

    Result SetBoneDataForExporter(const CBoneStructure& skeleton);
    /// Replaces the frames. With `fill` each bone of each gets a key that changes nothing; otherwise they are empty.
    /// Refuses more than kMaxBuiltFrames, and more than kMaxBuiltKeys for the skeleton that it has.
    Result SetTotalFrameForExporter(int count, bool fill);
    Result InsertSampleDataForExporter(int index, CSampleData frame);
    Result ModifySampleBoneData(int frame, int bone, const CVector3& position, const CQuaternion& rotation,
                                const CQuaternion& scaleOrientation, const CVector3& scale, float factor);
    void SetDefaultAniInfoForExporter(const SAniInfo& info) { m_defaultInfo = info; }
    /// The resource version -1 stands for the current time.
    Result SetFormatVersionForExporter(int formatVersion, int resourceVersion);
    void FinishInsertData();

    /// Turns each key that repeats the frame before into a reference.
    Result OptimizeForExporter();
    Result Unoptimize();

    // Not supported

    Result TestAnimationLoad() { return RESULT_FAIL; }
    Result RemoveUnusedBone();
    Result GetUsedBone() const;

protected:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    Result LoadBody(unsigned flags, CParamSet* set) override;
    Result UnloadBody(unsigned flags) override;
    Result SaveBody(CParamSet* set, const STRING& path) override;

private:
    bool HasFrame(int frame) const { return frame >= 0 && frame < GetTotalFrame(); }
    Result ReadFrames(CParamSet& set, int boneCount, std::vector<CSampleData>& frames) const;
    void ShareRepeatedKey(int frame, size_t bone);

    std::vector<CSampleData> m_frames;
    bool m_optimized = true; ///< The frames may hold references.
};

} // namespace zarn

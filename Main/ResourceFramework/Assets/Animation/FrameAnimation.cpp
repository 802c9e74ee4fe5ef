/*
 * Holds an animation as one sample of the skeleton per frame and plays it by blending two frames
 * into a helper. A bone's slot in a frame either owns a key or names another frame that does, so
 * the whole frame list is handed along wherever keys are looked up. Loading accepts a frame only
 * when each of its bones leads to a key. To build one in memory, set the skeleton first, then the
 * frame count, then the samples: the count is checked against the skeleton, and the samples
 * against the count.
 */
#include "Main/ResourceFramework/Assets/Animation/FrameAnimation.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Include/ParamSet.h"
#include "Main/ResourceFramework/Assets/Animation/AnimationStream.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>

namespace zarn {
namespace {

/// What a key counts for in the memory figures.
constexpr int64_t kBytesPerKey = 84;
constexpr float kSameKeyTolerance = 0.0001f;

// Each pair of elements must differ by less than the tolerance: 1.0 and 1.00005 match, 1.0 and
// 1.0002 do not. A NaN matches nothing.
bool IsSameKey(const SOneMatrixData& a, const SOneMatrixData& b)
{
    return std::ranges::equal(a.matrix.m, b.matrix.m,
                              [](float x, float y) { return std::fabs(x - y) < kSameKeyTolerance; });
}

bool HasAllKeys(const CSampleData& frame, std::span<const CSampleData> earlierFrames)
{
    for (int bone = 0; bone < frame.GetTotalBone(); ++bone) {
        if (!frame.FindKey(earlierFrames, bone))
            return false;
    }
    return true;
}

} // namespace

CAnimation* CResourceManager::GetAnimation(const STRING& path, ResourceFlag request)
{
    return GetResource<CFrameAnimation>(path, request);
}

CAnimation* CResourceManager::GetAnimation(CGeneralID<2> id)
{
    return GetResource<CAnimation>(id);
}

CFrameAnimation::CFrameAnimation(CGlobalData* context, const STRING& fileName) : CAnimation(context, fileName)
{
    SetFormatVersion(kCurrentFormatVersion);
}

CFrameAnimation::CFrameAnimation(const CFrameAnimation* source) : CAnimation(source)
{
    SetFormatVersion(kCurrentFormatVersion);
}

CFrameAnimation::~CFrameAnimation()
{
    // During destruction the virtual UnloadBody reaches this class only from here; once the base
    // destructor runs, the override is gone.
    Unload(LOAD_ALL);
}

std::unique_ptr<CResourceObject> CFrameAnimation::CloneBody(CloneType) const
{
    return std::make_unique<CFrameAnimation>(this);
}

bool CFrameAnimation::IsAnimationResource(const STRING& path)
{
    return path.GetExtension(true) == "hwa";
}

int CFrameAnimation::GetMemoryUsed() const
{
    // An estimate from the first frame: 50 bones and 100 frames give 84 * 50 * 100 = 420000, with
    // references counted like full keys. The product is 64 bits wide and is capped at INT32_MAX.
    const int64_t bytes = m_frames.empty() ? 0 : kBytesPerKey * m_frames.front().GetTotalBone() * GetTotalFrame();
    return static_cast<int>(std::min<int64_t>(bytes, INT32_MAX));
}

float CFrameAnimation::PlayAnimation(float position, const SAniInfo* info, CHelperForAnimation* helper) const
{
    if (m_frames.empty())
        return 0.0f;
    const SFrameBlend blend = (info ? *info : m_defaultInfo).Locate(position, GetTotalFrame());
    if (blend.reached && helper)
        helper->SetFinished();
    // The whole list goes along, because a slot in either frame may refer to a key in another.
    m_frames[blend.first].Lerp(m_frames, blend.second, blend.fraction, helper);
    return blend.position;
}

// The file

Result CFrameAnimation::LoadBody(unsigned flags, CParamSet* set)
{
    if (!(flags & LOAD_FILE))
        return RESULT_OK;
    if (const Result head = LoadData(set); IsFailed(head))
        return head;
    SkipBodyVersion(GetFormatVersion(), *set);

    // Reading into a copy keeps the present skeleton if a later step fails. The copy also carries
    // the structure version on, so the loaded skeleton gets a higher one and index maps made for
    // the old bones no longer match.
    CBoneStructure skeleton = m_skeleton;
    if (const Result result = skeleton.LoadData(GetFormatVersion(), set); !Verify(IsSucceeded(result)))
        return result;
    std::vector<CSampleData> frames;
    if (const Result result = ReadFrames(*set, skeleton.GetTotalBone(), frames); !Verify(IsSucceeded(result))) {
        CLogger::Instance()->WriteLog(LOG_FILE, "CFrameAnimation load error = %s",
                                      MaskAddress(GetResourceName()).c_str());
        return result;
    }

    m_skeleton = skeleton;
    m_frames = std::move(frames);
    m_optimized = true;
    ReadPlayDefaults(*set, m_defaultInfo);
    // Derived from the frames and not read: 30 frames give 0 to 29, while -1 to 0 stands for an
    // animation without frames.
    m_defaultInfo.startFrame = m_frames.empty() ? -1 : 0;
    m_defaultInfo.endFrame = m_frames.empty() ? 0 : GetTotalFrame() - 1;
    m_defaultInfo.frameCount = GetTotalFrame();
    return RESULT_OK;
}

Result CFrameAnimation::ReadFrames(CParamSet& set, int boneCount, std::vector<CSampleData>& frames) const
{
    const auto count = set.Read<int32_t>();
    if (!set.CheckCount(count, 1 + boneCount))
        return RESULT_FAIL;

    for (int index = 0; index < count; ++index) {
        CSampleData frame;
        if (const Result result = frame.LoadData(GetFormatVersion(), boneCount, &set); IsFailed(result))
            return result;
        if (!HasAllKeys(frame, frames))
            return RESULT_FAIL;
        frames.push_back(std::move(frame));
    }
    return RESULT_OK;
}

Result CFrameAnimation::UnloadBody(unsigned /*flags*/)
{
    // Assigning a new vector gives the memory back, which clear() would not. The skeleton and the
    // default settings remain.
    m_frames = std::vector<CSampleData>();
    return RESULT_OK;
}

Result CFrameAnimation::SaveBody(CParamSet* set, const STRING& /*path*/)
{
    // The order of the parts must match LoadBody: head, version text, skeleton, frames, play
    // defaults.
    if (const Result head = SaveData(set); IsFailed(head))
        return head;
    WriteBodyVersion(GetFormatVersion(), *set);
    m_skeleton.SaveData(GetFormatVersion(), set);

    set->WriteTag("animations");
    *set << GetTotalFrame();
    set->WriteTag("");
    for (const CSampleData& frame : m_frames) {
        if (const Result result = frame.SaveData(GetFormatVersion(), set); !Verify(IsSucceeded(result)))
            return result;
        set->WriteTag("");
    }
    WritePlayDefaults(*set, m_defaultInfo);
    return RESULT_OK;
}

// Building one in memory

Result CFrameAnimation::SetBoneDataForExporter(const CBoneStructure& skeleton)
{
    m_skeleton = skeleton;
    return RESULT_OK;
}

Result CFrameAnimation::SetTotalFrameForExporter(int count, bool fill)
{
    // With 100 bones, 10485 frames make 1048500 keys and pass, 10486 make 1048600 and fail.
    // Without a skeleton the product is 0 and only the frame limit holds.
    if (!Verify(count >= 0 && count <= kMaxBuiltFrames && int64_t{count} * m_skeleton.GetTotalBone() <= kMaxBuiltKeys))
        return RESULT_FAIL;
    m_frames.assign(count, {});
    for (int index = 0; fill && index < count; ++index)
        m_frames[index].Set(m_skeleton.GetTotalBone(), index, nullptr, nullptr, nullptr, nullptr, nullptr);
    return RESULT_OK;
}

Result CFrameAnimation::InsertSampleDataForExporter(int index, CSampleData frame)
{
    if (!Verify(HasFrame(index))) {
        LogDebug("CFrameAnimation::InsertSampleDataForExporter - You may not call SetTotalFrame before this.");
        return RESULT_INVALID_CALL;
    }
    m_frames[index] = std::move(frame);
    return RESULT_OK;
}

Result CFrameAnimation::ModifySampleBoneData(int frame, int bone, const CVector3& position, const CQuaternion& rotation,
                                             const CQuaternion& scaleOrientation, const CVector3& scale, float factor)
{
    if (!Verify(HasFrame(frame))) {
        LogDebug("CFrameAnimation::ModifySampleBoneData - You may not call SetTotalFrame before this.");
        return RESULT_INVALID_CALL;
    }
    if (!Verify(bone >= 0 && bone < m_frames[frame].GetTotalBone())) {
        LogDebug("CFrameAnimation::ModifySampleBoneData - invalid bone index.");
        return RESULT_INVALID_CALL;
    }

    // Later frames may refer to the key that is replaced.
    if (m_optimized)
        Unoptimize();
    m_frames[frame].GetSlots()[bone].Set(SOneMatrixData(position, rotation, scaleOrientation, scale, factor));
    return RESULT_OK;
}

Result CFrameAnimation::SetFormatVersionForExporter(int formatVersion, int resourceVersion)
{
    SetFormatVersion(formatVersion);
    SetResourceVersion(resourceVersion == -1 ? static_cast<int>(CStopwatch::GetTime()) : resourceVersion);
    return RESULT_OK;
}

void CFrameAnimation::FinishInsertData()
{
    ReplaceFlags(FLAG_FILE_LOADING | FLAG_FILE_LOADED, FLAG_FILE_LOADED);
}

Result CFrameAnimation::OptimizeForExporter()
{
    // Goes forward, so that the frame before already has its final form: four equal frames end
    // with 1, 2 and 3 all naming 0.
    for (int frame = 1; frame < GetTotalFrame(); ++frame) {
        const int boneCount = std::min(m_frames[frame - 1].GetTotalBone(), m_frames[frame].GetTotalBone());
        for (int bone = 0; bone < boneCount; ++bone)
            ShareRepeatedKey(frame, bone);
    }
    m_optimized = true;
    return RESULT_OK;
}

void CFrameAnimation::ShareRepeatedKey(int frame, size_t bone)
{
    const auto slotAt = [&](int index) -> CSampleBoneMatrixData& { return m_frames[index].GetSlots()[bone]; };
    // Answers the frame that holds the key: the slot's own, or the one it names. If frame 5 names
    // 3 and 3 has just become a reference to 0, the next step lets 5 name 0.
    const auto keyFrameOf = [&](int index) { return slotAt(index).GetKey() ? index : slotAt(index).GetKeyFrame(); };

    // References are followed one level only, and the key that this one names may just have become a reference.
    if (const int named = keyFrameOf(frame);
        HasFrame(named) && bone < m_frames[named].GetSlots().size() && named < frame)
        slotAt(frame).Set(keyFrameOf(named));

    const SOneMatrixData* before = m_frames[frame - 1].FindKey(m_frames, bone);
    const SOneMatrixData* key = m_frames[frame].FindKey(m_frames, bone);
    // The key before is the one its whole run shares, so small steps do not add up: with values 0,
    // 0.00006 and 0.00012, frame 1 shares the key of 0 and frame 2 keeps its own.
    if (Verify(before && key) && IsSameKey(*before, *key))
        slotAt(frame).Set(keyFrameOf(frame - 1));
}

Result CFrameAnimation::Unoptimize()
{
    // Each frame gets the whole list, since the keys that it refers to belong to other frames.
    for (CSampleData& frame : m_frames)
        frame.Unoptimize(m_frames);
    m_optimized = false;
    return RESULT_OK;
}

Result CFrameAnimation::RemoveUnusedBone()
{
    Verify(false);
    return RESULT_FAIL;
}

Result CFrameAnimation::GetUsedBone() const
{
    Verify(false);
    return RESULT_FAIL;
}

} // namespace zarn

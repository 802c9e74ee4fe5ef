/*
 * Plays one animation into a skeleton that it shares with others. GetBoneData has to come before
 * PlayAnimation: it merges the animation's bones, fills the bone map and notes the skeleton's
 * version, and PlayAnimation refuses to pose a skeleton of another version. Both fetch the
 * resource afresh, and one that was loaded anew resets the map and so forces a new merge. Each
 * played step leaves its start, its end and the finished flag behind, from which HasPassed tells
 * whether a frame was crossed.
 */
#include "Main/GraphicFramework/Rendering/Animation/AnimationProxy.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/Animation/FrameAnimation.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace zarn {
namespace {

// The result also picks the kind of resource to open. A negative index means the whole file for a
// frame animation and model 0 for anything else; an index of 2 survives only on a Moonwick file.
int FitModelIndex(const STRING& path, int modelIndex)
{
    if (modelIndex < 0)
        return CFrameAnimation::IsAnimationResource(path) ? CAnimationProxy::kWholeFile : 0;
    return CMoonwickResource::IsMoonwickResource(path) ? modelIndex : CAnimationProxy::kWholeFile;
}

} // namespace

CAnimationProxy::CAnimationProxy(CGlobalData* context, const STRING& path, const SAniInfo* info, int modelIndex,
                                 bool overrides, const STRING& alias)
    : CProxy(context, path), m_modelIndex(FitModelIndex(path, modelIndex)), m_alias(alias), m_overrides(overrides)
{
    // The caller's settings go in before loading, which takes the animation's defaults only where
    // there are none.
    SetAniInfo(info);
    CResourceManager* manager = FindResourceManager(context);
    if (!Verify(manager))
        return;

    if (m_modelIndex == kWholeFile) {
        if (const CAnimation* animation = manager->GetAnimation(path, 0); Verify(animation)) {
            m_resource = animation->GetID();
            LoadDataFromResource(animation);
        }
    } else if (CMoonwickResource* file = manager->GetMoonwickResource(path, 0); Verify(file)) {
        m_resource = file->GetID();
        // A file that is not on the device yet is no error: GetLoadedAnimation takes its data over
        // later.
        if (file->IsOnDevice())
            LoadDataFromResource(file->GetAnimation(m_modelIndex, 0));
    }
}

CAnimationProxy::~CAnimationProxy()
{
    CResourceManager* manager = FindResourceManager(GetGlobalData());
    if (manager && !m_resource.IsNull())
        manager->CloseResourceID(m_resource);
}

STRING CAnimationProxy::MakeNameForCollector(const STRING& path, int modelIndex, const SAniInfo* info)
{
    if (modelIndex == kWholeFile)
        return path;
    return info ? STRING::Formatted("%s%d%d", path.c_str(), modelIndex, info->startFrame)
                : STRING::Formatted("%s%d", path.c_str(), modelIndex);
}

void CAnimationProxy::SetAniInfo(const SAniInfo* info)
{
    if (!info)
        return;
    // The known frame count is carried over and fitted at once, because LoadDataFromResource
    // returns early for an unchanged resource and would not fit the new settings.
    const int frameCount = m_info ? m_info->frameCount : -1;
    m_info = *info;
    if (frameCount > 0)
        m_info->FitTo(frameCount);
}

// The resource

CAnimation* CAnimationProxy::GetLoadedAnimation(bool needLoaded)
{
    CResourceManager* manager = FindResourceManager(GetGlobalData());
    if (!manager) {
        LogDebug("there's no resource manager.");
        return nullptr;
    }

    CAnimation* animation = nullptr;
    if (m_modelIndex == kWholeFile) {
        animation = manager->GetAnimation(m_resource);
        if (!animation)
            LogDebug("CAnimationProxy::GetLoadedAnimation - there's no animation resource.");
    } else if (CMoonwickResource* file = manager->GetMoonwickResource(m_resource)) {
        animation = file->GetAnimation(m_modelIndex, 0);
    } else {
        LogDebug("CAnimationProxy::GetLoadedAnimation - there's no moonwick model resource.");
    }
    return IsFailed(LoadDataFromResource(animation)) && needLoaded ? nullptr : animation;
}

Result CAnimationProxy::LoadDataFromResource(const CAnimation* animation)
{
    if (!animation || !animation->IsFileLoaded())
        return RESULT_FAIL;
    const size_t boneCount = animation->GetBoneStructure().GetBones().size();
    if (m_resourceVersion == animation->GetResourceVersion() && m_boneMap.size() == boneCount)
        return RESULT_OK;

    m_boneMap.assign(boneCount, 0);
    // An empty version equals no skeleton's, so PlayAnimation refuses the zeroed map until
    // GetBoneData has merged again.
    m_mergedVersion.reset();
    if (!m_info)
        m_info = animation->GetDefaultAniInfo();
    m_info->FitTo(animation->GetTotalFrame());
    ClampPosition();
    m_resourceVersion = animation->GetResourceVersion();
    return RESULT_OK;
}

// The position

float CAnimationProxy::GetCurrentFrameTime(int* totalFrames)
{
    if (totalFrames) {
        const CAnimation* animation = GetLoadedAnimation(true);
        *totalFrames = animation ? animation->GetTotalFrame() : 0;
    }
    return m_position;
}

void CAnimationProxy::SetFrameTime(float frame)
{
    m_position = frame;
    // Tells the next step that takes time to count its first frame as passed.
    m_placed = true;
    ClampPosition();
}

void CAnimationProxy::ClampPosition()
{
    // Unlike std::clamp, this stays defined when the end lies before the start; the end wins then.
    if (m_info && m_info->frameCount >= 1)
        m_position = std::min(std::max(m_position, float(m_info->startFrame)), float(m_info->endFrame));
}

void CAnimationProxy::Restart()
{
    SetFrameTime(0.0f);
    m_restartPending = true;
    m_finished = false;
}

// Playing

Result CAnimationProxy::GetBoneData(AniSlot slot, CBoneStructure& skeleton)
{
    if (m_mergedVersion == skeleton.GetStructureVersion() && m_mergedSlot == slot)
        return RESULT_OK;
    const CAnimation* animation = GetLoadedAnimation(true);
    if (!animation)
        return RESULT_FAIL;

    const Result result = skeleton.Merge(animation->GetBoneStructure(), m_boneMap, slot, false);
    if (IsSucceeded(result)) {
        // Read after the merge, which may itself have raised the version.
        m_mergedVersion = skeleton.GetStructureVersion();
        m_mergedSlot = slot;
    }
    return result;
}

Result CAnimationProxy::PlayAnimation(float seconds, CBoneStructure& skeleton, float blendRatio)
{
    // Asked for first: one that has been loaded anew has to be merged anew.
    const CAnimation* animation = GetLoadedAnimation(true);
    if (m_mergedVersion != skeleton.GetStructureVersion())
        return RESULT_BAD_DATA;
    if (!animation)
        return RESULT_FAIL;

    m_stepStart = m_position;
    Advance(seconds);
    CHelperForAnimation helper(m_boneMap, skeleton.GetPalette(), blendRatio, skeleton.GetWeights(), m_overrides,
                               skeleton.GetEssentialBoneMask());
    m_position = animation->PlayAnimation(m_position, GetAniInfo(), &helper);
    m_finished = helper.IsFinished();
    return m_finished ? RESULT_ANIMATION_FINISHED : RESULT_OK;
}

void CAnimationProxy::Advance(float seconds)
{
    // A step that takes no time only poses, as those of a paused player do.
    m_stepCountsStart = seconds > 0.0f && std::exchange(m_placed, false);
    // The settings are set by now, as a loaded animation brings defaults. A negative speed plays
    // backwards.
    m_position += seconds * m_info->fps;
    // The time is tested first, so a paused step leaves the pending restart for the next real one.
    if (seconds <= 0.0f || !std::exchange(m_restartPending, false))
        return;

    // Played backwards, it starts from the far end.
    const float start = static_cast<float>(m_info->startFrame);
    // Over frames 0 to 40 at -30 per second, a first step of 0.1 s gives -3, and one length added
    // makes 37. Ranges shorter than a frame are left out, which avoids a division by zero.
    const float length = static_cast<float>(m_info->endFrame) - start;
    if (m_position < start && length >= 1.0f)
        m_position += length * std::ceil((start - m_position) / length);
}

bool CAnimationProxy::HasPassed(float frame) const
{
    if (!m_info || !(frame >= float(m_info->startFrame) && frame <= float(m_info->endFrame)))
        return false;
    // A step covers its end but not its start, so that a frame two steps share is reported once. A
    // position that was set directly has no step before it, so its start counts.
    if (m_stepCountsStart && frame == m_stepStart)
        return true;

    // Negating the values lets one test serve both directions: from 37 down to 34, frame 35 is
    // checked as -35 between -37 and -34.
    const float direction = m_info->fps > 0.0f ? 1.0f : -1.0f;
    const float from = direction * m_stepStart;
    const float to = direction * m_position;
    const float mark = direction * frame;
    // A step that wrapped passes what lies after its start or up to its end: from 38 to 2, frames
    // 39 and 1 count but 20 does not.
    const bool lapped = m_finished && m_info->looping && m_info->startFrame < m_info->endFrame;
    return to < from || lapped ? mark > from || mark <= to : mark > from && mark <= to;
}

} // namespace zarn

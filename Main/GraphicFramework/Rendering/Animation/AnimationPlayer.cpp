// The player's life, its slots and its properties.

#include "Main/GraphicFramework/Rendering/Animation/AnimationPlayer.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr const char* kSection = "CAnimationPlayer";
constexpr const char* kVersion = "CAnimationPlayer-v001";
constexpr uint32_t kCollectorLifetime = 180000;
constexpr float kCrossfadeStart[] = {1.0f, 0.0f};

/// The entry that plays this animation from the same start frame. Without settings nothing is the same.
CAnimationProxy* FindSame(SAnimSlotData& slot, const STRING& path, int modelIndex, const SAniInfo* info)
{
    for (CAnimationProxyData& entry : slot.entries) {
        const SAniInfo* present = entry.proxy->GetAniInfo();
        if (entry.proxy->IsAnimation(path, modelIndex) && info && present && present->startFrame == info->startFrame)
            return entry.proxy.get();
    }
    return nullptr;
}

Result RefuseBlend(const char* reason)
{
    LogDebug("CAnimationPlayer::SetBlend - %s", reason);
    return RESULT_FAIL;
}

} // namespace

Result CAnimationProxyData::SetBlendRatio(float ratio)
{
    if (!Verify(ratio >= 0.0f && ratio <= 1.0f))
        return RESULT_FAIL;
    blendRatio = ratio;
    return RESULT_OK;
}

CAnimationPlayer::CAnimationPlayer(CGlobalData* context, int foid, CDataStorage* properties)
    : CFunctionObject(foid), CCommon(context), m_collector(context, kCollectorLifetime)
{
    LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CAnimationPlayer::CloneBody() const
{
    Verify(false); // Players are not meant to be cloned.
    return MakeReference<CAnimationPlayer>(GetGlobalData(), GetRoleID());
}

Result CAnimationPlayer::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    SetGlobalData(owner->GetGlobalData());
    // The collector keeps a context of its own, so both have to be switched to the owner's.
    m_collector.SetGlobalData(owner->GetGlobalData());
    InsertDeleteRunMap(true, owner);
    // The handler holds a bare `this`, so the registration must not outlive the player.
    owner->RegisterIdleLoop(MakeHandler([this](CMessageData* data) { return IdleProc(data); }), GetComponentKey());
    return CFunctionObject::AttachTo(owner);
}

void CAnimationPlayer::InsertDeleteRunMap(bool on, CBase* owner)
{
    // A null owner is fine: a player may get its animations before it is attached, and AttachTo
    // asks again. If RequestRun succeeds, the manager's run map is not touched.
    if (!owner || owner->IsDeleted() || IsSucceeded(RequestRun(owner, RUN_ANIMATION, on, this)))
        return;

    // Only graphic objects keep count of who needs them to run.
    CMainManager* manager = owner->GetMainManager();
    if (!Verify(manager))
        return;
    if (on)
        manager->InsertRunMap(RunOrder::Object, owner);
    else
        manager->DeleteRunMap(owner);
}

Result CAnimationPlayer::IdleProc(CMessageData* data)
{
    const SRunTimeData* time = PointerPayloadOf<const SRunTimeData>(data);
    if (!Verify(time))
        return RESULT_INVALID_CALL;
    Run(*time, false);
    return RESULT_OK;
}

// The slots

Result CAnimationPlayer::SetAnimation(AniSlot slot, const STRING& path, const SAniInfo* info, bool restart,
                                      uint32_t crossfadeMs, int modelIndex, bool overrides, const STRING& alias)
{
    // Asked for again here because ResetAnimation takes the request back when the last slot goes.
    InsertDeleteRunMap(true, GetOwner());
    // This creates a missing slot with an empty list, so both ways out below have to leave an
    // entry in it: GetAnimationFrameTime reads the last one unchecked.
    SAnimSlotData& data = m_slots[slot];
    const bool fades = crossfadeMs > 0 && !data.entries.empty();

    // A slot that already holds several animations is not searched when a fade is asked for. If A
    // is fading to B and A is wanted again, the list grows to A, B, A, the oldest goes, and B
    // fades to the new A.
    CAnimationProxy* same = !fades || data.entries.size() == 1 ? FindSame(data, path, modelIndex, info) : nullptr;
    if (same) {
        same->SetAniInfo(info);
        same->SetAlias(alias);
        if (restart || same->IsFinished())
            same->Restart();
        return RESULT_OK;
    }

    std::unique_ptr<CAnimationProxy> proxy = ReuseProxy(path, info, modelIndex);
    if (proxy) {
        // Neither the alias nor the override is part of the collector's name, so a reused proxy
        // still has those of its last use.
        proxy->SetAlias(alias);
        proxy->SetOverride(overrides);
    } else {
        proxy = std::make_unique<CAnimationProxy>(GetGlobalData(), path, info, modelIndex, overrides, alias);
    }
    data.entries.push_back({std::move(proxy)});

    if (fades) {
        // The oldest go first, because SetBlend refuses a list whose size differs from that of the
        // ratios. A fade needs an earlier entry, so there are at least two here and the
        // subtraction cannot wrap.
        ResetAnimations(data, data.entries.size() - std::size(kCrossfadeStart));
        // A fade of 200 ms gives 5 per second, so a frame of 20 ms moves the ratio by 0.1.
        data.crossfadeSpeed = 1000.0f / static_cast<float>(crossfadeMs);
        SetBlend(slot, kCrossfadeStart);
    }
    return RESULT_OK;
}

std::unique_ptr<CAnimationProxy> CAnimationPlayer::ReuseProxy(const STRING& path, const SAniInfo* info, int modelIndex)
{
    auto proxy = m_collector.Extract<CAnimationProxy>(CAnimationProxy::MakeNameForCollector(path, modelIndex, info));
    if (!proxy)
        return nullptr;
    // The name runs its numbers together: model 1 from frame 23 and model 12 from frame 3 both end
    // in "123". So path and model are checked, and a proxy that does not fit goes back.
    if (!proxy->IsAnimation(path, modelIndex)) {
        m_collector.Insert(std::move(proxy));
        return nullptr;
    }
    proxy->SetAniInfo(info);
    proxy->Restart();
    return proxy;
}

/// Takes the oldest `count` away. A proxy that the collector refuses goes with its entry.
void CAnimationPlayer::ResetAnimations(SAnimSlotData& slot, size_t count)
{
    // `count` must not exceed the list's size. A moved-out proxy may leave a null behind until the
    // erase below, so nothing may read the list in between.
    for (CAnimationProxyData& entry : std::span(slot.entries).first(count)) {
        entry.proxy->TimeStamp();
        m_collector.Insert(std::move(entry.proxy));
    }
    slot.entries.erase(slot.entries.begin(), slot.entries.begin() + static_cast<ptrdiff_t>(count));
}

Result CAnimationPlayer::ResetAnimation(AniSlot slot)
{
    // The slot leaves the map before it is emptied, so no slot with an empty list can be found.
    // Resetting a slot that is not there is no error.
    if (auto removed = m_slots.extract(slot))
        ResetAnimations(removed.mapped(), removed.mapped().entries.size());
    if (m_slots.empty())
        InsertDeleteRunMap(false, GetOwner());
    return RESULT_OK;
}

Result CAnimationPlayer::SetBlend(AniSlot slot, std::span<const float> ratios)
{
    const auto found = m_slots.find(slot);
    if (found == m_slots.end())
        return RefuseBlend("There is no animation list in the slot.");
    if (ratios.empty())
        return RefuseBlend("There is no ratio data.");
    std::vector<CAnimationProxyData>& entries = found->second.entries;
    if (entries.size() != ratios.size())
        return RefuseBlend("There is different between the size of playlist and total.");

    // The ratios need not add up to 1, since NormalizeBlend evens out the weights. One out of
    // range leaves its entry's ratio as it was, and the rest are still set.
    for (size_t i = 0; i < ratios.size(); ++i)
        entries[i].SetBlendRatio(ratios[i]);
    return RESULT_OK;
}

bool CAnimationPlayer::IsSetAnimation(AniSlot slot, const STRING& path, int modelIndex, const SAniInfo* info) const
{
    const auto isSame = [&](const CAnimationProxyData& entry) {
        const SAniInfo* present = entry.proxy->GetAniInfo();
        // Looser than FindSame: missing settings on either side count as a match, so this can be
        // true where SetAnimation would still add an entry.
        return entry.proxy->IsAnimation(path, modelIndex) &&
               (!info || !present || present->startFrame == info->startFrame);
    };
    const auto found = m_slots.find(slot);
    return found != m_slots.end() && std::ranges::any_of(found->second.entries, isSame);
}

Result CAnimationPlayer::GetAnimationFrameTime(AniSlot slot, float& frame, int& totalFrames)
{
    const auto found = m_slots.find(slot);
    if (found == m_slots.end())
        return RESULT_NOT_HANDLED;
    frame = found->second.entries.back().proxy->GetCurrentFrameTime(&totalFrames);
    return RESULT_OK;
}

Result CAnimationPlayer::SetAnimationFrameTime(AniSlot slot, float frame)
{
    const auto found = m_slots.find(slot);
    if (found == m_slots.end())
        return RESULT_NOT_HANDLED;
    for (CAnimationProxyData& entry : found->second.entries)
        entry.proxy->SetFrameTime(frame);
    // A running player poses every frame anyway; a paused one needs the flag to show the new
    // frame.
    m_poseChanged |= m_paused;
    return RESULT_OK;
}

void CAnimationPlayer::DeleteNotification(const STRING& path, float frame)
{
    // An unknown path gets an empty list here, which the check at the end removes again. Only one
    // match is erased, so a frame added twice has to be deleted twice.
    std::vector<float>& frames = m_notifications[path];
    const auto found = std::ranges::find_if(frames, [frame](float other) { return IsNearEqual(other, frame); });
    if (found != frames.end())
        frames.erase(found);
    else
        LogDebug("CAnimationPlayer::DeleteNotification - not found.");
    if (frames.empty())
        m_notifications.erase(path);
}

// The properties

Result CAnimationPlayer::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet* section = storage->ReadSection(kSection);
    if (!section)
        return storage->GetData(kSection, true) ? RESULT_NO_DATA : RESULT_NOT_HANDLED;

    // The count comes from the stored data, so the loop also ends when the section runs out or is
    // malformed.
    for (int left = section->Read<int32_t>(); left > 0 && !section->IsAllRead() && !section->IsWrongFormat(); --left)
        LoadSlot(*section);
    // Models mark their bones as they are merged, so a mask that came after them would freeze them.
    if (m_skeleton.GetTotalBone() == 0)
        m_skeleton.SetEssentialBoneMask();
    return RESULT_OK;
}

void CAnimationPlayer::LoadSlot(CParamSet& section)
{
    const AniSlot slot = section.Read<int32_t>();
    std::vector<float> ratios;
    for (int left = section.Read<int32_t>(); left > 0 && !section.IsAllRead() && !section.IsWrongFormat(); --left) {
        STRING path;
        section >> path;
        ratios.push_back(section.Read(1.0f));
        SAniInfo info;
        const bool hasInfo = section.Read<bool>();
        if (hasInfo)
            section >> info.fps >> info.looping;
        // The whole record is read before the path is judged, which keeps the reader in step with
        // the next one.
        if (!path.empty())
            SetAnimation(slot, path, hasInfo ? &info : nullptr);
    }
    // A lone animation plays at full weight whatever its ratio. The fade's speed is not saved, so
    // a fade stored at 0.7 and 0.3 holds that blend in a fresh player.
    if (ratios.size() >= 2)
        SetBlend(slot, ratios);
}

Result CAnimationPlayer::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    // LoadProperty and LoadSlot read these values by position, so the order has to change in both
    // places together.
    section << static_cast<int32_t>(m_slots.size());
    for (const auto& [slot, data] : m_slots) {
        section << slot << static_cast<int32_t>(data.entries.size());
        for (const auto& [proxy, ratio] : data.entries) {
            const SAniInfo* info = proxy->GetAniInfo();
            section << proxy->GetName() << ratio << (info != nullptr);
            if (info)
                section << info->fps << info->looping;
        }
    }
    return RESULT_OK;
}

} // namespace zarn

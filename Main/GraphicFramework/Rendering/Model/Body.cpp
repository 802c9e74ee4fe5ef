/*
 * Keeps a component's models in a list sorted by slot number and passes drawing, materials,
 * lightmaps, collision tests and morphing on to their proxies. Calls for one slot look its proxy
 * up by number, morphing calls by file name, and the rest walk the list by index, because a
 * proxy's requests may change it. A model that leaves its slot moves to a collector, where
 * SetModel looks before it makes a new proxy. Before each draw with an animation player, the bones
 * of the models are merged into the player's skeleton, which then poses all of them.
 */
#include "Main/GraphicFramework/Rendering/Model/Body.h"

#include "Base/BaseFramework/Objects/DeletionPin.h"
#include "Base/BaseFramework/Objects/ProxyManager.h"
#include "Base/BaseFramework/Objects/RunTimeData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Rendering/Animation/AnimationPlayer.h"
#include "Main/GraphicFramework/Rendering/Model/LightmapObject.h"
#include "Main/GraphicFramework/Rendering/Model/MorphingData.h"
#include "Main/GraphicFramework/Rendering/Model/MorphingProxy.h"
#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithOBB.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"

#include <algorithm>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CBody";
constexpr const char* kVersion = "1";
// In milliseconds, which makes three minutes.
constexpr uint32_t kCollectorLifetime = 180'000;

// With perSlot, "room" in slot 3 becomes "room_3"; without it all slots share the one path.
STRING LightmapPathOfSlot(const STRING& path, int slot, bool perSlot)
{
    return perSlot ? path + STRING::Formatted("_%d", slot) : path;
}

// The count always comes first, 0 for no data, since LoadProperty reads it for each slot. The
// fields of a part must stay in the order in which LoadMorphingData reads them.
void SaveMorphingData(CParamSet& section, const CMorphingData* data)
{
    section << (data ? static_cast<int32_t>(data->GetParts().size()) : 0);
    if (!data)
        return;
    for (const auto& [name, part] : data->GetParts()) {
        const SAniInfo info = part->GetAniInfo() ? *part->GetAniInfo() : SAniInfo();
        section << name << part->GetName() << info.fps << info.looping << part->IsAnimated();
    }
}

} // namespace

CBody::CBody(CGlobalData* context, CAnimationPlayer* player) : CCommon(context), m_player(ShareReference(player)) {}

CBody::~CBody() = default;

// A null player is turned down and the present one stays, so a body that has a player cannot lose
// it here.
void CBody::SetAnimationPlayer(CAnimationPlayer* player)
{
    if (Verify(player))
        m_player = ShareReference(player);
}

/// A proxy's requests may run script handlers, which may change the slots.
template <class Visit>
void CBody::ForEachProxy(Visit visit)
{
    // Index and size are looked up anew each round, as an iterator would not outlive an insertion.
    // The number is handed over as a copy for the same reason.
    for (size_t i = 0; i < m_slots.size(); ++i)
        visit(*m_slots[i].proxy, int{m_slots[i].number});
}

// Properties

Result CBody::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet* section = storage->ReadSection(kSection);
    if (!section)
        return storage->GetData(kSection, true) ? RESULT_NO_DATA : RESULT_NOT_HANDLED;

    // Ends at the stored count or at the end of the data, whichever comes first.
    for (int count = section->Read<int32_t>(); count > 0 && !section->IsAllRead(); --count) {
        const int slot = section->Read<int32_t>();
        const STRING path = section->Read<STRING>();
        // A broken record ends the loading, but the slots filled before it stay and the result is
        // still RESULT_OK.
        if (section->IsWrongFormat())
            break;
        // The model has to be in its slot before its morphing is read, because LoadMorphingData
        // attaches the parts to the proxy that it finds by file name.
        SetModel(slot, path, CModelProxy::kPlainModel);
        if (const int parts = section->Read<int32_t>(); parts > 0)
            LoadMorphingData(*section, path, parts, true);
    }
    return RESULT_OK;
}

void CBody::LoadMorphingData(CParamSet& section, const STRING& path, int count, bool hasModes)
{
    // The parts are gathered here first and reach the proxy together at the end, including those
    // read before a broken record.
    const auto data = MakeReference<CMorphingData>(GetGlobalData(), path, MORPHING_ON_DEVICE);
    for (; count > 0 && !section.IsAllRead(); --count) {
        const STRING name = section.Read<STRING>();
        const STRING morphPath = section.Read<STRING>();
        if (section.IsWrongFormat())
            break;
        SAniInfo info;
        section >> info.fps >> info.looping;
        // The field is read only if hasModes says that it exists. Reading it regardless would take
        // the first bytes of the next part.
        const bool animated = hasModes && section.Read<bool>();
        data->SetMorphing(name, morphPath, animated ? MORPHING_ANIMATED : MORPHING_STATIC, CMorphing::kAllMeshes,
                          &info);
    }
    SetMorphingData(path, data.Get());
}

// Writes the slot count, then number, name and morph parts for each slot, just as LoadProperty
// reads them. The model index gets no field: loading puts every model back as kPlainModel.
Result CBody::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    section << static_cast<int32_t>(m_slots.size());
    for (const SSlot& slot : m_slots) {
        section << slot.number << slot.proxy->GetName();
        SaveMorphingData(section, slot.proxy->GetMorphingData());
    }
    return RESULT_OK;
}

// Uses the same section name as SaveProperty but another layout, with a resource version in place
// of the morph parts, so LoadProperty cannot read it.
Result CBody::SavePropertyForLightmap(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    section << static_cast<int32_t>(m_slots.size());
    ForEachProxy([&](CModelProxy& proxy, int slot) {
        section << slot << proxy.GetName();
        if (const CModel* model = proxy.GetLoadedModel(true); Verify(model))
            section << model->GetResourceVersion();
    });
    return RESULT_OK;
}

// Drawing

Result CBody::Render(CWindowManagerBase* manager, const CMatrix4* cullingMatrix, SResourceStatusData* status,
                     uint32_t renderFlags)
{
    // The collector has no other turn than this one, so models taken out are looked after only
    // while the body is drawn.
    if (m_collector)
        m_collector->Run();
    // Nothing is drawn with a skeleton that is still growing; the next call merges again.
    if (m_player && !MergeSkeletons())
        return RESULT_FAIL;

    Result result = RESULT_OK;
    const auto draw = [&](CModelProxy& proxy) {
        // Asked for at each draw, since a handler run by the previous one may have set another
        // player.
        const CBoneStructure* skeleton = m_player ? &m_player->GetBoneStructure() : nullptr;
        // Of several failures the last one is returned.
        if (const Result drawn = proxy.Render(manager, skeleton, cullingMatrix, status, renderFlags); IsFailed(drawn))
            result = drawn;
    };

    // By index, for the reason that ForEachProxy has.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        // A single model needs no second pass. Of slots 1, 2 and 5 with a translucent 2, the order
        // is 1, 5, 2.
        m_slots[i].late = m_slots.size() > 1 && m_slots[i].proxy->IsTranslucent();
        if (!m_slots[i].late)
            draw(*m_slots[i].proxy);
    }
    // Goes by the flag and does not ask IsTranslucent again, because drawing may have changed the
    // answer and a model would then be drawn twice or not at all. The exchange clears the flag for
    // the next call.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (std::exchange(m_slots[i].late, false))
            draw(*m_slots[i].proxy);
    }
    return result;
}

/// Poses the skeleton anew when the models have added to it. False when that brought in yet more bones.
bool CBody::MergeSkeletons()
{
    CBoneStructure& skeleton = m_player->GetBoneStructure();
    // Two signs tell of a change: the flag that the proxies may set, and the version of the
    // structure. Either one is enough to pose the skeleton again.
    const int versionBefore = skeleton.GetStructureVersion();
    bool changed = false;
    ForEachProxy([&](CModelProxy& proxy, int) { proxy.GetBoneData(skeleton, &changed); });
    const int mergedVersion = skeleton.GetStructureVersion();
    if (!changed && mergedVersion == versionBefore)
        return true;

    m_player->Run({}, true);
    // Run itself may have added bones, and what the proxies gathered would then not fit. Render
    // gives up for this call.
    if (skeleton.GetStructureVersion() != mergedVersion)
        return false;
    // The first round read the skeleton before it was posed anew, so the proxies read it once
    // more. Changes no longer matter here, hence the null.
    ForEachProxy([&](CModelProxy& proxy, int) { proxy.GetBoneData(skeleton, nullptr); });
    return true;
}

// The slots

CBody::Slots::const_iterator CBody::FindPlace(int slot) const
{
    // The first slot whose number is not below the wanted one, which is also where a new one
    // belongs. With slots 1, 4 and 7, asking for 4 gives the second, 5 gives the third, and 9
    // gives the end. This needs m_slots sorted at all times.
    return std::ranges::lower_bound(m_slots, slot, {}, &SSlot::number);
}

CModelProxy* CBody::GetModelProxy(int slot) const
{
    const auto place = FindPlace(slot);
    // FindPlace may point to the next higher slot, so the number has to be compared too.
    return place != m_slots.end() && place->number == slot ? place->proxy.get() : nullptr;
}

// Folders are ignored, so of two models with the same file name the one in the lower slot is
// found.
CModelProxy* CBody::FindByFileName(const STRING& path) const
{
    const STRING fileName = path.GetFileName();
    const auto found = std::ranges::find_if(
        m_slots, [&](const SSlot& slot) { return slot.proxy->GetName().GetFileName() == fileName; });
    return found != m_slots.end() ? found->proxy.get() : nullptr;
}

Result CBody::SetModel(int slot, const STRING& path, int modelIndex)
{
    // The former model goes to the collector before the search there. Setting the same model again
    // can therefore bring back its own proxy, with the materials set on it.
    ResetModel(slot);
    std::unique_ptr<CModelProxy> proxy;
    if (m_collector)
        proxy = m_collector->Extract<CModelProxy>(CModelProxy::MakeNameForCollector(path, modelIndex));
    if (!proxy)
        proxy = std::make_unique<CModelProxy>(GetGlobalData(), path, modelIndex);
    // A proxy from the collector may have been hidden when it was taken out.
    proxy->SetVisible(true);

    // A handler that the request has run may have filled the slot again.
    ResetModel(slot);
    // The place is looked up only now, since both the reset and a handler may have moved the
    // slots. After the reset the number is free, which keeps numbers unique and the list sorted.
    m_slots.insert(FindPlace(slot), {.proxy = std::move(proxy), .number = slot});
    return RESULT_OK;
}

Result CBody::ResetModel(int slot)
{
    if (!GetModelProxy(slot))
        return RESULT_BAD_DATA;
    // FindPlace gives a const iterator, through which the proxy could not be moved out; the offset
    // turns it into a mutable one.
    const auto place = m_slots.begin() + (FindPlace(slot) - m_slots.cbegin());
    // The proxy leaves the list before anything else is done with it, so no slot is ever left
    // holding null while the collector works.
    std::unique_ptr<CModelProxy> proxy = std::move(place->proxy);
    m_slots.erase(place);

    if (!m_collector)
        m_collector = std::make_unique<CProxyManager>(GetGlobalData(), kCollectorLifetime);
    proxy->TimeStamp();
    // A proxy that the collector does not take is freed through CDeletionPin.
    if (IsFailed(m_collector->Insert(std::move(proxy))))
        CDeletionPin::Free(std::move(proxy));
    return RESULT_OK;
}

Result CBody::ShowModel(int slot, bool show)
{
    CModelProxy* proxy = GetModelProxy(slot);
    if (!proxy)
        return RESULT_BAD_DATA;
    proxy->SetVisible(show);
    return RESULT_OK;
}

// If no slot has that number, all models end up hidden.
void CBody::SelectModelToRender(int slot)
{
    ForEachProxy([&](CModelProxy& proxy, int number) { proxy.SetVisible(number == slot); });
}

STRING CBody::GetModelNameInSlot(int slot) const
{
    const CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->GetName() : STRING();
}

bool CBody::HasModel(const STRING& path, int modelIndex) const
{
    const STRING fileName = path.GetFileName();
    // The file name alone is not enough, since one file can be in use under several model indices.
    return std::ranges::any_of(m_slots, [&](const SSlot& slot) {
        return slot.proxy->GetModelIndex() == modelIndex && slot.proxy->GetName().GetFileName() == fileName;
    });
}

// One slot

Result CBody::SetMaterial(int slot, const SMaterialGroup& group, const STRING& materialName, const STRING& libraryPath,
                          int pass, const CGeneralID<1000>& frame)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->SetMaterial(group, materialName, libraryPath, pass, frame) : RESULT_BAD_DATA;
}

Result CBody::SetMaterial(int slot, const SMaterialGroup& group, CDataStorage& material, bool replace, int pass,
                          const CGeneralID<1000>& frame)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->SetMaterial(group, material, replace, pass, frame) : RESULT_BAD_DATA;
}

Result CBody::SetMaterial(int slot, const SMaterialGroup& group, const CGeneralID<1000>& target)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->SetMaterial(group, target) : RESULT_BAD_DATA;
}

Result CBody::SetMaterialByRenderTarget(int slot, const SMaterialGroup& group, const CGeneralID<1000>& frame)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->SetMaterialByRenderTarget(group, frame) : RESULT_BAD_DATA;
}

Result CBody::ResetMaterial(int slot, const SMaterialGroup& group, int pass)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->ResetMaterial(group, pass) : RESULT_BAD_DATA;
}

Result CBody::SetCustomShaderParam(int slot, int group, int pass, const STRING& paramName, int kind,
                                   const double* values)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->SetCustomShaderParam(group, pass, paramName, kind, values) : RESULT_BAD_DATA;
}

// Answers RESULT_NOT_HANDLED for an empty slot, unlike the material calls above, so callers can
// tell the two cases apart only by knowing which they called.
Result CBody::SetColorAdjust(int slot, int group, const CVector3* color, bool flag, const STRING& maskPath)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->SetColorAdjust(group, color, flag, maskPath) : RESULT_NOT_HANDLED;
}

Result CBody::SetPatchDataForRender(int slot, const SPatchDataForRender* patch)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->SetPatchDataForRender(patch) : RESULT_NOT_HANDLED;
}

CImage* CBody::GetDiffuseImage(int slot, const SMaterialGroup& group)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->GetDiffuseImage(group) : nullptr;
}

Result CBody::ReplaceImage(int slot, const CGeneralID<1>& from, const CGeneralID<1>& to)
{
    CModelProxy* proxy = GetModelProxy(slot);
    return proxy ? proxy->ReplaceImage(from, to) : Result{};
}

void CBody::SetEnvironmentMap(const CGeneralID<1000>& camera, int slot, int meshIndex, const CGeneralID<1>& texture)
{
    if (CModelProxy* proxy = GetModelProxy(slot); Verify(proxy))
        proxy->SetEnvironmentMap(camera, meshIndex, texture);
}

// All slots

void CBody::SetCubeMap(const STRING& path)
{
    ForEachProxy([&](CModelProxy& proxy, int) { proxy.SetCubeMap(path); });
}

void CBody::SetCubeMap(const CGeneralID<1>& texture)
{
    ForEachProxy([&](CModelProxy& proxy, int) { proxy.SetCubeMap(texture); });
}

void CBody::RefreshTextures()
{
    ForEachProxy([](CModelProxy& proxy, int) { proxy.RefreshTextures(); });
}

void CBody::GatherResourceFiles(CModelProxy::FileMap& files)
{
    ForEachProxy([&](CModelProxy& proxy, int) { proxy.GatherResourceFiles(files); });
}

void CBody::GetEnvironmentMapData(const CGeneralID<1000>& object, CMessageHandler* handler, unsigned environmentType)
{
    ForEachProxy(
        [&](CModelProxy& proxy, int slot) { proxy.GetEnvironmentMapData(object, slot, handler, environmentType); });
}

// The results of the single proxies are not collected, so RESULT_OK does not mean that a lightmap
// was found.
Result CBody::UseBakedLightmap(const STRING& path, float intensity, bool perSlot)
{
    ForEachProxy([&](CModelProxy& proxy, int slot) {
        proxy.UseBakedLightmap(LightmapPathOfSlot(path, slot, perSlot), intensity, perSlot);
    });
    return RESULT_OK;
}

Result CBody::GenerateLightmap(CWindowManagerBase* manager, CBase* owner, const CMatrix4& world,
                               const SLightmapParameters& parameters, float intensity, bool perSlot)
{
    ForEachProxy([&](CModelProxy& proxy, int slot) {
        // Each slot changes a copy, so the suffixes do not pile up: "room" gives "room_1" and
        // "room_4", not "room_1_4".
        SLightmapParameters ofSlot = parameters;
        ofSlot.path = LightmapPathOfSlot(parameters.path, slot, perSlot);
        proxy.GenerateLightmap(manager, owner, world, ofSlot, intensity, perSlot);
    });
    return RESULT_OK;
}

int CBody::GetGeneratingLightmapProgress(STRING* text) const
{
    int sum = 0;
    for (const SSlot& slot : m_slots)
        sum += slot.proxy->GetGeneratingLightmapProgress(text);
    // The plain average over the slots, rounded down: 100 and 33 give 66. Without slots there is
    // nothing to divide by, hence the 0.
    return m_slots.empty() ? 0 : sum / static_cast<int>(m_slots.size());
}

// Tests the models by ascending slot. A hit ends the search unless the query's CheckNext asks for
// more; then the other models are tested too, and one hit among them is enough for RESULT_OK. A
// miss never ends the search.
template <class Query>
Result CBody::CheckCollision(Query* query, Result (CModelProxy::*test)(Query*, int))
{
    bool hit = false;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Result result = (*m_slots[i].proxy.*test)(query, m_slots[i].number);
        if (IsSucceeded(result) && !query->CheckNext())
            return result;
        hit |= IsSucceeded(result);
    }
    return hit ? RESULT_OK : RESULT_FAIL;
}

Result CBody::CheckCollisionWithLine(SCheckCollisionWithLine* query)
{
    return CheckCollision(query, &CModelProxy::CheckCollisionWithLine);
}

Result CBody::CheckCollisionWithOBB(SCheckCollisionWithOBB* query)
{
    return CheckCollision(query, &CModelProxy::CheckCollisionWithOBB);
}

CGeneralID<1000> CBody::GetMouseEventTarget(int& x, int& y)
{
    CGeneralID<1000> target;
    // The lowest slot that names a target wins; the proxies after it are not asked.
    ForEachProxy([&](CModelProxy& proxy, int) {
        if (target.IsNull())
            target = proxy.GetMouseEventTarget(x, y);
    });
    return target;
}

// Morphing

CMorphingData* CBody::GetMorphingData(const STRING& path, bool create)
{
    CModelProxy* proxy = FindByFileName(path);
    if (!proxy)
        return nullptr;
    // Existing data is never replaced, so the parts set on it survive a second call with create.
    if (create && !proxy->GetMorphingData()) {
        // The data is made for the model's own full path, because the path passed in may differ in
        // its folder.
        if (const CModel* model = proxy->GetLoadedModel(true); Verify(model))
            proxy->SetMorphingData(
                MakeReference<CMorphingData>(GetGlobalData(), model->GetFullPath(), MORPHING_ON_DEVICE).Get());
    }
    // Still null if the model has not loaded or if create was not set.
    return proxy->GetMorphingData();
}

Result CBody::SetMorphingData(const STRING& path, CMorphingData* data)
{
    CModelProxy* proxy = FindByFileName(path);
    return proxy ? proxy->SetMorphingData(data) : RESULT_FAIL;
}

Result CBody::ResetMorphingData(const STRING& path)
{
    CModelProxy* proxy = FindByFileName(path);
    return proxy ? proxy->ResetMorphingData() : RESULT_FAIL;
}

} // namespace zarn

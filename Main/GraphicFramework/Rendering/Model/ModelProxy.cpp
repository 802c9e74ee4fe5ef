// A model proxy: its model, its draw and its queries.

#include "Main/GraphicFramework/Rendering/Model/ModelProxy.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Include/Prefetch.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Rendering/Model/ModelProxyExtras.h"
#include "Main/GraphicFramework/Rendering/Model/MorphingData.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithOBB.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Model/ResourceStatusData.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>
#include <utility>

namespace zarn {

namespace {

// The places in a collision query's `hitIndices` and `hitValues`.
enum HitIndex { HIT_SLOT, HIT_MESH };
enum HitValue { HIT_U, HIT_V };

// A negative index means "no particular model": it stays kPlainModel for a model's path and
// becomes 0, the first model, for another file. An index from 0 up counts only for a Moonwick
// file, so 2 with a plain model's path gives -1.
int FitModelIndex(const STRING& path, int modelIndex)
{
    if (modelIndex < 0)
        return CModel::IsModelResource(path) ? CModelProxy::kPlainModel : 0;
    return CMoonwickResource::IsMoonwickResource(path) ? modelIndex : CModelProxy::kPlainModel;
}

} // namespace

// The model

CModelProxy::CModelProxy(CGlobalData* context, const STRING& path, int modelIndex)
    : CProxy(context, path), m_modelIndex(FitModelIndex(path, modelIndex))
{
    CResourceManager* resources = FindResourceManager(context);
    if (!Verify(resources))
        return;
    if (m_modelIndex == kPlainModel) {
        if (CModel* model = resources->GetModel(path, 0)) {
            m_resource = model->GetID();
            LoadDataFromResource(model);
        }
    } else if (CMoonwickResource* file = resources->GetMoonwickResource(path, 0)) {
        m_resource = file->GetID();
        // A Moonwick file is asked for its model only when it is on the device itself. Otherwise
        // the tables stay unfitted until a later GetLoadedModel finds the model ready.
        if (file->IsOnDevice())
            LoadDataFromResource(file->GetModel(m_modelIndex, 0));
    }
}

CModelProxy::~CModelProxy()
{
    ResetLightmapData();
    ResetMorphingData();
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    if (!resources)
        return;
    if (m_extras) {
        // Masks that are still listed here are held like the model's file, and have to be closed
        // one by one as well.
        for (auto& [group, mask] : m_extras->awaitedMasks)
            resources->CloseResourceID(mask);
    }
    resources->CloseResourceID(m_resource);
}

CModelProxy::SExtras& CModelProxy::MakeExtras()
{
    if (!m_extras)
        m_extras = std::make_unique<SExtras>(GetGlobalData());
    return *m_extras;
}

CModelProxy::SExtras& CModelProxy::Extras()
{
    SExtras& extras = MakeExtras();
    // From here on Render goes through RenderWithExtras. MakeExtras leaves the flag alone, so that
    // bones and morphs do not cost a proxy the shorter way.
    extras.drawsWithExtras = true;
    return extras;
}

// The span points into the extras' own vector, so do not keep it across LoadDataFromResource,
// which may assign that vector anew.
std::span<int16_t> CModelProxy::BoneMap() const
{
    return m_extras ? std::span<int16_t>(m_extras->boneMap) : std::span<int16_t>();
}

HandlerKey CModelProxy::GetDelayKey(DelayedCall kind, const SMaterialGroup& group, int pass)
{
    // Going through Extras() means that a call which is merely waiting already makes the proxy
    // draw with its guards.
    CDelayHandlerContainer& calls = Extras().delayedCalls;
    // A key holds numbers alone, so the container supplies one for a material's name.
    const int groupKey = group.IsByName() ? calls.GetStringIndex(group.name) : group.index;
    return calls.GetKey({static_cast<int>(kind), groupKey, pass});
}

STRING CModelProxy::MakeNameForCollector(const STRING& path, int modelIndex)
{
    // The models of one file need different names: index 2 of "x" becomes "x2", while a plain
    // model keeps its path.
    return modelIndex == kPlainModel ? path : path + STRING::Formatted("%d", modelIndex);
}

// Finds the file by the id that the constructor stored, then the model in it. For a plain model
// the two are one object; for a Moonwick file the model can be null while the file is not. When
// there is no file, `resource` is not written, so the caller must set it beforehand.
CModel* CModelProxy::GetLoadedModel(bool needLoaded, CResourceObject** resource)
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    if (!Verify(resources))
        return nullptr;

    CModel* model = nullptr;
    CResourceObject* file = nullptr;
    if (m_modelIndex == kPlainModel) {
        file = model = resources->GetModel(m_resource);
    } else if (CMoonwickResource* moonwick = resources->GetMoonwickResource(m_resource)) {
        file = moonwick;
        model = moonwick->GetModel(m_modelIndex, 0);
    }
    if (!file) {
        LogDebug("CModelProxy::GetLoadedModel - there's no %smodel resource.",
                 m_modelIndex == kPlainModel ? "" : "moonwick ");
        return nullptr;
    }

    if (resource)
        *resource = file;
    // The fitting is tried at each call, whatever `needLoaded` says, so the tables follow a model
    // that was loaded again. It fails for a model that is null or not on the device; without
    // `needLoaded` that model is still handed out.
    return IsSucceeded(LoadDataFromResource(model)) || !needLoaded ? model : nullptr;
}

CModelProxy::SLoadState CModelProxy::GetLoadState()
{
    CResourceObject* file = nullptr;
    CModel* model = GetLoadedModel(false, &file);
    // The file comes first, because a Moonwick file that is still loading may have no model to
    // wait for yet. If the file is ready and its model is null, both fields stay null, which tells
    // the caller that waiting is useless.
    if (file && !file->IsOnDevice())
        return {.awaited = file};
    return model && model->IsOnDevice() ? SLoadState{.model = model} : SLoadState{.awaited = model};
}

// Does its work only when the version or one of the two table sizes differs from the model's, so
// it is cheap enough to be called for every access.
Result CModelProxy::LoadDataFromResource(CModel* model)
{
    if (!model || !model->IsOnDevice())
        return RESULT_FAIL;
    // A file can change and keep its version, and the draw trusts these sizes.
    const int boneCount = model->GetBoneStructure().GetTotalBone();
    const int groupCount = model->GetTotalMaterialGroup();
    if (m_loadedVersion == model->GetResourceVersion() && std::ssize(BoneMap()) == boneCount &&
        std::ssize(PassTables()) == groupCount)
        return RESULT_OK;

    // All entries go back to unmapped, as the old places in the skeleton mean nothing for new
    // bones. A model without bones does not get extras just to hold an empty map.
    if (boneCount != 0)
        MakeExtras().boneMap.assign(boneCount, CHelperForModelRender::kUnmapped);
    else if (m_extras)
        m_extras->boneMap = {};
    // Forgets the last merge, so that GetBoneData fills the new map. Until it has, Render refuses
    // to draw with the skeleton.
    m_mergedSkeletonVersion = -1;

    FitPassTables(*model);

    m_loadedVersion = model->GetResourceVersion();
    return RESULT_OK;
}

void CModelProxy::GatherResourceFiles(FileMap& files)
{
    CModel* model = GetLoadedModel(true);
    if (!model) {
        LogDebug("CModelProxy::GatherResourceFiles - there is no loaded model.");
        return;
    }
    model->GatherResourceFiles(files);
    if (m_extras && m_extras->lightmap) {
        if (const STRING path = m_extras->lightmap->GetLightmapPath(); !path.empty())
            files[path] = path;
    }
    // The pass tables alone are enough to find the materials, so the record needs no bones or
    // morphs. Materials that are used by later passes alone are not visited.
    ForEachMeshMaterial(*model, CHelperForModelRender(PassTables()), [&](const CMaterialData& material) {
        material.GatherResourceFiles(files, model->GetResourceManager());
    });
}

// Bones and morphs

Result CModelProxy::GetBoneData(CBoneStructure& skeleton, bool* changed)
{
    // Nothing is merged here, and `changed` keeps the value that the caller gave it.
    if (m_mergedSkeletonVersion == skeleton.GetStructureVersion())
        return RESULT_OK;
    const CModel* model = GetLoadedModel(true);
    if (!model)
        return RESULT_FAIL;

    // A model without bones has nothing to merge but succeeds all the same, so that the version is
    // noted below and Render accepts the skeleton.
    const Result result =
        BoneMap().empty() ? RESULT_OK : skeleton.Merge(model->GetBoneStructure(), BoneMap(), 0, true, changed);
    if (IsSucceeded(result))
        m_mergedSkeletonVersion = skeleton.GetStructureVersion();
    return result;
}

CMorphingData* CModelProxy::GetMorphingData() const
{
    return m_extras ? m_extras->morphing.Get() : nullptr;
}

Result CModelProxy::SetMorphingData(CMorphingData* data)
{
    if (!Verify(data && data->GetModelID() == m_resource))
        return RESULT_FAIL;
    MakeExtras().morphing = ShareReference(data);
    return RESULT_OK;
}

Result CModelProxy::ResetMorphingData()
{
    if (m_extras)
        m_extras->morphing.Reset();
    return RESULT_OK;
}

// Moves the morph on by the clock's two time steps. The extras and the morph data are used
// unchecked, so the caller must have seen GetMorphingData() answer non-null.
bool CModelProxy::PlayMorphing()
{
    const CTimeManager* clock = GetTimeManager();
    return Verify(clock) && IsSucceeded(m_extras->morphing->PlayMorphing({clock->GetDT(true), clock->GetDT(false)}));
}

// Drawing

Result CModelProxy::SetPatchDataForRender(const SPatchDataForRender* patch)
{
    Extras().patch = patch;
    return RESULT_OK;
}

void CModelProxy::PrefetchForRender() const
{
    PrefetchObject(this);
    // The slots of each group lie in a vector of their own, so fetching the proxy alone would not
    // bring them in.
    for (const std::vector<int>& passes : PassTables())
        PrefetchObject(passes.data());
}

Result CModelProxy::Render(CWindowManagerBase* manager, const CBoneStructure* skeleton, const CMatrix4* cullingMatrix,
                           SResourceStatusData* status, uint32_t flags)
{
    // Cleared ahead of the early returns, so a hidden or failed draw does not keep the answer of
    // an earlier one.
    m_translucent = false;
    if (!m_visible)
        return RESULT_OK;
    CModel* model = GetLoadedModel(true);
    // The bone map holds places in the skeleton as it was merged. With another version they could
    // point at the wrong matrices of the palette, so GetBoneData has to come before this draw.
    if (!model || !Verify(manager) || (skeleton && skeleton->GetStructureVersion() != m_mergedSkeletonVersion))
        return RESULT_FAIL;

    // Lives until Render returns, and so covers the messages to redirected objects as well as the
    // draw itself.
    const CResourceObject::CInUse inUse(*model);
    CHelperForModelRender record = MakeDrawRecord(skeleton, cullingMatrix);
    // A cube map that was set by path lies on the shared model, where every proxy would show it.
    // One that has not asked for it takes the element out of its own draw.
    if (!m_cubeMapOn)
        record.SetMaterialMode(record.GetMaterialMode() & ~MATERIAL_CUBE);
    if (m_extras && m_extras->drawsWithExtras)
        return RenderWithExtras(*manager, *model, record, status, flags);

    // Environment textures are laid on by CEnvmapGuard, which this shorter way does not build, so
    // the element has nothing to show.
    record.SetMaterialMode(record.GetMaterialMode() & ~MATERIAL_ENVIRONMENT);
    return RenderModel(manager->GetGraphicAPI(), *model, record, status, flags);
}

CHelperForModelRender CModelProxy::MakeDrawRecord(const CBoneStructure* skeleton, const CMatrix4* cullingMatrix)
{
    const bool morphs = GetMorphingData() && PlayMorphing();
    const std::span<const CMatrix4> palette = skeleton ? skeleton->GetPalette() : std::span<const CMatrix4>();
    // Taking the pointer also clears it, which limits the patch to one draw. A Render that returns
    // before this point leaves it in place, so the patch has to stay alive until a draw has really
    // used it.
    const SPatchDataForRender* patch = m_extras ? std::exchange(m_extras->patch, nullptr) : nullptr;
    if (!morphs)
        return {BoneMap(), palette, PassTables(), {}, 0.0f, {}, {}, cullingMatrix, patch};

    const CMorphingData& morph = *m_extras->morphing;
    return CHelperForModelRender(BoneMap(), palette, PassTables(), morph.GetResults(), morph.GetFrameRatio(),
                                 morph.GetFramesA(), morph.GetFramesB(), cullingMatrix, patch);
}

Result CModelProxy::RenderWithExtras(CWindowManagerBase& manager, CModel& model, CHelperForModelRender& record,
                                     SResourceStatusData* status, uint32_t flags)
{
    // Ahead of the guards: the targets' handlers may change the materials.
    if (RequestRedirectedTextures(manager, model) && status)
        status->redirected = true;

    // The guards stay until the return value has been computed, so the draw sees all three, and
    // they are taken off in reverse order. The lightmap's own reference lasts for this statement
    // alone, which is enough because CLightmapGuard uses the object only while it is built.
    const CLightmapGuard lightmap(model, record, CReferenceGuard(m_extras->lightmap).Get());
    const CCubeMapGuard cubeMap(model, record, m_extras->cubeMap);
    // This guard may still change the record's mode, so it has to be built before the record goes
    // to RenderModel.
    const CEnvmapGuard reflections(model, record, m_extras->environmentMaps, manager.GetCurrentCamera());
    return RenderModel(manager.GetGraphicAPI(), model, record, status, flags);
}

Result CModelProxy::RenderModel(CGraphicAPI* device, CModel& model, const CHelperForModelRender& record,
                                SResourceStatusData* status, uint32_t flags)
{
    // The bits gather over many draws, so they are set aside to see what this model adds. With 01
    // from others and 10 from this model, translucency is judged by 10 and the caller gets 11
    // back.
    const uint32_t bitsOfOthers = status ? std::exchange(status->materialBits, 0) : 0;
    const Result result = model.Render(device, &record, status, flags);
    Verify(IsSucceeded(result));
    if (!status)
        return result;

    m_translucent = (status->materialBits & MATERIAL_OPACITY) != 0;
    status->materialBits |= bitsOfOthers;
    // This needs the bits that the draw has reported, so a lightmap adopted here can show in the
    // next draw at the earliest.
    if (device && (status->materialBits & device->GetMaterialMask() & MATERIAL_LIGHTMAP))
        AdoptNamedLightmap(model, *status);
    return result;
}

/// True when the model shows another object.
bool CModelProxy::RequestRedirectedTextures(CWindowManagerBase& manager, CModel& model)
{
    // A slot counts as drawn when some group has it as its first pass. Other redirections are
    // skipped, which spares their targets a render that nobody would see here.
    const auto isDrawn = [&](int slot) {
        return std::ranges::any_of(PassTables(),
                                   [&](const auto& passes) { return !passes.empty() && passes[0] == slot; });
    };
    bool redirected = false;
    for (auto& [slot, entry] : m_extras->redirections) {
        // RequestTexture stands before the `||` so that it runs for frames too. A frame counts as
        // redirected even when its target did not answer.
        if (entry.isFrame || isDrawn(slot))
            redirected |= RequestTexture(manager, model, slot, entry) || entry.isFrame;
    }
    return redirected;
}

/// The answer also follows a frame whose texture was made anew, whichever object it was last given to.
bool CModelProxy::RequestTexture(CWindowManagerBase& manager, CModel& model, int slot, SRedirectionData& entry)
{
    CMainManager* objects = GetMainManager();
    // The target reads the window manager from the first field and leaves its texture in the
    // second, which starts as the null id.
    CTemplateMessageData2<CWindowManagerBase*, CGeneralID<1>> request(&manager, {});
    if (!objects || IsFailed(objects->SendMessage({}, entry.target, MSG_REDIRECTION_RENDER, &request)))
        return false;
    // The same id as last time needs no change to the material, so the search for its parameter is
    // kept for a new texture.
    if (request.second == entry.texture)
        return true;

    entry.texture = request.second;
    CMaterialData* material = model.GetCurrentMaterialData(slot);
    CMaterialElement* diffuse = material ? material->GetMaterialElementForModification(MATERIAL_DIFFUSE) : nullptr;
    auto* param = diffuse ? diffuse->FindParam<CMaterialTextureIDParam>(ShaderVarNames::DIFFUSE_TEXTURE) : nullptr;
    if (Verify(param))
        param->SetTextureID(entry.texture);
    return true;
}

// Queries

CGeneralID<1000> CModelProxy::GetMouseEventTarget(int& x, int& y)
{
    const CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    CModel* model = m_extras && m_extras->drawsWithExtras && DeviceOf(manager) ? GetLoadedModel(true) : nullptr;
    // The answer comes from the pointer's last collision, not from a new query. Many objects can
    // share this model, so the test passes for each of them; which one was hit is told by
    // HIT_SLOT, written by the collision queries below.
    if (!model || manager->GetCurrentMousePosInfo().collision.hitModel != model->GetID())
        return {};
    const SCheckCollisionWithLine& hit = manager->GetCurrentMousePosInfo().collision;
    int slot = CModel::kNoSlot;
    if (!Verify(GetMeshMaterial(*model, CHelperForModelRender(PassTables()), hit.hitIndices[HIT_MESH], &slot)))
        return {};

    const auto entry = m_extras->redirections.find(slot);
    if (entry == m_extras->redirections.end())
        return {};
    const SRedirectionData& source = entry->second;
    // A frame brings its own size, while for another object the size of its current texture is
    // asked from the device.
    const CRect4 area = source.isFrame ? CRect4(0, 0, source.width, source.height)
                                       : manager->GetGraphicAPI()->GetTextureSize(source.texture);
    // Without an area there is no pixel to name, so no target is given, and `x` and `y` stay as
    // they were.
    if (area.GetWidth() == 0 || area.GetHeight() == 0)
        return {};

    // The hit's texture coordinates are fractions of the image: 0.25 across a width of 512 gives x
    // = 128.
    x = WrapToInteger<int>(static_cast<float>(area.GetWidth()) * hit.hitValues[HIT_U]);
    y = WrapToInteger<int>(static_cast<float>(area.GetHeight()) * hit.hitValues[HIT_V]);
    return source.target;
}

Result CModelProxy::CheckCollisionWithLine(SCheckCollisionWithLine* query, int slot)
{
    CModel* model = m_visible && Verify(query) ? GetLoadedModel(true) : nullptr;
    if (!model)
        return RESULT_FAIL;

    SModelCollisionData data{query};
    // The filter's mesh and face numbers make sense only in the model they were taken from, so for
    // any other model the defaults stay.
    if (query->filterModel == model->GetID()) {
        data.meshIndex = query->filterValues[0];
        data.faceIndex = query->filterValues[1];
    }
    const CHelperForModelRender record(PassTables());
    const Result result = model->CheckCollisionWithLine(&data, &record);
    // The query may hold a hit on a different model, whose slot must not be overwritten. The slot
    // is therefore noted only when the hit belongs to this model.
    if (IsSucceeded(result) && query->hitModel == model->GetID())
        query->hitIndices[HIT_SLOT] = slot;
    return result;
}

Result CModelProxy::CheckCollisionWithOBB(SCheckCollisionWithOBB* query, int slot)
{
    // A hidden proxy fails just as one that is still loading does. Visibility is tested first, so
    // a null query is reported only for a visible one.
    CModel* model = m_visible && Verify(query) ? GetLoadedModel(true) : nullptr;
    if (!model)
        return RESULT_FAIL;

    // The tables make the model test the materials that this proxy draws with, rather than its
    // defaults.
    const CHelperForModelRender record(PassTables());
    const Result result = model->CheckCollisionWithOBB(query, &record);
    if (IsSucceeded(result) && query->hitModel == model->GetID())
        query->hitIndices[HIT_SLOT] = slot;
    return result;
}

} // namespace zarn

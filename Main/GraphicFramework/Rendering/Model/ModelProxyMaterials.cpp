// A model proxy: the materials that its object draws the model with.

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Rendering/Model/ModelProxyExtras.h"
#include "Main/GraphicFramework/Rendering/Model/RenderTargetSource.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialValueParam.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kDiffuseTexture = "DIFFUSE_TEXTURE";
/// What the passes draw with that are skipped when a later one is set.
constexpr int kFillerSlot = 0;

// Lets a caller log and leave in one statement; the result can be chosen where a plain failure
// would say too little.
Result Refuse(const char* method, const char* reason, Result result = RESULT_FAIL)
{
    LogDebug("CModelProxy::%s - %s", method, reason);
    return result;
}

// kMaxPass is itself a valid index, so a group can have kMaxPass + 1 passes.
bool IsPass(int pass)
{
    return Verify(pass >= 0 && pass <= CModelProxy::kMaxPass);
}

} // namespace

// Groups and passes

CHelperForModelRender::PassTableList& CModelProxy::OwnPassTables()
{
    // The list may be the model's own defaults, taken over by FitPassTables, so it is copied
    // before a write whenever someone else holds it too. Every change to the passes has to come
    // through here, or it would show in the other holders. The call may replace the list, so a
    // reference taken from it earlier must not be used afterwards.
    if (!m_passTables)
        m_passTables = std::make_shared<CHelperForModelRender::PassTableList>();
    else if (m_passTables.use_count() > 1)
        m_passTables = std::make_shared<CHelperForModelRender::PassTableList>(*m_passTables);
    return *m_passTables;
}

/// The groups that it knew keep their passes, and the others get the model's defaults.
void CModelProxy::FitPassTables(CModel& model)
{
    const CHelperForModelRender::PassTables known = PassTables();
    std::shared_ptr<CHelperForModelRender::PassTableList> defaults = model.GetDefaultPassTables();
    const size_t kept = std::min(known.size(), defaults->size());
    // Only the groups that both lists have are compared. If the proxy knew two groups and both
    // match the first two of five defaults, it shares the whole default list and needs no copy. A
    // proxy that knew no groups compares an empty range, which is equal, and also ends up sharing.
    if (std::equal(known.begin(), known.begin() + static_cast<std::ptrdiff_t>(kept), defaults->begin())) {
        m_passTables = std::move(defaults);
        return;
    }
    // At least one group differs, so the proxy keeps a list of its own. With two known groups and
    // a model of four, groups 2 and 3 each get one pass with the default material; with five known
    // groups, the last one is cut off.
    CHelperForModelRender::PassTableList& tables = OwnPassTables();
    const int knownGroups = static_cast<int>(tables.size());
    const int groupCount = model.GetTotalMaterialGroup();
    tables.resize(groupCount);
    for (int group = knownGroups; group < groupCount; ++group)
        tables[group] = {model.GetDefaultMaterial(group)};
}

// A group without passes counts as absent. Callers rely on this when they take front() of a group
// that was found.
bool CModelProxy::HasGroup(int group) const
{
    return group >= 0 && group < std::ssize(PassTables()) && !PassTables()[group].empty();
}

/// Logs why there is none.
std::optional<int> CModelProxy::FindGroup(const CModel& model, const SMaterialGroup& group, const char* caller,
                                          const char* rangeSuffix) const
{
    // A name leads to a material and from there to its group, while a number is taken as it is.
    // Both then have to pass the same check.
    const int index = group.IsByName() ? model.GetMaterialGroup(model.GetMaterialIndex(group.name, {})) : group.index;
    if (HasGroup(index))
        return index;

    if (!group.IsByName())
        LogDebug("CModelProxy::%s - material group is out of range.%s", caller, rangeSuffix);
    else if (index == SMaterialGroup::kNone)
        Refuse(caller, "materialGroupName is not found.");
    else
        Refuse(caller, "pMaterialTable[materialGroup] has no element.");
    return std::nullopt;
}

Result CModelProxy::SetPass(int group, int pass, int slot, const CGeneralID<1000>& frame)
{
    std::vector<int>& passes = OwnPassTables()[group];
    // Setting pass 2 to slot 7 in a group with passes {4} gives {4, 0, 7}: the gap is filled so
    // that the position in the list stays the pass number.
    if (pass >= std::ssize(passes))
        passes.resize(pass + 1, kFillerSlot);
    passes[pass] = slot;
    // The frame's texture goes to the first pass, whichever pass was set. It has to come after the
    // slot is stored, because the private copy is made from the material that the first pass has
    // by then. Its result is not passed on.
    if (!frame.IsNull())
        SetMaterialByRenderTarget(group, frame);
    return RESULT_OK;
}

Result CModelProxy::SetMaterial(const SMaterialGroup& group, const STRING& materialName, const STRING& libraryPath,
                                int pass, const CGeneralID<1000>& frame)
{
    // Checked before any waiting, so that a bad pass fails at once and not in a delayed call whose
    // result the caller does not see.
    if (!IsPass(pass))
        return RESULT_FAIL;
    const auto [model, awaited] = GetLoadState();
    if (!model) {
        return Delay(awaited, DelayedCall::Material, group, pass,
                     [=, this] { return SetMaterial(group, materialName, libraryPath, pass, frame); });
    }

    const std::optional<int> index = FindGroup(*model, group, "SetMaterial", "1");
    if (!index)
        return RESULT_FAIL;
    // The material is registered before the passes are touched, so a failure leaves the group
    // drawing as before.
    const int slot = model->RegisterMaterialData(materialName, libraryPath);
    if (slot == CModel::kNoSlot)
        return Refuse("SetMaterial", "can not register material.1");
    return SetPass(*index, pass, slot, frame);
}

Result CModelProxy::SetMaterial(const SMaterialGroup& group, CDataStorage& material, bool replace, int pass,
                                const CGeneralID<1000>& frame)
{
    if (!IsPass(pass))
        return RESULT_FAIL;
    const auto [model, awaited] = GetLoadState();
    if (!model) {
        // The capture copies the storage, so the caller's object may change or go away before the
        // model has loaded. The lambda is mutable because the method takes the storage by
        // non-const reference.
        return Delay(awaited, DelayedCall::Material, group, pass,
                     [=, this]() mutable { return SetMaterial(group, material, replace, pass, frame); });
    }

    const std::optional<int> index = FindGroup(*model, group, "SetMaterial", "2");
    if (!index)
        return RESULT_FAIL;
    const int slot = model->RegisterMaterialData(material, replace);
    if (slot == CModel::kNoSlot)
        return Refuse("SetMaterial", "can not register material.2");
    return SetPass(*index, pass, slot, frame);
}

// Unlike SetMaterial this does not wait: it fails if no loaded model is there.
Result CModelProxy::ResetMaterial(const SMaterialGroup& group, int pass)
{
    const CModel* model = IsPass(pass) ? GetLoadedModel(true) : nullptr;
    if (!model)
        return RESULT_FAIL;
    const std::optional<int> index = FindGroup(*model, group, "ResetMaterial");
    if (!index) {
        // A name that the model lacks is an ordinary failure, but a number out of range is taken
        // for a mistake of the caller.
        Verify(group.IsByName());
        return RESULT_FAIL;
    }

    std::vector<int>& passes = OwnPassTables()[*index];
    // The first pass goes back to the model's own material and a later one becomes empty. A pass
    // beyond the end of the list is already unset, and that counts as success.
    if (pass < std::ssize(passes))
        passes[pass] = pass == 0 ? model->GetDefaultMaterial(*index) : CModel::kNoSlot;
    // Only empty passes at the end are cut. Resetting pass 2 of {4, 0, 7} leaves {4, 0}, but
    // resetting pass 1 leaves an empty slot between 4 and 7, so that 7 stays pass 2.
    while (!passes.empty() && passes.back() == CModel::kNoSlot)
        passes.pop_back();
    return RESULT_OK;
}

// Changes the material that the pass has at the moment and makes no private copy first, unlike
// ShowTexture and SetColorAdjust.
Result CModelProxy::SetCustomShaderParam(int group, int pass, const STRING& paramName, int kind, const double* values)
{
    constexpr const char* kMethod = "SetCustomShaderParam";
    CModel* model = GetLoadedModel(true);
    if (!model)
        return RESULT_FAIL;
    if (!HasGroup(group) || pass < 0 || pass >= std::ssize(PassTables()[group]))
        return Refuse(kMethod, "material group and renderPass is out of range.");

    const CMaterialData* material = model->GetCurrentMaterialData(PassTables()[group][pass]);
    if (!material)
        return Refuse(kMethod, "pMaterial is not found.");
    CMaterialElement* element = material->GetCustomElement();
    if (!element)
        return Refuse(kMethod, "CustomShaderParams is not found.");
    CMaterialParam* param = element->GetMaterialParamForModification(paramName);
    // The number of values read below follows from the parameter's type, so the kind that the
    // caller had in mind must match it; otherwise the read could run past the end of the caller's
    // array.
    if (!param || param->GetParamType() != kind)
        return Refuse(kMethod, "pParam is not found. or param type is different.");
    return param->SetUnkownData(GetMaterialParamValueCount(param->GetParamType()), values);
}

// Changes to a private copy of a material

int CModelProxy::GetClonedMaterialIndex(CModel* model, int slot, bool create)
{
    CUniqueMap<int, int>& clones = Extras().clones;
    int other = CModel::kNoSlot;
    // The map leads from an original slot to its copy. Once slot 3 has been copied to 9, asking
    // for 3 gives 9 again, so changes made one after another gather in one copy.
    if (clones.FindByKey(slot, other))
        return other;
    // The slot is already a copy: asking for 9 gives 9, and no copy of a copy is made.
    if (clones.FindByValue(slot, other))
        return slot;

    // Without `create` this is a mere lookup, and kNoSlot means that the slot has no copy. A
    // failed copy is not recorded, so a later call tries again.
    const int clone = create && Verify(model) ? model->CloneMaterial(slot) : CModel::kNoSlot;
    if (clone != CModel::kNoSlot)
        clones.Insert(slot, clone);
    return clone;
}

/// A library's material that has not loaded cannot be copied, and stays.
int CModelProxy::CloneFirstPass(CModel& model, int group)
{
    // The group must have a pass, which callers make sure of through FindGroup. The pass is
    // switched only when there is a copy.
    const int clone = GetClonedMaterialIndex(&model, PassTables()[group].front(), true);
    if (clone != CModel::kNoSlot)
        OwnPassTables()[group].front() = clone;
    return clone;
}

Result CModelProxy::SetMaterial(const SMaterialGroup& group, const CGeneralID<1000>& target)
{
    const auto [model, awaited] = GetLoadState();
    if (!model)
        return Delay(awaited, DelayedCall::Material, group, 0, [=, this] { return SetMaterial(group, target); });

    const std::optional<int> index = FindGroup(*model, group, "SetMaterial", "2");
    // The target is recorded with a null texture and not as a frame, so no size is stored for it.
    return index ? ShowTexture(*model, *index, {target, {}}) : RESULT_FAIL;
}

Result CModelProxy::SetMaterialByRenderTarget(const SMaterialGroup& group, const CGeneralID<1000>& frame)
{
    const auto [model, awaited] = GetLoadState();
    if (!model) {
        return Delay(awaited, DelayedCall::Material, group, 0,
                     [=, this] { return SetMaterialByRenderTarget(group, frame); });
    }

    const std::optional<int> index = FindGroup(*model, group, "SetMaterial", "2");
    if (!index)
        return RESULT_FAIL;
    // The frame is looked up only now, so after a delay it has to exist when the model has loaded,
    // not when the call was made.
    const auto* source = FindObject<CRenderTargetSource>(GetGlobalData(), frame);
    if (!source)
        return Refuse("SetMaterial", "targetID is out of range.2");

    // A frame gives its texture and viewport size at once, and both are stored as they are at this
    // moment.
    SRedirectionData entry{frame, source->GetRenderTarget(), true};
    source->GetViewportSize(entry.width, entry.height);
    return ShowTexture(*model, *index, entry);
}

Result CModelProxy::ShowTexture(CModel& model, int group, const SRedirectionData& source)
{
    const CResourceObject::CInUse inUse(model);
    // The texture is put into a private copy, so the model's own material keeps its diffuse
    // texture.
    const int slot = CloneFirstPass(model, group);
    CMaterialData* material = model.GetCurrentMaterialData(slot);
    if (!Verify(material))
        return RESULT_FAIL;
    CMaterialElement* diffuse = material->GetMaterialElementForModification(MATERIAL_DIFFUSE);
    if (!diffuse)
        return Refuse("SetMaterial", "can not find CMaterialElement.", RESULT_NOT_HANDLED);

    auto texture = std::make_unique<CMaterialTextureIDParam>(ShaderVarNames::DIFFUSE_TEXTURE, source.texture, false);
    if (source.isFrame)
        texture->SetTextureProps(TEXTURE_ALPHA);
    // An earlier texture is removed first, whether it came from the file or from a former call, so
    // that the new one takes its place instead of joining it.
    if (diffuse->GetMaterialParam(ShaderVarNames::DIFFUSE_TEXTURE))
        diffuse->DeleteParam(ShaderVarNames::DIFFUSE_TEXTURE);
    diffuse->InsertParam(std::move(texture));
    // Stored under the copy's slot and only after the change has succeeded. A second source for
    // the same slot overwrites the first.
    Extras().redirections[slot] = source;
    return RESULT_OK;
}

Result CModelProxy::SetColorAdjust(int group, const CVector3* color, bool flag, const STRING& maskPath)
{
    // The colour is copied, as the caller's pointer may be dead when the delayed call runs. A null
    // colour stays an empty optional and is handed on as null again.
    const auto again = [=, this, stored = color ? std::optional(*color) : std::nullopt] {
        return SetColorAdjust(group, stored ? &*stored : nullptr, flag, maskPath);
    };
    const auto [model, awaited] = GetLoadState();
    if (!model)
        return Delay(awaited, DelayedCall::ColorAdjust, group, 0, again);

    const CResourceObject::CInUse inUse(*model);
    // The adjustment needs the mask's data, so it waits for the download and then runs this method
    // again from the start. Each run takes a fresh hold on the mask in place of the earlier one.
    if (CImage* mask = HoldMask(group, maskPath); mask && !mask->IsDownloaded()) {
        // A download that has already failed is not waited for; the hold is given back and the
        // call refused.
        if (!mask->HasFlag(FLAG_DOWNLOAD_FAILED))
            return Delay(mask, DelayedCall::ColorAdjust, group, 0, again);
        HoldMask(group, {});
        return Refuse("SetColorAdjust", "can not download mask image.");
    }
    // The wait is over or was never needed, so the hold goes. For a call without a mask, HoldMask
    // above has already cancelled an adjustment still waiting for this group.
    HoldMask(group, {});

    if (!FindGroup(*model, group, "SetColorAdjust"))
        return RESULT_FAIL;
    // The colour goes into the private copy of the first pass. The model gets the mask by its
    // path, not by the hold released above.
    return model->SetColorAdjust(CloneFirstPass(*model, group), MATERIAL_DIFFUSE, kDiffuseTexture, color, flag,
                                 maskPath);
}

/// Starts the download of a group's mask, if there is a path. An adjustment that waits for another one is dropped.
CImage* CModelProxy::HoldMask(int group, const STRING& path)
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    SExtras& extras = Extras();
    // The new hold is taken before the old one is closed. When the same mask is asked for again,
    // it is thus held throughout and its download need not start over.
    CImage* mask = path.empty() ? nullptr : resources->GetImage(path, {}, REQUEST_DOWNLOAD_ONLY);

    if (auto earlier = extras.awaitedMasks.extract(group)) {
        // The key must be the one that SetColorAdjust delays with, or the older adjustment would
        // still run later and overwrite the newer one. The hold is closed even if the image can no
        // longer be found.
        if (CResourceObject* image = resources->FindInstance(earlier.mapped()))
            image->UnregisterNotifyHandler(GetDelayKey(DelayedCall::ColorAdjust, group, 0));
        resources->CloseResourceID(earlier.mapped());
    }
    if (mask)
        extras.awaitedMasks[group] = mask->GetID();
    return mask;
}

// The materials of the first pass

CMaterialData* CModelProxy::GetCurrentMaterialData(const SMaterialGroup& group)
{
    CModel* model = GetLoadedModel(true);
    const std::optional<int> index = model ? FindGroup(*model, group, "GetCurrentMaterialData") : std::nullopt;
    // FindGroup returns only groups that have a pass, so front() is valid. If the first pass was
    // switched to a private copy, that copy is what the caller gets.
    return index ? model->GetCurrentMaterialData(PassTables()[*index].front()) : nullptr;
}

CImage* CModelProxy::GetDiffuseImage(const SMaterialGroup& group)
{
    CModel* model = GetLoadedModel(true);
    const std::optional<int> index = model ? FindGroup(*model, group, "GetDiffuseImage") : std::nullopt;
    if (!index)
        return nullptr;
    // A name means the file's own material, whatever has taken its place.
    const int slot = group.IsByName() ? model->GetDefaultMaterial(*index) : PassTables()[*index].front();
    return model->GetImage(slot, MATERIAL_DIFFUSE, kDiffuseTexture, nullptr);
}

void CModelProxy::RefreshTextures()
{
    CModel* model = GetLoadedModel(true);
    if (!model) {
        Refuse("RefreshTextures", "there is no loaded model.");
        return;
    }
    // Goes through the proxy's own passes, so private copies and replaced materials are reached
    // and not just the model's defaults.
    ForEachMeshMaterial(*model, CHelperForModelRender(PassTables()),
                        [&](CMaterialData& material) { material.RefreshTexture(model->GetResourceManager()); });
}

Result CModelProxy::ReplaceImage(const CGeneralID<1>& from, const CGeneralID<1>& to)
{
    CModel* model = GetLoadedModel(true);
    if (!model)
        return RESULT_FAIL;
    ForEachMeshMaterial(*model, CHelperForModelRender(PassTables()),
                        [&](CMaterialData& material) { material.ReplaceImage(from, to); });
    // Success means that the model was there, not that a material used the image.
    return RESULT_OK;
}

} // namespace zarn

/*
 * Blends named morph parts into the meshes of one model, either on the processor into merged
 * vertices or on the device from a pair of frames. PlayMorphing runs for a draw: it matches its
 * lists to the model's meshes, moves the parts' time on, and then sends each part one of the two
 * ways. Device parts leave two vertex frames and a ratio behind, while a change in another part
 * has the merged vertices rewritten and loaded again. The lists of results, bases and frames share
 * the mesh index, and a null result means that nothing has been merged for that mesh.
 */
#include "Main/GraphicFramework/Rendering/Model/MorphingData.h"

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForMorphing.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>

namespace zarn {

// Keeps only the model's ID, whose hold the destructor closes. If the path is empty or the model
// cannot be had, the ID stays null and every PlayMorphing fails in FillBaseVector.
CMorphingData::CMorphingData(CGlobalData* context, const STRING& modelPath, const MorphingFlags& mode)
    : CCommon(context), m_mode(mode)
{
    CResourceManager* manager = FindResourceManager(context);
    if (!Verify(manager && !modelPath.empty()))
        return;
    if (const CModel* model = manager->GetModel(modelPath, 0); Verify(model))
        m_model = model->GetID();
}

CMorphingData::~CMorphingData()
{
    ResetMergedMesh();
    CResourceManager* manager = FindResourceManager(GetGlobalData());
    if (manager && !m_model.IsNull())
        manager->CloseResourceID(m_model);
}

CResourceDevice* CMorphingData::FindModelDevice() const
{
    const CResourceManager* manager = FindResourceManager(GetGlobalData());
    return manager ? manager->GetResourceDevice(CResourceDevice::DEVICE_MODEL) : nullptr;
}

// The parts

Result CMorphingData::SetMorphing(const STRING& part, const STRING& morphPath, const MorphingFlags& mode, int meshIndex,
                                  const SAniInfo* info)
{
    const bool animated = mode.GetValue() == MORPHING_ANIMATED;
    // A part that is not to be animated keeps its morph if the name is taken, whatever the new
    // path; the call merely cancels a removal that ResetMorphing has asked for.
    if (const auto present = m_parts.find(part); present != m_parts.end()) {
        if (!animated) {
            present->second->SetRemoveAfterBake(false);
            return RESULT_EXISTS;
        }
        // Erased before the check below, as an animated part would otherwise be refused because of
        // the very one it replaces.
        m_parts.erase(present);
    }
    if (animated && IsDeviceBlendTaken(meshIndex)) {
        LogDebug("CMorphingData::SetMorphing - only one morph for animation can be applied to this.");
        return RESULT_EXISTS;
    }
    m_parts[part] = std::make_unique<CMorphingProxy>(GetGlobalData(), morphPath, info, mode, meshIndex);
    return RESULT_OK;
}

bool CMorphingData::IsDeviceBlendTaken(int meshIndex) const
{
    // There is one pair of frames for each mesh, so two device parts may not overlap. With a part
    // on mesh 2, a request for mesh 1 passes, while one for mesh 2 or for all meshes is refused.
    return std::ranges::any_of(m_parts, [&](const auto& entry) {
        const CMorphingProxy& part = *entry.second;
        return IsBlendedOnDevice(part) && (meshIndex == CMorphing::kAllMeshes || part.CoversMesh(meshIndex));
    });
}

Result CMorphingData::ResetMorphing(const STRING& part)
{
    const auto found = m_parts.find(part);
    if (found == m_parts.end()) {
        LogDebug("CMorphingData::ResetMorphing - no part.");
        return RESULT_BAD_DATA;
    }
    // An animated part can go at once. The shape of any other is still in the merged vertices, so
    // it is set to neutral and stays until MorphOnProcessor has taken the shape back.
    if (found->second->IsAnimated()) {
        m_parts.erase(found);
    } else {
        found->second->SetFrameTime(CMorphingProxy::kNeutralShape);
        found->second->SetRemoveAfterBake(true);
    }
    return RESULT_OK;
}

Result CMorphingData::SetMorphingFrame(const STRING& part, float position)
{
    const auto found = m_parts.find(part);
    if (!Verify(found != m_parts.end()))
        return RESULT_BAD_DATA;
    found->second->SetFrameTime(position);
    return RESULT_OK;
}

Result CMorphingData::ResetAllMorphings()
{
    // The parts themselves stay. With the results gone, the next FillBaseVector finds a mismatch
    // and sets the lists up anew.
    ResetMergedMesh();
    for (auto& [name, part] : m_parts)
        part->ResetMorphing();
    return RESULT_OK;
}

// A draw

Result CMorphingData::PlayMorphing(const SRunTimeData& time)
{
    // Has to come first: the steps below index the bases and frames by mesh.
    if (const Result filled = FillBaseVector(); IsFailed(filled))
        return filled;
    Advance(time);

    bool changed = false;
    for (auto& [name, part] : m_parts) {
        if (!IsBlendedOnDevice(*part))
            changed |= part->IsChanged();
        else if (const Result result = GetMorphingAnimationData(*part); IsFailed(result))
            return result;
    }
    // If no part has changed, the merged vertices of an earlier draw still hold and are not loaded
    // again.
    return changed ? MorphOnProcessor() : RESULT_OK;
}

Result CMorphingData::FillBaseVector()
{
    CResourceManager* manager = FindResourceManager(GetGlobalData());
    if (!Verify(manager && !m_model.IsNull()))
        return RESULT_FAIL;
    const CModel* model = manager->GetModel(m_model);
    if (!model || !model->IsOnDevice())
        return RESULT_FAIL;

    const MeshList& meshes = model->GetMeshes();
    const auto suits = [](const CVertexData* result, const CReferenceGuard<CMesh>& mesh) {
        const CVertexData* base = mesh->GetVertexData();
        return !result || (base && base->GetTotalVertex() == result->GetTotalVertex());
    };
    // The results fit only if the model has as many meshes as before and each merged mesh its old
    // vertex count; a null result fits any mesh. If a mesh goes from 100 to 120 vertices, all
    // results are dropped, and the parts must forget what they applied, since it went with them.
    if (!std::ranges::equal(m_results, meshes, suits)) {
        ResetMergedMesh();
        m_ownResults.resize(meshes.size());
        m_results.resize(meshes.size());
        for (auto& [name, part] : m_parts)
            part->ForgetApplied();
    }

    // Fetched again for each draw, as these are plain pointers into the model's meshes.
    m_bases.clear();
    for (const CReferenceGuard<CMesh>& mesh : meshes)
        m_bases.push_back(mesh->GetVertexData());
    // Cleared each time, so that a device part removed since the last draw leaves no frames
    // behind.
    m_framesA.assign(meshes.size(), nullptr);
    m_framesB.assign(meshes.size(), nullptr);
    return RESULT_OK;
}

void CMorphingData::ResetMergedMesh()
{
    CResourceDevice* device = FindModelDevice();
    // The device side has to be dealt with before the lists are cleared, which destroys the data.
    // Without a device, the data is told that its device side is already gone.
    for (const std::unique_ptr<CVertexData>& result : m_ownResults) {
        if (result && device)
            result->UnloadDataOnDevice(device, true);
        else if (result)
            result->SetAlreadyDeviceDestroyed(true);
    }
    m_ownResults.clear();
    m_results.clear();
    m_bases.clear();
    m_framesA.clear();
    m_framesB.clear();
}

void CMorphingData::Advance(const SRunTimeData& time)
{
    // Shadows, mirrors, outlines and stereo draw a model several times in a frame.
    const CTimeManager* clock = GetTimeManager();
    // The exchange stores the current frame number and returns the one before. The first draw of
    // frame 42 finds 41 and advances; the second finds 42 and leaves.
    if (!clock || std::exchange(m_advancedFrame, clock->GetFrameCount()) == clock->GetFrameCount())
        return;
    for (auto& [name, part] : m_parts)
        part->AddFrameTime(static_cast<float>(time.raw) * kSecondsPerMillisecond);
}

/// False also while its morph is loading.
bool CMorphingData::FitsModel(CMorphingProxy& part) const
{
    int meshes = 0;
    // A part for all meshes must have as many as the model, as they are matched by index. A part
    // for one mesh is not held to that.
    return IsSucceeded(part.GetTotalMeshData(meshes)) &&
           Verify(part.GetMeshIndex() != CMorphing::kAllMeshes || static_cast<size_t>(meshes) == m_bases.size());
}

Result CMorphingData::GetMorphingAnimationData(CMorphingProxy& part)
{
    if (!FitsModel(part))
        return RESULT_FAIL;
    CResourceDevice* device = FindModelDevice();
    for (unsigned mesh = 0; mesh < m_bases.size(); ++mesh) {
        CVertexData* frameA = nullptr;
        CVertexData* frameB = nullptr;
        // A mesh that the part has no frames for is skipped and keeps the null pair from
        // FillBaseVector.
        if (IsFailed(part.GetCurrentVertexData(mesh, frameA, frameB)))
            continue;
        m_framesA[mesh] = frameA;
        m_framesB[mesh] = frameB;
        if (device) {
            Verify(IsSucceeded(frameA->LoadDataOnDevice(device, true)));
            Verify(IsSucceeded(frameB->LoadDataOnDevice(device, true)));
        }
    }
    m_frameRatio = part.GetCurFrameRatio();
    return RESULT_OK;
}

// On the processor

Result CMorphingData::MorphOnProcessor()
{
    // Comes before any part is applied, so that without a device the parts stay changed and the
    // next draw tries again.
    if (const Result baked = Bake(false); IsFailed(baked))
        return baked;

    for (auto entry = m_parts.begin(); entry != m_parts.end();) {
        CMorphingProxy& part = *entry->second;
        if (part.IsChanged() && !IsBlendedOnDevice(part))
            PlayMorphingBody(part);
        // One whose morph has to be loaded again stays until it can take its shape back.
        entry = part.IsRemoveAfterBake() && !(part.IsChanged() && part.IsApplied()) ? m_parts.erase(entry)
                                                                                    : std::next(entry);
    }

    CResourceDevice* device = FindModelDevice();
    for (CVertexData* result : m_results) {
        // Loaded once after all parts have been blended, not once for each part.
        if (result)
            Verify(IsSucceeded(result->LoadDataOnDevice(device)));
    }
    return RESULT_OK;
}

Result CMorphingData::Bake(bool isStatic)
{
    CResourceDevice* device = FindModelDevice();
    if (!device) {
        LogDebug("There is no resource device for CMorphingData::Bake.");
        return RESULT_NO_DEVICE;
    }
    for (CVertexData* result : m_results) {
        if (result)
            Verify(IsSucceeded(result->SetBufferType(device, isStatic, true)));
    }
    return RESULT_OK;
}

Result CMorphingData::PlayMorphingBody(CMorphingProxy& part)
{
    if (!FitsModel(part))
        return RESULT_FAIL;
    for (unsigned mesh = 0; mesh < m_results.size(); ++mesh) {
        // Merged vertices are made only for meshes that a part covers, and at the first need.
        if (part.CoversMesh(mesh) && !m_results[mesh] && !Verify(IsSucceeded(CreateResult(part, mesh))))
            return RESULT_FAIL;
    }
    CHelperForMorphing helper(m_results, m_bases);
    return part.PlayMorphing(&helper);
}

Result CMorphingData::CreateResult(CMorphingProxy& part, unsigned mesh)
{
    unsigned vertexCount = 0;
    uint32_t format = 0;
    if (IsFailed(part.GetMeshData(mesh, vertexCount, format)))
        return RESULT_FAIL;
    // Size and format come from the morph, not from the mesh.
    auto result = std::make_unique<CVertexData>(vertexCount, format);
    if (IsFailed(result->ResetMorphingData(m_bases[mesh])))
        return RESULT_FAIL;
    // Whatever else the morph's format has is drawn in place of the mesh's own, and so must not stay zero.
    result->CopyVertexDataFrom(*m_bases[mesh], 0);

    // The plain pointer must be taken before the move empties `result`. Both lists are set only
    // after every step has succeeded, so a failure leaves null and the next attempt starts afresh.
    m_results[mesh] = result.get();
    m_ownResults[mesh] = std::move(result);
    return RESULT_OK;
}

} // namespace zarn

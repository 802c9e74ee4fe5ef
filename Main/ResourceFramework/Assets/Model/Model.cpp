// A model as a resource: its life, and its way onto the device and off it.

#include "Main/ResourceFramework/Assets/Model/Model.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Model/ModelChecker.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <numeric>

namespace zarn {
namespace {

Result ReportMissingDevice()
{
    LogDebug("There is no resource device for loading model.");
    return RESULT_NO_DEVICE;
}

} // namespace

CModel* CResourceManager::GetModel(const STRING& path, ResourceFlag request)
{
    return GetResource<CModel>(path, request);
}

CModel* CResourceManager::GetModel(CGeneralID<2> id)
{
    return GetResource<CModel>(id);
}

CModel::CModel(CGlobalData* context, const STRING& path)
    : CResourceObject(context, path), m_skeleton(std::make_unique<CBoneStructure>())
{
    SetFormatVersion(kCurrentFormatVersion);
}

// Carries over the heightmap but no meshes, slots or groups, and starts with a new skeleton: the
// copy needs a load of its own to get them.
CModel::CModel(const CModel* source)
    : CResourceObject(source),
      m_skeleton(std::make_unique<CBoneStructure>()),
      m_heightmap(source->m_heightmap),
      m_takesHeightmapFromFile(source->m_takesHeightmapFromFile)
{}

CModel::~CModel()
{
    // Done here because UnloadBody is virtual: from the base destructor the call would no longer
    // reach this class.
    Unload(LOAD_ALL);
    CloseHeldResources();
}

bool CModel::IsModelResource(const STRING& path)
{
    const STRING extension = path.GetExtension(true);
    return extension == "hwm" || extension == "hwms";
}

std::unique_ptr<CResourceObject> CModel::CloneBody(CloneType) const
{
    return std::make_unique<CModel>(this);
}

Result CModel::SetVariableDataFrom(CResourceObject* other)
{
    const CModel* source = ResourceCast<CModel>(other);
    if (!Verify(source))
        return RESULT_FAIL;
    m_storage = source->m_storage;
    RestoreAddedSlots();
    // A path that the source took from its own file is not passed on; one set through SetHeightmap
    // is, and counts as set by hand here too.
    if (!source->m_takesHeightmapFromFile)
        SetHeightmap(source->m_heightmap);
    return CResourceObject::SetVariableDataFrom(other);
}

void CModel::SetHeightmap(const STRING& path)
{
    // An empty path is ignored, so this call cannot take a heightmap away.
    if (path.empty())
        return;
    m_takesHeightmapFromFile = false;
    m_heightmap = path;
}

std::unique_ptr<CResourceFileChecker> CModel::NewCheckerBeforeLoadingOnDevice()
{
    if (!Verify(IsFileLoaded())) {
        LogDebug("CModel::NewCheckerBeforeLoadingOnDevice - this resource is not loaded from file.");
        return nullptr;
    }
    if (m_heightmap.empty())
        return CResourceObject::NewCheckerBeforeLoadingOnDevice();
    return std::make_unique<CModelFileChecker>(GetGlobalData(), GetID(), m_heightmap);
}

void CModel::GatherResourceFiles(FileMap& files)
{
    CResourceObject::GatherResourceFiles(files);
    if (!m_heightmap.empty())
        files[GetFullPath(m_heightmap)] = GetLocalPath(m_heightmap);
    if (!m_staticDataIDs)
        return;

    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CModel::GatherResourceFiles - no resource manager.");
        return;
    }
    for (const CGeneralID<2>& id : *m_staticDataIDs) {
        CResourceObject* object = id.IsNull() ? nullptr : manager->FindInstance(id);
        // Objects not downloaded yet are left out, so the result can grow from one call to the
        // next.
        if (object && object->IsDownloaded())
            object->GatherResourceFiles(files);
    }
}

int CModel::GetMemoryUsed() const
{
    // Counts the meshes only, not the materials or the images.
    return std::accumulate(m_meshes.begin(), m_meshes.end(), 0,
                           [](int bytes, const auto& mesh) { return bytes + mesh->GetMemoryUsed(); });
}

// The device

CResourceDevice* CModel::FindModelDevice() const
{
    const CResourceManager* manager = GetResourceManager();
    return manager ? manager->GetResourceDevice(CResourceDevice::DEVICE_MODEL) : nullptr;
}

Result CModel::LoadBody(unsigned flags, CParamSet* set)
{
    if (flags & LOAD_FILE) {
        if (!Verify(set))
            return RESULT_INVALID_CALL;
        // The file part comes first, and its failure keeps a load with both flags away from the
        // device.
        if (const Result result = ReadFile(*set, false); IsFailed(result))
            return result;
    }
    return flags & LOAD_DEVICE ? LoadOntoDevice() : RESULT_OK;
}

// The materials follow when they are first drawn.
Result CModel::LoadOntoDevice()
{
    if (CResourceManager* manager = GetResourceManager()) {
        const CReferenceGuard<CResourceDataStorage> kept = manager->GetResourceDataStorage(GetID());
        // A storage that is already set, for instance by SetVariableDataFrom, wins over the
        // manager's. One of another type casts to null.
        if (!m_storage)
            m_storage = ShareReference(dynamic_cast<CModelDataStorage*>(kept.Get()));
    }
    RestoreAddedSlots();
    if (m_storage && !m_storage->GetCubeMap().empty())
        SetCubeMap(STRING(m_storage->GetCubeMap()));

    // Looked up after the slots and the cube map are dealt with, so that part is done even when
    // this returns RESULT_NO_DEVICE.
    CResourceDevice* device = FindModelDevice();
    if (!device)
        return ReportMissingDevice();
    // A mesh that fails is only reported through Verify; the others go on and the load still
    // succeeds.
    for (const auto& mesh : m_meshes)
        Verify(IsSucceeded(mesh->LoadDataOnDevice(device)));
    return RESULT_OK;
}

Result CModel::UnloadBody(unsigned flags)
{
    if (!(flags & LOAD_DEVICE))
        return RESULT_OK;
    // Comes before the device is looked up, so that these are closed even without one; the meshes
    // and groups then stay.
    CloseHeldResources();
    CResourceDevice* device = FindModelDevice();
    if (!device)
        return ReportMissingDevice();

    ReleaseMeshes(device, "UnloadBody");
    ReleaseOwnMaterials();
    m_groups.clear();
    m_groupOfSlot.clear();
    m_box.reset();
    return RESULT_OK;
}

void CModel::CloseHeldResources()
{
    CResourceManager* manager = GetResourceManager();
    if (!manager)
        return;
    if (m_staticDataIDs) {
        for (CGeneralID<2>& id : *m_staticDataIDs)
            manager->CloseResourceID(id, true);
        m_staticDataIDs.reset();
    }
    manager->CloseResourceID(m_cubeMapImage);
}

void CModel::ReleaseMeshes(CResourceDevice* device, const char* caller)
{
    for (const auto& mesh : m_meshes) {
        // Someone else still holds this mesh, so its device data is left alone and only this
        // list's reference goes.
        if (mesh->GetReferenceCount() > 1)
            LogDebug("CModel::%s - mesh ref count > 1", caller);
        else if (device)
            Verify(IsSucceeded(mesh->UnloadDataOnDevice(device)));
    }
    m_meshes.clear();
    m_lightmapUVApplied = false;
}

Result CModel::ReplaceMeshData(const MeshList& meshes)
{
    if (meshes.size() != m_meshes.size()) {
        LogDebug("CModel::ReplaceMeshData - new and current mesh size is different.");
        return RESULT_FAIL;
    }
    // Looked up before anything is released, so a failure up to here leaves the model as it was.
    CResourceDevice* device = FindModelDevice();
    if (!device)
        return ReportMissingDevice();

    // The copy must come before the release. `meshes` may be m_meshes itself, which ReleaseMeshes
    // clears, and the extra reference lifts meshes that are in both lists above a count of 1, so
    // they are not taken off the device.
    MeshList replacement = meshes;
    ReleaseMeshes(device, "ReplaceMeshData");
    m_meshes = std::move(replacement);
    return LoadOntoDevice();
}

Result CModel::CheckForDeviceLost()
{
    CResourceManager* manager = GetResourceManager();
    CResourceDevice* device = FindModelDevice();
    if (!Verify(device))
        return RESULT_FAIL;

    for (const auto& mesh : m_meshes)
        Verify(IsSucceeded(mesh->CheckForDeviceLost(device)));
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (CMaterialData* material = GetSlotMaterial(m_slots[slot], manager))
            material->CheckForDeviceLost();
    }
    // The manager cannot be null here: FindModelDevice finds a device only through one.
    CheckCubeMapForDeviceLost(*manager);
    return RESULT_OK;
}

// Building a model from another format

void CModel::InsertMaterialDataForExporter(std::shared_ptr<CMaterialData> material, bool own)
{
    // After an unload the slots are laid out anew. The added ones come back with the device load.
    if (m_ownMaterials.empty() && !m_slots.empty() && !m_slots.front().material)
        m_slots.clear();
    // The slot takes a copy, as the move below empties `material`. With a material in the first
    // slot, the test above no longer clears the list, so later calls append.
    m_slots.emplace_back().material = material;
    if (own)
        m_ownMaterials.push_back(std::move(material));
}

void CModel::FinishMaterialDataForExporter()
{
    // Call this after the last insert. Each material becomes a group of its own: three give 0, 1,
    // 2, and since that order maps onto itself, the same list serves as the table from slot to
    // group.
    m_groups.resize(GetOnlyMaterialCount());
    std::iota(m_groups.begin(), m_groups.end(), 0);
    m_groupOfSlot = m_groups;
}

void CModel::SetBoneDataForExporter(const CBoneStructure& skeleton)
{
    *m_skeleton = skeleton;
}

Result CModel::SetFormatVersionForExporter(int formatVersion, int resourceVersion)
{
    SetFormatVersion(formatVersion);
    // -1 asks for the current time as the version, cut to a whole number; any other value, such as
    // 5, is kept.
    SetResourceVersion(resourceVersion == -1 ? static_cast<int>(CStopwatch::GetTime()) : resourceVersion);
    return RESULT_OK;
}

} // namespace zarn

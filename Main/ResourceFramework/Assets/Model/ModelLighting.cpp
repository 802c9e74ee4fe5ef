// What a model has for reflections and for baked light.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/Geometry/EnvironmentMapData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"
#include "Main/ResourceFramework/Assets/Model/LightmapUVObject.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFunctionHandler.h"

namespace zarn {
namespace {

using ModelHandler = CResourceFunctionHandler<CModel>;

bool Mirrors(const CMaterialData& material, int environmentType)
{
    // The cast gives null both for a missing element and for one of another class, and neither
    // mirrors.
    const auto* element =
        dynamic_cast<const CMaterialEnvironmentData*>(material.GetMaterialElement(MATERIAL_ENVIRONMENT));
    return element && static_cast<int>(element->GetEnvironmentType()) == environmentType;
}

} // namespace

// The cube map

void CModel::SetCubeMap(const STRING& path)
{
    // Stored before anything below can fail or wait, in the storage that outlives an unload.
    GetStorage().SetCubeMap(path);
    if (!IsOnDevice()) {
        // One key for the model and for the clones that replace it, so that only the last path is applied.
        static const HandlerKey kWaitingCubeMap = NewHandlerKey();
        RegisterNotifyHandler(NOTIFY_LOADED, kWaitingCubeMap,
                              WithPayload(MakeReference<ModelHandler>(*this, &CModel::SetCubeMapDelayHandler),
                                          CTemplateMessageData(path)));
        return;
    }

    const CInUse inUse(*this);
    CResourceManager* manager = GetResourceManager();
    CImage* image = manager ? manager->GetImage(path, {.props = TEXTURE_KIND_CUBE}, REQUEST_LOAD_AT_ONCE) : nullptr;
    if (!Verify(image))
        return;
    image->SetFlag(FLAG_PINNED);
    // Reached only when the new image was found, so a failed request leaves the old image in use.
    manager->CloseResourceID(m_cubeMapImage);
    m_cubeMapImage = image->GetID();

    // The id travels with the handler, so that a late call can be told from a current one. If A is
    // set and then B while A still loads, the call for A finds the id of B in the model and does
    // nothing.
    CTemplateMessageData imageID(m_cubeMapImage);
    if (!image->GetTextureID().IsNull()) {
        SetCubeMapImageDelayHandler(&imageID);
        return;
    }
    image->RegisterNotifyHandler(
        NOTIFY_LOADED, m_handlerKey,
        WithPayload(MakeReference<ModelHandler>(*this, &CModel::SetCubeMapImageDelayHandler), imageID));
}

Result CModel::SetCubeMapDelayHandler(CMessageData* data)
{
    const STRING* path = PayloadOf<STRING>(data);
    if (!Verify(path))
        return RESULT_INVALID_CALL;
    // Off the device, SetCubeMap would merely register this same wait again instead of applying
    // the path.
    if (!Verify(IsOnDevice()))
        return RESULT_FAIL;
    SetCubeMap(*path);
    return RESULT_OK;
}

Result CModel::SetCubeMapImageDelayHandler(CMessageData* data)
{
    const auto* id = PayloadOf<CGeneralID<2>>(data);
    if (!Verify(id))
        return RESULT_INVALID_CALL;
    // The model may have let go of this image while it was loading.
    if (*id != m_cubeMapImage)
        return RESULT_OK;

    CResourceManager* manager = GetResourceManager();
    const CImage* image = manager ? manager->GetImage(*id) : nullptr;
    if (!Verify(image))
        return RESULT_FAIL;
    Verify(!image->GetTextureID().IsNull());
    SetCubeTexture(image->GetTextureID());
    return RESULT_OK;
}

// Covers the file's materials and those added at run time. Library slots have no material of their
// own here and are passed over, so a library's materials are left as they are. An empty id takes
// the texture away.
void CModel::SetCubeTexture(const CGeneralID<1>& texture)
{
    const auto apply = [&](const std::shared_ptr<CMaterialData>& material) {
        if (material && material->GetMaterialElement(MATERIAL_CUBE))
            material->SetCubeMap(texture);
    };
    for (const auto& material : m_ownMaterials)
        apply(material);
    if (m_storage) {
        for (const auto& [index, slot] : m_storage->GetAddedMaterials())
            apply(slot.material);
    }
}

// Lets go of the image and its texture, but leaves the path in the storage.
void CModel::ResetCubeMap()
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager))
        return;
    manager->CloseResourceID(m_cubeMapImage);
    SetCubeTexture({});
}

// Looks only for an image that exists already. Even when its texture is there after the check, the
// id is handed to the materials again, as it may be a new one; without a texture, the cube map is
// requested afresh by its path.
void CModel::CheckCubeMapForDeviceLost(CResourceManager& manager)
{
    CImage* image = m_cubeMapImage.IsNull() ? nullptr : ResourceCast<CImage>(manager.FindInstance(m_cubeMapImage));
    if (!image)
        return;
    image->CheckForDeviceLost();
    if (!image->GetTextureID().IsNull()) {
        SetCubeTexture(image->GetTextureID());
        return;
    }
    LogDebug("CModel::CheckForDeviceLost - reset cubemap.");
    // Copied before ResetCubeMap closes the image, after which `image` may no longer be valid.
    const STRING path = image->GetResourceFileName();
    ResetCubeMap();
    SetCubeMap(path);
}

// Mirrors

void CModel::GetEnvironmentMapData(const CGeneralID<1000>& object, int passValue, CMessageHandler* handler,
                                   const CHelperForModelRender* helper, int environmentType)
{
    const CInUse inUse(*this);
    for (int index = 0; index < GetTotalMesh(); ++index) {
        const CReferenceGuard<CMesh>& mesh = m_meshes[index];
        const CMaterialData* material =
            Verify(mesh) ? GetCurrentMaterialData(mesh->GetMaterialIndex(), helper) : nullptr;
        if (!material || !Mirrors(*material, environmentType))
            continue;

        // A new record for each mesh, so that nothing from the one before is left in it.
        CTemplateMessageData<SEnvironmentMapData> data({});
        SEnvironmentMapData& record = data.first;
        record.object = object;
        // This is the caller's own value, not the mesh's material slot.
        record.slot = passValue;
        record.meshIndex = index;
        // The mesh fills in its part first and then the material; the handler is called only when
        // both succeed.
        if (mesh->GetEnvironmentMapData(record) && material->GetEnvironmentMapData(GetResourceManager(), record) &&
            handler)
            (*handler)({}, 0, &data);
    }
}

// Lightmaps

STRING CModel::GetDerivedFilePath(const char* ending) const
{
    // The two numbers follow the path without a separator: "a.hwm" with resource version 3, logic
    // id 2 and the ending ".uv" gives "a.hwm32.uv". With a new resource version the model thus
    // looks for another file, not the data made from its old meshes.
    return GetFullPath() + STRING::Formatted("%d%d", GetResourceVersion(), CResourceManager::GetLightmapLogicID()) +
           ending;
}

STRING CModel::GetDefaultShadowmapFullPath() const
{
    if (Verify(GetResourceManager()))
        return GetDerivedFilePath("_sd.bmp");
    LogDebug("CModel::GetDefaultShadowmapFullPath - no resource manager.");
    return {};
}

// The first call creates the object under a path derived from the model and passes the size along;
// later calls find it by its id. It is then loaded anew in two cases: a known object was given
// another size, or it is on the device although this model has not taken its meshes.
CLightmapUVObject* CModel::GetLightmapUVObject(unsigned width, unsigned height)
{
    constexpr ResourceFlag kRequest = REQUEST_LOAD_AT_ONCE | REQUEST_FAIL_AT_ONCE | REQUEST_LOCAL_IF_DOWNLOAD_FAILS;
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CModel::GetLightmapUVObject - %s", GetGlobalData() ? "no resource manager." : "no global data.");
        return nullptr;
    }

    const CInUse inUse(*this);
    CreateStaticDataIDs();
    // A reference, so that the assignment further down stores the id in the model for the next
    // call.
    CGeneralID<2>& id = (*m_staticDataIDs)[kLightmapUVObject];
    const bool isKnown = !id.IsNull();
    const SUVConstructorData data{this, width, height};
    CLightmapUVObject* object = isKnown ? manager->GetLightmapUVObject(id)
                                        : manager->GetLightmapUVObject(GetDerivedFilePath(".uv"), &data, kRequest);
    if (!Verify(object))
        return nullptr;
    id = object->GetID();

    const bool resized = isKnown && width != 0 && object->SetLightmapSize(width, height);
    if (!resized && !(object->IsOnDevice() && !m_lightmapUVApplied))
        return object;
    CLogger::Instance()->WriteLog(LOG_FILE | LOG_DEBUG_OUTPUT, "CModel::GetLightmapUVObject - reload uv");
    // Without the unload, the request below would find the object loaded and do nothing new.
    object->Unload(LOAD_ALL);
    return manager->GetLightmapUVObject(id);
}

void CModel::CreateStaticDataIDs()
{
    if (!m_staticDataIDs)
        m_staticDataIDs.emplace();
}

void CModel::AddPin()
{
    // Kept in the storage, so the count outlives an unload. The flag must be read before it is
    // set, and only by the first holder. On an unpinned model, two adds and two releases keep the
    // flag until the second release; on one pinned before, it stays.
    CModelDataStorage::SPins& pins = GetStorage().GetPins();
    if (pins.holders++ == 0)
        pins.wasPinned = HasFlag(FLAG_PINNED);
    SetFlag(FLAG_PINNED);
}

void CModel::ReleasePin()
{
    CModelDataStorage::SPins& pins = GetStorage().GetPins();
    // A release without a holder fails the check and leaves the count at 0.
    if (Verify(pins.holders > 0) && --pins.holders == 0 && !pins.wasPinned)
        ResetFlag(FLAG_PINNED);
}

Result CModel::SetLightmapUVData(const MeshList& meshes)
{
    const Result result = ReplaceMeshData(meshes);
    // After a first failure this stays false, so that GetLightmapUVObject reloads the object when
    // it is next asked for.
    if (IsSucceeded(result))
        m_lightmapUVApplied = true;
    return result;
}

// Goes over the source twice: first to check the meshes and count their vertices and faces, then
// to copy them into arrays of the full size. This model changes only at the very end, so a failure
// leaves it as it was. A source without meshes still adds one empty mesh.
Result CModel::MergeMeshesFromForLightmap(const CModel* source)
{
    if (!Verify(source && source->IsFileLoaded())) {
        LogDebug("CModel::MergeMeshesFromForLightmap - pSource is not ready.");
        return RESULT_FAIL;
    }

    uint32_t vertexCount = 0;
    size_t faceCount = 0;
    uint32_t format = 0;
    for (const auto& mesh : source->m_meshes) {
        if (!Verify(mesh->GetVertexData() && mesh->GetFaceData()))
            return RESULT_FAIL;
        vertexCount += mesh->GetVertexData()->GetTotalVertex();
        faceCount += mesh->GetFaceData()->GetTotalFace();
        format = mesh->GetVertexData()->GetVertexDataType();
    }

    auto vertices = std::make_unique<CVertexData>(vertexCount, format, false);
    std::vector<uint32_t> indices(faceCount * CFaceData::kCorners);
    std::vector<CVector3> normals(faceCount);
    uint32_t vertex = 0;
    size_t face = 0;
    for (const auto& mesh : source->m_meshes) {
        vertices->CopyVertexDataFrom(*mesh->GetVertexData(), vertex);
        // `vertex` and `face` count what the earlier meshes took up. After a mesh of 4 vertices
        // and 2 faces, the next one writes its vertices from 4, its indices from 2 * kCorners and
        // its normals from 2, and passes 4 as the offset that makes its indices point to its own
        // vertices.
        mesh->GetFaceData()->CopyFaceDataTo(std::span(indices).subspan(face * CFaceData::kCorners),
                                            std::span(normals).subspan(face), vertex);
        vertex += mesh->GetVertexData()->GetTotalVertex();
        face += mesh->GetFaceData()->GetTotalFace();
    }

    auto faces = std::make_unique<CFaceData>();
    faces->SetDataDirectly(vertexCount, std::move(indices), std::move(normals), false);
    m_meshes.emplace_back(MakeReference<CMesh>())->SetDataDirectly(0, std::move(vertices), std::move(faces));
    return RESULT_OK;
}

} // namespace zarn

/*
 * Reads, saves and passes on a set of meshes that go with one model and one lightmap size. For a
 * load, BeforeRead notes the model's mesh count, PrepareToLoadBody fills the stream, and LoadBody
 * parses it and, for the device, moves the meshes over to the model. The size acts as a filter: a
 * file of another size is refused, while 0 takes any. The save writes the same fields in the order
 * in which the read expects them, so the two must change together.
 */
#include "Main/ResourceFramework/Assets/Model/LightmapUVObject.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

// Written at the head of the object's own data and compared whole on reading, so a changed text
// turns away files saved before.
constexpr const char* kVersion = "CLightmapUVObject-2";
/// Room in the stream for the faces, and for the type tags.
constexpr float kStreamBytesPerVertexByte = 1.5f;

} // namespace

CLightmapUVObject* CResourceManager::GetLightmapUVObject(const STRING& path, const SUVConstructorData* data,
                                                         ResourceFlag request)
{
    return GetResource<CLightmapUVObject>(path, request, data);
}

CLightmapUVObject* CResourceManager::GetLightmapUVObject(CGeneralID<2> id)
{
    return GetResource<CLightmapUVObject>(id);
}

CLightmapUVObject::CLightmapUVObject(CGlobalData* context, const STRING& path, const SUVConstructorData* data)
    : CResourceObject(context, path)
{
    if (data) {
        if (data->model) {
            Verify(data->model->IsFileLoaded());
            m_model = data->model->GetID();
        }
        m_width = data->width;
        m_height = data->height;
        LogDebug("CLightmapUVObject::CLightmapUVObject1 - %d,%d", m_width, m_height);
    }
    LogDebug("CLightmapUVObject::CLightmapUVObject2 - %d,%d", m_width, m_height);
}

CLightmapUVObject::CLightmapUVObject(const CLightmapUVObject* source)
    : CResourceObject(source), m_model(source->m_model), m_width(source->m_width), m_height(source->m_height)
{
    // Each mesh is constructed anew from the source's, so the two lists do not share mesh objects.
    for (const auto& mesh : source->m_meshes)
        m_meshes.push_back(MakeReference<CMesh>(*mesh));
}

std::unique_ptr<CResourceObject> CLightmapUVObject::CloneBody(CloneType) const
{
    return std::make_unique<CLightmapUVObject>(this);
}

CModel* CLightmapUVObject::GetTargetModel() const
{
    CResourceManager* manager = GetResourceManager();
    CModel* model =
        Verify(manager) && !m_model.IsNull() ? ResourceCast<CModel>(manager->FindInstance(m_model)) : nullptr;
    // Only logs: a model that is not loaded is still returned, so a caller that needs its data
    // must ask IsFileLoaded, as BeforeRead does.
    if (!Verify(model && model->IsFileLoaded()))
        LogDebug("CLightmapUVObject::GetTargetModel - pModel is not loaded.");
    return model;
}

bool CLightmapUVObject::SetLightmapSize(unsigned width, unsigned height)
{
    LogDebug("CLightmapUVObject::SetLightmapSize - (%d,%d), (%d,%d)", m_width, m_height, width, height);
    if (width == m_width && height == m_height)
        return false;
    // The new size is set after the unload, and the next read is checked against it: after a
    // change from 512 to 1024, a file of 512 is refused.
    Unload(LOAD_ALL);
    m_width = width;
    m_height = height;
    return true;
}

Result CLightmapUVObject::MakeUVData()
{
    Verify(false);
    return RESULT_FAIL;
}

void CLightmapUVObject::Optimize()
{
    for (const auto& mesh : m_meshes) {
        if (CVertexData* vertices = mesh->GetVertexData(); vertices && vertices->IsUsingOneBone())
            vertices->RemoveBoneIndexType();
    }
}

// Loading

void CLightmapUVObject::BeforeRead()
{
    const CModel* model = m_model.IsNull() ? nullptr : GetTargetModel();
    // Drops the count of an earlier read; while there is none, the later check of the mesh count
    // lets any number pass.
    m_modelMeshCount.reset();
    if (model && model->IsFileLoaded())
        m_modelMeshCount = model->GetMeshes().size();
}

// A missing file leaves the stream empty.
Result CLightmapUVObject::PrepareToLoadBody(unsigned flags, CBinarySet* set)
{
    if (flags & LOAD_FILE) {
        if (CFile file(GetLocalPath()); file.Open("rb"))
            file.ReadStream(set);
    }
    return RESULT_OK;
}

Result CLightmapUVObject::LoadBody(unsigned flags, CParamSet* set)
{
    if (flags & LOAD_FILE) {
        LogDebug("CLightmapUVObject::LoadBody - start.");
        // An empty stream counts as all read, so a missing file ends up in MakeUVData, like a file
        // that is refused. UnloadBody first drops meshes that a broken read may have left.
        if (!set || set->IsAllRead() || !ReadFile(*set)) {
            UnloadBody(LOAD_FILE);
            if (const Result made = MakeUVData(); !Verify(IsSucceeded(made))) {
                LogDebug("CLightmapUVObject::LoadBody - MakeUVData failed.");
                return made;
            }
        }
    }
    if (flags & LOAD_DEVICE)
        HandMeshesToModel();
    return RESULT_OK;
}

bool CLightmapUVObject::ReadFile(CParamSet& set)
{
    CStopwatch stopwatch;
    stopwatch.Start();
    const bool read = IsSucceeded(LoadData(&set)) && IsSucceeded(LoadData_FORMAT_OF_2009_08_28(set));
    stopwatch.Stop(LOG_FILE | LOG_DEBUG_OUTPUT, "CLightmapUVObject - load from file");
    return read;
}

Result CLightmapUVObject::LoadData_FORMAT_OF_2009_08_28(CParamSet& set)
{
    if (set.Read<STRING>() != kVersion)
        return RESULT_FAIL;
    const auto width = set.Read<uint32_t>();
    const auto height = set.Read<uint32_t>();
    if ((m_width != 0 && m_width != width) || (m_height != 0 && m_height != height))
        return RESULT_FAIL;
    LogDebug("CLightmapUVObject::LoadData_FORMAT_OF_2009_08_28 - %d,%d", width, height);

    if (const Result result = LoadMeshList(GetFormatVersion(), set, m_meshes); IsFailed(result))
        return result;
    if (!Verify(m_meshes.size() == m_modelMeshCount.value_or(m_meshes.size())))
        return RESULT_FAIL;
    // Set only once all has been read, so that a refused file does not change the size asked for.
    m_width = width;
    m_height = height;
    return RESULT_OK;
}

void CLightmapUVObject::HandMeshesToModel()
{
    // The exchange empties m_meshes before the model answers, whether or not it takes them.
    // Without a model they stay here.
    if (CModel* model = GetTargetModel())
        Verify(IsSucceeded(model->SetLightmapUVData(std::exchange(m_meshes, {}))));
}

Result CLightmapUVObject::UnloadBody(unsigned)
{
    // The flags are ignored: any unload drops the meshes, and the size stays.
    m_meshes.clear();
    return RESULT_OK;
}

// Saving

Result CLightmapUVObject::SaveBody(CParamSet* set, const STRING&)
{
    // The base data goes first because ReadFile reads it first.
    const Result result = SaveData(set);
    return Verify(IsSucceeded(result)) ? SaveData_FORMAT_OF_2009_08_28(*set) : result;
}

Result CLightmapUVObject::SaveData_FORMAT_OF_2009_08_28(CParamSet& set) const
{
    set << kVersion << m_width << m_height;
    unsigned poolSize = 0;
    for (const auto& mesh : m_meshes) {
        // An estimate for each mesh: 1000 bytes of vertex data ask for 1500.
        if (const CVertexData* vertices = mesh->GetVertexData())
            poolSize +=
                static_cast<unsigned>(static_cast<float>(vertices->GetFullDataSize()) * kStreamBytesPerVertexByte);
    }
    set.SetPoolSize(poolSize);
    return SaveMeshList(GetFormatVersion(), set, m_meshes);
}

} // namespace zarn

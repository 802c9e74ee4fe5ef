/*
 * Joins vertices, faces and optional morph vertices into one mesh, and passes loading, saving,
 * device work and drawing on to those parts through ForEachPart. A mesh may lack parts: each step
 * skips the missing ones, and Render draws nothing without both vertices and faces. Render first
 * drops the additional streams that are too short for the mesh, then binds the rest, sets the
 * shader's values and draws the faces in one or two passes. The order matters, since binding
 * extends the vertex format that the shader is told about.
 */
#include "Main/ResourceFramework/Assets/Geometry/MeshData.h"

#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "Main/ResourceFramework/Assets/Geometry/EnvironmentMapData.h"
#include "Main/ResourceFramework/Assets/Geometry/FormatVersion.h"
#include "Main/ResourceFramework/Assets/Geometry/PatchDataForRender.h"

#include <algorithm>

namespace zarn {
namespace {

/// Which records follow the head of a mesh.
enum MeshContent : int32_t { kHasVertices = 0x1, kHasFaces = 0x2, kHasMorphVertices = 0x4 };

/// The values that the least of meshes has in a stream.
constexpr size_t kLeastMeshSize = 2;

// Makes a separate object through the copy constructor of the part, so that two meshes never own
// the same one.
template <class Data>
std::unique_ptr<Data> CopyOf(const Data* data)
{
    return data ? std::make_unique<Data>(*data) : nullptr;
}

/// Calls `step` on those of the parts that exist, until it fails.
template <class Step, class... Parts>
Result ForEachPart(Step step, Parts&... parts)
{
    // The fold runs from left to right and stops at the first failure, so later parts are not
    // touched. A missing part counts as a success, and with no parts at all the answer is
    // RESULT_OK.
    Result result = RESULT_OK;
    (void)((!parts || Verify(IsSucceeded(result = step(*parts)))) && ...);
    return result;
}

// Tells whether the patch has a vertex for each one of the mesh, counted in steps of `spacing`,
// where 0 counts as 1. For 10 vertices and a spacing of 2 the last one is 18, so the patch needs
// 19 vertices, and their bytes after byteOffset have to fit into its data.
bool PatchCovers(const SPatchDataForRender& patch, uint32_t vertexCount)
{
    // Also keeps vertexCount - 1 below from wrapping at zero.
    if (!patch.vertexData || vertexCount == 0)
        return true;
    const uint64_t lastVertex = uint64_t{vertexCount - 1} * std::max(patch.spacing, 1);
    // The signs are tested first, because a negative byteOffset would become a huge unsigned
    // number in the sum.
    return patch.byteOffset >= 0 && patch.spacing >= 0 && lastVertex < patch.vertexData->GetTotalVertex() &&
           patch.byteOffset + (lastVertex + 1) * patch.vertexData->GetOneVertexSize() <=
               patch.vertexData->GetFullDataSize();
}

void SetPatchParams(CShaderData& shader, const SPatchDataForRender& patch)
{
    if (const float* ratios = patch.morphRatios) {
        // Five ratios are read. The first four are sent as differences from the fifth, which goes
        // separately: 0.75 with a body ratio of 0.5 is sent as 0.25. Without ratios both
        // parameters keep their earlier values.
        const float body = ratios[4];
        shader.SetShaderParam(ShaderVarNames::PATCH_MORPH_RATIO,
                              CVector4(ratios[0] - body, ratios[1] - body, ratios[2] - body, ratios[3] - body));
        shader.SetShaderParam(ShaderVarNames::PATCH_BODY_MORPH_RATIO, body);
    }
    shader.SetShaderParam(ShaderVarNames::PATCH_START_POINT, patch.startPoint);
    shader.SetShaderParam(ShaderVarNames::TEXTURE_SCALE, patch.textureScale);
}

void SetAlphaTestParam(CGraphicAPI& api, float value)
{
    if (CShaderData* shader = api.GetCurrentShader())
        shader->SetShaderParam(ShaderVarNames::ALPHA_TEST, value);
}

} // namespace

SMeshStreams SMeshStreams::FittedTo(uint32_t vertexCount) const
{
    // Most meshes draw from their own vertices alone. The answer is made afresh: g++ copies the whole struct with
    // `rep movs`, which costs more than all the rest of a draw's work on its streams.
    if (!extraStream && !morphTargetA && !morphTargetB && !patch)
        return {.morphRatio = morphRatio};
    // A stream with fewer vertices than the mesh would be read past its end during the draw, so it
    // is replaced by null and the mesh is drawn without it.
    const auto covering = [vertexCount](CVertexData* stream) {
        return stream && Verify(stream->GetTotalVertex() >= vertexCount) ? stream : nullptr;
    };
    return {covering(extraStream), covering(morphTargetA), covering(morphTargetB), morphRatio,
            patch && Verify(PatchCovers(*patch, vertexCount)) ? patch : nullptr};
}

CMesh::CMesh(int materialIndex, const CVertexData* vertices, const CFaceData* faces, const CVertexData* morph)
    : m_materialIndex(materialIndex),
      m_vertices(CopyOf(vertices)),
      m_faces(CopyOf(faces)),
      m_morphVertices(CopyOf(morph))
{
    // Only the morph vertices are optional here.
    Verify(vertices && faces);
}

CMesh::CMesh(const CMesh& source)
    : CMesh(source.m_materialIndex, source.GetVertexData(), source.GetFaceData(), source.GetMorphVertexData())
{}

void CMesh::SetDataDirectly(int materialIndex, std::unique_ptr<CVertexData> vertices, std::unique_ptr<CFaceData> faces)
{
    // Meant for an empty mesh: assigning over existing parts would destroy them while they may
    // still hold device buffers.
    Verify(!m_vertices && !m_faces);
    m_materialIndex = materialIndex;
    m_vertices = std::move(vertices);
    m_faces = std::move(faces);
}

int CMesh::GetMemoryUsed() const
{
    const auto memoryOf = [](const auto& part) { return part ? part->GetMemoryUsed() : 0; };
    return memoryOf(m_vertices) + memoryOf(m_faces) + memoryOf(m_morphVertices);
}

bool CMesh::GetEnvironmentMapData(SEnvironmentMapData& out) const
{
    if (!Verify(m_faces && m_vertices))
        return false;
    // Fills in what the mesh itself knows. The object, slot, mesh index, flag and texture are left
    // as the caller set them.
    out.normal = m_faces->GetAvgFaceNormal();
    out.center = m_vertices->GetCenter();
    out.mainBoneIndex = m_vertices->GetMainBoneIndex();
    out.mainBoneMatrix = m_vertices->GetMainBoneMatrix();
    out.box = CBox();
    return true;
}

// Streams

Result CMesh::LoadData(int version, CParamSet* set)
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    return HasBareGeometry(version) ? LoadData_DEF_FORMAT_OF_3D_RESOURCE(version, *set)
                                    : LoadData_FORMAT_OF_2009_08_28(version, *set);
}

Result CMesh::LoadData_FORMAT_OF_2009_08_28(int version, CParamSet& set)
{
    // The text is read only to move the stream past it; its value makes no difference. What
    // follows is laid out as in the bare form, but the version is passed on because the parts have
    // differing layouts of their own.
    set.Read<STRING>();
    return LoadData_DEF_FORMAT_OF_3D_RESOURCE(version, set);
}

Result CMesh::LoadData_DEF_FORMAT_OF_3D_RESOURCE(int version, CParamSet& set)
{
    const auto materialIndex = set.Read<int32_t>();
    const auto content = set.Read<int32_t>();
    if (set.IsWrongFormat())
        return RESULT_FAIL;

    // The bits say which records follow: 3 means vertices and faces, 7 adds the morph vertices.
    // The parts are read in just this order, the one in which SaveData writes them.
    auto vertices = content & kHasVertices ? std::make_unique<CVertexData>() : nullptr;
    auto faces = content & kHasFaces ? std::make_unique<CFaceData>() : nullptr;
    auto morphVertices = content & kHasMorphVertices ? std::make_unique<CVertexData>() : nullptr;
    const Result result =
        ForEachPart([&](auto& part) { return part.LoadData(version, &set); }, vertices, faces, morphVertices);
    if (IsFailed(result))
        return result;
    // The face data has checked its indices only against the count stored with it. This compares
    // them with the vertices that were really loaded, so that no face reaches past them.
    if (vertices && faces && !Verify(faces->GetNeededVertexCount() <= vertices->GetTotalVertex()))
        return RESULT_FAIL;

    // Assigned only after everything has been read and checked, so a failed read leaves the mesh
    // as it was.
    m_materialIndex = materialIndex;
    m_vertices = std::move(vertices);
    m_faces = std::move(faces);
    m_morphVertices = std::move(morphVertices);
    return RESULT_OK;
}

Result CMesh::SaveData(int version, CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    return HasBareGeometry(version) ? SaveData_DEF_FORMAT_OF_3D_RESOURCE(version, *set)
                                    : SaveData_FORMAT_OF_2009_08_28(version, *set);
}

Result CMesh::SaveData_FORMAT_OF_2009_08_28(int version, CParamSet& set) const
{
    set << "1";
    return SaveData_DEF_FORMAT_OF_3D_RESOURCE(version, set);
}

Result CMesh::SaveData_DEF_FORMAT_OF_3D_RESOURCE(int version, CParamSet& set) const
{
    set.WriteTag("materialindex");
    set << m_materialIndex;
    set.WriteTag("");
    set.WriteTag("meshdatatype");
    set << ((m_vertices ? kHasVertices : 0) | (m_faces ? kHasFaces : 0) | (m_morphVertices ? kHasMorphVertices : 0));
    set.WriteTag("");
    return ForEachPart([&](const auto& part) { return part.SaveData(version, &set); }, m_vertices, m_faces,
                       m_morphVertices);
}

Result LoadMeshList(int version, CParamSet& set, MeshList& meshes)
{
    const auto count = set.Read<int32_t>();
    // Each mesh takes at least a material index and a content value, so a count of 10 needs 20
    // more values. A corrupt count is turned away before the loop starts.
    if (!set.CheckCount(count, kLeastMeshSize))
        return RESULT_FAIL;

    // Collected apart from `meshes`, which keeps its old list when one mesh fails.
    MeshList read;
    for (int32_t i = 0; i < count; ++i) {
        read.push_back(MakeReference<CMesh>());
        if (const Result result = read.back()->LoadData(version, &set); !Verify(IsSucceeded(result)))
            return result;
    }
    meshes = std::move(read);
    return RESULT_OK;
}

Result SaveMeshList(int version, CParamSet& set, const MeshList& meshes)
{
    set.WriteTag("meshes");
    set << static_cast<int32_t>(meshes.size());
    set.WriteTag("");
    for (const auto& mesh : meshes) {
        // A null entry fails the save, as the count already written includes it. What was written
        // before stays in the stream.
        if (const Result result = Verify(mesh) ? mesh->SaveData(version, &set) : RESULT_FAIL; IsFailed(result))
            return result;
        set.WriteTag("");
    }
    set.WriteTag("end");
    return RESULT_OK;
}

// The device

Result CMesh::LoadDataOnDevice(CResourceDevice* device)
{
    // Stops at the first failure; parts already uploaded keep their buffers.
    return ForEachPart([=](auto& part) { return part.LoadDataOnDevice(device); }, m_vertices, m_faces, m_morphVertices);
}

Result CMesh::UnloadDataOnDevice(CResourceDevice* device)
{
    const Result result = ForEachPart(
        [=]<class Part>(Part& part) {
            // Vertex data takes a second argument here, so the call is chosen by type at compile
            // time.
            if constexpr (std::is_same_v<Part, CVertexData>)
                return part.UnloadDataOnDevice(device, true);
            else
                return part.UnloadDataOnDevice(device);
        },
        m_vertices, m_faces, m_morphVertices);
    if (IsFailed(result))
        return result;

    // Parts are destroyed only when all of them have given up their device data. After a failure
    // they stay, and the call can be repeated.
    m_vertices.reset();
    m_faces.reset();
    m_morphVertices.reset();
    m_materialIndex = kNoMaterial;
    return RESULT_OK;
}

Result CMesh::CheckForDeviceLost(CResourceDevice* device)
{
    Result lastFailure = RESULT_OK;
    ForEachPart(
        [&](auto& part) {
            if (const Result result = part.CheckForDeviceLost(device); IsFailed(result))
                lastFailure = result;
            // Reports success to ForEachPart so that one failing part does not keep the others
            // from being restored. The last failure is returned at the end.
            return RESULT_OK;
        },
        m_vertices, m_faces, m_morphVertices);
    return lastFailure;
}

// Drawing

Result CMesh::Render(CGraphicAPI* api, CResourceDevice* device, uint32_t flags, const SMeshStreams& streams)
{
    if (!Verify(api) || !m_vertices || !m_faces)
        return RESULT_OK;
    const SMeshStreams fitted = streams.FittedTo(m_vertices->GetTotalVertex());
    uint32_t format = m_vertices->GetVertexDataType();
    // Has to come before the shader is set up, since it adds texture coordinates to `format`. A
    // mesh that cannot be bound is left out without an error.
    if (!BindStreams(*api, device, fitted, format))
        return RESULT_OK;

    m_vertices->SetMainBoneMatrix(api);
    if (CShaderData* shader = api->GetCurrentShader()) {
        shader->SetShaderParam(ShaderVarNames::MORPH_RATIO, fitted.morphRatio);
        shader->SetVertexDataType(format);
        if (fitted.patch)
            SetPatchParams(*shader, *fitted.patch);
    }

    // Gets the api only when the engine runs without vertex shaders, and a null pointer otherwise.
    // It lives to the end of the function and so spans the draw.
    const CVertexBlendGuard blend(api->HasEngineFlag(ENGINE_NO_VERTEX_SHADER) ? api : nullptr,
                                  m_vertices->GetBonesPerVertex(), true);
    api->BeginShader();
    DrawFaces(*api, device, flags);
    api->EndShader();
    return RESULT_OK;
}

/// `format` gains a set of texture coordinates for each stream that is added. False when the mesh's own vertices could
/// not be bound; a further stream that fails only leaves its elements without a source.
bool CMesh::BindStreams(CGraphicAPI& api, CResourceDevice* device, const SMeshStreams& streams, uint32_t& format)
{
    // With its own vertices alone the mesh uses stream 0 and needs no declaration around the call.
    if (!streams.extraStream && !streams.HasMorphTargets() && !streams.patch) [[likely]]
        return IsSucceeded(m_vertices->SetVertexData(device, 0, &api, false));

    // Streams are numbered in the order of binding. With everything present the extra stream is 0,
    // the mesh 1, the morph targets 2 and 3, and the patch 4; with only a patch the mesh is 0 and
    // the patch 1.
    unsigned stream = 0;
    api.StartDeclaration();
    if (streams.extraStream)
        streams.extraStream->SetVertexData(device, stream++, &api, true);
    const bool bound = IsSucceeded(m_vertices->SetVertexData(device, stream++, &api, true));

    if (streams.HasMorphTargets()) {
        const auto bindTarget = [&](CVertexData& target, VertexData element) {
            // `format` is read and extended by the same call, so the second target gets the next
            // free set and not the first one's.
            const uint32_t type = CVertexData::GetNextTexCoordType(format, 3, &format);
            target.SetVertexData(device, stream++, &api, true, type, 0, 1, element);
        };
        bindTarget(*streams.morphTargetA, VERTEX_MORPH1);
        bindTarget(*streams.morphTargetB, VERTEX_MORPH2);
    }
    if (const SPatchDataForRender* patch = streams.patch; patch && patch->vertexData) {
        const uint32_t type = CVertexData::GetNextTexCoordType(format, 2, &format) |
                              (patch->vertexData->GetVertexDataType() & FVF_NORMAL);
        patch->vertexData->SetVertexData(device, stream, &api, true, type, patch->byteOffset, patch->spacing);
    }
    // Reached even when binding failed, so that the declaration opened above is always closed.
    api.EndDeclaration();
    return bound;
}

void CMesh::DrawFaces(CGraphicAPI& api, CResourceDevice* device, uint32_t flags)
{
    const auto draw = [&] { m_faces->Render(device, &api); };

    // Draws the two sides in separate passes: with culling on, the reversed winding shows the back
    // faces first, then the original winding shows the front faces over them. The second
    // SetFrontFace also restores the state found at the start.
    if ((flags & kTwoSided) && api.IsRenderReal()) {
        const CSwitchGuard<&CGraphicAPI::SetFaceCulling> culling(&api, true);
        const bool counterClockwise = api.HasState(STATE_FRONT_FACE_CCW);
        api.SetFrontFace(!counterClockwise);
        draw();
        api.SetFrontFace(counterClockwise);
        draw();
    } else if (flags & kAlphaTested) {
        SetAlphaTestParam(api, 1.0f);
        draw();
        if (api.IsRenderReal()) {
            // The first pass ran with the parameter at 1. The second repeats the faces with it at
            // 0 and without depth writes, so these pixels do not hide what is drawn later; depth
            // writing is then switched on again.
            api.SetDepthMask(false);
            SetAlphaTestParam(api, 0.0f);
            draw();
            api.SetDepthMask(true);
        }
        api.SetAlphaTest(false, COMPARE_ALWAYS, 0.0f);
    } else {
        draw();
    }
}

} // namespace zarn

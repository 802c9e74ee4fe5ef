#pragma once

#include "Include/Reference.h"
#include "Main/ResourceFramework/Assets/Geometry/FaceData.h"
#include "Main/ResourceFramework/Assets/Geometry/VertexData.h"

#include <memory>
#include <vector>

namespace zarn {

struct SEnvironmentMapData;
struct SPatchDataForRender;

/// What one object adds to the drawing of a mesh that many share. All pointers are borrowed.
struct SMeshStreams {
    CVertexData* extraStream = nullptr; ///< Its elements win over the mesh's own: vertices morphed on the processor.
    CVertexData* morphTargetA = nullptr;
    CVertexData* morphTargetB = nullptr;
    float morphRatio = 0.0f;
    const SPatchDataForRender* patch = nullptr;

    bool HasMorphTargets() const { return morphTargetA && morphTargetB; }
    /// Without the streams that end before a mesh of that many vertices does.
    SMeshStreams FittedTo(uint32_t vertexCount) const;
};

/// One drawable part of a model: vertices, faces, and the material slot that they are drawn with.
/// Counted; any one thread may build it, and whatever takes a device is for the GL thread.
class CMesh : public CReference<CMesh> {
public:
    /// These coincide with the bits of a shader's custom mode, which are passed along with them.
    enum RenderFlag : uint32_t {
        kAlphaTested = 0x4, ///< The opaque pixels first, then the translucent ones without writing depth.
        kTwoSided = 0x20,   ///< The back faces first, then the front faces.
    };

    static constexpr int kNoMaterial = -1;

    CMesh() = default;
    /// Keeps copies.
    CMesh(int materialIndex, const CVertexData* vertices, const CFaceData* faces, const CVertexData* morph = nullptr);
    CMesh(const CMesh& source);
    CMesh& operator=(const CMesh&) = delete;

    void SetDataDirectly(int materialIndex, std::unique_ptr<CVertexData> vertices, std::unique_ptr<CFaceData> faces);

    int GetMaterialIndex() const { return m_materialIndex; }
    /// Each of these may be null.
    CVertexData* GetVertexData() const { return m_vertices.get(); }
    CFaceData* GetFaceData() const { return m_faces.get(); }
    CVertexData* GetMorphVertexData() const { return m_morphVertices.get(); }
    int GetMemoryUsed() const;

    /// Fills in the plane and the main bone.
    bool GetEnvironmentMapData(SEnvironmentMapData& out) const;

    /// A read that fails changes nothing.
    Result LoadData(int version, CParamSet* set);
    Result SaveData(int version, CParamSet* set) const;

    Result LoadDataOnDevice(CResourceDevice* device);
    /// Leaves the mesh empty.
    Result UnloadDataOnDevice(CResourceDevice* device);
    Result CheckForDeviceLost(CResourceDevice* device);

    /// With the current program. Always succeeds; without vertices or faces nothing is drawn.
    Result Render(CGraphicAPI* api, CResourceDevice* device, uint32_t flags, const SMeshStreams& streams = {});

private:
    Result LoadData_DEF_FORMAT_OF_3D_RESOURCE(int version, CParamSet& set);
    Result LoadData_FORMAT_OF_2009_08_28(int version, CParamSet& set);
    Result SaveData_DEF_FORMAT_OF_3D_RESOURCE(int version, CParamSet& set) const;
    Result SaveData_FORMAT_OF_2009_08_28(int version, CParamSet& set) const;

    bool BindStreams(CGraphicAPI& api, CResourceDevice* device, const SMeshStreams& streams, uint32_t& format);
    void DrawFaces(CGraphicAPI& api, CResourceDevice* device, uint32_t flags);

    int m_materialIndex = kNoMaterial;
    std::unique_ptr<CVertexData> m_vertices;
    std::unique_ptr<CFaceData> m_faces;
    std::unique_ptr<CVertexData> m_morphVertices;
};

using MeshList = std::vector<CReferenceGuard<CMesh>>;

/// The counted list of meshes in a model or a lightmap file. A read that fails leaves `meshes` alone.
Result LoadMeshList(int version, CParamSet& set, MeshList& meshes);
Result SaveMeshList(int version, CParamSet& set, const MeshList& meshes);

} // namespace zarn

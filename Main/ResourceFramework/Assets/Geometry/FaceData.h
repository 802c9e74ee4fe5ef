#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace zarn {

class CGraphicAPI;
class CParamSet;
class CResourceDevice;

/// The triangles of a mesh, three vertex numbers and perhaps a normal each, and the index buffer made of them.
/// Any one thread may build it; whatever takes a device is for the GL thread. Its owner calls UnloadDataOnDevice before
/// it goes.
class CFaceData {
public:
    /// How wide the indices are in a file and on the device.
    enum VertexIndexType : uint16_t { VERTEXINDEX_TYPE_16 = 0, VERTEXINDEX_TYPE_32 = 1 };

    static constexpr unsigned kCorners = 3;

    CFaceData() = default;
    CFaceData(uint32_t totalVertex, std::span<const uint16_t> indices, std::span<const CVector3> normals = {},
              bool isStatic = true);
    CFaceData(uint32_t totalVertex, std::span<const uint32_t> indices, std::span<const CVector3> normals = {},
              bool isStatic = true);
    /// A copy has neither the buffer nor the strips.
    CFaceData(const CFaceData& source);
    CFaceData& operator=(const CFaceData&) = delete;
    ~CFaceData();

    static constexpr bool UseVertexIndex32(size_t vertexCount) { return vertexCount > UINT16_MAX; }

    void SetDataDirectly(uint32_t totalVertex, const std::vector<uint16_t>& indices, std::vector<CVector3> normals,
                         bool isStatic);
    void SetDataDirectly(uint32_t totalVertex, std::vector<uint32_t> indices, std::vector<CVector3> normals,
                         bool isStatic);
    void ReleaseData();

    VertexIndexType GetIndexType() const { return m_indexType; }
    uint32_t GetTotalFace() const { return static_cast<uint32_t>(m_indices.size() / kCorners); }
    uint32_t GetTotalVertex() const { return m_totalVertex; }
    /// Widens the indices when they no longer reach every vertex.
    void SetTotalVertex(uint32_t count);
    /// The fewest vertices that the faces can be drawn from.
    uint64_t GetNeededVertexCount() const;
    int GetMemoryUsed() const { return static_cast<int>(m_indices.size() * GetIndexSize()); }

    std::span<const uint32_t> GetIndices() const { return m_indices; }
    bool GetFaceVertexIndices(uint32_t face, uint32_t& a, uint32_t& b, uint32_t& c) const;
    bool SetFaceVertexIndex(uint32_t face, int corner, uint32_t vertex);

    std::span<const CVector3> GetFaceNormals() const { return m_normals; }
    const CVector3& GetAvgFaceNormal() const { return m_averageNormal; }
    void CalcAvgFaceNormal();

    /// Writes every index raised by `offset`, and the normals that there are, to the start of the two arrays.
    bool CopyFaceDataTo(std::span<uint32_t> indices, std::span<CVector3> normals, uint32_t offset) const;
    bool CopyFaceDataTo(std::span<uint16_t> indices, std::span<CVector3> normals, uint32_t offset) const;
    /// The listed faces, renumbered by the map that CVertexData::NewVertexData filled. Null when that lacks a vertex.
    std::unique_ptr<CFaceData> NewFaceData(std::span<const uint32_t> faceList,
                                           const std::map<uint32_t, uint32_t>& usingVertexMap) const;

    /// Has the faces drawn as one strip and one list. A `gridSize` of 8, 16, 32 or 64 says that they are a regular
    /// grid of that many quads to a side.
    void Optimize(int gridSize);
    std::span<const uint16_t> GetOptimizedIndices() const { return m_optimizedIndices; }
    /// The lengths of its runs: positive for a strip, negative for a list.
    std::span<const int> GetPrimitiveGroups() const { return m_groups; }

    // Streams. A read that fails changes nothing.

    Result LoadData(int version, CParamSet* set);
    Result SaveData(int version, CParamSet* set) const;

    // The device

    Result LoadDataOnDevice(CResourceDevice* device);
    /// The faces go too.
    Result UnloadDataOnDevice(CResourceDevice* device);
    Result CheckForDeviceLost(CResourceDevice* device);
    /// Replaces the faces, by indices of its own type, and uploads them.
    Result ModifyIndex(CResourceDevice* device, uint32_t faceCount, const void* indices,
                       std::span<const CVector3> normals = {});
    /// Uploads the buffer again when the device has lost it.
    Result Render(CResourceDevice* device, CGraphicAPI* api);

    const CGeneralID<1>& GetBufferID() const { return m_buffer; }

private:
    unsigned GetIndexSize() const { return m_indexType == VERTEXINDEX_TYPE_16 ? sizeof(uint16_t) : sizeof(uint32_t); }
    void DropOptimizedIndices();

    Result LoadData_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set);
    Result LoadData_FORMAT_OF_2009_08_14(CParamSet& set);
    Result LoadData_FORMAT_OF_2009_08_28(CParamSet& set);
    Result ReadFaces(CParamSet& set, VertexIndexType type);
    Result SaveData_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set) const;
    Result SaveData_FORMAT_OF_2009_08_14(CParamSet& set) const;
    Result SaveData_FORMAT_OF_2009_08_28(CParamSet& set) const;
    void WriteFaces(CParamSet& set, VertexIndexType type) const;

    CGeneralID<1> m_buffer;
    VertexIndexType m_indexType = VERTEXINDEX_TYPE_16;
    bool m_static = true;
    uint32_t m_totalVertex = 0;
    std::vector<uint32_t> m_indices; ///< Always wide here.
    std::vector<CVector3> m_normals;
    CVector3 m_averageNormal;
    std::vector<uint16_t> m_optimizedIndices;
    std::vector<int> m_groups;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Main/GraphicAPI/Types/VertexDataSet.h"
#include "Main/ResourceFramework/Assets/Geometry/VertexLayout.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace zarn {

class CGraphicAPI;
class CParamSet;
class CResourceDevice;

/// The vertices of a mesh, a morph target or a terrain patch, and the device buffer made of them. They are kept as
/// one array for each element or, with `keepAsFullData`, only as the interleaved block that the device takes.
///
/// Any one thread may build it; whatever takes a device is for the GL thread. Its owner calls UnloadDataOnDevice before
/// it goes. A `format` is an FVF code, and `elements` are VertexData bits, where 0 stands for those of the format.
class CVertexData {
public:
    using TexCoord = CIsotope<float, 2>;
    /// The new number of each vertex that is kept.
    using VertexMap = std::map<uint32_t, uint32_t>;

    static constexpr int16_t kNoBone = -1;

    CVertexData() = default;
    /// All values are zero.
    CVertexData(uint32_t count, uint32_t format, bool isStatic = true, bool keepAsFullData = false);
    CVertexData(const SVertexDataSetForInterface* source, uint32_t format, bool isStatic = true,
                bool keepAsFullData = false);
    /// Keeps a copy of `count` interleaved vertices as its full data.
    CVertexData(uint32_t count, uint32_t elements, uint32_t format, const uint8_t* bytes, bool isStatic);
    /// A copy has the vertices and their bounds, but neither the buffer nor the main bone.
    CVertexData(const CVertexData& source);
    CVertexData& operator=(const CVertexData& source);
    ~CVertexData();

    // Layout codes

    static uint32_t ConvertMyFVFToDxFVFCode(uint32_t layout);
    static uint32_t ConvertDxFVFToMyFVFCode(uint32_t format);
    /// The own layout code of a lit, textured vertex. `boneForm` is its number of bones, 1 to 4.
    static uint32_t GetFVF(bool withTangent, bool withoutBones, int boneForm);
    /// The count and size bits for one more set of texture coordinates, and in `out` the whole format with it.
    static uint32_t GetNextTexCoordType(uint32_t format, int floats, uint32_t* out);
    /// Its format, with a set for lightmap coordinates.
    uint32_t GetVertexDataTypeAddLightmapTex1() const;

    // What it holds. The array of an element that the vertices lack is empty.

    uint32_t GetTotalVertex() const { return m_set.totalVertex; }
    /// The FVF code.
    uint32_t GetVertexDataType() const { return m_format; }
    /// The VertexData bits.
    uint32_t GetVertexDataSetForInterface() const { return m_set.elements; }
    int GetBonesPerVertex() const { return m_set.elements & VERTEX_BONE_INDEX ? GetOneWeightSize() + 1 : 0; }
    uint8_t GetOneWeightSize() const { return m_set.weights.perVertex; }
    uint8_t GetCustom1Count() const { return m_set.custom[0].perVertex; }
    uint8_t GetCustom2Count() const { return m_set.custom[1].perVertex; }
    uint8_t GetCustom3Count() const { return m_set.custom[2].perVertex; }

    std::span<const CVector3> GetPosition() const { return m_set.positions; }
    std::span<const CVector3> GetNormal() const { return m_set.normals; }
    std::span<const CVector4> GetTangent() const { return m_set.tangents; }
    std::span<const TexCoord> GetTexCoord0() const { return m_set.texCoords; }
    std::span<const TexCoord> GetTexCoord1() const { return m_set.lightmapTexCoords; }
    std::span<const TexCoord> GetTexCoord2() const { return m_set.thirdTexCoords; }
    std::span<const uint32_t> GetBoneIndex() const { return m_set.boneIndices; }
    std::span<const float> GetWeight() const { return m_set.weights.values; }
    std::span<const uint32_t> GetColor() const { return m_set.colors; }
    std::span<const float> GetCustom1() const { return m_set.custom[0].values; }
    std::span<const float> GetCustom2() const { return m_set.custom[1].values; }
    std::span<const float> GetCustom3() const { return m_set.custom[2].values; }
    std::span<const uint8_t> GetFullData() const { return m_fullData; }

    std::span<CVector3> GetPositionForModification() { return m_set.positions; }
    std::span<CVector3> GetNormalForModification() { return m_set.normals; }
    std::span<CVector4> GetTangentForModification() { return m_set.tangents; }
    std::span<TexCoord> GetTexCoord0ForModification() { return m_set.texCoords; }
    std::span<TexCoord> GetTexCoord1ForModification() { return m_set.lightmapTexCoords; }
    std::span<TexCoord> GetTexCoord2ForModification() { return m_set.thirdTexCoords; }
    std::span<uint32_t> GetBoneIndexForModification() { return m_set.boneIndices; }
    std::span<float> GetWeightForModification() { return m_set.weights.values; }
    std::span<uint32_t> GetColorForModification() { return m_set.colors; }
    std::span<float> GetCustom1ForModification() { return m_set.custom[0].values; }
    std::span<float> GetCustom2ForModification() { return m_set.custom[1].values; }
    std::span<float> GetCustom3ForModification() { return m_set.custom[2].values; }
    std::span<uint8_t> GetFullDataForModification() { return m_fullData; }

    /// The bytes of one vertex, and of all, when they are interleaved.
    unsigned GetOneVertexSize() const;
    size_t GetFullDataSize() const { return size_t{GetOneVertexSize()} * GetTotalVertex(); }
    int GetMemoryUsed() const { return static_cast<int>(GetFullDataSize()); }

    // One vertex. False, after a failed check, when there is no such vertex or element.

    bool SetOnePosition(uint32_t vertex, const CVector3& position);
    bool SetOneNormal(uint32_t vertex, const CVector3& normal);
    bool SetOneTangent(uint32_t vertex, const CVector4& tangent);
    bool SetOneTexCoord0(uint32_t vertex, const TexCoord& coordinates);
    bool SetOneTexCoord1(uint32_t vertex, const TexCoord& coordinates);
    bool SetOneTexCoord2(uint32_t vertex, const TexCoord& coordinates);
    bool SetOneBoneIndex(uint32_t vertex, uint32_t packedBones);
    bool SetOneColor(uint32_t vertex, uint32_t color);
    /// These take as many floats as a vertex has.
    bool SetOneWeight(uint32_t vertex, const float* weights);
    bool SetOneCustom1(uint32_t vertex, const float* values);
    bool SetOneCustom2(uint32_t vertex, const float* values);
    bool SetOneCustom3(uint32_t vertex, const float* values);
    bool CopyVertexData(uint32_t to, uint32_t from);

    // The set of arrays

    /// Replaces the arrays, and fills them from `source` as far as that goes.
    void CreateVertexDataSet(uint32_t count, uint32_t format, const SVertexDataSetForInterface* source = nullptr,
                             uint32_t elements = 0);
    /// Adds and drops arrays, so that there are those of `elements`.
    void SetVertexDataSetForInterface(uint32_t elements);
    /// A format of 0 keeps the present one.
    void ResizeBuffer(uint32_t count, uint32_t format = 0);
    void ChangeVertexDataSet(const SVertexDataSetForInterface* source);
    void DeleteVertexDataSet();
    /// Whether every vertex follows the same single bone.
    bool IsUsingOneBone() const;
    /// Only for vertices with one bone each.
    void RemoveBoneIndexType();

    // Combining. `boneMap` gives the new number of each bone; an empty one changes none.

    /// The elements that both have, to the vertices from `start` on.
    Result CopyVertexDataFrom(const CVertexData& source, uint32_t start);
    /// The same, with bones and weights made to fit, and texture coordinates moved into the rectangle (left, top,
    /// right, bottom). One without a positive height exchanges u and v.
    Result MergeVertexDataFrom(const CVertexData& source, uint32_t start, std::span<const int16_t> boneMap,
                               const CVector4& uvRect);
    /// The vertices that are keys of the map, in their order; the map receives their new numbers.
    std::unique_ptr<CVertexData> NewVertexData(VertexMap& usingVertexMap, std::span<const int16_t> boneMap = {}) const;

    /// The positions of `result` become those at `ratio` of the way to `target`.
    Result Morphing(float ratio, const CVertexData* target, CVertexData* result) const;
    /// Takes the positions of `base`.
    Result ResetMorphingData(const CVertexData* base);

    // Where the vertices are

    /// Brings the centre, the box and the main bone up to date.
    void CalcSomePosition();
    const CVector3& GetCenter() const { return m_center; }
    const CBox& GetBoundingBox() const { return m_box; }
    /// The first bone of most vertices, and its matrix at the last draw.
    int16_t GetMainBoneIndex() const { return m_mainBone; }
    const CMatrix4& GetMainBoneMatrix() const { return m_mainBoneMatrix; }
    void SetMainBoneMatrix(const CGraphicAPI* api);
    void SetUseBoneIndexForSkinning(bool use) { m_useBoneIndexForSkinning = use; }

    // Streams. A read that fails changes nothing.

    Result LoadData(int version, CParamSet* set);
    Result SaveData(int version, CParamSet* set) const;

    // The device

    /// Uploads `count` vertices (0: all) from `start` on. A static buffer is replaced by one of just those.
    Result LoadDataOnDevice(CResourceDevice* device, bool onlyIfMissing = false, uint32_t start = 0,
                            uint32_t count = 0);
    /// With `releaseData` the vertices go too.
    Result UnloadDataOnDevice(CResourceDevice* device, bool releaseData);
    Result CheckForDeviceLost(CResourceDevice* device);
    Result SetBufferType(CResourceDevice* device, bool isStatic, bool reload);
    /// Binds the buffer as CGraphicAPI::SetVertexData does, and uploads it again when the device has lost it.
    Result SetVertexData(CResourceDevice* device, unsigned stream, CGraphicAPI* api, bool declared, uint32_t format = 0,
                         unsigned byteOffset = 0, unsigned spacing = 1, uint32_t elements = 0);
    /// The interleaved vertices of an upload: a part of the full data, or built in `scratch`.
    std::span<const uint8_t> MergeVertexDataForLoadingOnDevice(std::vector<uint8_t>& scratch, uint32_t start,
                                                               uint32_t count) const;

    const CGeneralID<1>& GetBufferID() const { return m_buffer; }
    /// The buffer went with its device, so nothing is left to release.
    void SetAlreadyDeviceDestroyed(bool destroyed) { m_alreadyDeviceDestroyed = destroyed; }

private:
    void InterleaveArrays();
    bool CanTakeVerticesFrom(const CVertexData& source, uint32_t start, const char* caller) const;
    void MergeBones(const CVertexData& source, uint32_t start, std::span<const int16_t> boneMap);
    void MergeWeights(const CVertexData& source, uint32_t start);

    Result LoadData_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set);
    Result LoadData_FORMAT_OF_2009_08_28(CParamSet& set);
    Result SaveData_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set) const;
    Result SaveData_FORMAT_OF_2009_08_28(CParamSet& set) const;

    CGeneralID<1> m_buffer;
    uint32_t m_format = 0;
    int16_t m_mainBone = kNoBone;
    bool m_static = true;
    bool m_keepAsFullData = false;
    bool m_useBoneIndexForSkinning = true;
    bool m_alreadyDeviceDestroyed = false;
    SVertexDataSetForInterface m_set;
    std::vector<uint8_t> m_fullData;
    CVector3 m_center;
    CBox m_box;
    CMatrix4 m_mainBoneMatrix = kIdentityMatrix;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Include/Result.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"

#include <span>
#include <vector>

namespace zarn {

class CBoneStructure;
class CGraphicAPI;
class CVertexData;
struct SMeshStreams;
struct SPatchDataForRender;

/// What differs between the objects that share a model: the pose, the materials, the morphs.
/// Built on the stack for one draw; everything in it is borrowed.
class CHelperForModelRender {
public:
    /// For each material group, the slot that each of its passes draws with.
    using PassTables = std::span<const std::vector<int>>;
    using PassTableList = std::vector<std::vector<int>>;
    /// One entry, perhaps null, for each mesh; or none at all.
    using MeshVertices = std::span<CVertexData* const>;

    static constexpr int16_t kUnmapped = -1;

    explicit CHelperForModelRender(PassTables passTables) : m_passTables(passTables) {}
    /// `boneMap` has, for each bone of the model, the entry of `palette` that animates it.
    CHelperForModelRender(std::span<const int16_t> boneMap, std::span<const CMatrix4> palette, PassTables passTables,
                          MeshVertices extraStreams = {}, float morphRatio = 0.0f, MeshVertices morphTargetsA = {},
                          MeshVertices morphTargetsB = {}, const CMatrix4* cullingMatrix = nullptr,
                          const SPatchDataForRender* patch = nullptr)
        : m_boneMap(boneMap),
          m_palette(palette),
          m_passTables(passTables),
          m_extraStreams(extraStreams),
          m_morphTargetsA(morphTargetsA),
          m_morphTargetsB(morphTargetsB),
          m_morphRatio(morphRatio),
          m_cullingMatrix(cullingMatrix),
          m_patch(patch)
    {}

    /// 0, and the slot -1, after a failed check when there is no such group or pass.
    int GetTotalPass(int group) const;
    int GetChangedMaterialIndex(int group, int pass) const;

    /// Hands the device a matrix for each of the model's bones.
    Result SetBoneMatrix(CGraphicAPI* api, const CBoneStructure& skeleton) const;
    /// For a bone that the palette does not animate: its default pose under its nearest ancestor that it does.
    bool GetCalculatedMatrixOfLocalBone(int bone, const CBoneStructure& skeleton, CMatrix4& out) const;

    MeshVertices GetExtraStreams() const { return m_extraStreams; }
    SMeshStreams GetStreamsOfMesh(size_t mesh) const;
    /// From the model's space to clip space. Null draws every mesh.
    const CMatrix4* GetCullingMatrix() const { return m_cullingMatrix; }

    /// The MaterialBit values of the elements that may be drawn.
    uint32_t GetMaterialMode() const { return m_materialMode; }
    void SetMaterialMode(uint32_t bits) { m_materialMode = bits; }

private:
    int GetPaletteEntry(int bone) const;

    std::span<const int16_t> m_boneMap;
    std::span<const CMatrix4> m_palette;
    PassTables m_passTables;
    MeshVertices m_extraStreams;
    MeshVertices m_morphTargetsA;
    MeshVertices m_morphTargetsB;
    float m_morphRatio = 0.0f;
    uint32_t m_materialMode = MATERIAL_ALL;
    const CMatrix4* m_cullingMatrix = nullptr;
    const SPatchDataForRender* m_patch = nullptr;
};

} // namespace zarn

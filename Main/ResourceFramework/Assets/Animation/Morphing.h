#pragma once

#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <vector>

namespace zarn {

class CHelperForMorphing;
class CVertexData;
struct CMorphingFrame;

/// A morph animation: for each frame and mesh, how far each vertex lies from its place in the first frame.
/// Its file holds whole positions, which loading turns into these offsets.
class CMorphing final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_MORPHING;
    /// As a mesh index: the morph has a mesh for each of the model's. Any other index names the one mesh it deforms.
    static constexpr int kAllMeshes = -1;

    CMorphing(CGlobalData* context, const STRING& fileName);
    /// For CloneBody: without frames or settings.
    explicit CMorphing(const CMorphing* source);
    ~CMorphing() override;

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CResourceObject::IsResourceType(type);
    }
    int GetMemoryUsed() const override;

    /// Both counts outlast the frames when those are unloaded.
    unsigned GetTotalMesh() const { return m_meshCount; }
    unsigned GetTotalFrame() const { return m_frameCount; }
    /// A file sets the speed and the looping; the range is the player's to fill in.
    const SAniInfo& GetDefaultAniInfo() const { return m_defaultInfo; }

    /// Null for a frame or a mesh that is not there.
    CVertexData* GetVertexDataAtFrame(unsigned frame, unsigned mesh);
    /// The size and the FVF code of a mesh.
    Result GetVertexData(unsigned mesh, unsigned& vertexCount, uint32_t& layout) const;

    /// Writes the offsets at `position`, in frames, and answers the position to play on from.
    float PlayAnimation(float position, const SAniInfo* info, CHelperForMorphing* helper, int meshIndex) const;
    /// Three frames as a shape control from 0 to 2: adds to the results the way from one setting to another.
    Result CalcCustomizing(float from, float to, CHelperForMorphing* helper, int meshIndex) const;

    // Building one in memory

    Result SetTotalSamples(unsigned meshCount, unsigned frameCount);
    Result SetTotalForExporter(unsigned meshCount, unsigned frameCount)
    {
        return SetTotalSamples(meshCount, frameCount);
    }
    Result SetFrameDataForExporter(unsigned frame, unsigned mesh, const CVertexData& vertexData);
    void SetFormatVersionForExporter(int version) { SetFormatVersion(version); }
    void SetDefaultAniInfoForExporter(const SAniInfo& info) { m_defaultInfo = info; }

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    Result LoadBody(unsigned flags, CParamSet* set) override;
    Result UnloadBody(unsigned flags) override;
    Result SaveBody(CParamSet* set, const STRING& path) override;

    Result ReadFrames(CParamSet& set);
    void RecalcSamples();
    void CheckMeshCount(const CHelperForMorphing& helper, int meshIndex) const;

    std::vector<CMorphingFrame> m_frames;
    unsigned m_meshCount = 0;
    unsigned m_frameCount = 0;
    SAniInfo m_defaultInfo;
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/RunTimeData.h"
#include "Include/Reference.h"
#include "Main/GraphicFramework/Rendering/Model/MorphingProxy.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarn {

class CResourceDevice;

/// The named morphs of one object's model, and the vertices that they add to its draw: meshes reshaped on the
/// processor, and two frames of the animated part for the device to blend. Counted, GL thread only.
class CMorphingData final : public CCommon, public CReference<CMorphingData> {
public:
    using Parts = std::map<STRING, std::unique_ptr<CMorphingProxy>>;
    /// One entry, perhaps null, for each mesh of the model.
    using MeshVertices = std::span<CVertexData* const>;

    CMorphingData(CGlobalData* context, const STRING& modelPath, const MorphingFlags& mode = MORPHING_ON_DEVICE);
    CMorphingData(const CMorphingData&) = delete;
    CMorphingData& operator=(const CMorphingData&) = delete;
    ~CMorphingData() override;

    const CGeneralID<2>& GetModelID() const { return m_model; }
    const Parts& GetParts() const { return m_parts; }

    /// An animated part replaces the part of its name; a static one leaves it. The device blends one part to a mesh.
    Result SetMorphing(const STRING& part, const STRING& morphPath, const MorphingFlags& mode, int meshIndex,
                       const SAniInfo* info);
    /// A static part goes once a draw has taken its shape back.
    Result ResetMorphing(const STRING& part);
    Result SetMorphingFrame(const STRING& part, float position);
    Result ResetAllMorphings();

    /// To be called before every draw. Only the first call of a frame advances the parts.
    Result PlayMorphing(const SRunTimeData& time);

    // What a PlayMorphing that succeeded has made, for the draw that follows it.

    MeshVertices GetResults() const { return m_results; }
    MeshVertices GetFramesA() const { return m_framesA; }
    MeshVertices GetFramesB() const { return m_framesB; }
    float GetFrameRatio() const { return m_frameRatio; }

private:
    CResourceDevice* FindModelDevice() const;
    bool IsBlendedOnDevice(const CMorphingProxy& part) const
    {
        return (m_mode & MORPHING_ON_DEVICE) && part.IsAnimated();
    }
    bool IsDeviceBlendTaken(int meshIndex) const;
    bool FitsModel(CMorphingProxy& part) const;

    Result FillBaseVector();
    void ResetMergedMesh();
    void Advance(const SRunTimeData& time);
    Result GetMorphingAnimationData(CMorphingProxy& part);

    Result MorphOnProcessor();
    Result Bake(bool isStatic);
    Result PlayMorphingBody(CMorphingProxy& part);
    Result CreateResult(CMorphingProxy& part, unsigned mesh);

    Parts m_parts;
    MorphingFlags m_mode;
    CGeneralID<2> m_model;
    std::optional<unsigned> m_advancedFrame;

    std::vector<std::unique_ptr<CVertexData>> m_ownResults;
    std::vector<CVertexData*> m_results;

    // Resources own these, and may be unloaded between draws: they are fetched for each.
    std::vector<const CVertexData*> m_bases;
    std::vector<CVertexData*> m_framesA;
    std::vector<CVertexData*> m_framesB;
    float m_frameRatio = 0.0f;
};

} // namespace zarn

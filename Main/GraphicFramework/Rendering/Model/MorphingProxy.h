#pragma once

#include "Base/BaseFramework/Objects/Proxy.h"
#include "Include/EnumFlag.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"

#include <optional>

namespace zarn {

class CHelperForMorphing;
class CMorphing;
class CVertexData;

enum MorphingMode : uint32_t {
    // The values
    MORPHING_STATIC = 0,   ///< A shape control from 0 to 2, made of three frames.
    MORPHING_ANIMATED = 1, ///< Plays through its frames.

    // The flags
    MORPHING_RESERVED = 0x100,
    MORPHING_ON_DEVICE = 0x200, ///< Of a CMorphingData: the vertex shader blends the animated part.
};

using MorphingFlags = CEnumFlag<MorphingMode, 255>;

/// One morph on one model: the resource, whose path is its name, its settings and its position.
/// Owned by a CMorphingData, GL thread only.
class CMorphingProxy final : public CProxy {
public:
    /// The position at which a static part leaves the mesh as it is.
    static constexpr float kNeutralShape = 1.0f;

    /// Without `info` the morph's own settings hold. The mesh index -1 stands for all meshes.
    CMorphingProxy(CGlobalData* context, const STRING& morphPath, const SAniInfo* info, const MorphingFlags& mode,
                   int meshIndex);
    CMorphingProxy(const CMorphingProxy&) = delete;
    CMorphingProxy& operator=(const CMorphingProxy&) = delete;
    ~CMorphingProxy() override;

    bool IsAnimated() const { return m_mode.GetValue() == MORPHING_ANIMATED; }
    int GetMeshIndex() const { return m_meshIndex; }
    bool CoversMesh(size_t mesh) const;
    /// Null until some are given or the morph has loaded.
    const SAniInfo* GetAniInfo() const { return m_info ? &*m_info : nullptr; }

    // The position

    void SetFrameTime(float position);
    /// Only an animated part moves.
    void AddFrameTime(float seconds);
    float GetCurFrameRatio() const;
    /// Whether the position has changed since PlayMorphing.
    bool IsChanged() const { return m_changed; }
    /// Whether the results hold a shape of this static part.
    bool IsApplied() const { return m_appliedPosition != kNeutralShape; }
    /// Back to the position 0, for results that hold nothing of this part.
    Result ResetMorphing();
    /// The results have been thrown away: what they held of this part is to be applied again.
    void ForgetApplied();

    bool IsRemoveAfterBake() const { return m_removeAfterBake; }
    void SetRemoveAfterBake(bool remove) { m_removeAfterBake = remove; }

    // The morph. Each of these moves its loading on, and fails until its file is read.

    CMorphing* GetLoadedMorphing();
    Result GetTotalMeshData(int& meshes);
    /// `mesh` is the model's, here and below.
    Result GetMeshData(unsigned mesh, unsigned& vertexCount, uint32_t& vertexFormat);
    /// The offsets of the frames on either side of the position, which is wrapped or stopped at the end.
    Result GetCurrentVertexData(unsigned mesh, CVertexData*& frameA, CVertexData*& frameB);
    /// Brings the helper's results up to date with the position.
    Result PlayMorphing(CHelperForMorphing* helper);

private:
    Result LoadDataFromResource(const CMorphing* morph);
    unsigned GetMorphMesh(unsigned mesh) const;

    CGeneralID<2> m_morph;
    std::optional<int> m_resourceVersion;
    std::optional<SAniInfo> m_info;
    MorphingFlags m_mode;
    int m_meshIndex;
    float m_position = 0.0f;
    float m_appliedPosition = kNeutralShape;
    bool m_changed = false;
    bool m_removeAfterBake = false;
};

} // namespace zarn

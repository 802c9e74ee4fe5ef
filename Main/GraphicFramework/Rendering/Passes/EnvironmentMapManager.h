#pragma once

#include "Base/BaseLibrary/Geometry/ClientPlane.h"
#include "Main/GraphicFramework/Rendering/Passes/PassCamera.h"
#include "Main/GraphicFramework/Scene/Host/CameraPasses.h"
#include "Main/ResourceFramework/Assets/Geometry/EnvironmentMapData.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace zarn {

/// A camera's planar reflections. Objects with mirrors register while the camera draws them; ahead of the next frame
/// the scene is drawn once for each plane, as seen from behind it, and its meshes get that picture. GL thread only.
class CEnvironmentMapManager final : public CEnvironmentMapPass {
public:
    explicit CEnvironmentMapManager(int foid = FOID_ENVIRONMENT_MAP_MANAGER, CDataStorage* properties = nullptr);
    /// Starts from the defaults: Clone loads the rest.
    explicit CEnvironmentMapManager(const CEnvironmentMapManager* source) : CEnvironmentMapPass(source) {}

    int GetFOID() const override { return FOID_ENVIRONMENT_MAP_MANAGER; }
    bool IsFOMember(int kind) const override { return kind == FOID_ENVIRONMENT_MAP_MANAGER; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;
    Result DetachFrom(CBase* owner) override;

    void ResetEnvMapObjectsMap() override { m_objects.clear(); }

private:
    struct SPass;

    /// A mirroring mesh in world space.
    struct STempEnvData {
        SEnvironmentMapData mesh;
        CVector3 point;
    };

    CReferenceGuard<CFunctionObject> CloneBody() const override;

    Result RegisterEnvMapObject(CMessageData* data);
    Result CollectEnvMapData(CMessageData* data);
    Result RenderEnvMap(const CGeneralID<1000>& view, int message, CMessageData* data);

    void CollectMeshes(CGlobalData* context);
    /// Answers the bounds of their objects.
    CBox PlaceMeshes(CGlobalData* context);
    /// The null id when nothing was drawn.
    CGeneralID<1> RenderReflection(const SPass& pass, size_t textureIndex, size_t mirror);

    std::set<CGeneralID<1000>> m_objects; ///< Those with a mirror in the owner's latest view.
    CPassCamera m_reflectionCamera;
    bool m_iterating = false;
    std::optional<uint32_t> m_clearColor; ///< Without it, the owner's.
    int32_t m_textureSize = 512;
    std::vector<CGeneralID<1>> m_textures; ///< One for each group, by its place in the pass.

    // Of the present pass. Each mirror has its plane at the same index.
    std::vector<SEnvironmentMapData> m_meshes;
    std::vector<STempEnvData> m_mirrors;
    std::vector<CPlane> m_planes;
};

} // namespace zarn

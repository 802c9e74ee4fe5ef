#pragma once

// Guards that lay one object's textures over the materials of a shared model, for the length of a draw.
// One that has no texture does nothing.

#include "Include/GeneralID.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"

#include <map>

namespace zarn {

class CLightmapObject;

/// By camera and mesh index.
using EnvironmentMaps = std::map<CGeneralID<1000>, std::map<int, CGeneralID<1>>>;

/// The material that draws the first pass of a mesh, whose slot goes to `slot`. Null while its library is loading.
CMaterialData* GetMeshMaterial(CModel& model, const CHelperForModelRender& record, int mesh, int* slot = nullptr);

template <class Visit>
void ForEachMeshMaterial(CModel& model, const CHelperForModelRender& record, Visit visit)
{
    for (int mesh = 0; mesh < model.GetTotalMesh(); ++mesh) {
        if (CMaterialData* material = GetMeshMaterial(model, record, mesh))
            visit(*material);
    }
}

class CMaterialGuard {
public:
    CMaterialGuard(const CMaterialGuard&) = delete;
    CMaterialGuard& operator=(const CMaterialGuard&) = delete;

protected:
    CMaterialGuard(CModel& model, const CHelperForModelRender& record) : m_model(model), m_record(record) {}
    ~CMaterialGuard() = default;

    CModel& m_model;
    const CHelperForModelRender& m_record;
};

class [[nodiscard]] CLightmapGuard : CMaterialGuard {
public:
    CLightmapGuard(CModel& model, const CHelperForModelRender& record, CLightmapObject* lightmap);
    ~CLightmapGuard();

private:
    void Apply(const CGeneralID<1>& texture, float intensity);

    bool m_applied = false;
};

class [[nodiscard]] CCubeMapGuard : CMaterialGuard {
public:
    CCubeMapGuard(CModel& model, const CHelperForModelRender& record, const CGeneralID<1>& texture);
    ~CCubeMapGuard();

private:
    void Apply(const CGeneralID<1>& texture);

    bool m_applied;
};

/// For a camera that has no reflections of this object, it takes the environment element out of the draw.
class [[nodiscard]] CEnvmapGuard : CMaterialGuard {
public:
    CEnvmapGuard(CModel& model, CHelperForModelRender& record, const EnvironmentMaps& maps,
                 const CGeneralID<1000>& camera);
    ~CEnvmapGuard() { Apply(false); }

private:
    /// False when the camera has none.
    bool Apply(bool on);

    const EnvironmentMaps& m_maps;
    CGeneralID<1000> m_camera;
};

} // namespace zarn

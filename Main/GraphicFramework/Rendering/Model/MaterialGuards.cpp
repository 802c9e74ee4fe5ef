/*
 * Puts a lightmap, a cube map or one camera's environment textures on the materials that a draw
 * record selects from a shared model. Each guard sets them when it is built and puts the null id
 * in their place when it goes. Both times the materials are looked up anew through the same model
 * and record, so these must outlive the guard and still lead to the same slots at its end.
 */
#include "Main/GraphicFramework/Rendering/Model/MaterialGuards.h"

#include "Main/GraphicFramework/Rendering/Model/LightmapObject.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"

namespace zarn {

CMaterialData* GetMeshMaterial(CModel& model, const CHelperForModelRender& record, int mesh, int* slot)
{
    const CMesh* found = model.GetMesh(mesh);
    return Verify(found) ? model.GetCurrentMaterialData(found->GetMaterialIndex(), &record, slot) : nullptr;
}

CLightmapGuard::CLightmapGuard(CModel& model, const CHelperForModelRender& record, CLightmapObject* lightmap)
    : CMaterialGuard(model, record)
{
    if (!lightmap || !lightmap->IsReady())
        return;
    const float intensity = lightmap->GetIntensity();
    // This also moves the loading on, so asking at every draw is what brings the image in. Until
    // then the id is null, and there is nothing to undo.
    const CGeneralID<1> texture = lightmap->GetLightmapTexID();
    m_applied = !texture.IsNull();
    if (m_applied)
        Apply(texture, intensity);
}

CLightmapGuard::~CLightmapGuard()
{
    if (m_applied)
        Apply({}, 1.0f);
}

void CLightmapGuard::Apply(const CGeneralID<1>& texture, float intensity)
{
    ForEachMeshMaterial(m_model, m_record,
                        [&](CMaterialData& material) { material.SetLightmap(texture, intensity, true); });
}

CCubeMapGuard::CCubeMapGuard(CModel& model, const CHelperForModelRender& record, const CGeneralID<1>& texture)
    : CMaterialGuard(model, record), m_applied(!texture.IsNull())
{
    if (m_applied)
        Apply(texture);
}

CCubeMapGuard::~CCubeMapGuard()
{
    if (m_applied)
        Apply({});
}

void CCubeMapGuard::Apply(const CGeneralID<1>& texture)
{
    ForEachMeshMaterial(m_model, m_record, [&](CMaterialData& material) { material.SetCubeMap(texture); });
}

CEnvmapGuard::CEnvmapGuard(CModel& model, CHelperForModelRender& record, const EnvironmentMaps& maps,
                           const CGeneralID<1000>& camera)
    : CMaterialGuard(model, record), m_maps(maps), m_camera(camera)
{
    // The draw reads the mode from the record, so the bit has to go before the draw starts.
    if (!Apply(true))
        record.SetMaterialMode(record.GetMaterialMode() & ~MATERIAL_ENVIRONMENT);
}

bool CEnvmapGuard::Apply(bool on)
{
    // The destructor searches again, so this camera's entries must stay as they are while the
    // guard lives.
    const auto textures = m_maps.find(m_camera);
    if (textures == m_maps.end())
        return false;
    for (const auto& [mesh, texture] : textures->second) {
        if (CMaterialData* material = GetMeshMaterial(m_model, m_record, mesh))
            material->SetEnvMap(on ? texture : CGeneralID<1>());
    }
    return true;
}

} // namespace zarn

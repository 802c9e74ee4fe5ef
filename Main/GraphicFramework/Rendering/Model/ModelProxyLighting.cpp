// A model proxy: its baked light and its reflections.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Rendering/Model/ModelProxyExtras.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Model/ResourceStatusData.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

namespace {

// Goes last into the name that MakeLightmapPath builds, so raising it makes files baked under the
// old number go unfound.
constexpr int kLightmapFileVersion = 2;

/// A new version of the model, or of the way of baking, makes another name.
STRING MakeLightmapPath(const CModel& model, const STRING& path)
{
    // Without a manager there is no lightmap logic ID to put in the name, so the path goes back
    // unchanged, without even the extension.
    if (!model.GetResourceManager()) {
        LogDebug("_MakeLightmapPath - no resource manager.");
        return path;
    }
    // For path "room", a model file "hall" of version 3, logic ID 1 and file version 2 this gives
    // "room_hall312.bmp".
    return STRING::Formatted("%s_%s%d%d%d.bmp", path.c_str(), model.GetResourceName().GetFileNameOnly().c_str(),
                             model.GetResourceVersion(), CResourceManager::GetLightmapLogicID(), kLightmapFileVersion);
}

} // namespace

// Lightmaps

Result CModelProxy::UseBakedLightmap(const STRING& path, float intensity, bool makePath)
{
    // While an earlier lightmap is not ready, it stays and the new path and intensity are dropped,
    // though the caller still gets RESULT_OK.
    if (m_extras && m_extras->lightmap && !m_extras->lightmap->IsReady()) {
        LogDebug("CModelProxy::GenerateLightmap - now generating lightmap.");
        return RESULT_OK;
    }
    // The name can only be made from a loaded model, as it holds the model's version. Until then
    // the call waits with its own copies of the arguments and starts over from the top.
    const auto [model, awaited] = GetLoadState();
    if (!model) {
        return Delay(awaited, DelayedCall::Lightmap, 0, 0,
                     [=, this] { return UseBakedLightmap(path, intensity, makePath); });
    }
    return LoadLightmap(*model, makePath ? MakeLightmapPath(*model, path) : path, intensity);
}

// Compares with the last name a material asked for, not with the lightmap in use. The same request
// can therefore come again and again without a reload, and a lightmap set through UseBakedLightmap
// stays until a material names another one. The name is noted before loading, so a failed load is
// not tried again for it.
void CModelProxy::AdoptNamedLightmap(CModel& model, const SResourceStatusData& status)
{
    if (status.lightmapName.empty() || status.lightmapName == Extras().namedLightmap)
        return;
    m_extras->namedLightmap = status.lightmapName;
    LoadLightmap(model, status.lightmapName, status.lightmapIntensity);
}

// The old lightmap is released first, and the new one is stored before it loads, so the proxy
// holds it even when the result is a failure.
Result CModelProxy::LoadLightmap(CModel& model, const STRING& path, float intensity)
{
    ResetLightmapData();
    const auto lightmap = MakeReference<CLightmapObject>(GetGlobalData(), path, intensity);
    Extras().lightmap = lightmap;
    return lightmap->UseBakedLightmap(&model);
}

void CModelProxy::ResetLightmapData()
{
    // Without extras there is no lightmap to release, and none are made just for this.
    if (m_extras)
        CLightmapObject::ReleaseLightmapObject(m_extras->lightmap);
}

Result CModelProxy::GenerateLightmap(CWindowManagerBase*, CBase*, const CMatrix4&, const SLightmapParameters&, float,
                                     bool)
{
    Verify(false);
    return RESULT_FAIL;
}

// Without a lightmap the progress is 0 and the text is left as it was.
int CModelProxy::GetGeneratingLightmapProgress(STRING* text) const
{
    return Verify(m_extras && m_extras->lightmap) ? m_extras->lightmap->GetGeneratingLightmapProgress(text) : 0;
}

// Reflections

void CModelProxy::SetCubeMap(const CGeneralID<1>& texture)
{
    // This texture is kept by the proxy, while the overload with a path sets the cube map on the
    // model itself. Both switch the same flag.
    Extras().cubeMap = texture;
    m_cubeMapOn = !texture.IsNull();
}

void CModelProxy::SetCubeMap(const STRING& path)
{
    // Nothing is delayed here: without a loaded model the call has no effect, and the flag keeps
    // its value too.
    CModel* model = GetLoadedModel(false);
    if (!model)
        return;
    m_cubeMapOn = !path.empty();
    if (m_cubeMapOn)
        model->SetCubeMap(path);
    else
        model->ResetCubeMap();
}

// A null texture removes the entry of that camera and mesh. The camera goes with its last mesh, so
// the map holds no camera without textures, and removing for an unknown camera adds nothing.
void CModelProxy::SetEnvironmentMap(const CGeneralID<1000>& camera, int meshIndex, const CGeneralID<1>& texture)
{
    EnvironmentMaps& maps = Extras().environmentMaps;
    if (!texture.IsNull()) {
        maps[camera][meshIndex] = texture;
    } else if (const auto textures = maps.find(camera); textures != maps.end()) {
        textures->second.erase(meshIndex);
        if (textures->second.empty())
            maps.erase(textures);
    }
}

void CModelProxy::GetEnvironmentMapData(const CGeneralID<1000>& object, int slot, CMessageHandler* handler,
                                        unsigned environmentType)
{
    if (CModel* model = GetLoadedModel(true)) {
        // Built from this proxy's own passes, and alive only until the call below returns.
        const CHelperForModelRender record(PassTables());
        model->GetEnvironmentMapData(object, slot, handler, &record, static_cast<int>(environmentType));
    }
}

} // namespace zarn

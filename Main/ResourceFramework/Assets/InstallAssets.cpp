/*
 * Connects the resource manager to the concrete asset types. InstallAssets registers one request
 * function for each resource type in a table, then hands over a default material built here. Types
 * with a getter of their own share one template that forwards path and flag to it. Lightmap
 * coordinates and the parts of a Moonwick file are reached through the resource that contains
 * them; when that is not ready, the request logs a message and returns null.
 */
#include "Main/ResourceFramework/Assets/InstallAssets.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/ResourceFramework/Assets/Animation/Animation.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Assets/Model/LightmapUVObject.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceGuards.h"

namespace zarn {
namespace {

/// White, and fully transparent: what is drawn with it marks the stencil buffer and nothing else.
constexpr const char* kDefaultMaterialCode = "\treturn FLOAT4(1.0,1.0,1.0,0.0);";

// The getter is a template argument, so each use is a plain function with the signature that the
// table needs, and no object has to carry the getter.
template <class T, T* (CResourceManager::*Get)(const STRING&, ResourceFlag)>
CResourceObject* Request(CResourceManager& manager, const STRING& path, ResourceFlag request, const SFullLoadData&)
{
    return (manager.*Get)(path, request);
}

CResourceObject* RequestLightmapUV(CResourceManager& manager, const STRING& path, ResourceFlag, const SFullLoadData&)
{
    CModel* model = manager.GetModel(path, 0);
    // Made before the checks, so that it covers every way out, including the call that fetches the
    // object. Without a model it gets an empty ID.
    const CResourceIDGuard held(manager.GetGlobalData(), model ? model->GetID() : CGeneralID<2>());
    if (model && model->IsFileLoaded())
        return model->GetLightmapUVObject(0, 0);
    LogDebug("CResourceManager::FullLoad - you must load model before getting lightmap uv object.");
    return nullptr;
}

/// One model or animation of a Moonwick file that is loaded already.
template <ResourceType Type>
CResourceObject* RequestMoonwickPart(CResourceManager& manager, const STRING& path, ResourceFlag request,
                                     const SFullLoadData& data)
{
    constexpr bool kIsModel = Type == RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE;
    // The caller's flag is not used for the file, only for the part taken from it below.
    CMoonwickResource* file = manager.GetMoonwickResource(path, 0);
    const CResourceIDGuard held(manager.GetGlobalData(), file ? file->GetID() : CGeneralID<2>());
    // Having the file is not enough: it must be on the device before a part is requested.
    if (!file || !file->IsOnDevice()) {
        LogDebug("CResourceManager::FullLoad - [%s] moonwick resource is not loaded.",
                 kIsModel ? "RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE" : "RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE");
        return nullptr;
    }
    if constexpr (kIsModel)
        return file->GetModel(data.moonwickIndex, request);
    else
        return file->GetAnimation(data.moonwickIndex, request);
}

// Each type has one row, and their order does not matter. A new asset type needs a row here to get
// its request function from InstallAssets; one that lives inside another resource also needs a
// function that fetches its container first.
constexpr std::pair<ResourceType, CResourceManager::FullLoadRequest> kFullLoadRequests[] = {
    {RESOURCE_FRAMEANIMATION, Request<CAnimation, &CResourceManager::GetAnimation>},
    {RESOURCE_MATERIAL, Request<CMaterialResource, &CResourceManager::GetMaterial>},
    {RESOURCE_MODEL, Request<CModel, &CResourceManager::GetModel>},
    {RESOURCE_MORPHING, Request<CMorphing, &CResourceManager::GetMorphing>},
    {RESOURCE_LIGHTMAPUV, RequestLightmapUV},
    {RESOURCE_MOONWICKRESOURCE, Request<CMoonwickResource, &CResourceManager::GetMoonwickResource>},
    {RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE, RequestMoonwickPart<RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE>},
    {RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE, RequestMoonwickPart<RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE>},
};

// Only the colour adjustment code is set on the description; everything else keeps the defaults of
// SShaderInfo. The caller owns the result.
std::unique_ptr<CMaterialData> MakeDefaultMaterial()
{
    SShaderInfo description;
    description.SetCustomShaderCode(SShaderInfo::kColorAdjust, kDefaultMaterialCode);
    auto material = std::make_unique<CMaterialData>();
    material->SetShaderInfo(&description, nullptr);
    return material;
}

} // namespace

void InstallAssets(CResourceManager& manager)
{
    for (const auto& [type, request] : kFullLoadRequests)
        manager.SetFullLoadRequest(type, request);
    manager.SetDefaultMaterial(MakeDefaultMaterial());
}

} // namespace zarn

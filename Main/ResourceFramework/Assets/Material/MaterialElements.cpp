/*
 * Implements the kinds of material elements, each a set of parameters under one material bit, and
 * the factory that makes an empty one for a record to fill. Applying a kind first works out the
 * current values that depend on the scene, such as lit colours, the mirror's projection or the
 * lightmap's offset, and then lets the base send all parameters to the shader. Stored values stay
 * as they are, so the same element can be applied again under another light. A level map that was
 * merged into another element's image is set separately through ApplyLevelmap, which looks for
 * that image in the material.
 */
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"

#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/Device/TextureData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialImageParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialValueParam.h"
#include "Main/ResourceFramework/Assets/Model/ResourceStatusData.h"

#include <optional>

namespace zarn {
namespace {

using enum ShaderVarNames;

/// From this sub-version on, records hold the environment's type and the lightmap's name. It compares as text.
constexpr const char* kSubVersionWithOthers = "2";

/// A render state in which the unlit ambient colour is left as it is. The GL device never enters it.
constexpr uint32_t kStatePlainAmbient = 0x2000;

/// The global colour is the pixel shader's business, where there is one.
CVector4 WithGlobalColor(const CGraphicAPI& api, const CVector4& color)
{
    return api.HasEngineFlag(ENGINE_NO_PIXEL_SHADER) ? Modulate(color, api.GetGlobalColor()) : color;
}

// The order of the tests matters. The ambient pass takes the light's colour alone and ignores the
// stored one; without vertex shaders the stored colour goes out untouched, whatever the lighting
// state. Only then does the state decide whether the light is multiplied in.
CVector4 LightAmbient(const CGraphicAPI& api, const CLightProperty& light, const CVector4& stored)
{
    if (api.HasEngineFlag(ENGINE_AMBIENT_PASS))
        return light.ambient;
    if (api.HasEngineFlag(ENGINE_NO_VERTEX_SHADER))
        return stored;
    if (api.HasState(STATE_LIGHTING))
        return WithGlobalColor(api, Modulate(light.ambient, stored));
    return api.HasState(kStatePlainAmbient) ? stored : WithGlobalColor(api, stored);
}

// Unlit, the stored colour is returned without the global colour, unlike in LightAmbient.
CVector4 LightDiffuse(const CGraphicAPI& api, const CLightProperty& light, const CVector4& stored)
{
    if (api.HasEngineFlag(ENGINE_NO_VERTEX_SHADER) || !api.HasState(STATE_LIGHTING))
        return stored;
    return WithGlobalColor(api, Modulate(light.diffuse, stored));
}

// The highlight takes the light's diffuse colour. Neither the lighting state nor the global colour
// has a say here.
CVector4 LightSpecular(const CGraphicAPI& api, const CLightProperty& light, const CVector4& stored)
{
    return api.HasEngineFlag(ENGINE_NO_VERTEX_SHADER) ? stored : Modulate(light.diffuse, stored);
}

/// Makes a colour's current value what the main light turns its stored value into.
template <auto Light>
void UpdateColor(CMaterialElement& element, ShaderVarNames variable, const CShaderData* shader)
{
    // Without a shader, a device or a main light there is nothing to compute with, and the current
    // value stays what it was.
    const CGraphicAPI* api = shader ? shader->GetGraphicAPI() : nullptr;
    const CLightProperty* light = api ? api->GetMainLightProperty() : nullptr;
    if (!light)
        return;
    // The computation starts from the stored value, not from the current one. Otherwise every
    // Apply would multiply the light in once more.
    if (auto* color = element.FindParam<CMaterialFloat4Param>(variable); Verify(color))
        color->SetCurrentValue(Light(*api, *light, color->GetStoredValue()));
}

void GetStoredColor(const CMaterialElement& element, ShaderVarNames variable, CVector4& color)
{
    // Without such a parameter the caller's colour is left alone, as GetGeneralData promises.
    if (const auto* param = element.FindParam<CMaterialFloat4Param>(variable))
        color = param->GetStoredValue();
}

/// The parameter's texture, if the shader's device has it.
const CTextureData* FindTexture(const CShaderData& shader, const CMaterialTextureIDParam& param)
{
    // A null ID is not looked up. The result may also be null for a valid ID, so callers have to
    // test it.
    const CGraphicAPI* api = shader.GetGraphicAPI();
    return api && !param.GetTextureID().IsNull() ? api->FindTexture(param.GetTextureID()) : nullptr;
}

// The custom bits lie next to each other, starting at MATERIAL_CUSTOM1: that bit shifted left by 2
// gives index 2. A value with several bits set matches none of them.
std::optional<ShaderVarNames> FindCustomVariable(uint32_t bit)
{
    for (int i = 0; i < CMaterialCustomData::kCount; ++i) {
        if (bit == uint32_t(MATERIAL_CUSTOM1) << i)
            return GetCustomTextureVar(i);
    }
    return std::nullopt;
}

} // namespace

// Elements with an image

bool CMaterialMapElement::HasMap() const
{
    // A custom element whose bit has no variable carries kNoVariable, which must not be looked up
    // as a name.
    return m_textureVariable != CMaterialParam::kNoVariable && GetMaterialParam(m_textureVariable);
}

void CMaterialMapElement::InsertMap(CResourceManager* manager, const STRING& fileName, SImageProp properties,
                                    uint32_t addedProperties, bool textureFlag)
{
    // An empty name adds no parameter at all, so HasMap is false afterwards and the element
    // contributes no map.
    if (fileName.empty())
        return;
    // The properties were passed by value, so the added bits do not reach the caller's copy.
    properties.props = properties.props.GetWord() | addedProperties;
    InsertParam(std::make_unique<CMaterialImageParam>(manager, m_textureVariable, fileName, properties, textureFlag));
}

bool CMaterialMapElement::GetMapData(STRING& fileName, SImageProp& properties, bool includeInactive) const
{
    const auto* map = HasMap() ? FindParam<CMaterialImageParam>(m_textureVariable) : nullptr;
    // A map is inactive when another element's image carries it. It is then reported only on
    // request; in every case that returns false, both outputs keep their values.
    if (!map || (map->HasFlag(CMaterialParam::kInactive) && !includeInactive))
        return false;
    fileName = map->GetTextureProxy().GetFileName();
    properties = map->GetTextureProxy().GetImageProp();
    return true;
}

void CMaterialMapElement::GetGeneralData(CVector4&, STRING& fileName, SImageProp& properties, float& level,
                                         bool includeInactive) const
{
    // The level is the first component of the ratio. The legacy reader stores one level in the
    // first three, so any of those would do for its images.
    if (GetMapData(fileName, properties, includeInactive))
        level = properties.ratio.x;
}

// Sets this element's texture variable to the image of the element that carries the merged map.
// RESULT_EXISTS means that the element's own map is still active and nothing was set here;
// RESULT_NOT_HANDLED means that there is no map or no fitting carrier.
Result CMaterialMapElement::ApplyMergedMap(CResourceManager* manager, CShaderData* shader, CMaterialData& material,
                                           SLevelmapHost first, SLevelmapHost second) const
{
    if (!Verify(shader && shader->GetGraphicAPI()))
        return RESULT_FAIL;
    const auto* own = FindParam<CMaterialImageParam>(m_textureVariable);
    if (!own)
        return RESULT_NOT_HANDLED;
    if (!own->HasFlag(CMaterialParam::kInactive))
        return RESULT_EXISTS;

    // The choice depends on whether the first element exists, not on whether it has an image. If
    // it exists without one, the second is not tried.
    const SLevelmapHost host = material.GetMaterialElement(first.bit) ? first : second;
    CMaterialElement* element = material.GetMaterialElementForModification(host.bit);
    if (!element)
        return RESULT_NOT_HANDLED;
    auto* carrier = element->FindParam<CMaterialImageParam>(host.variable);
    if (!Verify(carrier))
        return RESULT_NOT_HANDLED;

    CTextureProxy& proxy = carrier->GetTextureProxy();
    // The carrier may have been merged with a different map, or with none. The names are compared
    // by their file name part.
    if (!Verify(proxy.GetImageProp().alphaMapName.GetFileName() == own->GetTextureProxy().GetFileName().GetFileName()))
        return RESULT_NOT_HANDLED;
    const CGeneralID<1> texture = proxy.GetTextureID(manager);
    // Texture and sampling properties both come from the carrier; only the variable is this
    // element's own.
    return shader->SetShaderParam(m_textureVariable, texture, proxy.GetImageProp().props, true);
}

// Ambient

CMaterialAmbientData::CMaterialAmbientData(const CVector4& color) : CMaterialAmbientData()
{
    InsertParam(std::make_unique<CMaterialFloat4Param>(AMBIENT_COLOR, color));
}

std::unique_ptr<CMaterialElement> CMaterialAmbientData::Clone(CResourceManager* manager) const
{
    // Each kind repeats this with its own type, so that the copy keeps its virtual functions.
    return std::make_unique<CMaterialAmbientData>(manager, *this);
}

void CMaterialAmbientData::GetGeneralData(CVector4& color, STRING&, SImageProp&, float&, bool) const
{
    GetStoredColor(*this, AMBIENT_COLOR, color);
}

Result CMaterialAmbientData::Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status)
{
    // The colour is computed first because the base sends the current values. The diffuse and
    // specular kinds keep the same order.
    UpdateColor<LightAmbient>(*this, AMBIENT_COLOR, shader);
    return CMaterialElement::Apply(manager, shader, status);
}

// Diffuse

CMaterialDiffuseData::CMaterialDiffuseData(CResourceManager* manager, const CVector4& color, const STRING& fileName,
                                           const SImageProp& properties)
    : CMaterialDiffuseData()
{
    InsertParam(std::make_unique<CMaterialFloat4Param>(DIFFUSE_COLOR, color));
    InsertMap(manager, fileName, properties, 0, true);
}

std::unique_ptr<CMaterialElement> CMaterialDiffuseData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialDiffuseData>(manager, *this);
}

uint32_t CMaterialDiffuseData::GetAllMaterialBits() const
{
    // The alpha flag is known once the image is loaded, so the opacity bit may be missing until
    // the first complete Apply.
    return MATERIAL_DIFFUSE | (HasTextureFlag(TEXTURE_ALPHA) ? MATERIAL_OPACITY : MATERIAL_NONE);
}

void CMaterialDiffuseData::GetGeneralData(CVector4& color, STRING& fileName, SImageProp& properties, float&,
                                          bool includeInactive) const
{
    GetStoredColor(*this, DIFFUSE_COLOR, color);
    GetMapData(fileName, properties, includeInactive);
}

Result CMaterialDiffuseData::Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status)
{
    UpdateColor<LightDiffuse>(*this, DIFFUSE_COLOR, shader);
    return CMaterialElement::Apply(manager, shader, status);
}

// Specular

CMaterialSpecularData::CMaterialSpecularData(CResourceManager* manager, const CVector4& color, const STRING& fileName,
                                             const SImageProp& properties)
    : CMaterialSpecularData()
{
    InsertParam(std::make_unique<CMaterialFloat4Param>(SPECULAR_COLOR, color));
    InsertMap(manager, fileName, properties, TEXTURE_LEVEL_MAP, false);
}

std::unique_ptr<CMaterialElement> CMaterialSpecularData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialSpecularData>(manager, *this);
}

void CMaterialSpecularData::GetGeneralData(CVector4& color, STRING& fileName, SImageProp& properties, float& level,
                                           bool includeInactive) const
{
    GetStoredColor(*this, SPECULAR_COLOR, color);
    // The base call adds the file, the properties and the level. It does not touch the colour that
    // was fetched before it.
    CMaterialMapElement::GetGeneralData(color, fileName, properties, level, includeInactive);
}

Result CMaterialSpecularData::Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status)
{
    UpdateColor<LightSpecular>(*this, SPECULAR_COLOR, shader);
    return CMaterialElement::Apply(manager, shader, status);
}

Result CMaterialSpecularData::ApplyLevelmap(CResourceManager* manager, CShaderData* shader, CMaterialData& material)
{
    // A bump element is preferred as the carrier, and the diffuse map is used only when the
    // material has none. The pairs have to match those by which the maps were merged.
    return ApplyMergedMap(manager, shader, material, {MATERIAL_BUMP, NORMAL_TEXTURE},
                          {MATERIAL_DIFFUSE, DIFFUSE_TEXTURE});
}

// Opacity, bump and glow

CMaterialOpaData::CMaterialOpaData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties)
    : CMaterialOpaData()
{
    InsertMap(manager, fileName, properties, TEXTURE_LEVEL_MAP, false);
}

std::unique_ptr<CMaterialElement> CMaterialOpaData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialOpaData>(manager, *this);
}

Result CMaterialOpaData::ApplyLevelmap(CResourceManager* manager, CShaderData* shader, CMaterialData& material)
{
    // Here the glow element comes first, then diffuse.
    return ApplyMergedMap(manager, shader, material, {MATERIAL_GLOW, GLOW_TEXTURE},
                          {MATERIAL_DIFFUSE, DIFFUSE_TEXTURE});
}

CMaterialBumpData::CMaterialBumpData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties)
    : CMaterialBumpData()
{
    // The check does not stop the constructor: with an empty name InsertMap adds nothing and the
    // element stays without a map.
    Verify(!fileName.empty());
    InsertMap(manager, fileName, properties, TEXTURE_BUMP_MAP, false);
}

std::unique_ptr<CMaterialElement> CMaterialBumpData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialBumpData>(manager, *this);
}

CMaterialGlowData::CMaterialGlowData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties)
    : CMaterialGlowData()
{
    Verify(!fileName.empty());
    InsertMap(manager, fileName, properties, 0, false);
}

std::unique_ptr<CMaterialElement> CMaterialGlowData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialGlowData>(manager, *this);
}

// Environment and cube

CMaterialEnvironmentData::CMaterialEnvironmentData(CResourceManager* manager, const STRING& fileName,
                                                   const SImageProp& properties, const CGeneralID<1>& mirrorTexture,
                                                   EnvironmentType type)
    : CMaterialEnvironmentData(MATERIAL_ENVIRONMENT, type)
{
    InsertTextures(manager, fileName, properties, mirrorTexture);
    // The identity stands until UpdateProjection finds a mirror texture with a matrix. The
    // parameter has to exist from the start, because that function fills it in but does not create
    // it.
    InsertParam(std::make_unique<CMaterialMatrixParam>(PROJECTION_MATRIX, kIdentityMatrix));
}

// Shared with the cube kind, which keeps its cube texture under the same MIRROR_TEXTURE variable
// but has no projection.
void CMaterialEnvironmentData::InsertTextures(CResourceManager* manager, const STRING& fileName,
                                              const SImageProp& properties, const CGeneralID<1>& mirrorTexture)
{
    InsertMap(manager, fileName, properties, TEXTURE_LEVEL_MAP, false);
    InsertParam(std::make_unique<CMaterialTextureIDParam>(MIRROR_TEXTURE, mirrorTexture, false));
}

std::unique_ptr<CMaterialElement> CMaterialEnvironmentData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialEnvironmentData>(manager, *this);
}

Result CMaterialEnvironmentData::Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status)
{
    // The cube kind inherits this function. It has no projection parameter, so the check in
    // UpdateProjection would fail for it.
    if (shader && GetMaterialBit() == MATERIAL_ENVIRONMENT)
        UpdateProjection(*shader);
    return CMaterialElement::Apply(manager, shader, status);
}

void CMaterialEnvironmentData::UpdateProjection(const CShaderData& shader)
{
    const auto* mirror = FindParam<CMaterialTextureIDParam>(MIRROR_TEXTURE);
    auto* projection = FindParam<CMaterialMatrixParam>(PROJECTION_MATRIX);
    const CTextureData* texture = Verify(mirror && projection) ? FindTexture(shader, *mirror) : nullptr;
    // Without a texture, or with one that has no render target matrix, the last projection stays
    // in place.
    if (!texture || !texture->renderTargetMatrix)
        return;
    // The product includes the world matrix of the object being drawn, so it has to be computed
    // again at each Apply. The device is not null here, since FindTexture found a texture through
    // it. The factors cannot be swapped.
    projection->SetCurrentValue(MakeTextureBiasMatrix(texture->width, texture->height) * *texture->renderTargetMatrix *
                                shader.GetGraphicAPI()->GetWorldMatrix());
}

Result CMaterialEnvironmentData::ApplyLevelmap(CResourceManager* manager, CShaderData* shader, CMaterialData& material)
{
    // The diffuse map comes before the bump map, the reverse of the specular kind.
    return ApplyMergedMap(manager, shader, material, {MATERIAL_DIFFUSE, DIFFUSE_TEXTURE},
                          {MATERIAL_BUMP, NORMAL_TEXTURE});
}

void CMaterialEnvironmentData::LoadDataOthers(const STRING& subVersion, CParamSet& set)
{
    // An older record has no such number. Reading one anyway would take the value that follows the
    // element, so the type stays as it was constructed.
    if (subVersion < kSubVersionWithOthers)
        return;
    // A number past ENVIRONMENT_CUBE is consumed but not taken over, so m_type keeps a valid
    // value. If the number is missing, the current type serves as the default.
    if (const auto type = set.Read<uint32_t>(m_type); type <= ENVIRONMENT_CUBE)
        m_type = EnvironmentType(type);
}

void CMaterialEnvironmentData::SaveDataOthers(const STRING& subVersion, CParamSet& set) const
{
    // The condition has to mirror the one in LoadDataOthers, or everything after this element
    // would be read from the wrong place.
    if (subVersion >= kSubVersionWithOthers)
        set << uint32_t(m_type);
}

CMaterialCubeData::CMaterialCubeData(CResourceManager* manager, const STRING& fileName, const SImageProp& properties,
                                     const CGeneralID<1>& cubeTexture)
    : CMaterialCubeData()
{
    InsertTextures(manager, fileName, properties, cubeTexture);
}

std::unique_ptr<CMaterialElement> CMaterialCubeData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialCubeData>(manager, *this);
}

bool CMaterialCubeData::KeepsParam(const CMaterialParam& param) const
{
    // The base asks this after reading the parameter, so a projection in a cube's record is passed
    // over without disturbing what follows.
    return !param.IsNamedAfter(PROJECTION_MATRIX);
}

// Lightmap

CMaterialLightmapData::CMaterialLightmapData(const CGeneralID<1>& texture, float intensity, bool withOffset)
    : CMaterialLightmapData()
{
    InsertParam(std::make_unique<CMaterialTextureIDParam>(LIGHT_TEXTURE, texture, false));
    // Without this parameter UpdateOffset does nothing, so the choice made here holds for the
    // element's lifetime unless the parameter is inserted later.
    if (withOffset)
        InsertParam(std::make_unique<CMaterialFloat2Param>(offsetLightmap, CIsotope<float, 2>()));
    InsertParam(std::make_unique<CMaterialFloatParam>(LIGHTMAP_INTENSITY, intensity));
}

CMaterialLightmapData::CMaterialLightmapData(const STRING& name, float intensity, bool withOffset)
    : CMaterialLightmapData(CGeneralID<1>(), intensity, withOffset)
{
    // The texture ID is still null here. It is the name that Apply hands to the status data.
    m_name = name;
}

std::unique_ptr<CMaterialElement> CMaterialLightmapData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialLightmapData>(manager, *this);
}

Result CMaterialLightmapData::Apply(CResourceManager* manager, CShaderData* shader, SResourceStatusData* status)
{
    if (status && !m_name.empty()) {
        status->lightmapName = m_name;
        // Not the current value: that is whatever the last object to share this material left behind.
        if (const auto* intensity = FindParam<CMaterialFloatParam>(LIGHTMAP_INTENSITY))
            status->lightmapIntensity = intensity->GetStoredValue();
    }
    // The offset depends on the size of the texture and must be ready before the base sends it.
    if (shader)
        UpdateOffset(*shader);
    return CMaterialElement::Apply(manager, shader, status);
}

void CMaterialLightmapData::UpdateOffset(const CShaderData& shader)
{
    const auto* lightmap = FindParam<CMaterialTextureIDParam>(LIGHT_TEXTURE);
    auto* offset = FindParam<CMaterialFloat2Param>(offsetLightmap);
    // The offset is half a texel in texture coordinates: a lightmap of 256 by 128 gives 0.5 / 256
    // = 0.001953125 and 0.5 / 128 = 0.00390625. While the texture cannot be found, the last value
    // stays.
    if (const CTextureData* texture = lightmap && offset ? FindTexture(shader, *lightmap) : nullptr)
        offset->SetCurrentValue({0.5f / float(texture->width), 0.5f / float(texture->height)});
}

void CMaterialLightmapData::LoadDataOthers(const STRING& subVersion, CParamSet& set)
{
    if (subVersion >= kSubVersionWithOthers)
        set >> m_name;
}

void CMaterialLightmapData::SaveDataOthers(const STRING& subVersion, CParamSet& set) const
{
    // Written under the same condition as it is read, and even when empty, since the reader
    // expects a text here.
    if (subVersion >= kSubVersionWithOthers)
        set << m_name;
}

// Custom

CMaterialCustomData::CMaterialCustomData(MaterialBit bit)
    : CMaterialMapElement(bit, FindCustomVariable(bit).value_or(CMaterialParam::kNoVariable))
{}

CMaterialCustomData::CMaterialCustomData(MaterialBit bit, CResourceManager* manager, const STRING& fileName,
                                         const SImageProp& properties)
    : CMaterialCustomData(bit)
{
    // The constructor called above has already chosen the texture variable from the bit, and
    // InsertMap relies on it.
    InsertMap(manager, fileName, properties, 0, true);
}

std::unique_ptr<CMaterialElement> CMaterialCustomData::Clone(CResourceManager* manager) const
{
    return std::make_unique<CMaterialCustomData>(manager, *this);
}

void CMaterialCustomData::GetGeneralData(CVector4&, STRING& fileName, SImageProp& properties, float&,
                                         bool includeInactive) const
{
    // Unlike the general map element, this one does not report a level, so the caller's value
    // stays.
    GetMapData(fileName, properties, includeInactive);
}

void CMaterialCustomData::LoadDataOthers(const STRING&, CParamSet& set)
{
    // The bit stands in the record a second time, whatever the sub-version. It has to be consumed
    // even though the element keeps the bit it was created with.
    Verify(set.Read<uint32_t>() == GetMaterialBit());
}

void CMaterialCustomData::SaveDataOthers(const STRING&, CParamSet& set) const
{
    set << uint32_t(GetMaterialBit());
}

// Takes the plain number from a record, which may be anything. The element comes without
// parameters, and its LoadData fills it in.
std::unique_ptr<CMaterialElement> CMaterialElementFactory::CreateMaterialElement(uint32_t bit)
{
    switch (bit) {
    case MATERIAL_DIFFUSE:
        return std::make_unique<CMaterialDiffuseData>();
    case MATERIAL_SPECULAR:
        return std::make_unique<CMaterialSpecularData>();
    case MATERIAL_OPACITY:
        return std::make_unique<CMaterialOpaData>();
    case MATERIAL_BUMP:
        return std::make_unique<CMaterialBumpData>();
    case MATERIAL_CUBE:
        return std::make_unique<CMaterialCubeData>();
    case MATERIAL_ENVIRONMENT:
        return std::make_unique<CMaterialEnvironmentData>();
    case MATERIAL_GLOW:
        return std::make_unique<CMaterialGlowData>();
    case MATERIAL_LIGHTMAP:
        return std::make_unique<CMaterialLightmapData>();
    case MATERIAL_AMBIENT:
        return std::make_unique<CMaterialAmbientData>();
    default:
        // What is left must be exactly one custom bit. Any other number, zero included, gives
        // null, and CMaterialData::LoadElements then gives up on the record.
        return Verify(FindCustomVariable(bit)) ? std::make_unique<CMaterialCustomData>(MaterialBit(bit)) : nullptr;
    }
}

} // namespace zarn

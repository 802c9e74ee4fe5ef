/*
 * Keeps shader values in memory as typed parameter objects and reads them back as colours and
 * textures. Values set by enum go into a fixed array and those set by string into a map; the two
 * are independent, so a value set one way is not found the other way. Setters funnel into Store,
 * while the colour and texture readers look only at the array and fall back to white.
 * PrepareShader clears both stores, so values have to be set after it.
 */
#include "Main/GraphicAPI/Device/BasicShaderData.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/ShaderParam.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

// Cube and environment share one sampler variable, so a texture set there answers for both
// elements. Each element has a single row, which lets GetTexture stop at the first match.
constexpr std::pair<MaterialBit, ShaderVarNames> kElementSamplers[] = {
    {MATERIAL_DIFFUSE, ShaderVarNames::DIFFUSE_TEXTURE},
    {MATERIAL_SPECULAR, ShaderVarNames::SPECULAR_LEVEL_TEXTURE},
    {MATERIAL_OPACITY, ShaderVarNames::OPACITY_TEXTURE},
    {MATERIAL_BUMP, ShaderVarNames::NORMAL_TEXTURE},
    {MATERIAL_CUBE, ShaderVarNames::MIRROR_TEXTURE},
    {MATERIAL_ENVIRONMENT, ShaderVarNames::MIRROR_TEXTURE},
    {MATERIAL_GLOW, ShaderVarNames::GLOW_TEXTURE},
    {MATERIAL_LIGHTMAP, ShaderVarNames::LIGHT_TEXTURE},
    {MATERIAL_ENVIRONMENT_LEVEL, ShaderVarNames::ENVIRONMENT_LEVEL_TEXTURE},
    {MATERIAL_MULTI_TEXTURE, ShaderVarNames::MultiTexture1},
    {MATERIAL_SECOND_BUMP, ShaderVarNames::NormalTexture2},
};

/// A value of the kind that the slot already holds takes its place, so that a repeated pass allocates nothing.
template <class Kind, class T>
Result Store(std::unique_ptr<CShaderParam>& slot, const T& value)
{
    // The static cast is sound only because the kind was just checked. Setting 2 and then 3 as int
    // updates one object; setting 0.5f after that replaces it with a float parameter, and the old
    // object is destroyed.
    if (ShaderParamCast<Kind>(slot.get()))
        static_cast<Kind&>(*slot).SetData(value);
    else
        slot = std::make_unique<Kind>(value);
    return RESULT_OK;
}

} // namespace

CBasicShaderData::CBasicShaderData(CGraphicAPI* device, const STRING& name) : CShaderData(device, name) {}

CBasicShaderData::~CBasicShaderData() = default;

// The enum value is used directly as an array index, here and in the overloads below, so it must
// be less than kShaderVarCount.
Result CBasicShaderData::SetShaderParam(ShaderVarNames variable, int value)
{
    return Store<CShaderIntParam>(m_params[size_t(variable)], value);
}

Result CBasicShaderData::SetShaderParam(ShaderVarNames variable, float value)
{
    return Store<CShaderFloatParam>(m_params[size_t(variable)], value);
}

Result CBasicShaderData::SetShaderParam(ShaderVarNames variable, bool value)
{
    return Store<CShaderBoolParam>(m_params[size_t(variable)], value);
}

Result CBasicShaderData::SetShaderParam(ShaderVarNames variable, const CMatrix4& value)
{
    return Store<CShaderMatrixParam>(m_params[size_t(variable)], value);
}

// An empty array is stored here, unlike in the overload by name. GetColor checks the length when
// it reads.
Result CBasicShaderData::SetShaderParam(ShaderVarNames variable, std::span<const float> values)
{
    return Store<CShaderFloatArrayParam>(m_params[size_t(variable)], values);
}

// The texture properties and the flag are ignored; only the id is kept.
Result CBasicShaderData::SetShaderParam(ShaderVarNames variable, const CGeneralID<1>& texture, CTextureProps, bool)
{
    return Store<CShaderTextureParam>(m_params[size_t(variable)], OrWhite(texture));
}

template <class Kind, class T>
Result CBasicShaderData::StoreNamed(const char* name, const T& value, const char* complaint)
{
    if (!Verify(name)) {
        LogDebug("%s", complaint);
        return RESULT_FAIL;
    }
    // Indexing adds an empty slot for a new name, which Store fills at once. The name check has to
    // come first, since the key is built from it.
    return Store<Kind>(m_namedParams[name], value);
}

Result CBasicShaderData::SetShaderParam(const char* name, int value)
{
    return StoreNamed<CShaderIntParam>(name, value, "CBasicShaderData::SetShaderIntParam - name must not be null.");
}

Result CBasicShaderData::SetShaderParam(const char* name, float value)
{
    return StoreNamed<CShaderFloatParam>(name, value, "CBasicShaderData::SetShaderFloatParam - name must not be null.");
}

Result CBasicShaderData::SetShaderParam(const char* name, bool value)
{
    return StoreNamed<CShaderBoolParam>(name, value,
                                        "CBasicShaderData::SetShaderBooleanParam - name must not be null.");
}

Result CBasicShaderData::SetShaderParam(const char* name, const CMatrix4& value)
{
    return StoreNamed<CShaderMatrixParam>(name, value,
                                          "CBasicShaderData::SetShaderMatrixParam - name and pMat must not be null.");
}

Result CBasicShaderData::SetShaderParam(const char* name, std::span<const float> values)
{
    // An empty array is refused in the same way as a missing name.
    return StoreNamed<CShaderFloatArrayParam>(
        values.empty() ? nullptr : name, values,
        "CBasicShaderData::SetShaderFloatArrayParam - name and pV must not be null.");
}

Result CBasicShaderData::SetShaderParam(const char* name, const CGeneralID<1>& texture, CTextureProps, bool)
{
    return StoreNamed<CShaderTextureParam>(name, OrWhite(texture),
                                           "CBasicShaderData::SetShaderTextureParam - name must not be null.");
}

const CShaderParam* CBasicShaderData::GetParam(const STRING& name) const
{
    // Uses find because a lookup must not add an entry, as indexing would.
    const auto found = m_namedParams.find(name);
    return found != m_namedParams.end() ? found->second.get() : nullptr;
}

void CBasicShaderData::Reset()
{
    // Assigning an array of empty pointers destroys the old parameters, so pointers obtained from
    // GetParam are invalid afterwards.
    m_params = {};
    m_namedParams.clear();
}

void CBasicShaderData::ResetParam(ShaderVarNames variable)
{
    m_params[size_t(variable)].reset();
}

void CBasicShaderData::ResetParam(const char* name)
{
    // A null name is ignored without a complaint, as is one that was never set.
    if (name)
        m_namedParams.erase(name);
}

CVector4 CBasicShaderData::GetTotalAmbient() const
{
    return GetColor(ShaderVarNames::AMBIENT_COLOR);
}

CVector4 CBasicShaderData::GetTotalDiffuse() const
{
    return GetColor(ShaderVarNames::DIFFUSE_COLOR);
}

CVector4 CBasicShaderData::GetTotalSpecular() const
{
    return GetColor(ShaderVarNames::SPECULAR_COLOR);
}

CVector4 CBasicShaderData::GetColor(ShaderVarNames variable) const
{
    const auto* color = ShaderParamCast<CShaderFloatArrayParam>(GetParam(variable));
    // Fewer than four floats, or a value of another kind such as a matrix, gives white. Extra
    // floats are ignored: {0.2, 0.4, 0.6, 1, 9} yields the first four.
    if (!Verify(color && color->GetData().size() >= 4))
        return {1.0f, 1.0f, 1.0f, 1.0f};
    const std::span<const float> channels = color->GetData();
    return {channels[0], channels[1], channels[2], channels[3]};
}

// The element is compared for equality, not as a mask, so pass one element at a time.
// MATERIAL_CUBE, for example, leads to MIRROR_TEXTURE and then to the id stored in that slot.
CGeneralID<1> CBasicShaderData::GetTexture(MaterialBit element) const
{
    const auto* row = std::find_if(std::begin(kElementSamplers), std::end(kElementSamplers),
                                   [&](const auto& sampler) { return sampler.first == element; });
    if (!Verify(row != std::end(kElementSamplers)))
        return {};
    const auto* texture = ShaderParamCast<CShaderTextureParam>(GetParam(row->second));
    // Also reached when the slot holds something other than a texture, which then counts as not
    // set.
    return texture ? texture->GetData() : GetGraphicAPI()->GetWhiteTexID();
}

// Applied when a texture is set, so the stored id is the white texture of that moment. For a
// variable never set, GetTexture asks the device at the time of reading.
CGeneralID<1> CBasicShaderData::OrWhite(const CGeneralID<1>& texture) const
{
    return texture.IsNull() ? GetGraphicAPI()->GetWhiteTexID() : texture;
}

} // namespace zarn

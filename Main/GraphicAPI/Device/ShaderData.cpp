/*
 * Hands a shader program its vector parameters and the shadow textures and matrices of the current
 * draw. ApplyDataToDevice picks the soft or the plain shadow from the calc mode. Both paths read
 * the ids and matrices from the device at that moment, so these must be set before the call. Both
 * also use the bias matrix at the end, which turns clip space into texture coordinates.
 */
#include "Main/GraphicAPI/Device/ShaderData.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/TextureData.h"
#include "Main/GraphicAPI/ShaderSource/ShaderModes.h"

namespace zarn {

// The result of the matrices is not passed on. CGraphicAPI::SetShader would take false as a
// failure and drop the program.
bool CShaderData::UseThisShader()
{
    SetShaderDefaultMatrices();
    return true;
}

// The vector overloads pass their floats on as a span, whose length of 2, 3 or 4 tells the span
// overload how many there are.
Result CShaderData::SetShaderParam(ShaderVarNames variable, const CIsotope<float, 2>& value)
{
    return SetShaderParam(variable, std::span(value.Data(), 2));
}

Result CShaderData::SetShaderParam(ShaderVarNames variable, const CVector3& value)
{
    return SetShaderParam(variable, std::span(value.Data(), 3));
}

Result CShaderData::SetShaderParam(ShaderVarNames variable, const CVector4& value)
{
    return SetShaderParam(variable, std::span(value.Data(), 4));
}

Result CShaderData::SetShaderParam(const char* name, const CIsotope<float, 2>& value)
{
    return SetShaderParam(name, std::span(value.Data(), 2));
}

Result CShaderData::SetShaderParam(const char* name, const CVector3& value)
{
    return SetShaderParam(name, std::span(value.Data(), 3));
}

Result CShaderData::SetShaderParam(const char* name, const CVector4& value)
{
    return SetShaderParam(name, std::span(value.Data(), 4));
}

Result CShaderData::ApplyDataToDevice(uint32_t calcMode)
{
    // The soft shadow goes first and returns, so a mode with both bits gets no plain shadow map.
    if (calcMode & CalcMode::kSoftShadowReceiver)
        return ProjectSoftShadow();
    if (calcMode & CalcMode::kShadowReceiver)
        ProjectShadowMap();
    return RESULT_OK;
}

Result CShaderData::ProjectSoftShadow()
{
    const CGeneralID<1> id = m_device->GetSoftShadowTexID();
    // Having no soft shadow is normal and succeeds, whereas an id without a texture is a failure.
    if (id.IsNull())
        return RESULT_OK;
    const CTextureData* texture = m_device->FindTexture(id);
    if (!Verify(texture))
        return RESULT_FAIL;

    const CMatrix4 bias = MakeTextureBiasMatrix(texture->width, texture->height);
    // The texture is set only once the program has taken the matrix. A refused matrix is passed
    // over without a failed check.
    if (IsSucceeded(SetShaderParam(ShaderVarNames::SCREEN_PROJECTION_BIAS_MATRIX, bias * m_device->GetFullMatrix())))
        Verify(IsSucceeded(SetShaderParam(ShaderVarNames::SCREEN_TEXTURE, id, TEXTURE_CLAMP, false)));
    return RESULT_OK;
}

void CShaderData::ProjectShadowMap()
{
    const CGeneralID<1> id = m_device->GetShadowMapTexID();
    if (id.IsNull())
        return;
    // Written by SetTextureRenderTargetMatrix. Without it there is no way into the light's space,
    // so none of the three parameters is set.
    const CMatrix4* worldToLight = m_device->GetTextureRenderTargetMatrix(id);
    if (!Verify(worldToLight))
        return;

    const int size = m_device->GetShadowMapSize();
    // The world matrix acts first, so vertices can go in as they are stored in the object.
    const CMatrix4 toLight = *worldToLight * m_device->GetWorldMatrix();
    const CMatrix4 toShadowMap = MakeTextureBiasMatrix(size, size) * toLight;
    Verify(IsSucceeded(SetShaderParam(ShaderVarNames::LIGHT_PROJECTION_MATRIX, toLight)));
    Verify(IsSucceeded(SetShaderParam(ShaderVarNames::LIGHT_PROJECTION_BIAS_MATRIX, toShadowMap)));
    Verify(IsSucceeded(SetShaderParam(ShaderVarNames::SHADOW_TEXTURE, id, TEXTURE_CLAMP, false)));
}

// Maps -1..1 to 0..1 in x and y, moved by half a texel, and leaves z alone. With a width of 4, x =
// -1 becomes -0.5 + 0.5 + 0.125 = 0.125 and x = 1 becomes 1.125. Both sizes are divisors and must
// not be zero.
CMatrix4 MakeTextureBiasMatrix(int width, int height)
{
    CMatrix4 bias(kAxisX * 0.5f, kAxisY * 0.5f, kAxisZ);
    bias.SetOrigin({0.5f + 0.5f / float(width), 0.5f + 0.5f / float(height), 0.0f});
    return bias;
}

} // namespace zarn

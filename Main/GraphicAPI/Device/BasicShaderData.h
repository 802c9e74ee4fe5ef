#pragma once

#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"

#include <array>
#include <map>
#include <memory>

namespace zarn {

class CShaderParam;

/// A program that keeps the values it is given, for a stage that runs without a shader.
class CBasicShaderData : public CShaderData {
public:
    ~CBasicShaderData() override;

    void PrepareShader() override { Reset(); }

    // Programs have no techniques, and need nothing done around a draw.
    Result SetShaderTechnique(const char*) override { return RESULT_OK; }
    Result SetShaderTechnique(int) override { return RESULT_OK; }
    Result BeginRender() override { return RESULT_OK; }
    Result EndRender() override { return RESULT_OK; }

    // The null texture id is kept as the device's white texture.
    using CShaderData::SetShaderParam;
    Result SetShaderParam(ShaderVarNames variable, int value) override;
    Result SetShaderParam(ShaderVarNames variable, float value) override;
    Result SetShaderParam(ShaderVarNames variable, bool value) override;
    Result SetShaderParam(ShaderVarNames variable, const CMatrix4& value) override;
    Result SetShaderParam(ShaderVarNames variable, std::span<const float> values) override;
    Result SetShaderParam(ShaderVarNames variable, const CGeneralID<1>& texture, CTextureProps props,
                          bool textureFlag) override;
    Result SetShaderParam(const char* name, int value) override;
    Result SetShaderParam(const char* name, float value) override;
    Result SetShaderParam(const char* name, bool value) override;
    Result SetShaderParam(const char* name, const CMatrix4& value) override;
    Result SetShaderParam(const char* name, std::span<const float> values) override;
    Result SetShaderParam(const char* name, const CGeneralID<1>& texture, CTextureProps props,
                          bool textureFlag) override;

    /// Null when not set. Valid until that variable is set or reset.
    const CShaderParam* GetParam(ShaderVarNames variable) const { return m_params[size_t(variable)].get(); }
    const CShaderParam* GetParam(const STRING& name) const;

    void Reset();
    void ResetParam(ShaderVarNames variable);
    void ResetParam(const char* name);

    // White when the colour has not been set as four floats.
    CVector4 GetTotalAmbient() const;
    CVector4 GetTotalDiffuse() const;
    CVector4 GetTotalSpecular() const;

    /// The texture set for a material element, else the device's white texture. Null for an element without a sampler.
    CGeneralID<1> GetTexture(MaterialBit element) const;

protected:
    CBasicShaderData(CGraphicAPI* device, const STRING& name);

private:
    template <class Kind, class T>
    Result StoreNamed(const char* name, const T& value, const char* complaint);

    CVector4 GetColor(ShaderVarNames variable) const;
    CGeneralID<1> OrWhite(const CGeneralID<1>& texture) const;

    std::array<std::unique_ptr<CShaderParam>, kShaderVarCount> m_params;
    std::map<STRING, std::unique_ptr<CShaderParam>> m_namedParams;
};

} // namespace zarn

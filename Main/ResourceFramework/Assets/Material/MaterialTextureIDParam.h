#pragma once

#include "Include/GeneralID.h"
#include "Main/ResourceFramework/Assets/Material/MaterialParam.h"

namespace zarn {

class CGlobalData;

/// A material parameter that is a texture which exists on the device already, such as a render target.
/// It is ready while its id is not null. The id is never saved.
class CMaterialTextureIDParam final : public CMaterialParam {
public:
    static constexpr MaterialParamType kParamType = MATERIAL_PARAM_TEXTURE_ID;

    CMaterialTextureIDParam();
    CMaterialTextureIDParam(ShaderVarNames variable, const CGeneralID<1>& texture, bool textureFlag);
    /// Bound by name.
    CMaterialTextureIDParam(ShaderVarNames variable, const STRING& name, const CGeneralID<1>& texture,
                            bool textureFlag);
    /// A copy never owns the texture.
    CMaterialTextureIDParam(const CMaterialTextureIDParam& other);
    ~CMaterialTextureIDParam() override;

    const CGeneralID<1>& GetTextureID() const { return m_current; }
    void SetTextureID(const CGeneralID<1>& texture) { m_current = texture; }
    /// Empty properties stand for the texture's own.
    CTextureProps GetTextureProps() const { return m_properties; }
    void SetTextureProps(CTextureProps properties) { m_properties = properties; }

    /// Makes a texture that goes with this parameter.
    Result CreateRenderTargetTexture(CResourceManager* manager, uint16_t width, uint16_t height,
                                     TextureQuality quality);

    MaterialParamType GetParamType() const override { return kParamType; }
    std::unique_ptr<CMaterialParam> Clone(CResourceManager*) const override;
    bool IsEqual(const CMaterialParam* other) const override;
    bool IsSetTextureProp(TextureProp bit) const override { return m_properties & bit; }

private:
    Result SetDataOnDeviceBody(CResourceManager*, CShaderData* shader) override;
    void LoadValue(MaterialLayout, const STRING&, CResourceManager*, CParamSet& set) override;
    void SaveValue(MaterialLayout, CParamSet& set) const override;
    void DeleteOwnedTexture();

    CGeneralID<1> m_current;
    CGeneralID<1> m_stored;
    CTextureProps m_properties;
    bool m_textureFlag = false;
    CGeneralID<1> m_owned;
    CGlobalData* m_context = nullptr; ///< Of the owned texture.
};

} // namespace zarn

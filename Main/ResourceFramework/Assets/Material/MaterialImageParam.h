#pragma once

#include "Main/ResourceFramework/Assets/Material/MaterialParam.h"
#include "Main/ResourceFramework/Assets/Material/TextureProxy.h"

namespace zarn {

class CVector3;

/// A material parameter that is an image file. It is ready once the image is on the device.
class CMaterialImageParam final : public CMaterialParam {
public:
    static constexpr MaterialParamType kParamType = MATERIAL_PARAM_IMAGE;

    CMaterialImageParam() = default;
    /// With a manager the image is requested at once; otherwise by LoadDataOnDevice.
    CMaterialImageParam(CResourceManager* manager, ShaderVarNames variable, const STRING& fileName,
                        const SImageProp& properties, bool textureFlag);
    /// Bound by name.
    CMaterialImageParam(CResourceManager* manager, ShaderVarNames variable, const STRING& name, const STRING& fileName,
                        const SImageProp& properties, bool textureFlag);
    CMaterialImageParam(CResourceManager* manager, const CMaterialImageParam& other);

    const CTextureProxy& GetTextureProxy() const { return m_proxy; }
    CTextureProxy& GetTextureProxy() { return m_proxy; }

    /// Shifts hue, saturation and intensity in a private copy of the image. Null goes back to the shared one.
    Result SetColorAdjust(CResourceManager* manager, const CVector3* values, bool flag, const STRING& maskName);

    MaterialParamType GetParamType() const override { return kParamType; }
    std::unique_ptr<CMaterialParam> Clone(CResourceManager* manager) const override;
    bool IsEqual(const CMaterialParam* other) const override;
    bool IsSetTextureProp(TextureProp bit) const override;

    Result LoadDataOnDevice(const STRING& folder, CResourceManager* manager) override;
    void RefreshTexture(CResourceManager* manager) override;
    void GatherResourceFiles(FileMap& files, const STRING& folder, CResourceManager* manager) const override;
    /// Names files of another extension from now on. For "pvr" it also writes the image in that form.
    Result Optimize(CResourceManager* manager, const STRING& extension, const STRING& folder) override;
    /// Refused: there is no such converter here.
    Result ToolConvertToMoonwickBin(CResourceManager* manager) override;

private:
    Result SetDataOnDeviceBody(CResourceManager* manager, CShaderData* shader) override;
    void LoadValue(MaterialLayout layout, const STRING& recordVersion, CResourceManager* manager,
                   CParamSet& set) override;
    void SaveValue(MaterialLayout layout, CParamSet& set) const override;

    Result Bind(const STRING& folder, CResourceManager* manager);
    Result SaveCompressed(CResourceManager* manager, const STRING& extension);

    CTextureProxy m_proxy;
    bool m_textureFlag = false;
    bool m_keepPaths = false; ///< The newest layout otherwise drops the folders of both file names.
};

} // namespace zarn

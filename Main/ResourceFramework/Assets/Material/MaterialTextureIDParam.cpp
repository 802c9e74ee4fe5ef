/*
 * Feeds a shader a texture known by its device id, and can create a render target of its own.
 * Creating and releasing go as CBinarySet commands to the image device. The id in m_current is
 * what gets drawn, while m_owned remembers the texture to release, so the two may differ once
 * SetTextureID puts in another id. Ownership starts in CreateRenderTargetTexture and ends in
 * DeleteOwnedTexture, which the destructor also calls.
 */
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/ResourceFramework/Loading/Image/ImageDevice.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

CMaterialTextureIDParam::CMaterialTextureIDParam()
{
    // While this flag is set, LoadData and SaveData stop after the binding and do not call
    // LoadValue or SaveValue.
    SetFlag(kNotSaved);
}

CMaterialTextureIDParam::CMaterialTextureIDParam(ShaderVarNames variable, const CGeneralID<1>& texture,
                                                 bool textureFlag)
    : CMaterialParam(variable, {}, true), m_current(texture), m_stored(texture), m_textureFlag(textureFlag)
{
    SetFlag(kNotSaved);
}

CMaterialTextureIDParam::CMaterialTextureIDParam(ShaderVarNames variable, const STRING& name,
                                                 const CGeneralID<1>& texture, bool textureFlag)
    : CMaterialParam(variable, name, false), m_current(texture), m_stored(texture), m_textureFlag(textureFlag)
{
    SetFlag(kNotSaved);
}

// The owned id and its context are left out: with them, both objects would release the same
// texture. The copy still draws with the id, which is good only as long as the owner keeps the
// texture.
CMaterialTextureIDParam::CMaterialTextureIDParam(const CMaterialTextureIDParam& other)
    : CMaterialParam(other),
      m_current(other.m_current),
      m_stored(other.m_stored),
      m_properties(other.m_properties),
      m_textureFlag(other.m_textureFlag)
{}

CMaterialTextureIDParam::~CMaterialTextureIDParam()
{
    DeleteOwnedTexture();
}

void CMaterialTextureIDParam::DeleteOwnedTexture()
{
    // The manager is looked up through the context at this moment. If there is none, no command is
    // sent and the id is just forgotten.
    const CResourceManager* manager = m_owned.IsNull() ? nullptr : FindResourceManager(m_context);
    if (CResourceDevice* device = manager ? manager->GetResourceDevice(CResourceDevice::DEVICE_IMAGE) : nullptr) {
        CBinarySet command;
        command << int(CResourceDevice::DEVICE_IMAGE) << int(CImageDevice::RELEASE_TEXTURE) << m_owned;
        device->ReleaseData(&command);
    }
    m_owned = {};
}

Result CMaterialTextureIDParam::CreateRenderTargetTexture(CResourceManager* manager, uint16_t width, uint16_t height,
                                                          TextureQuality quality)
{
    if (!manager) {
        LogDebug("CMaterialTextureIDParam::CreateRenderTargetTexture - CResourceManager is null.");
        return RESULT_FAIL;
    }
    // An id that is set is not overwritten here. To make another texture, for instance in a new
    // size, the id must first be cleared with SetTextureID.
    if (!m_current.IsNull()) {
        LogDebug("CMaterialTextureIDParam::CreateRenderTargetTexture - data is already set.");
        return RESULT_FAIL;
    }
    CResourceDevice* device = manager->GetResourceDevice(CResourceDevice::DEVICE_IMAGE);
    if (!Verify(device))
        return RESULT_FAIL;

    CBinarySet command;
    CBinarySet answer;
    command << int(CResourceDevice::DEVICE_IMAGE) << int(CImageDevice::CREATE_TEXTURE);
    // These fields carry no names, so their order and widths must match what the device reads;
    // width and height take two bytes each.
    command.WritePointer(nullptr) << uint32_t(quality) << width << height << uint32_t(quality) << CTextureProps()
                                  << m_current << int(TEX_USAGE_RENDERTARGET);
    if (IsFailed(device->LoadDataOnDevice(&command, &answer))) {
        LogDebug("CMaterialTextureIDParam::CreateRenderTargetTexture - create texture is failed.");
        return RESULT_FAIL;
    }
    // The earlier texture goes only after the new one exists, so a failed creation leaves it owned
    // as before.
    DeleteOwnedTexture();
    answer >> m_current;
    m_owned = m_current;
    m_context = manager->GetGlobalData();
    return RESULT_OK;
}

std::unique_ptr<CMaterialParam> CMaterialTextureIDParam::Clone(CResourceManager*) const
{
    return std::make_unique<CMaterialTextureIDParam>(*this);
}

bool CMaterialTextureIDParam::IsEqual(const CMaterialParam* other) const
{
    // The id belongs to one run of the program, and says nothing about the material.
    return ParamCast<CMaterialTextureIDParam>(other) != nullptr;
}

Result CMaterialTextureIDParam::SetDataOnDeviceBody(CResourceManager*, CShaderData* shader)
{
    // A null id fails even without a shader, which is how a caller learns that the texture is not
    // ready.
    return m_current.IsNull() ? RESULT_FAIL : Send(shader, m_current, m_properties, m_textureFlag);
}

void CMaterialTextureIDParam::LoadValue(MaterialLayout, const STRING&, CResourceManager*, CParamSet& set)
{
    set >> m_stored;
    m_current = m_stored;
}

void CMaterialTextureIDParam::SaveValue(MaterialLayout, CParamSet& set) const
{
    set << m_stored;
}

} // namespace zarn

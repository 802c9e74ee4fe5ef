/*
 * Keeps the byte total in step with the texture records: a size is added when a record gets its id
 * and subtracted when it loses it. Bulk deletion goes through the device, not straight to the
 * records.
 */
#include "Main/GraphicAPI/Device/TextureManager.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"

namespace zarn {

CTextureManager::~CTextureManager()
{
    Verify(m_totalBytes == 0);
    // Has to happen in this class, since its override of CallbackByDeleteID is out of reach once
    // the base destructor runs.
    ForEachInstance([this](CTextureData* texture) { DeleteID(texture); });
}

void CTextureManager::Uninitialize(CGraphicAPI* device)
{
    if (!Verify(device))
        return;
    DeleteTextures(*device, true);
    Verify(m_totalBytes == 0);
}

void CTextureManager::ResetForDeviceLost(CGraphicAPI* device, bool all)
{
    ++m_removals;
    if (Verify(device))
        LogDebug("CTextureManager::ResetForDeviceLost - %d delete.", DeleteTextures(*device, all));
}

int CTextureManager::DeleteTextures(CGraphicAPI& device, bool all)
{
    int deleted = 0;
    ForEachInstance([&](const CTextureData* texture) {
        if (all || texture->usage != TEX_USAGE_DEFAULT) {
            CGeneralID<1> id = texture->GetID();
            device.DeleteTexture(id);
            ++deleted;
        }
    });
    return deleted;
}

void CTextureManager::CallbackByNewID(CTextureData* texture, const CGeneralID<1>&)
{
    // byteSize must be set before this and stay unchanged, or the later subtraction will not
    // match.
    m_totalBytes += texture->byteSize;
}

void CTextureManager::CallbackByDeleteID(CTextureData* texture, const CGeneralID<1>&)
{
    ++m_removals;
    m_totalBytes -= texture->byteSize;
    delete texture;
}

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/GeneralObjectManager.h"
#include "Main/GraphicAPI/Device/TextureData.h"

namespace zarn {

class CGraphicAPI;

/// The device's textures by id, and the bytes that they take. Owns the records; the device owns their GL objects.
class CTextureManager final : public CGeneralObjectManager<CTextureData> {
public:
    ~CTextureManager() override;

    size_t GetUsedMemorySize() const { return m_totalBytes; }

    /// Has the device delete every texture.
    void Uninitialize(CGraphicAPI* device);
    /// Has the device delete every texture or, without `all`, those whose usage is not the default one.
    void ResetForDeviceLost(CGraphicAPI* device, bool all);

private:
    void CallbackByNewID(CTextureData* texture, const CGeneralID<1>& id) override;
    void CallbackByDeleteID(CTextureData* texture, const CGeneralID<1>& id) override;

    int DeleteTextures(CGraphicAPI& device, bool all);

    size_t m_totalBytes = 0;
};

} // namespace zarn

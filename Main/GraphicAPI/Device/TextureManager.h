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

    /// Counts the records that have left their ids or been replaced under them, and the device losses: while it
    /// stands, an id that found a record finds the same one.
    unsigned GetRemovals() const { return m_removals; }

private:
    void CallbackByNewID(CTextureData* texture, const CGeneralID<1>& id) override;
    void CallbackByDeleteID(CTextureData* texture, const CGeneralID<1>& id) override;
    void CallbackBySwapInstance(CTextureData* /*newTexture*/, CTextureData* /*oldTexture*/) override { ++m_removals; }

    int DeleteTextures(CGraphicAPI& device, bool all);

    size_t m_totalBytes = 0;
    unsigned m_removals = 0;
};

} // namespace zarn

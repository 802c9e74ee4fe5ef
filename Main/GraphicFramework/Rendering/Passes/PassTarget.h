#pragma once

#include "Include/GeneralID.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

namespace zarn {

class CGraphicAPI;

/// What a pass draws into.
struct STargetFormat {
    unsigned width = 0;
    unsigned height = 0;
    TextureQuality quality = QUALITY_RGBA8;
    CTextureProps props = {};
    TexUsage usage = TEX_USAGE_RENDERTARGET;
    bool pooled = false; ///< One of the device's reserved textures will do.
};

/// Keeps a target that has the size. One that has another, or that the device has lost, is replaced.
/// False, and the id is null, when that fails.
bool PrepareTarget(CGraphicAPI& device, CGeneralID<1>& target, const STargetFormat& format);

/// Clears the id also when the texture or the device is gone already.
void DeleteTarget(CGraphicAPI* device, CGeneralID<1>& target);

} // namespace zarn

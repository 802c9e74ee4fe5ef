/*
 * Makes, reuses and frees the textures that passes draw into, with the caller's id as the handle
 * that both functions read and rewrite.
 */
#include "Main/GraphicFramework/Rendering/Passes/PassTarget.h"

#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/TextureData.h"

namespace zarn {

bool PrepareTarget(CGraphicAPI& device, CGeneralID<1>& target, const STargetFormat& format)
{
    const auto& [width, height, quality, props, usage, pooled] = format;
    const CTextureData* present = device.FindTexture(target);
    // Size alone decides, so the other fields of `format` count just when a texture is made.
    if (present && static_cast<unsigned>(present->width) == width && static_cast<unsigned>(present->height) == height)
        return true;

    DeleteTarget(&device, target);
    const TextureQuality dataQuality = usage == TEX_USAGE_DEPTHSTENSIL ? quality : QUALITY_RGBA8;
    if (pooled)
        target = device.GetReservedTexture(dataQuality, width, height, quality, props, usage);
    // Reached with a null id when the target is not pooled or the device had no reserved one to
    // give.
    if (target.IsNull())
        target = device.CreateTexture(nullptr, dataQuality, width, height, quality, props, {}, usage);
    return !target.IsNull();
}

void DeleteTarget(CGraphicAPI* device, CGeneralID<1>& target)
{
    if (device && device->FindTexture(target))
        device->DeleteTexture(target);
    target = {};
}

} // namespace zarn

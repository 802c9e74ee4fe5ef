#pragma once

#include <cstdint>

namespace zarn {

/// The bits of a shader key's calc mode: how a pass computes light and colour.
namespace CalcMode {
enum : uint32_t {
    kLightPerVertex = 0x1,
    kNoGlobalColor = 0x2,
    kOpacityDiscard = 0x4, ///< With an opacity texture, nearly transparent pixels are discarded.
    kFullLightmap = 0x8,   ///< The light map is not scaled by LIGHTMAP_INTENSITY.
    kUnlit = 0x10,
    kShadowMapPass = 0x20, ///< Only tells programs apart.
    kShadowReceiver = 0x40,
    kNoMaterialColor = 0x80,
    kSoftShadowReceiver = 0x100,
    kAlphaTestPass = 0x200, ///< Accompanies kAlphaTest and only tells programs apart.
    kAlphaTest = 0x400,     ///< With an opacity texture, ALPHA_TEST picks the opaque or the translucent pixels.
};
} // namespace CalcMode

/// The flags of a custom shader description.
namespace CustomMode {
enum : uint32_t {
    kNoSkinning = 0x1,
    kFixedTangent = 0x2,
    kOwnOpacity = 0x4,    ///< Set when GetOpacity receives custom code, and not cleared again.
    kLightPerPixel = 0x8, ///< Follows the presence of custom ambient or diffuse colour code.
    kGlows = 0x10,        ///< The material is drawn in the glow pass although it has no glow of its own.
};
} // namespace CustomMode

} // namespace zarn

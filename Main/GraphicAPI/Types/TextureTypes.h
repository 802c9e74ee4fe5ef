#pragma once

#include "Include/EnumFlag.h"

#include <cstddef>
#include <cstdint>

namespace zarn {

/// The pixel format of an image or a texture.
enum TextureQuality : uint32_t {
    QUALITY_RGBA8, ///< Bytes R, G, B, A.
    QUALITY_RGBA4,
    QUALITY_RGB5A1,
    QUALITY_RGBA16,
    QUALITY_DEPTH,
    QUALITY_DEPTH_STENCIL,
    QUALITY_DEPTH24_STENCIL8,
    QUALITY_ALPHA,
    QUALITY_DXT1,
    QUALITY_DXT3,
    QUALITY_DXT5,
    QUALITY_PVRTC2,
    QUALITY_PVRTC4,
    QUALITY_NOT_SET,
};

enum TexUsage : uint32_t {
    TEX_USAGE_DEFAULT,
    TEX_USAGE_RENDERTARGET, ///< A colour target with a framebuffer of its own.
    TEX_USAGE_DEPTHSTENSIL, ///< A depth target with a framebuffer of its own.
    TEX_USAGE_DYNAMIC,      ///< A plain texture that is written again often.
    TEX_USAGE_STREAM,       ///< A plain texture too.
};

/// The properties of an image or a texture. Material files and scripts hold these numbers.
enum TextureProp : uint32_t {
    // The low four bits hold one of these kinds.
    TEXTURE_KIND_2D = 0,
    TEXTURE_KIND_CUBE = 2,
    TEXTURE_KIND_MASK = 0xF,

    TEXTURE_ALPHA = 0x10, ///< The alpha channel means something.
    TEXTURE_CLAMP_U = 0x40,
    TEXTURE_CLAMP_V = 0x80,
    TEXTURE_MIN_NEAREST = 0x100,
    TEXTURE_MAG_NEAREST = 0x200,
    TEXTURE_TWO_SIDED = 0x400,
    TEXTURE_LEVEL_MAP = 0x2000,
    TEXTURE_PADDED = 0x4000, ///< Brought to its size by a transparent margin, not by rescaling.
    TEXTURE_BUMP_MAP = 0x8000,
    TEXTURE_UNCOMPRESSED = 0x10000,
    TEXTURE_KEEP_SIZE = 0x20000, ///< Not rounded up to a power of two.
    TEXTURE_PREMULTIPLIED = 0x40000,
    TEXTURE_DYNAMIC = 0x80000,
    TEXTURE_MIRROR_U = 0x200000,
    TEXTURE_MIRROR_V = 0x400000,

    TEXTURE_CLAMP = TEXTURE_CLAMP_U | TEXTURE_CLAMP_V,
};

using CTextureProps = CEnumFlag<TextureProp, 15>;

inline constexpr int kCubeFaceCount = 6;

constexpr bool IsDXT(TextureQuality quality)
{
    return quality == QUALITY_DXT1 || quality == QUALITY_DXT3 || quality == QUALITY_DXT5;
}

constexpr bool IsPVRTC(TextureQuality quality)
{
    return quality == QUALITY_PVRTC2 || quality == QUALITY_PVRTC4;
}

/// The bytes of one image of that format. Of DXT data only whole columns of blocks count.
size_t GetTextureDataSize(TextureQuality quality, unsigned width, unsigned height);

} // namespace zarn

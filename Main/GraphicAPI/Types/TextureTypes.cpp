#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <algorithm>

namespace zarn {

size_t GetTextureDataSize(TextureQuality quality, unsigned width, unsigned height)
{
    constexpr unsigned kBlockSide = 4;
    const size_t pixels = size_t{width} * height;
    const size_t blocks = size_t{width / kBlockSide} * std::max(height / kBlockSide, 1u);

    switch (quality) {
    case QUALITY_RGBA8:
    case QUALITY_DEPTH:
    case QUALITY_DEPTH24_STENCIL8:
        return pixels * 4;
    case QUALITY_RGBA4:
    case QUALITY_RGB5A1:
        return pixels * 2;
    case QUALITY_RGBA16:
        return pixels * 8;
    case QUALITY_DXT1:
        return blocks * 8;
    case QUALITY_DXT3:
    case QUALITY_DXT5:
        return blocks * 16;
    case QUALITY_PVRTC2:
        return pixels / 4;
    case QUALITY_PVRTC4:
        return pixels / 2;
    default:
        Verify(false);
        return pixels * 4;
    }
}

} // namespace zarn

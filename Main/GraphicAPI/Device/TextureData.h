#pragma once

#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Include/GeneralID.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <optional>

namespace zarn {

/// What the device knows of one texture. Owned by the texture manager.
class CTextureData : public CGeneralObject<1> {
public:
    int width = 0;
    int height = 0;
    CTextureProps props;
    TexUsage usage = TEX_USAGE_DEFAULT;
    size_t byteSize = 0;

    unsigned name = 0;        ///< The GL texture.
    unsigned framebuffer = 0; ///< The GL framebuffer of a render target.
    /// The properties by which the GL texture wraps and filters, since it was last bound for a draw.
    mutable std::optional<uint32_t> sampling;

    /// The projection with which a render target was drawn, for the shaders that sample it.
    std::optional<CMatrix4> renderTargetMatrix;

    bool Is2D() const { return props.GetValue() == TEXTURE_KIND_2D; }
    bool IsCube() const { return props.GetValue() == TEXTURE_KIND_CUBE; }
};

} // namespace zarn

#pragma once

#include "Include/GeneralID.h"

#include <cstdint>

namespace zarn {

/// The words of a shader key that depend on what a 2-D rectangle is filled with.
struct SRectangleShaderType {
    uint32_t materialBits = 0;
    uint32_t textureUsedBits = 0;
    uint32_t vertexData = 0;
};

/// A rectangle that is `textured` with the null id is drawn as an untextured one.
SRectangleShaderType GetShaderTypeForDrawRectangle(bool textured, const CGeneralID<1>& texture, bool vertexColor);

} // namespace zarn

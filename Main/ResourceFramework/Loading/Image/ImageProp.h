#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <cstdint>

namespace zarn {

class CParamSet;

/// How an image file is to become a texture.
struct SImageProp {
    CTextureProps props = {};
    /// An image whose grey level becomes the alpha channel.
    STRING alphaMapName = {};
    /// Multiplies red, green, blue and alpha when the file is read.
    CVector4 ratio{1.0f, 1.0f, 1.0f, 1.0f};
    /// Of the texture; 0 leaves it to the file.
    int32_t width = 0;
    int32_t height = 0;

    /// What tells this image from others of the same file: empty for the defaults. `props` does not count.
    STRING GetName() const;
    /// False while the ratio is nearly one.
    bool HasRatio() const;

    /// The ratios need only be nearly equal.
    bool operator==(const SImageProp& other) const;
};

/// Without the width and the height.
CParamSet& operator<<(CParamSet& set, const SImageProp& prop);
CParamSet& operator>>(CParamSet& set, SImageProp& prop);

} // namespace zarn

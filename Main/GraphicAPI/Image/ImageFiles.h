#pragma once

#include "Main/GraphicAPI/Image/DecodedImage.h"
#include "Main/GraphicAPI/Image/PixelBuffer.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <cstddef>
#include <optional>

namespace zarn {

class STRING;

/// The top level of a DDS file.
struct SDDSData {
    unsigned width = 0;
    unsigned height = 0;
    TextureQuality quality = QUALITY_NOT_SET;
    bool cube = false;
    /// The blocks of each face, one face after another. Null when only the head was read.
    PixelBuffer blocks;
    size_t faceSize = 0;

    size_t GetFaceCount() const { return cube ? kCubeFaceCount : 1; }
};

/// Logs why it refuses a file.
std::optional<SDDSData> LoadDDSTextureFile(const STRING& path, bool readData);

/// Reads a wrapped image, or any file that FreeImage reads. Empty on failure.
CDecodedImage GetBitmapFromFile(const STRING& path);

} // namespace zarn

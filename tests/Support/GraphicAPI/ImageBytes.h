#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// PNG and icon files, written without the engine's help and without zlib's.
namespace zarn {

/// A PNG file of those colours, 0xAARRGGBB with the top row first, as 8-bit R, G, B, A. The pixels are stored in
/// deflate's uncompressed blocks.
std::string MakePNG(unsigned width, unsigned height, const std::vector<uint32_t>& colors);

/// A chunk of a PNG file: the length of its data, its type, the data and its checksum.
std::string MakePngChunk(std::string_view type, std::string_view data);

/// One image of an icon file: its sides as the directory gives them, 0 for 256, and its bytes.
struct SIconImage {
    uint8_t width;
    uint8_t height;
    std::string bytes;
};

/// An icon file: the head, an entry for each image, and the images after the entries in the same order.
std::string MakeIcon(const std::vector<SIconImage>& images);

} // namespace zarn

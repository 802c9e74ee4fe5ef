#pragma once

#include <cstddef>
#include <cstdint>

namespace zarn {

/// Borrowed pixels of one to four bytes, in rows without padding.
struct SPackedPixels {
    uint8_t* data;
    size_t width;
    size_t height;
    size_t channels;

    size_t GetByteSize() const { return width * height * channels; }
    uint8_t* At(size_t x, size_t y) const { return data + (y * width + x) * channels; }
};

/// Gives each pixel the mean of the square around it, at a cost that does not depend on the radius.
/// With a mask of a byte for each pixel, only those at 255 change, and those at 0 do not count in any mean.
void BoxBlur(const SPackedPixels& image, float radius, const uint8_t* mask);

/// Grows what is not all zero into what is, by one pixel each pass.
void FillEdge(const SPackedPixels& image, int passes);

} // namespace zarn

#pragma once

#include "Include/ArrayGuard.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace zarn {

/// The engine's pixels are bytes R, G, B, A, in rows without padding, the top row first.
inline constexpr unsigned kBytesPerPixel = 4;

using PixelBuffer = CArrayGuard<uint8_t>;

/// Files and scripts choose the sizes of images, so one that memory cannot hold gives null. The bytes are not set.
inline PixelBuffer AllocatePixels(uint64_t byteSize)
{
    return PixelBuffer(byteSize <= PTRDIFF_MAX ? new (std::nothrow) uint8_t[static_cast<size_t>(byteSize)] : nullptr);
}

} // namespace zarn

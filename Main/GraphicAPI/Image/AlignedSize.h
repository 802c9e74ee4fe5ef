#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

namespace zarn {

// Which power of two a size is rounded to.
inline constexpr uint8_t ALIGN_UP = 0;
inline constexpr uint8_t ALIGN_NEAREST = 1; ///< A tie goes up.
inline constexpr uint8_t ALIGN_DOWN = 2;

/// The side of a texture for an image of this size: a power of two, or `maximum` where that is smaller.
constexpr unsigned ConvertToAlignedSize(unsigned size, unsigned maximum, uint8_t mode = ALIGN_UP)
{
    const uint64_t above = std::bit_ceil(uint64_t{size});
    const uint64_t below = std::bit_floor(uint64_t{size});
    const bool down = mode == ALIGN_DOWN || (mode == ALIGN_NEAREST && size > 0 && size - below < above - size);
    return static_cast<unsigned>(std::min<uint64_t>(down ? below : above, maximum));
}

} // namespace zarn

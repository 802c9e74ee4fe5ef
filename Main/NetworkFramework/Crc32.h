#pragma once

#include <cstdint>

namespace zarn {

/// The CRC-32 of IEEE 802.3 over a word's four bytes, the least significant first.
constexpr uint32_t ComputeCrc32(uint32_t word)
{
    constexpr uint32_t kReflectedPolynomial = 0xEDB88320;
    uint32_t remainder = ~word;
    for (int bit = 0; bit < 32; ++bit)
        remainder = remainder >> 1 ^ (remainder & 1 ? kReflectedPolynomial : 0);
    return ~remainder;
}

} // namespace zarn

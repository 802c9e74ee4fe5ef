#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

namespace zarn {

/// The whole part of `value`, modulo 2^64. NaN and the infinities give 0.
uint64_t WrapToUInt64(double value);

/// Turns a number from a script or a file into an integer by truncating and wrapping. A plain cast of a value that
/// does not fit is undefined, and differs between processors.
template <std::integral T = int32_t>
requires(!std::same_as<T, bool>) T WrapToInteger(double value)
{
    constexpr double kInt32Limit = 0x1p31;
    if (value > -kInt32Limit && value < kInt32Limit) [[likely]]
        return static_cast<T>(static_cast<int32_t>(value));
    return static_cast<T>(WrapToUInt64(value));
}

// Text to number, whatever locale the host has set: the longest number at the start of the text, after white space,
// or 0. The other way is STRING::Formatted.

/// Decimal. A number that does not fit gives the nearest that does.
int64_t ParseInteger(std::string_view text);
/// Takes what strtod takes.
double ParseDouble(std::string_view text);

} // namespace zarn

#pragma once

#include <concepts>
#include <cstdint>

namespace zarn {

/// The 32-bit "unsigned long" of the stream formats, which has a tag of its own: `set << ULong(color)`.
struct ULong {
    uint32_t value = 0;

    constexpr ULong() = default;
    constexpr explicit ULong(uint32_t number) : value(number) {}
    constexpr operator uint32_t() const { return value; }
};

/// Reads a ULong into a plain integer: `set >> AsULong(color)`.
struct AsULong {
    explicit AsULong(uint32_t& variable) : target(variable) {}

    uint32_t& target;
};

/// The kinds of value in a stream. Each is the letter that tags it there.
enum class ParamType : char {
    None = 0,
    Bool = 'b',
    Char = 'c',
    UnsignedChar = 'y',
    Short = 's',
    UnsignedShort = 'w',
    Int = 'd',
    UnsignedInt = 'u',
    UnsignedLong = 'o',
    Float = 'f',
    Double = 'l',
    LongLong = 'p',
    Array = 'a',
    Text = 't',
    NestedSet = 'i',
};

/// The tag of each C++ type that streams as a number.
template <class T>
inline constexpr ParamType PARAM_TYPE_TAGS = std::same_as<T, int64_t> ? ParamType::LongLong : ParamType::None;
// clang-format off
template <> inline constexpr ParamType PARAM_TYPE_TAGS<bool>           = ParamType::Bool;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<char>           = ParamType::Char;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<unsigned char>  = ParamType::UnsignedChar;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<short>          = ParamType::Short;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<unsigned short> = ParamType::UnsignedShort;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<int>            = ParamType::Int;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<unsigned>       = ParamType::UnsignedInt;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<ULong>          = ParamType::UnsignedLong;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<float>          = ParamType::Float;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<double>         = ParamType::Double;
template <> inline constexpr ParamType PARAM_TYPE_TAGS<long long>      = ParamType::LongLong;
// clang-format on

/// Only exact types stream. An enumeration or a size needs a cast, which shows the format at the call.
template <class T>
concept ParamNumber = PARAM_TYPE_TAGS<T>
!= ParamType::None;

} // namespace zarn

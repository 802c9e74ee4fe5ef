#pragma once

// For the streams' own use: the way back from a tag to its C++ type.

#include "Base/BaseLibrary/Core/Numbers.h"
#include "Include/ParamType.h"

#include <concepts>
#include <cstdint>
#include <cstring>

namespace zarn {

/// Calls `visit` with a zero of the type that holds numbers tagged `type`. False when the tag is not a number's.
template <class Visitor>
bool VisitNumberType(ParamType type, Visitor&& visit)
{
    // clang-format off
    switch (type) {
    case ParamType::Bool:          visit(bool{});     return true;
    case ParamType::Char:          visit(char{});     return true;
    case ParamType::UnsignedChar:  visit(uint8_t{});  return true;
    case ParamType::Short:         visit(int16_t{});  return true;
    case ParamType::UnsignedShort: visit(uint16_t{}); return true;
    case ParamType::Int:           visit(int32_t{});  return true;
    case ParamType::UnsignedInt:
    case ParamType::UnsignedLong:  visit(uint32_t{}); return true;
    case ParamType::Float:         visit(float{});    return true;
    case ParamType::Double:        visit(double{});   return true;
    case ParamType::LongLong:      visit(int64_t{});  return true;
    default:                       return false;
    }
    // clang-format on
}

/// Calls `use` with the number at `source`, whose tag is `type`.
template <class User>
void LoadNumber(ParamType type, const void* source, User&& use)
{
    VisitNumberType(type, [&](auto number) {
        std::memcpy(&number, source, sizeof number);
        use(number);
    });
}

/// Has `fetch` fill in a number of the type tagged `type`, and stores that at `target` when it answers true.
template <class Fetcher>
void StoreNumber(ParamType type, void* target, Fetcher&& fetch)
{
    VisitNumberType(type, [&](auto number) {
        if (fetch(number))
            std::memcpy(target, &number, sizeof number);
    });
}

/// A numeric conversion that gives the same on every processor. A `char` counts as 0 to 255.
template <class To, class From>
To ConvertNumber(From number)
{
    if constexpr (std::same_as<From, char>)
        return static_cast<To>(static_cast<uint8_t>(number));
    else if constexpr (std::floating_point<From> && std::integral<To> && !std::same_as<To, bool>)
        return WrapToInteger<To>(number);
    else
        return static_cast<To>(number);
}

} // namespace zarn

#pragma once

namespace zarn {

// Character classes for the engine's own text formats. They ignore the process's locale, which the host may have
// set, and take a byte or EOF: nothing outside ASCII belongs to any of them.

constexpr bool IsAsciiDigit(int character)
{
    return character >= '0' && character <= '9';
}

constexpr bool IsAsciiLetter(int character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

/// A byte of a name in Lua, GLSL or a property file.
constexpr bool IsWordByte(int character)
{
    return IsAsciiLetter(character) || IsAsciiDigit(character) || character == '_';
}

} // namespace zarn

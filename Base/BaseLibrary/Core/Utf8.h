#pragma once

#include <string>
#include <string_view>

namespace zarn {

/// Stands in for what is malformed.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// The length of the character at the start of `text`, or 0 when it is malformed or cut short.
unsigned Utf8Length(std::string_view text);

/// The number of bytes at the end of `text` that start a character and do not finish it.
unsigned Utf8UnfinishedLength(std::string_view text);

/// Takes one character from the front of `text`, which is not empty. What is malformed gives the replacement
/// character, and the byte that breaks a sequence off is left for the next call.
char32_t TakeUtf8Character(std::string_view& text);

void AppendUtf8Character(std::string& text, char32_t character);

} // namespace zarn

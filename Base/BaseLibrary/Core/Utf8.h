#pragma once

#include <string_view>

namespace zarn {

/// The length of the character at the start of `text`, or 0 when it is malformed or cut short.
unsigned Utf8Length(std::string_view text);

/// The number of bytes at the end of `text` that start a character and do not finish it.
unsigned Utf8UnfinishedLength(std::string_view text);

} // namespace zarn

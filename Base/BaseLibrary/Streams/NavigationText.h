#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <vector>

namespace zarn {

// A navigation text names a page, in double quotes when it holds blanks, and the words of the argument that the page
// is given. Any thread; they hold no state.

/// The page, then the words of its argument.
std::vector<STRING> SplitNavigation(const STRING& text);

/// The page without its quotes.
STRING PageOf(const std::vector<STRING>& words);

/// The argument as a page's script is given it.
STRING ArgumentOf(const std::vector<STRING>& words);

/// The text as a log may show it. Hosts pass tokens in an argument, so the log gets the page's address without the
/// secrets of an address, and the argument only by its length.
STRING MaskNavigation(const STRING& text);

} // namespace zarn

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarn {

/// What becomes of one quoted literal of a script when it is compiled.
struct SProcessedLiteral {
    std::optional<std::string> value;  ///< The new value, when a marker changed it.
    std::optional<std::string> record; ///< The file that it names, when it is one to fetch ahead.
};

/// Applies the markers $(_AUTOLOADOFF_), $(_CURPATH_) and $(_AUTOLOADON_) to the decoded text of a literal.
SProcessedLiteral ProcessLiteral(std::string_view literal, std::string_view currentPath);

} // namespace zarn

#pragma once

#include <string>
#include <string_view>

namespace zarn {

/// The absolute path of a file of the project, such as "content/_ZarnStartup.lua".
std::string SourcePath(std::string_view relative);

/// The absolute path of something that the build made.
std::string BuildPath(std::string_view relative);

/// The class path of the Java host and of the tests' own Java classes.
std::string JavaClassPath();

} // namespace zarn

/*
 * Builds paths by appending to the source and build directories that are fixed when the tests are
 * compiled.
 */
#include "tests/Support/BaseLibrary/TestPaths.h"

namespace zarn {

std::string SourcePath(std::string_view relative)
{
    return std::string(ZARN_SOURCE_DIR "/").append(relative);
}

std::string BuildPath(std::string_view relative)
{
    return std::string(ZARN_BUILD_DIR "/").append(relative);
}

std::string JavaClassPath()
{
    return BuildPath("ZarnHost.jar") + ":" + BuildPath("ZarnTestHost.jar");
}

} // namespace zarn

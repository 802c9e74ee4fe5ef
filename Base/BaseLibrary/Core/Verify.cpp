#include "Base/BaseLibrary/Core/Verify.h"

#include "Base/BaseLibrary/Core/Logger.h"

#include <string_view>

namespace zarn {
namespace {

/// What the compiler puts before the project's own paths, learnt from the path of this file.
constexpr std::string_view SourceRoot()
{
    constexpr std::string_view kThisFile = __builtin_FILE();
    return kThisFile.substr(0, kThisFile.rfind("Base/BaseLibrary/"));
}

} // namespace

void ReportFailedCheck(int line, const char* file) noexcept
{
    if (std::string_view(file).starts_with(SourceRoot()))
        file += SourceRoot().size();
    CLogger::Instance()->WriteLog(LOG_ASSERT, "not verified in %s [%d]", file, line);
}

} // namespace zarn

#include "Base/BaseLibrary/Core/Verify.h"

#include "Base/BaseLibrary/Core/Logger.h"

namespace zarn {

void ReportFailedCheck(int line, const char* file) noexcept
{
    CLogger::Instance()->WriteLog(LOG_ASSERT, "not verified in %s [%d]", file, line);
}

} // namespace zarn

#include "Base/BaseLibrary/Core/Stopwatch.h"

#include "Base/BaseLibrary/Core/Logger.h"

namespace zarn {

uint32_t CStopwatch::Stop()
{
    const uint32_t previous = m_startTime;
    return Start() - previous;
}

uint32_t CStopwatch::Stop(unsigned logFlags, const STRING& label)
{
    const uint32_t elapsed = Stop();
    if (logFlags != 0)
        CLogger::Instance()->WriteLog(static_cast<uint8_t>(logFlags), "%s (time span - %d)", label.c_str(),
                                      static_cast<int>(elapsed));
    return elapsed;
}

} // namespace zarn

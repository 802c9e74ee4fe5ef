#pragma once

#include "Base/BaseLibrary/Core/Clock.h"

#include <cstdint>

namespace zarn {

class STRING;

/// Measures milliseconds on the engine's clock. Until it is started, it measures from the clock's zero.
class CStopwatch {
public:
    static uint32_t GetTime() { return CClock::Current().Now(); }

    uint32_t Start() { return m_startTime = GetTime(); }
    uint32_t GetStartTime() const { return m_startTime; }
    uint32_t GetElapsed() const { return GetTime() - m_startTime; }
    /// True once strictly more than `milliseconds` have passed.
    bool IsEnd(uint32_t milliseconds) const { return GetElapsed() > milliseconds; }

    /// Answers the elapsed time and starts again.
    uint32_t Stop();
    /// The same, and logs the time under `label` unless `logFlags` is 0.
    uint32_t Stop(unsigned logFlags, const STRING& label);

private:
    uint32_t m_startTime = 0;
};

} // namespace zarn

#pragma once

#include <cstdint>
#include <deque>

namespace zarn {

/// Counts the frames of the last second, and says how long to sleep to keep them within a limit.
class CFrameRate {
public:
    void CountFrame(uint32_t now);
    int GetFPS() const { return static_cast<int>(m_frameTimes.size()); }

    /// 0 is no limit, and so in effect is 0xFFFFFFFF.
    void SetLimit(uint32_t framesPerSecond) { m_limit = framesPerSecond; }
    /// In milliseconds; 0 within the limit.
    uint32_t GetSleepTime() const;

private:
    std::deque<uint32_t> m_frameTimes;
    uint32_t m_limit = 0;
};

} // namespace zarn

#pragma once

#include <cstdint>

namespace zarn {

/// The engine's one source of elapsed time: monotonic milliseconds since the library was loaded, wrapping after about
/// 49 days. Compare times by their unsigned difference. Any thread may read it, usually by CStopwatch::GetTime.
class CClock {
public:
    static CClock& Current();

    /// Puts another clock in the place of the system's; null brings that back. Answers the previous replacement.
    static CClock* Replace(CClock* clock);

    virtual uint32_t Now() const = 0;
    /// Returns once this clock has gone on by `milliseconds`.
    virtual void Sleep(uint32_t milliseconds) = 0;

protected:
    ~CClock() = default;
};

} // namespace zarn

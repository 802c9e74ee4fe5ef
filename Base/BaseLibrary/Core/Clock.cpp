/*
 * Provides the current clock: a replacement if one is set, otherwise steady time counted from when
 * this library was initialized.
 */
#include "Base/BaseLibrary/Core/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace zarn {
namespace {

uint32_t MonotonicMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

const uint32_t gInitTime = MonotonicMilliseconds();

class CSystemClock final : public CClock {
public:
    // Unsigned subtraction stays right when the 32-bit count wraps: a start of 4294967290 and a
    // reading of 4 give 10.
    uint32_t Now() const override { return MonotonicMilliseconds() - gInitTime; }
    void Sleep(uint32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

// Constant initialization makes both ready before any dynamic initializer can call Current().
constinit CSystemClock g_systemClock;
constinit std::atomic<CClock*> g_replacement = nullptr;

} // namespace

CClock& CClock::Current()
{
    CClock* replacement = g_replacement;
    return replacement ? *replacement : g_systemClock;
}

CClock* CClock::Replace(CClock* clock)
{
    return g_replacement.exchange(clock);
}

} // namespace zarn

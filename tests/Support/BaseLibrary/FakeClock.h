#pragma once

#include "Base/BaseLibrary/Core/Clock.h"

#include <atomic>
#include <cstdint>

namespace zarn {

/// The engine's clock for as long as it lives. It moves only when told to, or when the engine sleeps on it.
/// Make it before, and so destroy it after, any worker that reads the time.
class CFakeClock final : public CClock {
public:
    explicit CFakeClock(uint32_t now = 0) : m_now(now), m_previous(Replace(this)) {}
    ~CFakeClock() { Replace(m_previous); }

    void Advance(uint32_t milliseconds) { m_now += milliseconds; }
    void Set(uint32_t now) { m_now = now; }

    uint32_t Now() const override { return m_now; }
    void Sleep(uint32_t milliseconds) override { Advance(milliseconds); }

private:
    std::atomic<uint32_t> m_now;
    CClock* m_previous;
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"

#include <cstdint>

namespace zarn {

constexpr unsigned TIMER_REPEAT = 0x1;
constexpr unsigned TIMER_SCALED = 0x2; ///< Counts scaled frame time instead of the clock.

/// One timer. Owned by the time manager.
class CTimerData {
public:
    CTimerData(unsigned id, unsigned flags, uint32_t interval, uint32_t now, HandlerRef handler,
               const CGeneralID<1000>& owner);

    /// Calls the handler if the timer is due. True when the timer is over.
    bool RunTimer(uint32_t now, uint32_t scaledFrameTime);

    void Kill() { m_killed = true; }
    bool IsKilled() const { return m_killed; }

private:
    bool IsTimerOut(uint32_t now, uint32_t scaledFrameTime);
    void Restart(uint32_t now) { m_start = m_flags & TIMER_SCALED ? 0 : now; }

    unsigned m_id;
    unsigned m_flags;
    uint32_t m_interval;
    uint32_t m_start = 0; ///< The clock at its start or, when scaled, the time counted so far.
    HandlerRef m_handler;
    CGeneralID<1000> m_owner;
    bool m_killed = false;
};

} // namespace zarn

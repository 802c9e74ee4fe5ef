/*
 * Decides when a timer is due, by the clock or by summed scaled frame time, and calls its handler.
 */
#include "Base/BaseFramework/Objects/TimerData.h"

#include "Base/BaseFramework/Messages/MessageID.h"

#include <algorithm>
#include <utility>

namespace zarn {

CTimerData::CTimerData(unsigned id, unsigned flags, uint32_t interval, uint32_t now, HandlerRef handler,
                       const CGeneralID<1000>& owner)
    : m_id(id), m_flags(flags), m_interval(interval), m_handler(std::move(handler)), m_owner(owner)
{
    Restart(now);
}

bool CTimerData::IsTimerOut(uint32_t now, uint32_t scaledFrameTime)
{
    // Unsigned subtraction survives a clock wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (!(m_flags & TIMER_SCALED))
        return now - m_start >= m_interval;
    // Adding only what is missing makes the equality test below work: at 90 of 100, a frame of 16
    // adds 10.
    m_start += std::min(scaledFrameTime, m_interval - m_start);
    return m_start == m_interval;
}

bool CTimerData::RunTimer(uint32_t now, uint32_t scaledFrameTime)
{
    if (!IsTimerOut(now, scaledFrameTime))
        return false;
    CTemplateMessageData<unsigned> data(m_id);
    if (!m_handler || (*m_handler)(m_owner, MSG_TIMER, &data) == RESULT_NOT_HANDLED || !(m_flags & TIMER_REPEAT))
        return true;
    // From now, not from when it was due: a late timer does not catch up.
    Restart(now);
    return false;
}

} // namespace zarn

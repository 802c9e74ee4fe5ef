/*
 * Runs one timer of the time manager, whose id doubles as the running flag, 0 meaning none. Start
 * wraps the handler in a closure that points to this object, so the timer must be stopped before
 * the object goes.
 */
#include "Base/BaseFramework/Objects/SingleTimer.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Objects/TimeManager.h"

#include <utility>

namespace zarn {

void CSingleTimer::StartOnce(uint32_t delay, HandlerRef handler)
{
    Start(delay, false, std::move(handler));
}

void CSingleTimer::StartRepeating(uint32_t interval, HandlerRef handler)
{
    Start(interval, true, std::move(handler));
}

void CSingleTimer::Start(uint32_t interval, bool repeat, HandlerRef handler)
{
    CTimeManager* timers = GetTimeManager();
    if (IsRunning() || !Verify(timers))
        return;

    auto fire = [this, repeat, target = std::move(handler)](const CGeneralID<1000>& sender, int message,
                                                            CMessageData* data) {
        // Cleared before the call, so that the handler can start the timer again.
        if (!repeat)
            m_id = 0;
        (*target)(sender, message, data);
        return RESULT_OK;
    };
    m_id = timers->SetTimer(interval, repeat ? TIMER_REPEAT : 0, MakeHandler(std::move(fire)));
}

void CSingleTimer::Stop()
{
    if (CTimeManager* timers = GetTimeManager(); timers && IsRunning())
        timers->ResetTimer(m_id);
    // ResetTimer has not cleared the id when there is no time manager.
    m_id = 0;
}

} // namespace zarn

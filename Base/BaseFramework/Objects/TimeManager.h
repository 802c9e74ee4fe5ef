#pragma once

#include "Base/BaseFramework/Objects/TimerData.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Math/Statistics.h"
#include "Include/UniqueMap.h"

#include <compare>
#include <cstdint>
#include <map>

namespace zarn {

/// The name of a named timer, which is unique within its owner.
struct CTimerIDOwner {
    CGeneralID<1000> owner;
    STRING name;

    auto operator<=>(const CTimerIDOwner&) const = default;
};

/// The frame clock and the timers of one context, in milliseconds. Owned by the context, main thread only.
class CTimeManager {
public:
    CTimeManager();
    CTimeManager(const CTimeManager&) = delete;
    CTimeManager& operator=(const CTimeManager&) = delete;

    /// Starts a frame: reads the clock, then fires the timers that are due, oldest first.
    void Run();

    // The clock

    /// The clock's reading at the start of this frame.
    uint32_t GetCurrentTime() const { return m_now; }
    /// The sum of all frame times, neither smoothed nor scaled.
    uint32_t GetElapsedTime() const { return m_elapsed; }
    unsigned GetFrameCount() const { return m_frameCount; }
    /// The smoothed frame time; unless `raw`, multiplied by the contents-time factor, with what that cut from the
    /// frames before. The same all through a frame, unless the factor changes.
    uint32_t GetDT(bool raw) const;

    void SetContentsTime(float factor) { m_contentsTime = factor; }
    float GetContentsTime() const { return m_contentsTime; }
    void SetTimeSmooth(bool smooth) { m_smooth = smooth; }
    /// Starts smoothing afresh over so many frames; 0 switches it off.
    void SetAverageCount(unsigned count);

    // Timers

    /// The handler receives MSG_TIMER from `owner`, with the timer's id as an `unsigned` payload; answering
    /// RESULT_NOT_HANDLED ends a repeating timer. A timer never fires in the Run in which it was set.
    /// Answers the id, which is never 0.
    unsigned SetTimer(uint32_t interval, unsigned flags, HandlerRef handler, const CGeneralID<1000>& owner = {});
    /// False when `keyOwner` has a timer of that name.
    bool SetTimer(const CGeneralID<1000>& keyOwner, const STRING& name, uint32_t interval, unsigned flags,
                  HandlerRef handler, const CGeneralID<1000>& owner);

    /// Stops the timer and sets `id` to 0. False, and `id` stays, when there is no such timer.
    bool ResetTimer(unsigned& id);
    bool ResetTimer(const CGeneralID<1000>& keyOwner, const STRING& name);

    /// Empty for a timer without a name.
    STRING GetTimerName(unsigned id) const;

    // The calendar

    /// The seconds between two local times, in either order. Years are written in full; months and days start at 1.
    static unsigned CalcLeftTime(unsigned year1, unsigned month1, unsigned day1, unsigned hour1, unsigned minute1,
                                 unsigned second1, unsigned year2, unsigned month2, unsigned day2, unsigned hour2,
                                 unsigned minute2, unsigned second2);
    /// The same in whole days.
    static unsigned CalcLeftDay(unsigned year1, unsigned month1, unsigned day1, unsigned hour1, unsigned minute1,
                                unsigned second1, unsigned year2, unsigned month2, unsigned day2, unsigned hour2,
                                unsigned minute2, unsigned second2);

private:
    void AdvanceClock();
    /// This frame's time under `factor`, and the fraction of a millisecond that the frames before had yet to give.
    double ScaledTimeDue(float factor) const;
    void FireTimers();

    uint32_t m_now;
    uint32_t m_elapsed = 0;
    uint32_t m_frameTime = 0;
    unsigned m_frameCount = 0;
    float m_contentsTime = 1.0f;
    bool m_smooth = true;
    CStatistics m_recentFrameTimes;
    double m_leftOver = 0;           ///< The fraction of a millisecond that the smoothed frame time has yet to give.
    double m_scaledLeftOver = 0;     ///< The same for the scaled frame time.
    mutable float m_scaledBy = 1.0f; ///< The factor of the scaled frame time given last.

    CUniqueMap<CTimerIDOwner, unsigned> m_names;
    std::map<unsigned, CTimerData> m_active;
    std::map<unsigned, CTimerData> m_pending; ///< Set while timers were firing.
    unsigned m_lastTimerID = 0;
    bool m_firing = false;
};

} // namespace zarn

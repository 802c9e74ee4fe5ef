#include "Base/BaseFramework/Objects/TimeManager.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Include/ScopedValue.h"

#include <cmath>
#include <ctime>
#include <utility>

namespace zarn {

namespace {

constexpr unsigned kDefaultAverageCount = 10;
/// A frame this long is a stall, such as a page load, and says nothing about the next one.
constexpr uint32_t kStallTime = 500;
constexpr unsigned kSecondsPerDay = 86400;

std::time_t MakeLocalTime(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute, unsigned second)
{
    constexpr unsigned kFirstYear = 1900;
    std::tm time{};
    time.tm_year = static_cast<int>(year - kFirstYear);
    time.tm_mon = static_cast<int>(month - 1);
    time.tm_mday = static_cast<int>(day);
    time.tm_hour = static_cast<int>(hour);
    time.tm_min = static_cast<int>(minute);
    time.tm_sec = static_cast<int>(second);
    time.tm_isdst = -1;
    return std::mktime(&time);
}

} // namespace

CTimeManager::CTimeManager() : m_now(CStopwatch::GetTime())
{
    SetAverageCount(kDefaultAverageCount);
}

void CTimeManager::Run()
{
    if (m_firing)
        return;
    const CScopedValue firing(m_firing, true);
    AdvanceClock();
    FireTimers();
    m_active.merge(m_pending);
}

// The clock

void CTimeManager::AdvanceClock()
{
    // The scaled time is cut to whole milliseconds as well, and what is cut goes to the next frame, reckoned by the
    // factor that the frame was given: a script may change the factor after the frame's objects have moved. An endless
    // factor leaves nothing.
    const double scaledDue = ScaledTimeDue(m_scaledBy);
    m_scaledLeftOver = std::isfinite(scaledDue) ? scaledDue - std::floor(scaledDue) : 0;

    const uint32_t previous = std::exchange(m_now, CStopwatch::GetTime());
    m_frameTime = m_now - previous;
    m_elapsed += m_frameTime;
    ++m_frameCount;
    if (!m_smooth)
        return;
    if (m_frameTime >= kStallTime) {
        // The stall has put the motion far behind this frame's clock already: what earlier frames left over is moot.
        m_frameTime = static_cast<uint32_t>(m_recentFrameTimes.GetAverage());
        m_leftOver = 0;
        return;
    }
    // The mean is cut to whole milliseconds, and what is cut goes to the next frame: otherwise motion falls behind
    // the clock by up to a millisecond every frame.
    m_recentFrameTimes.Insert(m_frameTime);
    const double due = m_recentFrameTimes.GetAverage() + m_leftOver;
    m_frameTime = static_cast<uint32_t>(due);
    m_leftOver = due - m_frameTime;
}

uint32_t CTimeManager::GetDT(bool raw) const
{
    if (raw)
        return m_frameTime;
    m_scaledBy = m_contentsTime;
    return WrapToInteger<uint32_t>(ScaledTimeDue(m_contentsTime));
}

double CTimeManager::ScaledTimeDue(float factor) const
{
    // The factor comes from a script. Time does not run backwards, and while it stands the fraction waits.
    const float scaled = static_cast<float>(m_frameTime) * factor;
    return (scaled > 0.0f ? scaled : 0.0) + m_scaledLeftOver;
}

void CTimeManager::SetAverageCount(unsigned count)
{
    m_recentFrameTimes.Reset();
    m_leftOver = 0;
    m_smooth = count > 0;
    if (m_smooth)
        m_recentFrameTimes.SetMaxCount(count);
}

// Timers

void CTimeManager::FireTimers()
{
    const uint32_t scaledFrameTime = GetDT(false);
    for (auto next = m_active.begin(); next != m_active.end();) {
        const auto current = next++;
        auto& [id, timer] = *current;
        if (timer.IsKilled() || timer.RunTimer(m_now, scaledFrameTime)) {
            m_names.DeleteByValue(id);
            // Out of the map before its handler goes, whose destructor may reset timers.
            const auto ended = m_active.extract(current);
        }
    }
}

unsigned CTimeManager::SetTimer(uint32_t interval, unsigned flags, HandlerRef handler, const CGeneralID<1000>& owner)
{
    if (++m_lastTimerID == 0)
        ++m_lastTimerID;
    auto& timers = m_firing ? m_pending : m_active;
    timers.try_emplace(timers.end(), m_lastTimerID, m_lastTimerID, flags, interval, m_now, std::move(handler), owner);
    return m_lastTimerID;
}

bool CTimeManager::SetTimer(const CGeneralID<1000>& keyOwner, const STRING& name, uint32_t interval, unsigned flags,
                            HandlerRef handler, const CGeneralID<1000>& owner)
{
    const CTimerIDOwner key{keyOwner, name};
    if (unsigned id = 0; m_names.FindByKey(key, id)) {
        LogDebug("CTimeManager::SetTimer - timer owner (%d,%d,%s) is alreay existed.", keyOwner.ContextID, keyOwner.ID,
                 name.c_str());
        return false;
    }
    return m_names.Insert(key, SetTimer(interval, flags, std::move(handler), owner));
}

bool CTimeManager::ResetTimer(unsigned& id)
{
    // An active timer may be the one that is firing, so it is only marked.
    if (const auto active = m_active.find(id); active != m_active.end()) {
        active->second.Kill();
        id = 0;
        return true;
    }
    const auto pending = m_pending.extract(id);
    if (pending)
        m_names.DeleteByValue(std::exchange(id, 0));
    return !pending.empty();
}

bool CTimeManager::ResetTimer(const CGeneralID<1000>& keyOwner, const STRING& name)
{
    unsigned id = 0;
    return m_names.FindByKey({keyOwner, name}, id) && m_names.DeleteByValue(id) && ResetTimer(id);
}

STRING CTimeManager::GetTimerName(unsigned id) const
{
    CTimerIDOwner key;
    m_names.FindByValue(id, key);
    return key.name;
}

// The calendar

unsigned CTimeManager::CalcLeftTime(unsigned year1, unsigned month1, unsigned day1, unsigned hour1, unsigned minute1,
                                    unsigned second1, unsigned year2, unsigned month2, unsigned day2, unsigned hour2,
                                    unsigned minute2, unsigned second2)
{
    const std::time_t first = MakeLocalTime(year1, month1, day1, hour1, minute1, second1);
    const std::time_t second = MakeLocalTime(year2, month2, day2, hour2, minute2, second2);
    return WrapToInteger<unsigned>(std::abs(std::difftime(first, second)));
}

unsigned CTimeManager::CalcLeftDay(unsigned year1, unsigned month1, unsigned day1, unsigned hour1, unsigned minute1,
                                   unsigned second1, unsigned year2, unsigned month2, unsigned day2, unsigned hour2,
                                   unsigned minute2, unsigned second2)
{
    return CalcLeftTime(year1, month1, day1, hour1, minute1, second1, year2, month2, day2, hour2, minute2, second2) /
           kSecondsPerDay;
}

} // namespace zarn

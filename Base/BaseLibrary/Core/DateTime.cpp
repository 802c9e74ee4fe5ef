/*
 * Turns wall-clock and file times into local date fields, and packs dates into integers. Both
 * kinds of time go through LocalTime, which gives all zeros when the conversion fails.
 */
#include "Base/BaseLibrary/Core/DateTime.h"

#include <ctime>

namespace zarn {
namespace {

CDateTime LocalTime(time_t seconds)
{
    tm local{};
    if (!localtime_r(&seconds, &local))
        return {};
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {
        .year = static_cast<uint16_t>(local.tm_year + 1900),
        .month = static_cast<uint16_t>(local.tm_mon + 1),
        .day = static_cast<uint16_t>(local.tm_mday),
        .hour = static_cast<uint16_t>(local.tm_hour),
        .minute = static_cast<uint16_t>(local.tm_min),
        .second = static_cast<uint16_t>(local.tm_sec),
    };
}

} // namespace

CDateTime CDateTime::GetCurrentTime()
{
    constexpr long kNanosecondsPerMillisecond = 1'000'000;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    CDateTime time = LocalTime(now.tv_sec);
    time.millisecond = static_cast<uint16_t>(now.tv_nsec / kNanosecondsPerMillisecond);
    return time;
}

CDateTime CDateTime::FromFileTime(const _FILETIME& time)
{
    return LocalTime(static_cast<time_t>(time.low));
}

int32_t CDateTime::ConvertToInteger() const
{
    // 15 March 2024 gives 0x07E8030F. With the year on top, then month and day, packed dates
    // compare in calendar order.
    return year << 16 | (month & 0xFF) << 8 | (day & 0xFF);
}

CDateTime CDateTime::FromInteger(int32_t packed)
{
    // The casts to uint8_t cut out one byte each; the time of day stays 0.
    return {
        .year = static_cast<uint16_t>(packed >> 16),
        .month = static_cast<uint8_t>(packed >> 8),
        .day = static_cast<uint8_t>(packed),
    };
}

int32_t CDateTime::ToDay() const
{
    // Different days can share a number: 31 January and 1 February both add 61 to the year's part.
    return year * 365 + month * 30 + day;
}

} // namespace zarn

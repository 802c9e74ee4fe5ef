#pragma once

#include <cstdint>

namespace zarn {

/// When a file was written: seconds since 1970 (UTC) in `low`; `high` is 0 on this platform.
struct _FILETIME {
    uint32_t low = 0;
    uint32_t high = 0;

    bool operator==(const _FILETIME&) const = default;
};

/// A local date and time of day, from the wall clock. For elapsed time use CStopwatch.
struct CDateTime {
    uint16_t year = 0;
    uint16_t month = 0; ///< From 1.
    uint16_t day = 0;   ///< From 1.
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t millisecond = 0;

    static CDateTime GetCurrentTime();
    static CDateTime FromFileTime(const _FILETIME& time);

    /// The date alone, packed as 0xYYYYMMDD.
    int32_t ConvertToInteger() const;
    static CDateTime FromInteger(int32_t packed);

    /// A rough day number, with 30 days to every month: good only for comparing and subtracting dates.
    int32_t ToDay() const;

    bool operator==(const CDateTime&) const = default;
};

} // namespace zarn

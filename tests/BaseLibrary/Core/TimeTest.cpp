/*
 * Checks the stopwatch against a clock that the test sets, and the packing and conversion of
 * dates.
 */
#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "tests/Support/BaseLibrary/FakeClock.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zarn {
namespace {

TEST(Stopwatch, MeasuresAcrossTheWrapOfTheClock)
{
    CFakeClock clock(UINT32_MAX - 2);
    CLogCapture log;
    CStopwatch watch;
    watch.Start();
    // The 32-bit clock wraps to 7 here, yet the difference is still 10; IsEnd asks for more than
    // its limit.
    clock.Advance(10);
    EXPECT_FALSE(watch.IsEnd(10));
    EXPECT_TRUE(watch.IsEnd(9));

    // Stop also starts the next span, so the later one is 3 and not 13.
    EXPECT_EQ(watch.Stop(0, "quiet"), 10u);
    EXPECT_EQ(log.Text(), "");
    clock.Advance(3);
    EXPECT_EQ(watch.Stop(LOG_CONSOLE | LOG_NO_THREAD_ID, "load"), 3u);
    EXPECT_EQ(log.Text(), "load (time span - 3)\n");
}

TEST(DateTime, PacksTheDate)
{
    const CDateTime date = CDateTime::FromInteger(0x07DC0C1F);
    EXPECT_EQ(date, (CDateTime{2012, 12, 31}));
    EXPECT_EQ((CDateTime{2012, 12, 31, 23, 59}).ConvertToInteger(), 0x07DC0C1F);
    // Years count as 365 days and months as 30: 734380 + 360 + 31.
    EXPECT_EQ(date.ToDay(), 734771);
}

TEST(DateTime, ShowsAFileTimeInLocalTime)
{
    // mktime reads these fields as local time, so the expected date does not depend on the time
    // zone.
    tm local = {.tm_sec = 5, .tm_min = 4, .tm_hour = 13, .tm_mday = 29, .tm_mon = 1, .tm_year = 112, .tm_isdst = -1};
    const _FILETIME time = {static_cast<uint32_t>(std::mktime(&local))};
    EXPECT_EQ(CDateTime::FromFileTime(time), (CDateTime{2012, 2, 29, 13, 4, 5}));
}

} // namespace
} // namespace zarn

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "tests/BaseFramework/Objects/TracedObject.h"
#include "tests/Support/BaseLibrary/FakeClock.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarn {
namespace {

struct TimeManager : testing::Test {
    /// Runs one frame, and answers what fired.
    std::string After(uint32_t milliseconds)
    {
        clock.Advance(milliseconds);
        time.Run();
        return trace.Take();
    }

    // Close to the end, so that every test also crosses the wrap of the clock.
    CFakeClock clock{UINT32_MAX - 50};
    CCallTrace trace;
    CTimeManager time;
};

TEST_F(TimeManager, SmoothsOverTheLastFramesButNotOverStalls)
{
    time.SetAverageCount(3);
    const std::pair<uint32_t, uint32_t> frames[] = {{500, 0}, {10, 10}, {499, 254}, {500, 254}, {21, 176}, {20, 180}};
    for (const auto& [length, smoothed] : frames) {
        After(length);
        EXPECT_EQ(time.GetDT(true), smoothed) << length;
    }
    EXPECT_EQ(time.GetElapsedTime(), 1550u);

    time.SetAverageCount(0);
    After(601);
    const std::pair<float, uint32_t> factors[] = {{1.0f, 601}, {0.5f, 300}, {-1.0f, 0}, {NAN, 0}};
    for (const auto& [factor, scaled] : factors) {
        time.SetContentsTime(factor);
        EXPECT_EQ(time.GetDT(false), scaled) << factor;
    }
}

TEST_F(TimeManager, TimersFireWhenDueAndNeverCatchUp)
{
    time.SetTimeSmooth(false);
    time.SetContentsTime(0.5f);
    time.SetTimer(100, TIMER_REPEAT, trace.Handler("repeats", RESULT_FAIL));
    time.SetTimer(100, 0, trace.Handler("once"));
    time.SetTimer(100, TIMER_REPEAT, trace.Handler("ends", RESULT_NOT_HANDLED));
    time.SetTimer(100, TIMER_REPEAT | TIMER_SCALED, trace.Handler("scaled"));
    time.SetTimer(0, TIMER_REPEAT, nullptr);

    EXPECT_EQ(After(99), "");
    EXPECT_EQ(After(1), "repeats once ends");
    EXPECT_EQ(After(350), "repeats scaled");
    EXPECT_EQ(After(98), "");
    EXPECT_EQ(After(2), "repeats");
    EXPECT_EQ(After(100), "repeats scaled");
}

TEST_F(TimeManager, HandlersMaySetAndResetTimers)
{
    unsigned earlier = time.SetTimer(0, TIMER_REPEAT, trace.Handler("earlier"));
    unsigned later = 0;
    const auto meddle = [&](const CGeneralID<1000>& sender, int message, CMessageData* data) {
        EXPECT_EQ(sender, CGeneralID<1000>(1007, 1));
        EXPECT_EQ(message, MSG_TIMER);
        time.SetTimer(0, 0, trace.Handler("new"));
        unsigned withdrawn = time.SetTimer(0, 0, trace.Handler("withdrawn"));
        for (unsigned* id : {&earlier, &later, &withdrawn, PayloadOf<unsigned>(data)}) {
            EXPECT_TRUE(time.ResetTimer(*id));
            EXPECT_EQ(*id, 0u);
        }
        time.Run();
        return RESULT_OK;
    };
    time.SetTimer(0, TIMER_REPEAT, MakeHandler(meddle), {1007, 1});
    later = time.SetTimer(0, 0, trace.Handler("later"));

    EXPECT_EQ(After(1), "earlier");
    EXPECT_EQ(After(1), "new");
    unsigned unknown = 99;
    EXPECT_FALSE(time.ResetTimer(unknown));
    EXPECT_EQ(unknown, 99u);
}

TEST_F(TimeManager, ANameIsTakenUntilItsTimerEnds)
{
    const CLogCapture log;
    const CGeneralID<1000> owner(1001, 4);
    EXPECT_TRUE(time.SetTimer(owner, "a", 10, 0, trace.Handler("first"), {}));
    EXPECT_FALSE(time.SetTimer(owner, "a", 10, 0, trace.Handler("duplicate"), {}));
    EXPECT_TRUE(log.Contains("CTimeManager::SetTimer - timer owner (4,1001,a) is alreay existed."));
    EXPECT_TRUE(time.SetTimer({1002, 4}, "a", 10, 0, trace.Handler("neighbour"), {}));

    EXPECT_TRUE(time.ResetTimer(owner, "a"));
    EXPECT_TRUE(time.SetTimer(owner, "a", 20, 0, trace.Handler("second"), {}));
    EXPECT_EQ(After(10), "neighbour");
    EXPECT_EQ(time.GetTimerName(3), "a");
    EXPECT_EQ(After(10), "second");
    EXPECT_EQ(time.GetTimerName(3), "");
    EXPECT_FALSE(time.ResetTimer(owner, "a"));
}

TEST(Calendar, MeasuresBetweenTwoDatesInEitherOrder)
{
    EXPECT_EQ(CTimeManager::CalcLeftTime(2023, 12, 31, 23, 59, 30, 2024, 1, 1, 0, 1, 0), 90u);
    EXPECT_EQ(CTimeManager::CalcLeftDay(2024, 3, 1, 12, 0, 0, 2024, 2, 28, 0, 0, 0), 2u);
}

} // namespace
} // namespace zarn

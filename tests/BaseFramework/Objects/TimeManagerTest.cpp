/*
 * Drives a time manager with a fake clock and checks the frame times it reports and the timers it
 * fires. Advancing the clock changes nothing until Run takes the new time in; GetDT then gives the
 * smoothed time of the frame, or that time scaled by the contents factor. Timers run inside Run,
 * so their handlers may change timers, or call Run again, while it is going through them.
 */
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "tests/BaseFramework/Objects/TracedObject.h"
#include "tests/Support/BaseLibrary/FakeClock.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    // Declared last, so that it starts with the fake clock already in place and goes before the
    // trace that its handlers write to.
    CTimeManager time;
};

TEST_F(TimeManager, SmoothsOverTheLastFramesButNotOverStalls)
{
    time.SetAverageCount(3);
    // Frames of 500 ms or more count as stalls and stay out of the average. 10 and 499 give 254;
    // the stall leaves that as it is; 21 makes it 530 / 3 = 176; then the 10 drops out and 540 / 3
    // = 180.
    const std::pair<uint32_t, uint32_t> frames[] = {{500, 0}, {10, 10}, {499, 254}, {500, 254}, {21, 176}, {20, 180}};
    for (const auto& [length, smoothed] : frames) {
        After(length);
        EXPECT_EQ(time.GetDT(true), smoothed) << length;
    }
    // Stalls do count here: the six frames add up to 1550.
    EXPECT_EQ(time.GetElapsedTime(), 1550u);

    // Without averaging, even a frame longer than the stall limit is reported in full. Half of 601
    // is cut to 300, and a negative or NaN factor gives 0.
    time.SetAverageCount(0);
    After(601);
    const std::pair<float, uint32_t> factors[] = {{1.0f, 601}, {0.5f, 300}, {-1.0f, 0}, {NAN, 0}};
    for (const auto& [factor, scaled] : factors) {
        time.SetContentsTime(factor);
        EXPECT_EQ(time.GetDT(false), scaled) << factor;
    }
}

TEST_F(TimeManager, ScaledTimesAddUpToTheFactorTimesTheSmoothedTimes)
{
    // An endless factor gives no time, as a number beyond every time does, and leaves nothing to carry on.
    After(6);
    time.SetContentsTime(INFINITY);
    After(6);
    EXPECT_EQ(time.GetDT(false), 0u);
    time.SetContentsTime(1.0f / 3);
    uint32_t scaledSum = 0;
    for (int frame = 0; frame < 30; ++frame) {
        After(6);
        scaledSum += time.GetDT(false);
    }
    EXPECT_EQ(scaledSum, 60u);

    constexpr unsigned kFramesPerFactor = 200;
    // What the float factor's own rounding may add over a run, beside the millisecond.
    constexpr double kRounding = 1e-3;
    const struct {
        const char* name;
        std::vector<float> factors; ///< In turn, each for kFramesPerFactor frames.
        std::vector<uint32_t> gaps; ///< Between frames, in turn.
        unsigned averageCount;
        bool withinFrames; ///< Sets each factor after the frame's timers have read the time, as their handlers can.
    } cases[] = {
        {"a third at 5 ms", {1.0f / 3}, {5}, 10, false},
        {"a third at about 6 ms", {1.0f / 3}, {5, 6, 7, 6, 5, 7, 7}, 10, false},
        {"a third unsmoothed", {1.0f / 3}, {5, 7}, 0, false},
        {"0.7 at 60 frames a second", {0.7f}, {16, 17, 17}, 10, false},
        {"two and a half", {2.5f}, {7}, 3, false},
        {"stalls", {0.3f}, {9, 600, 8, 11}, 10, false},
        {"changes of speed between frames", {1.0f / 3, 2, 0.1f, 0, 0.45f, 1.7f}, {6, 7}, 10, false},
        {"changes of speed within frames", {1.0f / 3, 2, 0.1f, 0, 0.45f, 1.7f}, {6, 7}, 10, true},
        {"backwards and not a number", {1.0f / 3, -1, NAN, 1.0f / 3, -1e30f, 0.6f}, {5}, 10, false},
    };
    for (const auto& [name, factors, gaps, averageCount, withinFrames] : cases) {
        // Each row gets its own manager, so that no average or carried fraction passes from one
        // row to the next.
        CTimeManager rowTime;
        rowTime.SetAverageCount(averageCount);
        double due = 0;
        double given = 0;
        double leastOwed = 0;
        double mostOwed = 0;
        for (unsigned frame = 0; frame < kFramesPerFactor * factors.size(); ++frame) {
            const float factor = factors[frame / kFramesPerFactor];
            if (!withinFrames)
                rowTime.SetContentsTime(factor);
            clock.Advance(gaps[frame % gaps.size()]);
            rowTime.Run();
            if (withinFrames)
                rowTime.SetContentsTime(factor);
            const uint32_t scaled = rowTime.GetDT(false);
            // Reading twice within a frame must give the same answer: the read itself may not use
            // up the carried fraction.
            EXPECT_EQ(rowTime.GetDT(false), scaled) << name << ", frame " << frame;
            // Written as a negation so that NaN, for which every comparison is false, is caught
            // along with zero and negative factors.
            if (!(factor > 0)) {
                EXPECT_EQ(scaled, 0u) << name << ", frame " << frame;
            }
            due += factor > 0 ? factor * static_cast<double>(rowTime.GetDT(true)) : 0;
            given += scaled;
            // For any run of frames, due minus given is the difference between two values of this
            // balance, so the spread from least to most bounds them all. Cutting a third of 5 ms
            // to 1 in each frame would lose about 133 ms over 200 frames.
            leastOwed = std::min(leastOwed, due - given);
            mostOwed = std::max(mostOwed, due - given);
        }
        // Then any run of frames gives what it is due within a millisecond.
        EXPECT_LE(mostOwed - leastOwed, 1 + kRounding) << name << ": " << leastOwed << " to " << mostOwed;
    }
}

TEST_F(TimeManager, TimersFireWhenDueAndNeverCatchUp)
{
    time.SetTimeSmooth(false);
    time.SetContentsTime(0.5f);
    time.SetTimer(100, TIMER_REPEAT, trace.Handler("repeats", RESULT_FAIL));
    time.SetTimer(100, 0, trace.Handler("once"));
    // RESULT_NOT_HANDLED ends a repeating timer after its first call, while RESULT_FAIL above lets
    // it go on.
    time.SetTimer(100, TIMER_REPEAT, trace.Handler("ends", RESULT_NOT_HANDLED));
    time.SetTimer(100, TIMER_REPEAT | TIMER_SCALED, trace.Handler("scaled"));
    time.SetTimer(0, TIMER_REPEAT, nullptr);

    EXPECT_EQ(After(99), "");
    EXPECT_EQ(After(1), "repeats once ends");
    // At 450 ms "repeats" has missed several turns but fires once, and its next turn counts from
    // here, at 550. The scaled timer has seen 225 ms at half speed and next fires at 325, which is
    // 650 on the clock.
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
        // The payload holds the id of the timer that is firing, so the handler also ends its own
        // repetition. A successful reset sets the caller's variable to 0.
        for (unsigned* id : {&earlier, &later, &withdrawn, PayloadOf<unsigned>(data)}) {
            EXPECT_TRUE(time.ResetTimer(*id));
            EXPECT_EQ(*id, 0u);
        }
        // The nested Run may not fire "new" either: a timer set by a handler waits for the next
        // frame, even with a delay of 0.
        time.Run();
        return RESULT_OK;
    };
    time.SetTimer(0, TIMER_REPEAT, MakeHandler(meddle), {1007, 1});
    // Assigned after the handler was made, which works because the lambda captures it by
    // reference.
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
    // Names are kept per owner: the same name and ContextID are accepted because the slot differs.
    EXPECT_TRUE(time.SetTimer({1002, 4}, "a", 10, 0, trace.Handler("neighbour"), {}));

    EXPECT_TRUE(time.ResetTimer(owner, "a"));
    EXPECT_TRUE(time.SetTimer(owner, "a", 20, 0, trace.Handler("second"), {}));
    EXPECT_EQ(After(10), "neighbour");
    // The rejected duplicate used up no number, so "first", "neighbour" and "second" are timers 1,
    // 2 and 3.
    EXPECT_EQ(time.GetTimerName(3), "a");
    EXPECT_EQ(After(10), "second");
    EXPECT_EQ(time.GetTimerName(3), "");
    EXPECT_FALSE(time.ResetTimer(owner, "a"));
}

TEST(Calendar, MeasuresBetweenTwoDatesInEitherOrder)
{
    EXPECT_EQ(CTimeManager::CalcLeftTime(2023, 12, 31, 23, 59, 30, 2024, 1, 1, 0, 1, 0), 90u);
    // The later date comes first here, and 2024 has a 29 February: two and a half days lie between
    // the two, and the half is dropped.
    EXPECT_EQ(CTimeManager::CalcLeftDay(2024, 3, 1, 12, 0, 0, 2024, 2, 28, 0, 0, 0), 2u);
}

} // namespace
} // namespace zarn

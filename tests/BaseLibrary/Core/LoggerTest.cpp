/*
 * Checks what the logger writes for given modes and flags, and what it leaves out when disabled or
 * when a check fails during formatting. It also covers two threads writing at once and the source
 * position that Verify reports. The logger is a single shared instance, so each test sets up a
 * CLogCapture before writing and reads the result from that.
 */
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

namespace zarn {
namespace {

TEST(Logger, FlagsAndModeChooseOutputsAndPrefixes)
{
    // The text is 5% in each case that writes: flags 0x25 give it twice and 0x10 not at all. Mode
    // 0x11 with flags 0x08 puts a time and a number in brackets before it.
    const struct {
        uint8_t mode, flags;
        const char* pattern;
    } cases[] = {
        {0x00, 0x21, "5%\n"},
        {0x00, 0x2A, "5%\n"},
        {0x00, 0x25, "5%\n5%\n"},
        {0x00, 0x10, ""},
        {0x11, 0x08, R"(\[\d+/\d+ \d+:\d+:\d+:\d+\] \[\d+\] 5%\n)"},
    };
    for (const auto& [mode, flags, pattern] : cases) {
        CLogCapture log;
        CLogger::Instance()->SetMode(mode);
        CLogger::Instance()->WriteLog(flags, "%d%%", 5);
        EXPECT_TRUE(std::regex_match(log.Text(), std::regex(pattern))) << int{flags} << ": " << log.Text();
    }
}

TEST(Logger, AFinishedTextIgnoresTheModeAndIsNoFormat)
{
    CLogCapture log;
    CLogger::Instance()->SetMode(LOG_TIME);
    CLogger::Instance()->WriteLog(LOG_CONSOLE | LOG_NO_THREAD_ID, STRING("100%s"));
    ASSERT_EQ(log.Text(), "100%s\n");
    EXPECT_EQ(log.Entries()[0].tag, "logger");
    EXPECT_EQ(log.Entries()[0].priority, 4);
}

TEST(Logger, EnableUndoesDisableButNotDisableCompletely)
{
    CLogCapture log;
    CLogger& logger = *CLogger::Instance();
    logger.Disable();
    LogDebug("hidden");
    logger.Enable();
    LogDebug("shown");
    logger.DisableCompletely();
    logger.Enable();
    LogDebug("hidden");
    EXPECT_EQ(log.Count("shown"), 1);
    EXPECT_EQ(log.Count("hidden"), 0);
}

TEST(Logger, DropsACheckThatFailsWhileALineIsFormatted)
{
    CLogCapture log;
    LogDebug("%E", 1.0);
    // The one entry is the line itself; a reported check would add another.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.FailedChecks(), 0);
}

TEST(LoggerThreads, LosesNoLineWhenThreadsWriteAtOnce)
{
    constexpr int kLines = 500;
    CLogCapture log;
    const auto write = [] {
        for (int i = 0; i < kLines; ++i)
            LogDebug("line %d", i);
    };
    std::thread worker(write);
    // Changes the mode while the worker may be writing; all 2 * 500 = 1000 lines must still
    // arrive.
    CLogger::Instance()->SetMode(LOG_TIME);
    write();
    worker.join();
    EXPECT_EQ(log.Count("line "), 2 * kLines);
}

TEST(Verify, LogsTheCallersPlaceFromTheProjectRoot)
{
    CLogCapture log;
    EXPECT_TRUE(Verify(5));
    EXPECT_EQ(log.Text(), "");
    EXPECT_FALSE(Verify(0));
    // Must stay directly below the failing Verify, whose line number it computes.
    const std::string line = std::to_string(__LINE__ - 1);
    EXPECT_TRUE(log.Contains("not verified in tests/BaseLibrary/Core/LoggerTest.cpp [" + line + "]")) << log.Text();
}

} // namespace
} // namespace zarn

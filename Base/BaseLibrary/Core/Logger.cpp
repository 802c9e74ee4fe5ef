/*
 * Formats log lines and sends them to the console output, the message box or both, as their flags
 * ask. The printf-style entries meet in WriteFormatted, which adds the mode and passes the text to
 * the WriteLog that takes a finished STRING; that one adds the prefixes and picks the outputs. One
 * logger serves the whole process, and a thread-local flag keeps formatting from re-entering
 * itself.
 */
#include "Base/BaseLibrary/Core/Logger.h"

#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <exception>
#include <unistd.h>
#include <utility>

namespace zarn {
namespace {

// These share one output, so a line with several of them is still printed once.
constexpr uint8_t kConsoleOutputs = LOG_CONSOLE | LOG_FILE | LOG_DEBUG_OUTPUT;
constexpr const char* kLastLogFile = "debug_last.txt";

/// Keeps a check that fails inside the logger from calling it again.
thread_local bool t_busy = false;

STRING TimePrefix()
{
    const CDateTime now = CDateTime::GetCurrentTime();
    return STRING::Formatted("[%d/%d %d:%d:%d:%d] ", now.month, now.day, now.hour, now.minute, now.second,
                             now.millisecond);
}

/// Makes the logger when the library loads, if nothing has logged before that.
[[maybe_unused]] const CLogger* const gLogger = CLogger::Instance();

} // namespace

CLogger* CLogger::Instance()
{
    static CLogger* const logger = new CLogger;
    return logger;
}

CLogger::CLogger() : m_fileName(STRING::Formatted("debug%d.txt", getpid()))
{
    // The result is ignored, since the file need not exist.
    unlink(kLastLogFile);
}

void CLogger::WriteLog(uint8_t flags, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteFormatted(flags, format, arguments);
    va_end(arguments);
}

void CLogger::WriteLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // With no flags of its own, the line is printed only if the mode holds an output flag.
    WriteFormatted(0, format, arguments);
    va_end(arguments);
}

void CLogger::WriteLog(uint8_t flags, const wchar_t* format, ...)
{
    WriteLog(flags, "%s", STRING(format).c_str());
}

void CLogger::WriteLog(const wchar_t* format, ...)
{
    WriteLog(uint8_t{0}, format);
}

void CLogger::WriteFormatted(uint8_t flags, const char* format, va_list arguments) noexcept
{
    if (!IsEnabled() || t_busy)
        return;
    // Set only after the check above, so a nested call returns without clearing the outer call's
    // flag. The reset stands after the catch, because a flag left set would silence this thread
    // for good.
    t_busy = true;
    try {
        STRING text;
        text.FormatBody(format, arguments);
        WriteLog(static_cast<uint8_t>(flags | m_mode), std::move(text));
    } catch (const std::exception&) {
        // Out of memory: the line is lost, and there is nowhere to say so.
    }
    t_busy = false;
}

void CLogger::WriteLog(uint8_t flags, STRING text)
{
    if (!IsEnabled())
        return;
    // The thread ID goes on first and the time in front of it, as in "[3/15 9:5:7:42] [1234]
    // text".
    if (!(flags & LOG_NO_THREAD_ID))
        text = STRING::Formatted("[%d] ", gettid()) + text;
    if (flags & LOG_TIME)
        text = TimePrefix() + text;
    if (flags & kConsoleOutputs)
        text.PrintToConsole();
    if (flags & LOG_ALARM)
        text.PrintToMsgBox("Alarm", nullptr);
}

void CLogger::OpenLog() const
{
    Verify(access(m_fileName.c_str(), R_OK) != 0);
}

void LogDebug(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // A va_list cannot be passed on to the variadic WriteLog, so this calls WriteFormatted
    // directly.
    CLogger::Instance()->WriteFormatted(LOG_DEBUG_OUTPUT, format, arguments);
    va_end(arguments);
}

} // namespace zarn

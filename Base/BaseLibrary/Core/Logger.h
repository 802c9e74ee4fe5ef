#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>

namespace zarn {

// Output flags. Every output ends in the system log; LOG_ALARM writes a copy of its own.
constexpr uint8_t LOG_CONSOLE = 0x01;
constexpr uint8_t LOG_FILE = 0x02;
constexpr uint8_t LOG_ALARM = 0x04;
constexpr uint8_t LOG_DEBUG_OUTPUT = 0x08;
constexpr uint8_t LOG_TIME = 0x10;
constexpr uint8_t LOG_NO_THREAD_ID = 0x20;
constexpr uint8_t LOG_ASSERT = LOG_FILE | LOG_TIME;

/// The process-wide log. Any thread may write to it, and it is never destroyed, so it outlives every worker.
class CLogger {
public:
    static CLogger* Instance();

    /// A formatted line, with the mode added to `flags`. A line asked for while this thread formats one is dropped.
    [[gnu::format(printf, 3, 4)]] void WriteLog(uint8_t flags, const char* format, ...);
    [[gnu::format(printf, 2, 3)]] void WriteLog(const char* format, ...);
    [[gnu::format(printf, 3, 0)]] void WriteFormatted(uint8_t flags, const char* format, va_list arguments) noexcept;

    /// Wide text is not supported: these write a line without text.
    void WriteLog(uint8_t flags, const wchar_t* format, ...);
    void WriteLog(const wchar_t* format, ...);

    /// A finished line, with exactly these flags.
    void WriteLog(uint8_t flags, STRING text);

    void SetMode(uint8_t mode) { m_mode = mode; }
    uint8_t GetMode() const { return m_mode; }

    void Enable() { m_disabled = false; }
    void Disable() { m_disabled = true; }
    /// For the rest of the run: Enable does not undo it.
    void DisableCompletely() { m_disabledForGood = true; }
    bool IsEnabled() const { return !m_disabled && !m_disabledForGood; }

    /// Names the log file, which this platform never writes. Main thread only.
    void SetFile(const STRING& name) { m_fileName = name; }
    /// A failed check when the log file exists already. Main thread only.
    void OpenLog() const;

private:
    /// The tests' capture, which starts every test from an open log.
    friend class CLogCapture;

    CLogger();

    std::atomic<uint8_t> m_mode = 0;
    std::atomic<bool> m_disabled = false;
    std::atomic<bool> m_disabledForGood = false;
    STRING m_fileName;
};

/// The usual log line: WriteLog with LOG_DEBUG_OUTPUT. By custom it starts with "CClass::Method - ".
[[gnu::format(printf, 1, 2)]] void LogDebug(const char* format, ...);

} // namespace zarn

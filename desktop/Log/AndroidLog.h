#pragma once

// The system log of a desktop build. Engine code includes Base/BaseLibrary/Core/SystemLog.h, not this.

constexpr int ANDROID_LOG_VERBOSE = 2;
constexpr int ANDROID_LOG_DEBUG = 3;
constexpr int ANDROID_LOG_INFO = 4;
constexpr int ANDROID_LOG_WARN = 5;
constexpr int ANDROID_LOG_ERROR = 6;

/// Writes one line to standard error, or to the sink when there is one. Any thread may call it.
extern "C" [[gnu::format(printf, 3, 4)]] int __android_log_print(int priority, const char* tag, const char* format,
                                                                 ...);

namespace zarn::desktop {

/// Receives the lines in place of standard error, one call at a time. It must not log.
class CLogSink {
public:
    virtual void Write(int priority, const char* tag, const char* text) = 0;

protected:
    ~CLogSink() = default;
};

/// Null means standard error. Answers the previous sink, which no thread is in any longer.
CLogSink* SetLogSink(CLogSink* sink);

} // namespace zarn::desktop

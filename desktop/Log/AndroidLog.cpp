/*
 * Formats a log call into a string and passes it to the sink, or to standard error without one. A
 * single mutex guards the sink pointer and stays locked during the write. So lines of different
 * threads do not mix, and SetLogSink cannot return while a thread is still in the old sink. A sink
 * that logged would lock the mutex again on its own thread.
 */
#include "desktop/Log/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace zarn::desktop {
namespace {

// Initialised at compile time, so static constructors of other files can log already.
constinit std::mutex g_mutex;
CLogSink* g_sink = nullptr;

char PriorityLetter(int priority)
{
    constexpr std::string_view kLetters = "VDIWE";
    // The subtraction is unsigned: priority 6 gives index 4, an E, while 1 wraps round to a huge
    // index and gets the question mark.
    const auto index = static_cast<size_t>(priority) - ANDROID_LOG_VERBOSE;
    return index < kLetters.size() ? kLetters[index] : '?';
}

void WriteLine(int priority, const char* tag, const std::string& text)
{
    const std::lock_guard lock(g_mutex);
    if (g_sink)
        g_sink->Write(priority, tag, text.c_str());
    else
        std::fprintf(stderr, "%c/%s: %s%s", PriorityLetter(priority), tag, text.c_str(),
                     text.ends_with('\n') ? "" : "\n");
}

} // namespace

CLogSink* SetLogSink(CLogSink* sink)
{
    const std::lock_guard lock(g_mutex);
    return std::exchange(g_sink, sink);
}

} // namespace zarn::desktop

int __android_log_print(int priority, const char* tag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // This pass only measures. It uses up the argument list, which is why the list is started
    // afresh for the second.
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length < 0)
        return length;

    std::string text(static_cast<size_t>(length), '\0');
    va_start(arguments, format);
    // The extra byte is for the closing null, which falls on the string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);

    zarn::desktop::WriteLine(priority, tag ? tag : "", text);
    return 1;
}

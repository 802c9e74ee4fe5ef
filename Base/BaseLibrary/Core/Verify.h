#pragma once

namespace zarn {

[[gnu::cold]] void ReportFailedCheck(int line, const char* file) noexcept;

/// The engine's only assertion. Answers the condition, and logs the caller's place when it is false.
/// It never stops the process: the caller decides how to go on.
template <class Condition>
bool Verify(const Condition& condition, int line = __builtin_LINE(), const char* file = __builtin_FILE())
{
    if (condition) [[likely]]
        return true;
    ReportFailedCheck(line, file);
    return false;
}

} // namespace zarn

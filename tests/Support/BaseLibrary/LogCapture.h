#pragma once

#include "desktop/Log/AndroidLog.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// Collects what any thread writes to the system log. It opens the logger, with mode 0, and at its end puts the
/// logger's mode and switches back as they were.
class CLogCapture final : private desktop::CLogSink {
public:
    struct SEntry {
        int priority;
        std::string tag;
        std::string text; ///< As written: prefixes and line break included.
    };

    CLogCapture();
    ~CLogCapture();

    std::vector<SEntry> Entries() const;
    /// All the texts, joined: for a failure message.
    std::string Text() const;

    /// The number of lines that hold `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    int FailedChecks() const { return Count("not verified in "); }

    void Clear();

private:
    void Write(int priority, const char* tag, const char* text) override;

    mutable std::mutex m_mutex;
    std::vector<SEntry> m_entries;
    desktop::CLogSink* m_previousSink = nullptr;
    uint8_t m_previousMode = 0;
    bool m_wasDisabled = false;
    bool m_wasDisabledForGood = false;
};

} // namespace zarn

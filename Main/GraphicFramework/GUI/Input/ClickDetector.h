#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"

#include <cstdint>
#include <optional>

namespace zarn {

/// Finds the clicks and double clicks of one mouse button in the host's messages, all of which it must be shown.
/// A click is a press and its release with nothing but keys in between, so one pixel of movement cancels it.
class CClickDetector {
public:
    static constexpr uint32_t kDoubleClickTime = 300; ///< Milliseconds from the first release.

    /// The host's messages of the button, and the two engine messages that are made of them.
    struct SButton {
        unsigned down;
        unsigned up;
        unsigned hostDoubleClick;
        int click;
        int doubleClick;
    };

    struct SOutcome {
        int message = 0;        ///< A click or a double click to deliver ahead of the release, or 0.
        bool swallowed = false; ///< The second press of a double click, which nobody is to see.
    };

    explicit CClickDetector(const SButton& button) : m_button(button) {}

    SOutcome IssueButtonMessage(unsigned message, const CPoint2& point, uint32_t now);
    void ResetButtonInfo() { m_firstRelease.reset(); }

private:
    struct SRelease {
        CPoint2 point;
        uint32_t time;
    };

    bool CheckDoubleClickCondition(const CPoint2& point, uint32_t now) const;
    bool CheckSkipForDoubleClick(const CPoint2& point, uint32_t now);
    bool CheckDoubleClick(const CPoint2& point, uint32_t now);

    SButton m_button;
    bool m_down = false; ///< The message before this one was the press.
    std::optional<SRelease> m_firstRelease;
};

} // namespace zarn

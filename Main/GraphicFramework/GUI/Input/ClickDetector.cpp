/*
 * Follows one button as a small state machine: whether the last message other than a key was its
 * press, and where and when a first click was released. A second press close enough to that
 * release is swallowed, and its own release decides between click and double click.
 */
#include "Main/GraphicFramework/GUI/Input/ClickDetector.h"

#include "Main/GraphicFramework/GUI/Input/HostMessage.h"

namespace zarn {

CClickDetector::SOutcome CClickDetector::IssueButtonMessage(unsigned message, const CPoint2& point, uint32_t now)
{
    SOutcome outcome;
    if (m_down) {
        if (message == m_button.up)
            outcome.message = CheckDoubleClick(point, now) ? m_button.doubleClick : m_button.click;
        else if (IsHostKeyMessage(message))
            return outcome;
        else
            ResetButtonInfo();
    }
    if (message == m_button.hostDoubleClick)
        ResetButtonInfo();

    m_down = message == m_button.down;
    outcome.swallowed = CheckSkipForDoubleClick(point, now);
    return outcome;
}

bool CClickDetector::CheckDoubleClickCondition(const CPoint2& point, uint32_t now) const
{
    // The unsigned difference stays right when the millisecond counter wraps around.
    return m_firstRelease && now - m_firstRelease->time < kDoubleClickTime && m_firstRelease->point == point;
}

bool CClickDetector::CheckSkipForDoubleClick(const CPoint2& point, uint32_t now)
{
    if (!m_down)
        return false;
    if (CheckDoubleClickCondition(point, now))
        return true;
    ResetButtonInfo();
    return false;
}

bool CClickDetector::CheckDoubleClick(const CPoint2& point, uint32_t now)
{
    if (!m_firstRelease) {
        m_firstRelease = SRelease{point, now};
        return false;
    }
    // Measured from release to release: after a first release at 1000, one at 1250 on the same
    // point is a double click, while one at 1320 is a plain click. Either way the pair is used up,
    // and the next click starts a new one.
    const bool isDouble = CheckDoubleClickCondition(point, now);
    ResetButtonInfo();
    return isDouble;
}

} // namespace zarn

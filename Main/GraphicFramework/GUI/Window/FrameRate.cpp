#include "Main/GraphicFramework/GUI/Window/FrameRate.h"

namespace zarn {

namespace {

constexpr uint32_t kSecond = 1000;

/// The count lags a second behind, so the sleep makes up for more than one frame's excess.
constexpr float kSleepFactor = 3.0f;

} // namespace

void CFrameRate::CountFrame(uint32_t now)
{
    m_frameTimes.push_back(now);
    while (now - m_frameTimes.front() > kSecond)
        m_frameTimes.pop_front();
}

uint32_t CFrameRate::GetSleepTime() const
{
    if (m_limit == 0 || m_limit >= m_frameTimes.size())
        return 0;
    const float excess = 1.0f / static_cast<float>(m_limit) - 1.0f / static_cast<float>(GetFPS());
    return static_cast<uint32_t>(excess * kSecond * kSleepFactor);
}

} // namespace zarn

#include "Base/BaseLibrary/Host/HostLink.h"

#include <algorithm>

namespace zarn {

void CHostLink::Close()
{
    const std::lock_guard lock(m_mutex);
    if (!m_closed)
        m_closeTime = std::chrono::steady_clock::now();
    m_closed = true;
}

bool CHostLink::IsClosed() const
{
    const std::lock_guard lock(m_mutex);
    return m_closed;
}

uint32_t CHostLink::TimeLeftAfterClosing(uint32_t timeout) const
{
    using std::chrono::milliseconds;
    const std::lock_guard lock(m_mutex);
    if (!m_closed)
        return timeout;
    const auto passed = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - m_closeTime);
    return static_cast<uint32_t>(std::max(milliseconds(timeout) - passed, milliseconds(0)).count());
}

} // namespace zarn

#pragma once

#include <cstdint>

namespace zarn {

/// A throttled step at the end of each frame, for the slot GLOBAL_NETWORK. The engine installs none itself.
class CNetwork {
public:
    virtual ~CNetwork() = default;

    /// Milliseconds between steps; 0 for every frame.
    void SetUpdateTimer(uint32_t interval) { m_interval = interval; }

    /// Counts `elapsed`. True, and the count starts again, once the interval is reached.
    bool CheckTimer(uint32_t elapsed)
    {
        m_counted += elapsed;
        if (m_counted < m_interval)
            return false;
        m_counted = 0;
        return true;
    }

    void Run(uint32_t elapsed)
    {
        if (CheckTimer(elapsed))
            RunBody(elapsed);
    }

protected:
    virtual void RunBody(uint32_t /*elapsed*/) {}

private:
    uint32_t m_interval = 0;
    uint32_t m_counted = 0;
};

} // namespace zarn

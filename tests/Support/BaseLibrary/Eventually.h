#pragma once

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zarn {

/// How long a test waits for what another thread brings about before it gives up. A run on a slower machine, such as
/// one under emulation, stretches it by the factor in ZARN_WAIT_FACTOR.
inline std::chrono::steady_clock::duration Patience()
{
    using namespace std::chrono_literals;
    static const double factor = [] {
        const char* text = std::getenv("ZARN_WAIT_FACTOR");
        const double value = text ? std::atof(text) : 1.0;
        return value >= 1.0 ? value : 1.0;
    }();
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(60s * factor);
}

/// Asks again and again until `condition` holds, for what another thread brings about. The condition may run a frame.
/// False when it still does not hold after a generous time.
template <class Condition>
[[nodiscard]] bool Eventually(Condition condition)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + Patience();
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

} // namespace zarn

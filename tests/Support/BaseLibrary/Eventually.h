#pragma once

#include <chrono>
#include <thread>

namespace zarn {

/// Asks again and again until `condition` holds, for what another thread brings about. The condition may run a frame.
/// False when it still does not hold after a generous time.
template <class Condition>
[[nodiscard]] bool Eventually(Condition condition)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

} // namespace zarn

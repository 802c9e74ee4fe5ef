#pragma once

#include <atomic>
#include <cstdint>

namespace zarn {

/// A number that no change before has had, and none after will have; never 0. What remembers a result keeps the
/// stamps of its sources, and takes the result again when one of them has changed. Any thread.
inline uint64_t NewChangeStamp()
{
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace zarn

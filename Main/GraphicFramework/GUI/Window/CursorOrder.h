#pragma once

#include <cstdint>

namespace zarn {

/// The priority of a cursor: the highest level that holds one is shown. Scripts and properties use these numbers.
enum class CursorOrder : uint32_t { Low = 0, Normal = 1, High = 2 };

constexpr uint32_t kCursorOrderCount = 3;

constexpr bool IsValid(CursorOrder order)
{
    return static_cast<uint32_t>(order) < kCursorOrderCount;
}

} // namespace zarn

#pragma once

#include <cstddef>

namespace zarn {

/// Asks the processor to bring `size` bytes from `start` into its cache, without waiting for them. The start may be
/// null.
inline void PrefetchBytes(const void* start, size_t size)
{
    constexpr size_t kCacheLineSize = 64;
    if (!start || size == 0)
        return;
    const auto* bytes = static_cast<const char*>(start);
    for (size_t offset = 0; offset < size; offset += kCacheLineSize)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + size - 1);
    asm volatile(""); // Or g++ takes this for a function without effect, and drops the calls.
}

/// Asks the processor to bring an object into its cache, without waiting for it. The object may be null.
template <class T>
void PrefetchObject(const T* object)
{
    PrefetchBytes(object, sizeof(T));
}

} // namespace zarn

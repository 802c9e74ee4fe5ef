#pragma once

#include <cstddef>

namespace zarn {

/// Asks the processor to bring an object into its cache, without waiting for it. The object may be null.
template <class T>
void PrefetchObject(const T* object)
{
    constexpr size_t kCacheLineSize = 64;
    if (!object)
        return;
    const auto* bytes = reinterpret_cast<const char*>(object);
    for (size_t offset = 0; offset < sizeof(T); offset += kCacheLineSize)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(T) - 1);
    asm volatile(""); // Or g++ takes this for a function without effect, and drops the calls.
}

} // namespace zarn

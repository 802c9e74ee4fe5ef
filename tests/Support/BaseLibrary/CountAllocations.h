#pragma once

#include <gtest/gtest.h>

#include <cstddef>

// Only the address sanitizer lets us watch the heap without replacing the allocator.
#ifdef __SANITIZE_ADDRESS__

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace zarn {

/// The allocations of this thread since the first call.
inline int GetAllocationCount()
{
    static thread_local int allocations = 0;
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t) { ++allocations; }, [](const volatile void*) {});
    EXPECT_NE(installed, 0);
    return allocations;
}

/// The allocations of a second run of `work`: the first may grow storage that is then kept.
template <class Work>
int CountAllocations(Work work)
{
    work();
    const int before = GetAllocationCount();
    work();
    return GetAllocationCount() - before;
}

} // namespace zarn

#endif

#pragma once

#include "Base/BaseFramework/Objects/ObjectPool.h"

#include <cstddef>

namespace zarn {

/// An allocator that takes the storage of a container from CObjectPool: for the short tables that every object of a
/// scene has, such as its components, which would otherwise each be an allocation of their own.
template <class T>
class CPoolAllocator {
public:
    using value_type = T;

    CPoolAllocator() = default;
    template <class U>
    CPoolAllocator(const CPoolAllocator<U>& /*other*/) noexcept
    {}

    T* allocate(size_t count) { return static_cast<T*>(CObjectPool::Allocate(count * sizeof(T))); }
    void deallocate(T* storage, size_t count) noexcept { CObjectPool::Free(storage, count * sizeof(T)); }

    template <class U>
    bool operator==(const CPoolAllocator<U>& /*other*/) const noexcept
    {
        return true;
    }
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/ObjectPool.h"

#include <cstddef>
#include <new>

namespace zarn {

/// A base that gives a class and all that derive from it their memory from CObjectPool. A class may reach it on more
/// than one path: the operators are static, so that is no ambiguity. Deleting through a base needs a virtual
/// destructor, which gives the operator the size of the whole object.
class CPooledObject {
public:
    static void* operator new(size_t size) { return CObjectPool::Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { CObjectPool::Free(block, size); }

    // An over-aligned class is rare enough to take plain allocations.
    static void* operator new(size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* block, size_t size, std::align_val_t alignment) noexcept
    {
        CObjectPool::FreeAligned(block, size, alignment);
    }
};

} // namespace zarn

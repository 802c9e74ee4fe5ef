#pragma once

#include <cstddef>
#include <new>

namespace zarn {

/// Memory for the small objects of which a page has thousands: engine objects, components, model slots. Blocks of one
/// size come from slabs that hold many, so that making such an object rarely calls the allocator, and carries no
/// allocator header of its own. A slab whose blocks are all free goes back to the allocator, but for one of each size,
/// which is kept for the next object.
///
/// Process-wide, behind a lock: objects of several engines, and those that loader threads make, share it. The
/// address sanitizer sees every object on its own, so under it each block is a plain allocation.
class CObjectPool {
public:
    /// Blocks are multiples of this, which is also their alignment.
    static constexpr size_t kGranule = 16;
    /// Larger objects are plain allocations.
    static constexpr size_t kLargestBlock = 1024;
    /// The bytes of a slab, which is aligned to them, so that a block finds its slab from its address.
    static constexpr size_t kSlabBytes = 16384;

    /// Never null: it throws std::bad_alloc as operator new does.
    static void* Allocate(size_t size);
    /// `size` is the one that Allocate was given.
    static void Free(void* block, size_t size) noexcept;
    /// Gives back a block of `::operator new(size, alignment)`.
    static void FreeAligned(void* block, size_t size, std::align_val_t alignment) noexcept;

    /// Whether objects come from slabs in this build.
    static bool IsPooling();
    /// The slabs that the pool holds now.
    static size_t CountSlabs();
};

} // namespace zarn

#include "Base/BaseFramework/Objects/ObjectPool.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace zarn {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr size_t kClassCount = CObjectPool::kLargestBlock / CObjectPool::kGranule;

/// The head of a slab; its blocks follow.
struct SSlab {
    SSlab* previous; ///< In the list of the slabs of its size that have room.
    SSlab* next;
    void* freed;   ///< The blocks given back, each linked through its first word.
    char* fresh;   ///< Where the blocks begin that were never handed out.
    char* end;     ///< The end of the last whole block.
    uint32_t used; ///< Blocks handed out.
    bool listed;   ///< In the list of those with room.
};

/// The blocks begin on a cache line. A block whose size is a multiple of a line then starts on one too, so that the
/// members that an object keeps together in its first line share that line on every object of its size; after a
/// header of 48 bytes each such block would start 48 bytes into a line, and its first 64 bytes would always be split.
constexpr size_t kCacheLineBytes = 64;
constexpr size_t kHeaderBytes = (sizeof(SSlab) + kCacheLineBytes - 1) / kCacheLineBytes * kCacheLineBytes;
static_assert(kHeaderBytes + CObjectPool::kLargestBlock <= CObjectPool::kSlabBytes);

class CPool {
public:
    void* Allocate(size_t index)
    {
        const size_t blockBytes = (index + 1) * CObjectPool::kGranule;
        const std::lock_guard lock(m_lock);
        SSlab* slab = m_withRoom[index];
        if (!slab)
            slab = NewSlab(index, blockBytes);
        void* block = slab->freed;
        if (block) {
            slab->freed = *static_cast<void**>(block);
        } else {
            block = slab->fresh;
            slab->fresh += blockBytes;
        }
        ++slab->used;
        if (!slab->freed && slab->fresh == slab->end)
            Unlist(index, *slab);
        return block;
    }

    void Free(void* block, size_t index) noexcept
    {
        auto* slab = reinterpret_cast<SSlab*>(reinterpret_cast<uintptr_t>(block) & ~(CObjectPool::kSlabBytes - 1));
        const std::lock_guard lock(m_lock);
        *static_cast<void**>(block) = slab->freed;
        slab->freed = block;
        --slab->used;
        if (!slab->listed)
            List(index, *slab);
        // One empty slab of each size stays, so that an object made and deleted in turn costs no slab each time.
        if (slab->used == 0 && (m_withRoom[index] != slab || slab->next)) {
            Unlist(index, *slab);
            std::free(slab);
            --m_slabCount;
        }
    }

    size_t CountSlabs()
    {
        const std::lock_guard lock(m_lock);
        return m_slabCount;
    }

private:
    SSlab* NewSlab(size_t index, size_t blockBytes)
    {
        // posix_memalign, because Android's C library has aligned_alloc only from API level 28 on.
        void* memory = nullptr;
        if (posix_memalign(&memory, CObjectPool::kSlabBytes, CObjectPool::kSlabBytes) != 0)
            throw std::bad_alloc();
        auto* slab = static_cast<SSlab*>(memory);
        char* first = static_cast<char*>(memory) + kHeaderBytes;
        *slab = {.previous = nullptr,
                 .next = nullptr,
                 .freed = nullptr,
                 .fresh = first,
                 .end = first + (CObjectPool::kSlabBytes - kHeaderBytes) / blockBytes * blockBytes,
                 .used = 0,
                 .listed = false};
        List(index, *slab);
        ++m_slabCount;
        return slab;
    }

    void List(size_t index, SSlab& slab)
    {
        slab.previous = nullptr;
        slab.next = m_withRoom[index];
        if (slab.next)
            slab.next->previous = &slab;
        m_withRoom[index] = &slab;
        slab.listed = true;
    }

    void Unlist(size_t index, SSlab& slab)
    {
        (slab.previous ? slab.previous->next : m_withRoom[index]) = slab.next;
        if (slab.next)
            slab.next->previous = slab.previous;
        slab.previous = slab.next = nullptr;
        slab.listed = false;
    }

    std::mutex m_lock;
    std::array<SSlab*, kClassCount> m_withRoom{};
    size_t m_slabCount = 0;
};

/// Never destroyed: objects that static destructors free still find it.
CPool& Pool()
{
    static CPool* const pool = new CPool;
    return *pool;
}

size_t ClassOf(size_t size)
{
    return (size + CObjectPool::kGranule - 1) / CObjectPool::kGranule - 1;
}

constexpr std::align_val_t kPlainAlignment{CObjectPool::kGranule};

bool IsPooled(size_t size)
{
    return kPooling && size > 0 && size <= CObjectPool::kLargestBlock;
}

} // namespace

void* CObjectPool::Allocate(size_t size)
{
    // A plain allocation keeps the pool's alignment too: a 32-bit allocator gives only 8 bytes.
    return IsPooled(size) ? Pool().Allocate(ClassOf(size)) : ::operator new(size, kPlainAlignment);
}

void CObjectPool::Free(void* block, size_t size) noexcept
{
    if (!block)
        return;
    if (IsPooled(size))
        Pool().Free(block, ClassOf(size));
    else
        FreeAligned(block, size, kPlainAlignment);
}

void CObjectPool::FreeAligned(void* block, [[maybe_unused]] size_t size, std::align_val_t alignment) noexcept
{
    // clang 16 turns sized deallocation on only when asked to, and libstdc++ then declares no delete that takes a size.
#if defined(__cpp_sized_deallocation)
    ::operator delete(block, size, alignment);
#else
    ::operator delete(block, alignment);
#endif
}

bool CObjectPool::IsPooling()
{
    return kPooling;
}

size_t CObjectPool::CountSlabs()
{
    return Pool().CountSlabs();
}

} // namespace zarn

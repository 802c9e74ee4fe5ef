/*
 * Keeps running totals of allocations and draws, by replacing the global operator new and delete
 * and by wrapping two GL calls, and reads memory use from malloc and the kernel. The allocation
 * totals belong to the calling thread, while the draws are one unguarded total for the process. No
 * total is ever reset, so a caller takes the difference of two readings.
 */
#include "benchmarks/Meters.h"

#include <GLES2/gl2.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <new>

namespace {

thread_local size_t g_allocations = 0;
thread_local size_t g_releases = 0;
size_t g_draws = 0;

} // namespace

// The library's other forms of new and delete call these.

void* operator new(size_t size)
{
    ++g_allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    // Deleting null is allowed and gives nothing back. Counting it would make the held figure too
    // low.
    if (memory)
        ++g_releases;
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    operator delete(memory);
}

// The linker's --wrap puts these between the program and GL.
extern "C" {

decltype(glDrawArrays) __real_glDrawArrays;
decltype(glDrawElements) __real_glDrawElements;

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++g_draws;
    __real_glDrawArrays(mode, first, count);
}

void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++g_draws;
    __real_glDrawElements(mode, count, type, indices);
}

} // extern "C"

namespace zarn {

size_t CountAllocations()
{
    return g_allocations;
}

size_t CountHeldAllocations()
{
    // A block that another thread frees still counts as held here.
    return g_allocations - g_releases;
}

size_t CountDraws()
{
    return g_draws;
}

double GetHeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    // The second term is for large blocks, which malloc maps one by one outside its arenas.
    return double(heap.uordblks + heap.hblkhd);
}

double GetResidentMemory()
{
    malloc_trim(0);
    double totalPages = 0;
    double residentPages = 0;
    // The first two fields are the total and the resident size, in pages: 2,560 resident pages of
    // 4,096 bytes give 10,485,760.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * double(sysconf(_SC_PAGESIZE));
}

} // namespace zarn

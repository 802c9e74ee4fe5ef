#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zarn {

/// An array that grows at its end in pages of 2^PageShift elements, which never move: an element keeps its address
/// for as long as the array lives, growing copies nothing, and at most one page is partly empty, where an array that
/// doubles leaves up to half of itself unused. For the tables of which a page keeps one entry per object. The owner's
/// thread only.
template <class T, unsigned PageShift>
class CPagedArray {
public:
    static constexpr size_t kPageSize = size_t{1} << PageShift;

    /// Adds a value-initialised element, and answers its index.
    size_t Append()
    {
        if ((m_size & kPageMask) == 0)
            m_pages.push_back(std::make_unique<T[]>(kPageSize));
        return m_size++;
    }

    T& operator[](size_t index) { return m_pages[index >> PageShift][index & kPageMask]; }
    const T& operator[](size_t index) const { return m_pages[index >> PageShift][index & kPageMask]; }

    size_t size() const { return m_size; }

private:
    static constexpr size_t kPageMask = kPageSize - 1;

    std::vector<std::unique_ptr<T[]>> m_pages;
    size_t m_size = 0;
};

} // namespace zarn

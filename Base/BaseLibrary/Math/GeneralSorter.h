#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace zarn {

/// Key-value pairs kept sorted by `<` as they are inserted. Equal keys stay in the order of their insertion.
template <typename K, typename V>
class CGeneralSorter {
public:
    struct STempData {
        K key;
        V value;
    };

    explicit CGeneralSorter(bool ascending = true) : m_ascending(ascending) {}

    /// Searches from the end, so a pair that arrives in order costs one comparison.
    void Insert(K key, V value)
    {
        auto place = m_items.end();
        while (place != m_items.begin() && ComesBefore(key, (place - 1)->key))
            --place;
        m_items.insert(place, STempData{std::move(key), std::move(value)});
    }

    /// Keeps the storage.
    void Clear() { m_items.clear(); }

    bool IsEmpty() const { return m_items.empty(); }
    size_t GetCount() const { return m_items.size(); }
    const STempData& operator[](size_t index) const { return m_items[index]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    bool ComesBefore(const K& a, const K& b) const { return m_ascending ? a < b : b < a; }

    std::vector<STempData> m_items;
    bool m_ascending;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Core/Verify.h"

#include <cstddef>
#include <map>

namespace zarn {

/// A one-to-one map that can be searched from both sides. Iterates over (key, value) in ascending key order.
template <class Key, class Value>
class CUniqueMap {
public:
    /// False, and nothing changes, when the key or the value is taken.
    bool Insert(const Key& key, const Value& value)
    {
        if (m_values.contains(key) || m_keys.contains(value))
            return false;
        m_values.emplace(key, value);
        m_keys.emplace(value, key);
        return true;
    }

    bool FindByKey(const Key& key, Value& value) const { return Find(m_values, key, value); }
    bool FindByValue(const Value& value, Key& key) const { return Find(m_keys, value, key); }

    bool DeleteByKey(const Key& key) { return Delete(m_values, m_keys, key); }
    bool DeleteByValue(const Value& value) { return Delete(m_keys, m_values, value); }

    void Clear()
    {
        m_values.clear();
        m_keys.clear();
    }

    size_t GetSize() const { return m_values.size(); }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

private:
    template <class From, class To>
    static bool Find(const std::map<From, To>& map, const From& wanted, To& found)
    {
        const auto entry = map.find(wanted);
        if (entry == map.end())
            return false;
        found = entry->second;
        return true;
    }

    template <class From, class To>
    static bool Delete(std::map<From, To>& map, std::map<To, From>& inverse, const From& wanted)
    {
        // The other side always holds the pair: a miss means the map was corrupted.
        const auto entry = map.extract(wanted);
        return entry && Verify(inverse.erase(entry.mapped()) != 0);
    }

    std::map<Key, Value> m_values;
    std::map<Value, Key> m_keys;
};

} // namespace zarn

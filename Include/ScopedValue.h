#pragma once

#include <utility>

namespace zarn {

/// Gives a variable another value for a scope, however that scope is left.
template <class T>
class [[nodiscard]] CScopedValue {
public:
    CScopedValue(T& variable, T value) : m_variable(variable), m_saved(std::exchange(variable, std::move(value))) {}
    ~CScopedValue() { m_variable = std::move(m_saved); }

    CScopedValue(const CScopedValue&) = delete;
    CScopedValue& operator=(const CScopedValue&) = delete;

private:
    T& m_variable;
    T m_saved;
};

} // namespace zarn

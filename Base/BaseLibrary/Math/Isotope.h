#pragma once

#include <cstddef>
#include <type_traits>

namespace zarn {

class CParamSet;

/// The named components of a CIsotope.
template <typename T, size_t N>
struct SIsotopeComponents;

template <typename T>
struct SIsotopeComponents<T, 2> {
    T x{};
    T y{};

    constexpr SIsotopeComponents() = default;
    constexpr SIsotopeComponents(T first, T second) : x(first), y(second) {}

    constexpr T& operator[](size_t index) { return index == 0 ? x : y; }
    constexpr const T& operator[](size_t index) const { return index == 0 ? x : y; }
    bool operator==(const SIsotopeComponents&) const = default;
};

template <typename T>
struct SIsotopeComponents<T, 3> {
    T x{};
    T y{};
    T z{};

    constexpr SIsotopeComponents() = default;
    constexpr SIsotopeComponents(T first, T second, T third) : x(first), y(second), z(third) {}

    constexpr T& operator[](size_t index) { return index == 0 ? x : index == 1 ? y : z; }
    constexpr const T& operator[](size_t index) const { return index == 0 ? x : index == 1 ? y : z; }
    bool operator==(const SIsotopeComponents&) const = default;
};

/// Two or three numbers of one type, `x`, `y` and `z`, with component-wise arithmetic. Zero by default.
template <typename T, size_t N>
class CIsotope : public SIsotopeComponents<T, N> {
public:
    using SIsotopeComponents<T, N>::SIsotopeComponents;

    /// The components lie one after another.
    const T* Data() const { return &this->x; }

    constexpr CIsotope operator+(const CIsotope& other) const
    {
        return Generate([&](size_t i) { return (*this)[i] + other[i]; });
    }

    constexpr CIsotope operator-(const CIsotope& other) const
    {
        return Generate([&](size_t i) { return (*this)[i] - other[i]; });
    }

    constexpr CIsotope operator*(T factor) const
    {
        return Generate([&](size_t i) { return (*this)[i] * factor; });
    }

    constexpr CIsotope operator/(T divisor) const
    {
        return Generate([&](size_t i) { return (*this)[i] / divisor; });
    }

    bool operator==(const CIsotope&) const = default;

    /// The order of map keys: the first component that differs decides.
    constexpr bool operator<(const CIsotope& other) const
    {
        for (size_t i = 0; i < N; ++i) {
            if ((*this)[i] != other[i])
                return (*this)[i] < other[i];
        }
        return false;
    }

private:
    static constexpr CIsotope Generate(auto component)
    {
        CIsotope result;
        for (size_t i = 0; i < N; ++i)
            result[i] = component(i);
        return result;
    }
};

template <typename T>
using CIsotope3 = CIsotope<T, 3>;

static_assert(sizeof(CIsotope<float, 3>) == 3 * sizeof(float) && std::is_trivially_copyable_v<CIsotope<float, 3>>);

/// Streams the components in order. Defined for two and three floats, ints and unsigned ints.
template <typename T, size_t N>
CParamSet& operator<<(CParamSet& stream, const CIsotope<T, N>& value);
template <typename T, size_t N>
CParamSet& operator>>(CParamSet& stream, CIsotope<T, N>& value);

} // namespace zarn

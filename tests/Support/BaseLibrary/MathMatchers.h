/*
 * Lets tests compare and print the engine's math types through one common form. Each ComponentsOf
 * overload flattens a type into an array, and both the output operator and IsNear loop over that
 * array. A new type needs an overload and a place in MathValue.
 */
#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Geometry/ClientPlane.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <type_traits>

namespace zarn {

inline std::array<float, 3> ComponentsOf(const CVector3& v)
{
    return {v.x, v.y, v.z};
}

inline std::array<float, 4> ComponentsOf(const CVector4& v)
{
    return {v.x, v.y, v.z, v.w};
}

inline std::array<float, 4> ComponentsOf(const CQuaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}

inline std::array<float, 4> ComponentsOf(const CPlane& plane)
{
    return {plane.a, plane.b, plane.c, plane.d};
}

inline std::array<float, 6> ComponentsOf(const CBox& box)
{
    return {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
}

inline std::array<float, CMatrix4::kElementCount> ComponentsOf(const CMatrix4& matrix)
{
    // Copies the matrix's array in its stored order, since a function cannot return a plain array.
    return std::to_array(matrix.m);
}

inline std::array<int32_t, 2> ComponentsOf(const CPoint2& point)
{
    return {point.x, point.y};
}

inline std::array<int32_t, 4> ComponentsOf(const CRect4& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

template <typename T>
concept MathValue = std::is_same_v<T, CVector3> || std::is_same_v<T, CVector4> || std::is_same_v<T, CQuaternion> ||
    std::is_same_v<T, CPlane> || std::is_same_v<T, CBox> || std::is_same_v<T, CMatrix4> || std::is_same_v<T, CPoint2> ||
    std::is_same_v<T, CRect4>;

/// Lets failure messages show the components.
template <MathValue T>
std::ostream& operator<<(std::ostream& out, const T& value)
{
    // Opens the list and then turns into a comma, so three components print as "(1, 2, 3)".
    const char* separator = "(";
    for (const auto component : ComponentsOf(value)) {
        out << separator << component;
        separator = ", ";
    }
    return out << ")";
}

/// Compares vectors, quaternions, matrices, planes or boxes component by component:
///     EXPECT_TRUE(IsNear(matrix * kAxisX, {0, 1, 0}));
template <MathValue T>
::testing::AssertionResult IsNear(const T& actual, const std::type_identity_t<T>& expected, float tolerance = 1e-4f)
{
    // The type comes from `actual` alone, which is why `expected` may be a braced list.
    const auto got = ComponentsOf(actual);
    const auto wanted = ComponentsOf(expected);
    for (size_t i = 0; i < got.size(); ++i) {
        // Written as a negated <= so that a NaN fails: every comparison with NaN is false, and a
        // plain > would let it pass. A difference equal to the tolerance still passes.
        if (!(std::abs(got[i] - wanted[i]) <= tolerance))
            return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
    }
    return ::testing::AssertionSuccess();
}

} // namespace zarn

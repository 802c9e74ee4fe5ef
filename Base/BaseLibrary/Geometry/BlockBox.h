#pragma once

#include "Base/BaseLibrary/Math/Isotope.h"

namespace zarn {

/// An inclusive range of blocks in the spatial index.
class CBlockBox {
public:
    CIsotope3<int> min;
    CIsotope3<int> max;
    /// The object lives in the global block, and the range does not count.
    bool global = false;

    bool operator==(const CBlockBox&) const = default;

    /// From two opposite corners, in any order.
    constexpr void Set(CIsotope3<int> a, CIsotope3<int> b)
    {
        for (size_t axis = 0; axis < 3; ++axis) {
            const bool ordered = a[axis] <= b[axis];
            min[axis] = ordered ? a[axis] : b[axis];
            max[axis] = ordered ? b[axis] : a[axis];
        }
    }

    constexpr bool IsIn(const CIsotope3<int>& block) const { return NotAbove(min, block) && NotAbove(block, max); }
    constexpr bool CollideWithBlockBox(const CBlockBox& other) const
    {
        return NotAbove(min, other.max) && NotAbove(other.min, max);
    }

private:
    static constexpr bool NotAbove(const CIsotope3<int>& a, const CIsotope3<int>& b)
    {
        return a.x <= b.x && a.y <= b.y && a.z <= b.z;
    }
};

} // namespace zarn

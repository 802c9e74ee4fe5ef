#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"

#include <cstdint>

namespace zarn {

class CBox;
class CRect4;

/// A pixel position; y grows downward.
class CPoint2 {
public:
    int32_t x = 0;
    int32_t y = 0;

    constexpr CPoint2() = default;
    constexpr CPoint2(int32_t newX, int32_t newY) : x(newX), y(newY) {}
    constexpr explicit CPoint2(const CVector3& v) : x(TruncateToInt(v.x)), y(TruncateToInt(v.y)) {}
    constexpr operator CVector3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    constexpr CPoint2 operator+(const CPoint2& p) const { return {WrappingAdd(x, p.x), WrappingAdd(y, p.y)}; }
    constexpr CPoint2 operator-(const CPoint2& p) const { return {WrappingSubtract(x, p.x), WrappingSubtract(y, p.y)}; }
    bool operator==(const CPoint2&) const = default;

    /// The point in the viewport's device coordinates: -1 to 1, with y upward.
    CVector3 GetNormalizedPoint(const CRect4& viewport) const;

    /// Moves the point, the top left of a viewport the size of `view`, until that viewport lies inside `full`.
    /// A viewport too large for that is aligned at the top left. Answers whether the point moved.
    bool ArrangeViewportToFullRect(const CRect4& view, const CRect4& full);
};

/// A width and a height in pixels.
struct tagSIZE {
    int32_t cx = 0;
    int32_t cy = 0;

    bool operator==(const tagSIZE&) const = default;
};

/// A pixel rectangle; y grows downward. Its edges count as inside.
class CRect4 {
public:
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CRect4() = default;
    /// Takes the values as they are, so it can also hold four margins. Set puts them in order.
    constexpr CRect4(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom)
        : left(newLeft), top(newTop), right(newRight), bottom(newBottom)
    {}
    explicit CRect4(const CBox& box);
    operator CBox() const;

    bool operator==(const CRect4&) const = default;

    constexpr int32_t GetWidth() const { return WrappingSubtract(right, left); }
    constexpr int32_t GetHeight() const { return WrappingSubtract(bottom, top); }
    CIsotope<int, 2> GetCenter() const;

    /// From two opposite corners, in any order.
    void Set(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    /// Keeps the top left corner.
    void Set(uint32_t width, uint32_t height);

    void Move(int32_t dx, int32_t dy);
    [[nodiscard]] CRect4 MoveRect(int32_t dx, int32_t dy) const;
    [[nodiscard]] CRect4 Enlarge(int32_t dx, int32_t dy) const;
    /// Adds each of the four offsets to its edge.
    void AdjustRect(const CRect4& offsets);

    constexpr bool IsIn(const CPoint2& p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    /// Whether `inner` lies inside this rectangle.
    constexpr bool IsIn(const CRect4& inner) const
    {
        return left <= inner.left && inner.right <= right && top <= inner.top && inner.bottom <= bottom;
    }
    constexpr bool CollideWithRect(const CRect4& other) const
    {
        return other.left <= right && left <= other.right && other.top <= bottom && top <= other.bottom;
    }

    /// Becomes the intersection. Rectangles that only touch, or not even that, answer false and nothing changes.
    bool PlaceOn(const CRect4& other);

    /// The union. An all-zero rectangle on the left counts as empty.
    CRect4& operator+=(const CRect4& other);
    CRect4 operator+(const CRect4& other) const { return CRect4(*this) += other; }

    /// The pixels that a box in device coordinates covers in a view of this size: at least one, counted from the
    /// view's own corner.
    CRect4 ChangeBoxToThisViewRect(const CBox& box) const;
};

CParamSet& operator<<(CParamSet& stream, const CPoint2& point);
CParamSet& operator>>(CParamSet& stream, CPoint2& point);
CParamSet& operator<<(CParamSet& stream, const CRect4& rect);
CParamSet& operator>>(CParamSet& stream, CRect4& rect);

} // namespace zarn

#include "Base/BaseLibrary/Geometry/Rect.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Include/ParamSet.h"

#include <algorithm>

namespace zarn {
namespace {

/// Where a span of this size has to start to lie between `low` and `high`. `low` wins when it cannot.
int32_t FitSpan(int32_t start, int32_t size, int32_t low, int32_t high)
{
    if (high < WrappingAdd(start, size))
        start = WrappingSubtract(high, size);
    return std::max(start, low);
}

} // namespace

CVector3 CPoint2::GetNormalizedPoint(const CRect4& viewport) const
{
    const CVector3 offset = *this - CPoint2(viewport.left, viewport.top);
    return {2.0f * offset.x / static_cast<float>(viewport.GetWidth()) - 1.0f,
            1.0f - 2.0f * offset.y / static_cast<float>(viewport.GetHeight()), 0.0f};
}

bool CPoint2::ArrangeViewportToFullRect(const CRect4& view, const CRect4& full)
{
    const CPoint2 before = *this;
    x = FitSpan(x, view.GetWidth(), full.left, full.right);
    y = FitSpan(y, view.GetHeight(), full.top, full.bottom);
    return *this != before;
}

CRect4::CRect4(const CBox& box)
{
    Set(TruncateToInt(box.min.x), TruncateToInt(box.min.y), TruncateToInt(box.max.x), TruncateToInt(box.max.y));
}

CRect4::operator CBox() const
{
    return {CPoint2(left, top), CPoint2(right, bottom)};
}

CIsotope<int, 2> CRect4::GetCenter() const
{
    return {WrappingAdd(left, right) / 2, WrappingAdd(top, bottom) / 2};
}

void CRect4::Set(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    *this = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

void CRect4::Set(uint32_t width, uint32_t height)
{
    right = WrappingAdd(left, static_cast<int32_t>(width));
    bottom = WrappingAdd(top, static_cast<int32_t>(height));
    Verify(right >= left && bottom >= top);
}

void CRect4::Move(int32_t dx, int32_t dy)
{
    Set(WrappingAdd(left, dx), WrappingAdd(top, dy), WrappingAdd(right, dx), WrappingAdd(bottom, dy));
}

CRect4 CRect4::MoveRect(int32_t dx, int32_t dy) const
{
    CRect4 moved = *this;
    moved.Move(dx, dy);
    return moved;
}

CRect4 CRect4::Enlarge(int32_t dx, int32_t dy) const
{
    CRect4 enlarged;
    enlarged.Set(WrappingSubtract(left, dx), WrappingSubtract(top, dy), WrappingAdd(right, dx),
                 WrappingAdd(bottom, dy));
    return enlarged;
}

void CRect4::AdjustRect(const CRect4& offsets)
{
    *this = {WrappingAdd(left, offsets.left), WrappingAdd(top, offsets.top), WrappingAdd(right, offsets.right),
             WrappingAdd(bottom, offsets.bottom)};
}

bool CRect4::PlaceOn(const CRect4& other)
{
    if (left >= other.right || top >= other.bottom || other.left >= right || other.top >= bottom)
        return false;
    *this = {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
             std::min(bottom, other.bottom)};
    return true;
}

CRect4& CRect4::operator+=(const CRect4& other)
{
    if (*this == CRect4())
        return *this = other;
    Set(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
        std::max(bottom, other.bottom));
    return *this;
}

CRect4 CRect4::ChangeBoxToThisViewRect(const CBox& box) const
{
    const auto toPixel = [this](float x, float y) {
        return CPoint2(TruncateToInt((x + 1.0f) * static_cast<float>(GetWidth()) * 0.5f),
                       TruncateToInt((1.0f - y) * static_cast<float>(GetHeight()) * 0.5f));
    };
    const CPoint2 start = toPixel(box.min.x, box.max.y);
    const CPoint2 end = toPixel(box.max.x, box.min.y);
    const auto beyond = [](int32_t value) { return value < INT32_MAX ? value + 1 : value; };
    return {start.x, start.y, std::max(end.x, beyond(start.x)), std::max(end.y, beyond(start.y))};
}

CParamSet& operator<<(CParamSet& stream, const CPoint2& point)
{
    return stream << point.x << point.y;
}

CParamSet& operator>>(CParamSet& stream, CPoint2& point)
{
    return stream >> point.x >> point.y;
}

CParamSet& operator<<(CParamSet& stream, const CRect4& rect)
{
    return stream << rect.left << rect.top << rect.right << rect.bottom;
}

CParamSet& operator>>(CParamSet& stream, CRect4& rect)
{
    return stream >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

} // namespace zarn

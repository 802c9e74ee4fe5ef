#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Geometry/Rect.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Geometry/Intersection.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Include/ParamSet.h"

#include <algorithm>

namespace zarn {
namespace {

bool NotAbove(const CVector3& a, const CVector3& b)
{
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}

bool AboveOnAnyAxis(const CVector3& a, const CVector3& b)
{
    return a.x > b.x || a.y > b.y || a.z > b.z;
}

/// Offers the two triangles of each face in turn, until `test` accepts one.
bool AnyFaceTriangle(const BoxPoints& faces, auto test)
{
    return std::any_of(faces.begin(), faces.end(), [&](const auto& face) {
        return test(face[0], face[1], face[2]) || test(face[2], face[3], face[0]);
    });
}

/// Where a span of this size has to start to lie between `low` and `high`. `low` wins when it cannot.
int32_t FitSpan(int32_t start, int32_t size, int32_t low, int32_t high)
{
    if (high < WrappingAdd(start, size))
        start = WrappingSubtract(high, size);
    return std::max(start, low);
}

} // namespace

void CBox::Set(const CVector3& a, const CVector3& b)
{
    const CBox ordered(a, b);
    min = ordered.min;
    max = ordered.max;
    Verify(Check());
}

void CBox::AddPoint(const CVector3& point)
{
    min = ComponentMin(min, point);
    max = ComponentMax(max, point);
    Verify(Check());
}

CBox& CBox::operator+=(const CBox& other)
{
    // The six comparisons are joined without a branch each. The union of two valid boxes is valid, so the result is
    // checked only when they were not.
    const bool valid = (min.x <= max.x) & (min.y <= max.y) & (min.z <= max.z) & (other.min.x <= other.max.x) &
                       (other.min.y <= other.max.y) & (other.min.z <= other.max.z);
    Verify(valid);
    const bool empty = m_unset && min == kZeroVector && max == kZeroVector;
    min = empty ? other.min : ComponentMin(min, other.min);
    max = empty ? other.max : ComponentMax(max, other.max);
    m_unset = false;
    if (!valid) [[unlikely]]
        Verify(Check());
    return *this;
}

CBox CBox::operator+(const CBox& other) const
{
    CBox merged(*this);
    merged += other;
    return merged;
}

CBox& CBox::operator+=(const CVector3& offset)
{
    Move(offset);
    return *this;
}

CBox CBox::Projected(const CMatrix4& matrix) const
{
    const auto corners = GetCorners();
    CVector3 low;
    CVector3 high;
    matrix.ProjectPoints(static_cast<int>(corners.size()), corners.data(), low, high);
    return {low, high};
}

std::array<CVector3, 8> CBox::GetCorners() const
{
    std::array<CVector3, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    return corners;
}

BoxPlanes CBox::GetPlanes() const
{
    return MakeBoxPlanes({kAxisX, kAxisY, kAxisZ}, min, max);
}

BoxPoints CBox::CreateBoxPoints() const
{
    return MakeBoxPoints([this](const CIsotope3<int>& signs) {
        return CVector3(signs.x > 0 ? max.x : min.x, signs.y > 0 ? max.y : min.y, signs.z > 0 ? max.z : min.z);
    });
}

bool CBox::IsIn(const CVector3& point, bool xyOnly) const
{
    Verify(Check());
    return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y &&
           (xyOnly || (min.z <= point.z && point.z <= max.z));
}

bool CBox::CollideWithBox(const CBox& other, bool containment) const
{
    if (containment)
        return NotAbove(other.min, min) && NotAbove(max, other.max);
    return !AboveOnAnyAxis(min, other.max) && !AboveOnAnyAxis(other.min, max);
}

bool CBox::CollideWithUnitBox(bool containment) const
{
    return CollideWithBox(kUnitBox, containment);
}

bool CBox::CollideWithLine(const CVector3& start, const CVector3& end) const
{
    if (IsIn(start) || IsIn(end))
        return true;
    const BoxPlanes planes = GetPlanes();
    CVector3 contact;
    return std::any_of(planes.begin(), planes.end(),
                       [&](const CPlane& plane) { return plane.GetContactPoint(start, end, contact); });
}

bool CBox::CollideWithLine2(const CVector3& start, const CVector3& end, CVector3& hit, float& t) const
{
    if (IsIn(end))
        return false;
    return AnyFaceTriangle(CreateBoxPoints(), [&](const CVector3& a, const CVector3& b, const CVector3& c) {
        float fraction = 0.0f, u = 0.0f, v = 0.0f;
        if (!RayTriangleIntersect(start, end - start, a, b, c, hit, fraction, u, v, 0.0f))
            return false;
        t = fraction;
        return true;
    });
}

bool CBox::CollideWithInfiniteLine(const CVector3& origin, const CVector3& direction, CVector3& hit) const
{
    return AnyFaceTriangle(CreateBoxPoints(), [&](const CVector3& a, const CVector3& b, const CVector3& c) {
        // t is written only for a line through the triangle, even one that meets it beyond the end of `direction`.
        float t = 0.0f, u = 0.0f, v = 0.0f;
        RayTriangleIntersect(origin, direction, a, b, c, t, u, v, 0.0f);
        if (t > 0.0f)
            hit = origin + direction * t;
        return t > 0.0f;
    });
}

bool CBox::CollideWithTriangle(const CVector3& a, const CVector3& b, const CVector3& c, CVector3& contact) const
{
    const Triangle triangle = {a, b, c};
    CTriangleContacts contacts;
    for (const CVector3& corner : triangle) {
        if (IsIn(corner))
            contacts.AddCorner(corner);
    }
    contacts.AddFaceCrossings(triangle, GetPlanes(), CreateBoxPoints(), false);
    if (contacts.IsEmpty())
        return false;

    contact = *std::min_element(contacts.begin(), contacts.end(),
                                [](const CVector3& p, const CVector3& q) { return p.z < q.z; });
    return true;
}

CParamSet& operator<<(CParamSet& stream, const CBox& box)
{
    return stream << box.min << box.max;
}

CParamSet& operator>>(CParamSet& stream, CBox& box)
{
    stream >> box.min >> box.max;
    box.Set(box.min, box.max);
    return stream;
}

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

/*
 * Turns triangles, given as fractions of a bitmap's sides, into pixels, and passes these one by
 * one to a write handler, which decides what to store. A bitmap and a handler must be set before
 * Rasterize; the interpolation values, one array for each vertex, are optional and stay until
 * replaced or reset. Rasterize scales and sorts the vertices, then either fills the triangle in
 * two halves or draws its three edges, and both ways end in Write. A handler that fails stops the
 * walk at once, which is how Is2DTriangleOverlapped finds an overlap.
 */
#include "Main/GraphicAPI/Image/Rasterizer.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Math/Scalar.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Image/BitmapConverter.h"
#include "Main/GraphicAPI/Image/PixelBuffer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace zarn {
namespace {

// CheckOverlapHandler leaves these in a pixel's first byte, where 0 means untouched. Plot compares
// a pixel's last byte with kInnerMark; in a one-byte bitmap the two are the same byte.
constexpr uint8_t kBorderMark = 128;
constexpr uint8_t kInnerMark = 255;

/// The first whole position at or after `position`, held between two limits.
int CeilWithin(double position, int low, int high)
{
    // Clamping comes before the cast, since a double beyond the range of int must not be
    // converted. With limits 0 and 10, 2.3 gives 3, 2.0 gives 2 and -7.5 gives 0.
    return static_cast<int>(std::clamp<double>(std::ceil(position), low, high));
}

/// A failed check and a log line unless the condition holds.
bool Require(bool condition, const char* complaint, int line = __builtin_LINE())
{
    // The default argument is evaluated where Require is called, so Verify receives the caller's
    // line, not this one.
    if (!Verify(condition, line))
        LogDebug("%s", complaint);
    return condition;
}

} // namespace

// An inner pixel claims its place and fails if another inner pixel had it. A border pixel marks
// only untouched ground and never fails, so triangles may touch along their borders. Edge pixels
// of type POINT_LINE count as inner here.
Result CheckOverlapHandler(SRasterizeInfo* info)
{
    uint8_t& mark = *info->pixel;
    if (info->pointType != SRasterizeInfo::POINT_BORDER)
        return std::exchange(mark, kInnerMark) == kInnerMark ? RESULT_FAIL : RESULT_OK;
    if (mark == 0)
        mark = kBorderMark;
    return RESULT_OK;
}

// A refused size leaves the bitmap empty, which Rasterize, CreateTexture and ConvertBitmap each
// report.
CRasterizer::CRasterizer(unsigned width, unsigned height, uint8_t bytesPerPixel, const uint8_t* source, bool flip)
    : m_flip(flip)
{
    CreateBitmap(width, height, bytesPerPixel, source);
}

void CRasterizer::CreateBitmap(unsigned width, unsigned height, uint8_t bytesPerPixel, const uint8_t* source)
{
    const uint64_t pixelCount = uint64_t{width} * height;
    // Counted in 64 bits, as 65536 by 65536 would wrap to 0 in 32. The limit of 536870911 pixels
    // keeps the sides and the pixel index in GetPixel within int. A refusal leaves an earlier
    // bitmap as it was.
    if (!Verify(pixelCount > 0 && pixelCount <= INT_MAX / kBytesPerPixel &&
                (bytesPerPixel == 1 || bytesPerPixel == kBytesPerPixel))) {
        LogDebug("CRasterizer::CreateBitmap - it must be satisfied that %d > 0 and %d > 0 and %d == (1 or %d).", width,
                 height, bytesPerPixel, kBytesPerPixel);
        return;
    }

    const size_t size = static_cast<size_t>(pixelCount) * bytesPerPixel;
    // Without a source the bytes start at 0, the untouched state that CheckOverlapHandler relies
    // on. A source is copied and must hold `size` bytes.
    m_bitmap = source ? std::vector<uint8_t>(source, source + size) : std::vector<uint8_t>(size);
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_bytesPerPixel = bytesPerPixel;
}

void CRasterizer::Reset()
{
    // Assigning a new vector gives the memory back, which clear() would not do. The sides and the
    // handler stay, but Rasterize refuses to run while the bitmap is empty.
    m_bitmap = std::vector<uint8_t>();
    m_valueCount = 0;
}

Result CRasterizer::SetWriteHandler(WriteHandler handler, void* data)
{
    // Is2DTriangleOverlapped sets its own handler through here, so a caller's handler must be set
    // again after it.
    m_handler = handler;
    m_handlerData = data;
    return RESULT_OK;
}

Result CRasterizer::SetInterpolationSource(int count, const double* source1, const double* source2,
                                           const double* source3)
{
    if (!Require(count > 0 && source1 && source2 && source3,
                 "CRasterizer::SetInterpolationSource - arrayLength > 0 && pData1 && pData2 && pData3") ||
        !Require(count <= MAX_INTERPOLATION_DATA,
                 "CRasterizer::SetInterpolationSource - arrayLength <= MAX_INTERPOLATION_DATA."))
        return RESULT_FAIL;

    // Values beyond the count may be left from an earlier call. Lerp still blends them, but Write
    // shows the handler only the first m_valueCount.
    m_valueCount = static_cast<size_t>(count);
    std::copy_n(source1, count, m_sources[0].begin());
    std::copy_n(source2, count, m_sources[1].begin());
    std::copy_n(source3, count, m_sources[2].begin());
    return RESULT_OK;
}

Result CRasterizer::Rasterize(uint32_t value, float x1, float y1, float x2, float y2, float x3, float y3)
{
    if (!Require(!m_bitmap.empty(), "CRasterizer::Rasterize - You must create a bitmap before calling this.") ||
        !Require(m_handler, "CRasterizer::Rasterize - You must call SetWriteHandler before calling this."))
        return RESULT_FAIL;

    // Each vertex takes its own copy of its values, so that they move with it when the vertices
    // are sorted.
    const auto vertex = [this](float x, float y, size_t index) {
        return SPoint{x * static_cast<float>(m_width), y * static_cast<float>(m_height), m_sources[index]};
    };
    Triangle triangle = {vertex(x1, y1, 0), vertex(x2, y2, 1), vertex(x3, y3, 2)};
    // The sum is infinite or NaN if either part is, so one test covers both. NaN would pass
    // through the clamp in CeilWithin into a cast to int.
    if (!Verify(
            std::all_of(triangle.begin(), triangle.end(), [](const SPoint& p) { return std::isfinite(p.x + p.y); })))
        return RESULT_FAIL;
    // Three compared pairs sort the vertices by y, as Fill needs: heights 3, 2, 1 become 2, 3, 1,
    // then 2, 1, 3, then 1, 2, 3.
    for (const size_t i : {0, 1, 0}) {
        if (triangle[i + 1].y < triangle[i].y)
            std::swap(triangle[i], triangle[i + 1]);
    }

    m_value = value;
    if (!m_renderBorder)
        return Fill(triangle);
    for (const auto& [from, to] : {std::pair{0, 1}, {0, 2}, {1, 2}}) {
        if (const Result result = DrawLine(triangle, triangle[from], triangle[to]); IsFailed(result))
            return result;
    }
    return RESULT_OK;
}

Result CRasterizer::Is2DTriangleOverlapped(uint32_t value, float x1, float y1, float x2, float y2, float x3, float y3)
{
    for (const float coordinate : {x1, y1, x2, y2, x3, y3}) {
        // Written as a negation so that NaN, which fails every comparison, is refused too.
        if (!(coordinate >= 0.0f && coordinate <= 1.0f))
            return RESULT_INVALID_CALL;
    }
    SetWriteHandler(CheckOverlapHandler);
    // The sense is turned round: a failed walk means an overlap and gives RESULT_OK. Marks made up
    // to that point stay in the bitmap, and later triangles are tested against them.
    return IsFailed(Rasterize(value, x1, y1, x2, y2, x3, y3)) ? RESULT_OK : RESULT_NOT_HANDLED;
}

CGeneralID<1> CRasterizer::CreateTexture(CGraphicAPI* device, const CGeneralID<1>& reuse) const
{
    // The pixels are handed over as RGBA8, so a one-byte bitmap, such as one of overlap marks, is
    // refused.
    if (!Require(device, "CRasterizer::CreateTexture - pAPI must not be NULL.") ||
        !Require(!m_bitmap.empty() && m_bytesPerPixel == kBytesPerPixel,
                 "CRasterizer::CreateTexture - You must create a 32bits bitmap before calling this."))
        return {};
    return device->CreateTexture(m_bitmap.data(), QUALITY_RGBA8, static_cast<unsigned>(m_width),
                                 static_cast<unsigned>(m_height), QUALITY_RGBA8, {}, reuse, TEX_USAGE_DEFAULT);
}

Result CRasterizer::ConvertBitmap(CBitmapConverter* converter)
{
    if (!Require(converter, "CRasterizer::ConvertBitmap - pConverter must not be NULL.") ||
        !Require(!m_bitmap.empty(), "CRasterizer::ConvertBitmap - You must create a bitmap before calling this."))
        return RESULT_FAIL;
    // The converter must be given the pixels and their layout before Convert can work on them.
    converter->PrepareOriginalMap(m_bitmap.data(), static_cast<unsigned>(m_width), static_cast<unsigned>(m_height),
                                  m_bytesPerPixel);
    converter->Convert();
    return RESULT_OK;
}

CRasterizer::SPoint CRasterizer::SPoint::Lerp(const SPoint& to, double t) const
{
    // `t` is not limited to 0 to 1. Values 10 and 20 at 0.25 give 12.5.
    SPoint point{x + (to.x - x) * t, y + (to.y - y) * t};
    for (size_t i = 0; i < values.size(); ++i)
        point.values[i] = values[i] + (to.values[i] - values[i]) * t;
    return point;
}

// Filling. A pixel is taken at its corner, and belongs to a triangle from its least x and y up to, but not including,
// its greatest: triangles that share an edge share no pixel.

Result CRasterizer::Fill(const Triangle& triangle)
{
    // The halves share no row: with heights 0, 2.5 and 6, the first takes rows 0 to 2 and the
    // second 5 up to 3.
    const Result result = FillHalf(triangle[0], triangle[1], triangle[2], false);
    return IsFailed(result) ? result : FillHalf(triangle[2], triangle[1], triangle[0], true);
}

/// The rows from the tip to the middle vertex.
Result CRasterizer::FillHalf(const SPoint& tip, const SPoint& middle, const SPoint& opposite, bool upward)
{
    const int begin = CeilWithin(std::min(tip.y, middle.y), 0, m_height);
    // Equal heights give no rows, so the divisions by height below never meet a zero: the opposite
    // vertex is at least as far from the tip as the middle one.
    const int count = CeilWithin(std::max(tip.y, middle.y), 0, m_height) - begin;
    for (int i = 0; i < count; ++i) {
        const int y = begin + (upward ? count - 1 - i : i);
        const auto onEdgeTo = [&](const SPoint& end) {
            SPoint point = tip.Lerp(end, (y - tip.y) / (end.y - tip.y));
            point.x = tip.x + (end.x - tip.x) * (y - tip.y) / (end.y - tip.y); // Dividing last keeps a whole x whole.
            return point;
        };
        SPoint left = onEdgeTo(middle);
        SPoint right = onEdgeTo(opposite);
        // The middle vertex may lie on either side of the long edge.
        if (right.x < left.x)
            std::swap(left, right);
        if (const Result result = RenderScanLine(y, left, right, i == 0 || i == count - 1); IsFailed(result))
            return result;
    }
    return RESULT_OK;
}

Result CRasterizer::RenderScanLine(int y, const SPoint& left, const SPoint& right, bool borderRow)
{
    // From 2.3 to 6 the pixels are 3, 4 and 5, of which 3 and 5 are border and 4 is inner, unless
    // the whole row is border.
    const int begin = CeilWithin(left.x, 0, m_width);
    const int end = CeilWithin(right.x, 0, m_width);
    const double span = right.x - left.x;
    for (int x = begin; x < end; ++x) {
        const bool border = borderRow || x == begin || x == end - 1;
        const Result result = Write(x, y, border ? SRasterizeInfo::POINT_BORDER : SRasterizeInfo::POINT_INNER,
                                    left.Lerp(right, span < kTolerance ? 0.0 : (x - left.x) / span).values);
        if (IsFailed(result))
            return result;
    }
    return RESULT_OK;
}

// Edges. Here a pixel is taken at its centre.

Result CRasterizer::DrawLine(const Triangle& triangle, SPoint from, SPoint to)
{
    // A steep line is walked with x and y exchanged.
    const bool steep = std::fabs(to.x - from.x) <= std::fabs(to.y - from.y);
    // Only the coordinates change places, in copies of the points; `plot` turns them back. The
    // walk then follows the longer extent, so the minor position moves by at most one pixel a
    // step.
    if (steep) {
        std::swap(from.x, from.y);
        std::swap(to.x, to.y);
    }
    if (to.x < from.x)
        std::swap(from, to);
    const double length = to.x - from.x;
    // This is the longer extent, so both ends practically coincide. The failure ends the whole
    // Rasterize call.
    if (length < kTolerance)
        return RESULT_FAIL;

    const int majorSize = steep ? m_height : m_width;
    const int minorSize = steep ? m_width : m_height;
    const auto minorAt = [&](int major) {
        // The last pixel's centre can lie past the end of the line: an end at 6.4 gives pixel 6
        // with its centre at 6.5. The cap keeps the line from running on.
        const double t = std::min((major + 0.5 - from.x) / length, 1.0);
        return CeilWithin(from.y + (to.y - from.y) * t - 0.5, -1, minorSize);
    };
    const auto plot = [&](int major, int minor) {
        const Values values = from.Lerp(to, (major - from.x) / length).values;
        return steep ? Plot(triangle, minor, major, values) : Plot(triangle, major, minor, values);
    };

    // The limits lie one pixel outside the bitmap on either side. They bound the loop however long
    // the line is, and Plot drops what falls there.
    const int first = CeilWithin(from.x - 0.5, -1, majorSize);
    const int last = CeilWithin(to.x - 0.5, -1, majorSize);
    int previous = minorAt(first);
    for (int major = first; major <= last; ++major) {
        // A pixel in the corner of each step leaves no diagonal gap.
        const int minor = minorAt(major);
        // A step from 4 to 5 at major position 7 plots (7, 4) and then (7, 5).
        Result result = minor != previous ? plot(major, previous) : RESULT_OK;
        if (IsSucceeded(result))
            result = plot(major, minor);
        if (IsFailed(result))
            return result;
        previous = minor;
    }
    return RESULT_OK;
}

/// The values come from the triangle's plane, unless it has no area.
Result CRasterizer::Plot(const Triangle& triangle, int x, int y, Values values)
{
    // The bounds are tested first because GetPixel must not be called outside them. A pixel
    // already marked as inner is skipped as a success, so the line goes on behind it.
    if (x < 0 || x >= m_width || y < 0 || y >= m_height || GetPixel(x, y)[m_bytesPerPixel - 1] == kInnerMark)
        return RESULT_OK;

    const auto& [a, b, c] = triangle;
    // Twice the signed area; its sign cancels in `s` and `t`, the weights of b and c. For a (0,
    // 0), b (4, 0), c (0, 4) and pixel (1, 2) it is 16, giving s = 0.25 and t = 0.5. Pixels just
    // outside the triangle are extrapolated.
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) >= kTolerance) {
        const double s = ((x - a.x) * (c.y - a.y) - (y - a.y) * (c.x - a.x)) / area;
        const double t = ((y - a.y) * (b.x - a.x) - (x - a.x) * (b.y - a.y)) / area;
        for (size_t i = 0; i < m_valueCount; ++i)
            values[i] = a.values[i] + s * (b.values[i] - a.values[i]) + t * (c.values[i] - a.values[i]);
    }
    return Write(x, y, SRasterizeInfo::POINT_LINE, values);
}

uint8_t* CRasterizer::GetPixel(int x, int y)
{
    // The index is computed in int, which the limit in CreateBitmap allows, and widened before it
    // is multiplied into bytes.
    return &m_bitmap[static_cast<size_t>(GetRow(y) * m_width + x) * m_bytesPerPixel];
}

Result CRasterizer::Write(int x, int y, SRasterizeInfo::PointType type, const Values& values)
{
    // `info` and the values it points to last only for this call, so a handler must copy what it
    // wants to keep. The row it sees is the one GetRow gives, matching the pixel pointer.
    SRasterizeInfo info = {this, x, GetRow(y), type, m_value, GetPixel(x, y), {values.data(), m_valueCount}};
    return m_handler(&info);
}

} // namespace zarn

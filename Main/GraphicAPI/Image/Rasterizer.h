#pragma once

#include "Include/GeneralID.h"
#include "Include/Result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zarn {

class CBitmapConverter;
class CGraphicAPI;
class CRasterizer;

inline constexpr int MAX_INTERPOLATION_DATA = 10;

/// One pixel of a triangle, as the write handler gets it.
struct SRasterizeInfo {
    enum PointType { POINT_INNER, POINT_BORDER, POINT_LINE };

    CRasterizer* rasterizer;
    int x;
    int y; ///< The bitmap's row.
    PointType pointType;
    uint32_t value; ///< What Rasterize was given.
    uint8_t* pixel;
    std::span<const double> values;
};

/// Marks the first byte of the pixel: 128 for a border, 255 for an inside. Fails on a second inside.
Result CheckOverlapHandler(SRasterizeInfo* info);

/// Draws triangles into a bitmap in memory through a handler that writes each pixel, for building and checking maps in
/// texture space. Coordinates run from 0 to 1 across the bitmap. Belongs to one thread.
class CRasterizer {
public:
    /// A failure ends the triangle. The handler must not replace the bitmap.
    using WriteHandler = Result (*)(SRasterizeInfo*);

    /// With `flip`, y runs from the last row to the first.
    CRasterizer(unsigned width, unsigned height, uint8_t bytesPerPixel, const uint8_t* source = nullptr,
                bool flip = true);

    /// Of one or four bytes a pixel: a copy of `source`, or zeros.
    void CreateBitmap(unsigned width, unsigned height, uint8_t bytesPerPixel, const uint8_t* source = nullptr);
    /// Drops the bitmap and the interpolated values.
    void Reset();
    std::span<const uint8_t> GetBitmap() const { return m_bitmap; }

    Result SetWriteHandler(WriteHandler handler, void* data = nullptr);
    void* GetHandlerData() const { return m_handlerData; }
    /// Draws the three edges instead of filling, and passes over pixels whose last byte is 255.
    void SetRenderBorder(bool edgesOnly) { m_renderBorder = edgesOnly; }
    /// Whether to light per pixel: a setting for the handler, which the rasterizer only keeps.
    void SetUsePPL(bool use) { m_usePPL = use; }
    bool IsUsePPL() const { return m_usePPL; }
    /// The values at the three vertices, to be interpolated for each pixel.
    Result SetInterpolationSource(int count, const double* source1, const double* source2, const double* source3);

    Result Rasterize(uint32_t value, float x1, float y1, float x2, float y2, float x3, float y3);
    /// RESULT_OK when the triangle's inside meets that of one tested before, RESULT_NOT_HANDLED when not.
    /// Leaves CheckOverlapHandler as the handler.
    Result Is2DTriangleOverlapped(uint32_t value, float x1, float y1, float x2, float y2, float x3, float y3);

    CGeneralID<1> CreateTexture(CGraphicAPI* device, const CGeneralID<1>& reuse) const;
    /// Makes the bitmap the converter's original, and converts.
    Result ConvertBitmap(CBitmapConverter* converter);

private:
    using Values = std::array<double, MAX_INTERPOLATION_DATA>;

    /// A place in pixels, and the values there.
    struct SPoint {
        double x = 0.0;
        double y = 0.0;
        Values values = {};

        SPoint Lerp(const SPoint& to, double t) const;
    };
    /// From the least y to the greatest.
    using Triangle = std::array<SPoint, 3>;

    Result Fill(const Triangle& triangle);
    Result FillHalf(const SPoint& tip, const SPoint& middle, const SPoint& opposite, bool upward);
    Result RenderScanLine(int y, const SPoint& left, const SPoint& right, bool borderRow);
    Result DrawLine(const Triangle& triangle, SPoint from, SPoint to);
    Result Plot(const Triangle& triangle, int x, int y, Values values);
    uint8_t* GetPixel(int x, int y);
    int GetRow(int y) const { return m_flip ? m_height - 1 - y : y; }
    Result Write(int x, int y, SRasterizeInfo::PointType type, const Values& values);

    std::vector<uint8_t> m_bitmap;
    int m_width = 0;
    int m_height = 0;
    uint8_t m_bytesPerPixel = 4;
    bool m_flip;
    bool m_renderBorder = false;
    bool m_usePPL = true;

    WriteHandler m_handler = nullptr;
    void* m_handlerData = nullptr;
    uint32_t m_value = 0;
    size_t m_valueCount = 0;
    std::array<Values, 3> m_sources = {};
};

} // namespace zarn

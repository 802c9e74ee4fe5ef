/*
 * Blurs an image and fills its all-zero pixels from their neighbours, both in place. Each filter
 * pass reads from a snapshot taken beforehand, so no result feeds on a pixel already written. The
 * blur keeps a running sum for each column and one along the row, which two sliding windows
 * update; the filling repeats a 3x3 mean.
 */
#include "Main/GraphicAPI/Image/BitmapFilters.h"

#include "Base/BaseLibrary/Math/Scalar.h"
#include "Main/GraphicAPI/Image/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zarn {
namespace {

/// The sums of the channels over some pixels.
struct SPixelSum {
    std::array<int64_t, kBytesPerPixel> channels = {};
    int64_t count = 0;

    /// A sign of -1 takes away.
    void Add(const uint8_t* pixel, size_t channelCount, int sign = 1)
    {
        for (size_t i = 0; i < channelCount; ++i)
            channels[i] += sign * pixel[i];
        count += sign;
    }

    void Add(const SPixelSum& other, int sign)
    {
        for (size_t i = 0; i < channels.size(); ++i)
            channels[i] += sign * other.channels[i];
        count += sign * other.count;
    }

    void WriteMean(uint8_t* pixel, size_t channelCount) const
    {
        // The count must not be 0. BoxBlur writes only pixels whose mask is 255, which are in
        // their own window, and FillOnePixelWide tests the count first.
        for (size_t i = 0; i < channelCount; ++i)
            pixel[i] = static_cast<uint8_t>(channels[i] / count);
    }
};

/// The positions within a radius of one that only moves forward.
class CSlidingWindow {
public:
    CSlidingWindow(size_t size, float radius) : m_size(size), m_radius(radius) {}

    /// Calls `change` with each position that enters and 1, and with each that leaves and -1.
    void MoveTo(size_t center, auto change)
    {
        const auto at = static_cast<float>(center);
        // m_end is one past the window, and neither bound moves back, so centres must not
        // decrease. With size 5 and radius 2, centre 0 adds 0 to 2, centres 1 and 2 add 3 and 4,
        // and centre 3 adds nothing and drops 0.
        for (const size_t last = Clip(at + m_radius); m_end <= last; ++m_end)
            change(m_end, 1);
        for (const size_t first = Clip(at - m_radius); m_begin < first; ++m_begin)
            change(m_begin, -1);
    }

private:
    size_t Clip(float position) const
    {
        // Negative positions become 0 before the cast, which would turn them into huge ones. The
        // size must be at least 1.
        return std::min(static_cast<size_t>(std::max(TruncateToInt(position), 0)), m_size - 1);
    }

    size_t m_size;
    float m_radius;
    size_t m_begin = 0;
    size_t m_end = 0;
};

/// A copy of an image to read from while the image is written.
class CSnapshot {
public:
    explicit CSnapshot(const SPackedPixels& image)
        : m_bytes(image.data, image.data + image.GetByteSize()), m_view(image)
    {
        // The copied view still points at the image; without this, reads would see pixels already
        // changed.
        m_view.data = m_bytes.data();
    }

    const uint8_t* At(size_t x, size_t y) const { return m_view.At(x, y); }
    bool IsZero(size_t x, size_t y) const
    {
        return std::all_of(At(x, y), At(x, y) + m_view.channels, [](uint8_t byte) { return byte == 0; });
    }

    /// The sum of the pixels that are not zero in the 3x3 square around one.
    SPixelSum SumAround(size_t x, size_t y) const
    {
        SPixelSum sum;
        // The square is cut off at the borders: a corner pixel has only 2x2 positions to look at.
        for (size_t row = y > 0 ? y - 1 : 0; row < std::min(y + 2, m_view.height); ++row) {
            for (size_t column = x > 0 ? x - 1 : 0; column < std::min(x + 2, m_view.width); ++column) {
                if (!IsZero(column, row))
                    sum.Add(At(column, row), m_view.channels);
            }
        }
        return sum;
    }

private:
    std::vector<uint8_t> m_bytes;
    SPackedPixels m_view;
};

/// Answers whether any pixel changed.
bool FillOnePixelWide(const SPackedPixels& image)
{
    const CSnapshot source(image);
    bool filled = false;
    for (size_t y = 0; y < image.height; ++y) {
        for (size_t x = 0; x < image.width; ++x) {
            if (!source.IsZero(x, y))
                continue;
            if (const SPixelSum sum = source.SumAround(x, y); sum.count > 0) {
                sum.WriteMean(image.At(x, y), image.channels);
                // A mean can round down to zero again: (1, 0) and (0, 1) average to (0, 0). Such a
                // pixel does not count as filled, so it cannot keep FillEdge going.
                filled = filled || !std::equal(source.At(x, y), source.At(x, y) + image.channels, image.At(x, y));
            }
        }
    }
    return filled;
}

} // namespace

void BoxBlur(const SPackedPixels& image, float radius, const uint8_t* mask)
{
    // Written as a negation so that NaN returns here too.
    if (!(radius > 0.0f))
        return;

    const CSnapshot source(image);
    const auto maskAt = [&](size_t x, size_t y) { return mask ? mask[y * image.width + x] : 255; };
    std::vector<SPixelSum> columnSums(image.width);
    CSlidingWindow rows(image.height, radius);
    for (size_t y = 0; y < image.height; ++y) {
        // Only rows that enter or leave touch the column sums, so a larger radius costs no more
        // for each row. The mask is tested alike both ways, so just what was added is taken away.
        rows.MoveTo(y, [&](size_t row, int sign) {
            for (size_t x = 0; x < image.width; ++x) {
                if (maskAt(x, row) != 0)
                    columnSums[x].Add(source.At(x, row), image.channels, sign);
            }
        });

        SPixelSum sum;
        CSlidingWindow columns(image.width, radius);
        for (size_t x = 0; x < image.width; ++x) {
            columns.MoveTo(x, [&](size_t column, int sign) { sum.Add(columnSums[column], sign); });
            // A mask value from 1 to 254 lets a pixel feed its neighbours' blur while it keeps its
            // own colour.
            if (maskAt(x, y) == 255)
                sum.WriteMean(image.At(x, y), image.channels);
        }
    }
}

void FillEdge(const SPackedPixels& image, int passes)
{
    // Each pass grows the filled area by one pixel. A pass that changed nothing ends the loop
    // early, as the next would find the same image.
    while (passes > 0 && FillOnePixelWide(image))
        --passes;
}

} // namespace zarn

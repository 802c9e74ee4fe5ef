#include "Main/GraphicAPI/Image/PngCheck.h"

#include "Base/BaseLibrary/Core/Logger.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zarn {
namespace {

// Icon files: a head, an entry for each image, and the images wherever their entries place them. Only the first
// entry's offset is read: FreeImage reads nothing else of the directory, and files whose counts or sizes are wrong
// are common. An image is a PNG file or a bitmap without a file head: a bitmap head, a palette, the colours and a mask.

struct SIconHead {
    uint16_t reserved;
    uint16_t type;
    uint16_t count;
};
static_assert(sizeof(SIconHead) == 6);

struct SIconEntry {
    uint8_t width;
    uint8_t height;
    uint8_t colorCount;
    uint8_t reserved;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t size;
    uint32_t offset;
};
static_assert(sizeof(SIconEntry) == 16);

/// FreeImage allocates an icon's bitmap by the width, half the height (which counts the mask's rows too) and the bit
/// count of this head, and then reads as many rows of colours into it as the same numbers give. When it allocates, a
/// bit count that bitmaps do not have becomes 8 and a negative side its size; when it reads, neither does.
struct SBitmapHead {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t imageSize;
    int32_t xPixelsPerMeter;
    int32_t yPixelsPerMeter;
    uint32_t colorsUsed;
    uint32_t colorsImportant;
};
static_assert(sizeof(SBitmapHead) == 40);

constexpr uint16_t kBitCounts[] = {1, 4, 8, 16, 24, 32};

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool StartsAsPng(std::span<const uint8_t> bytes)
{
    return bytes.size() >= std::size(kPngSignature) &&
           std::ranges::equal(bytes.first<std::size(kPngSignature)>(), kPngSignature);
}

void LogIcon(const char* why)
{
    LogDebug("CDecodedImage - the icon file is damaged: %s", why);
}

/// Whether FreeImage reads the bitmap into what it allocates for it.
bool IsBitmapSound(std::span<const uint8_t> image)
{
    SBitmapHead head;
    if (image.size() < sizeof head) {
        LogIcon("its bitmap ends in its head");
        return false;
    }
    std::memcpy(&head, image.data(), sizeof head);
    if (head.width <= 0 || head.height / 2 <= 0) {
        LogIcon("its bitmap has no size");
        return false;
    }
    if (std::ranges::find(kBitCounts, head.bitCount) == std::end(kBitCounts)) {
        LogIcon("its bitmap has a bit count that no bitmap has");
        return false;
    }
    return true;
}

// PNG files

struct SSource {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

void Log(png_const_charp message)
{
    LogDebug("CDecodedImage - the PNG file is damaged: %s", message);
}

/// libpng's errors return to the setjmp in Decode. Nothing here holds anything that must be destroyed.
[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    Log(message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep target, size_t count)
{
    auto& source = *static_cast<SSource*>(png_get_io_ptr(png));
    if (count > source.bytes.size() - source.offset)
        png_error(png, "the file ends early");
    std::memcpy(target, source.bytes.data() + source.offset, count);
    source.offset += count;
}

/// Reads every row, each pass of an interlaced file, and what follows the image, into one row of storage.
bool Decode(png_structp png, png_infop info, uint64_t maxPixels, std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    if (uint64_t{png_get_image_width(png, info)} * png_get_image_height(png, info) > maxPixels)
        return true;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row.resize(std::max<size_t>(png_get_rowbytes(png, info), 1));
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, row.data(), nullptr);
    }
    png_read_end(png, nullptr);
    return true;
}

/// The read and info structures of one check, destroyed however the check ends, a throw from a resize included.
class CPngReader {
public:
    CPngReader()
        : m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning)),
          m_info(m_png ? png_create_info_struct(m_png) : nullptr)
    {}
    ~CPngReader() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    CPngReader(const CPngReader&) = delete;
    CPngReader& operator=(const CPngReader&) = delete;

    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

} // namespace

bool DecodesAsPng(std::span<const uint8_t> file, uint64_t maxPixels)
{
    const CPngReader reader;
    if (!reader.Info()) {
        Log("out of memory");
        return false;
    }
    SSource source{file};
    png_set_read_fn(reader.Png(), &source, ReadBytes);
    std::vector<png_byte> row;
    return Decode(reader.Png(), reader.Info(), maxPixels, row);
}

bool IconImageReads(std::span<const uint8_t> file, uint64_t maxPixels)
{
    if (file.size() < sizeof(SIconHead)) {
        LogIcon("it ends in its head");
        return false;
    }
    SIconEntry first;
    if (file.size() < sizeof(SIconHead) + sizeof first) {
        LogIcon("its directory ends early");
        return false;
    }
    std::memcpy(&first, &file[sizeof(SIconHead)], sizeof first);
    if (first.offset >= file.size()) {
        LogIcon("its image lies outside the file");
        return false;
    }
    const auto image = file.subspan(first.offset);
    return StartsAsPng(image) ? DecodesAsPng(image, maxPixels) : IsBitmapSound(image);
}

} // namespace zarn

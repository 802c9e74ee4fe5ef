/*
 * Puts PNG and icon files together as strings of bytes. MakePNG lays out the rows, wraps them in a
 * zlib stream and places that between a header chunk and an end chunk. PNG numbers and zlib's
 * checksum have their high byte first, deflate's lengths and the icon directory their low byte,
 * hence the two helpers.
 */
#include "tests/Support/GraphicAPI/ImageBytes.h"

#include <algorithm>
#include <climits>

namespace zarn {
namespace {

// Keeps the lowest bytes and drops the rest: 0x1234 in two bytes is 34 12. The size may not exceed
// 4.
std::string LittleEndian(uint32_t value, int size)
{
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> (CHAR_BIT * i));
    return bytes;
}

std::string BigEndian(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

/// The checksum of a PNG chunk, worked out a bit at a time.
uint32_t Crc32(std::string_view bytes)
{
    // Starting from all ones makes leading zero bytes count. Without any input the result is 0.
    uint32_t crc = UINT32_MAX;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < CHAR_BIT; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

uint32_t Adler32(std::string_view bytes)
{
    constexpr uint32_t kModulus = 65521;
    // Both sums stay below the modulus and so fit 16 bits. The single byte 97 makes each of them
    // 98, which gives 0x00620062.
    uint32_t low = 1, high = 0;
    for (const char byte : bytes) {
        low = (low + static_cast<uint8_t>(byte)) % kModulus;
        high = (high + low) % kModulus;
    }
    return high << 16 | low;
}

/// A zlib stream of uncompressed deflate blocks.
std::string Zlib(std::string_view data)
{
    constexpr size_t kMostInBlock = 65535;
    std::string stream = "\x78\x01";
    size_t offset = 0;
    // The body runs once even for empty data, as a stream needs a final block. 70000 bytes become
    // blocks of 65535 and 4465.
    do {
        const size_t size = std::min(kMostInBlock, data.size() - offset);
        const bool last = offset + size == data.size();
        stream += static_cast<char>(last ? 1 : 0);
        // The length is followed by its complement: 5 is written as 05 00 FA FF.
        stream += LittleEndian(static_cast<uint32_t>(size), 2) + LittleEndian(~static_cast<uint32_t>(size), 2);
        stream += data.substr(offset, size);
        offset += size;
    } while (offset < data.size());
    return stream + BigEndian(Adler32(data));
}

} // namespace

std::string MakePngChunk(std::string_view type, std::string_view data)
{
    // The checksum covers the type and the data but not the length.
    const std::string checked = std::string(type) + std::string(data);
    return BigEndian(static_cast<uint32_t>(data.size())) + checked + BigEndian(Crc32(checked));
}

std::string MakePNG(unsigned width, unsigned height, const std::vector<uint32_t>& colors)
{
    constexpr char kBitDepth = 8;
    constexpr char kRgba = 6;
    constexpr char kNoFilter = 0;
    std::string rows;
    for (unsigned y = 0; y < height; ++y) {
        rows += kNoFilter;
        for (unsigned x = 0; x < width; ++x) {
            // Throws when there are too few colours. Colours beyond width * height are ignored.
            const uint32_t color = colors.at(size_t{y} * width + x);
            rows += {char(color >> 16), char(color >> 8), char(color), char(color >> 24)};
        }
    }
    // Compression, filtering and interlacing are each method 0.
    const std::string head = BigEndian(width) + BigEndian(height) + kBitDepth + kRgba + std::string(3, '\0');
    return "\x89PNG\r\n\x1A\n" + MakePngChunk("IHDR", head) + MakePngChunk("IDAT", Zlib(rows)) +
           MakePngChunk("IEND", {});
}

std::string MakeIcon(const std::vector<SIconImage>& images)
{
    constexpr uint32_t kHeadSize = 6;
    constexpr uint32_t kEntrySize = 16;
    constexpr uint32_t kIconType = 1;
    constexpr uint32_t kBitsAPixel = 32;
    const auto count = static_cast<uint32_t>(images.size());
    std::string directory = LittleEndian(0, 2) + LittleEndian(kIconType, 2) + LittleEndian(count, 2);
    std::string data;
    for (const auto& [width, height, bytes] : images) {
        // Taken before this image's bytes are added. With two images, the first of 100 bytes, the
        // offsets are 6 + 32 = 38 and 138.
        const auto offset = static_cast<uint32_t>(kHeadSize + kEntrySize * count + data.size());
        // No palette, and one plane.
        directory += std::string{char(width), char(height), 0, 0} + LittleEndian(1, 2) + LittleEndian(kBitsAPixel, 2) +
                     LittleEndian(static_cast<uint32_t>(bytes.size()), 4) + LittleEndian(offset, 4);
        data += bytes;
    }
    return directory + data;
}

} // namespace zarn

/*
 * Reads image files: DDS files as compressed blocks, others as decoded bitmaps. LoadDDSTextureFile
 * reads and checks the head first, since the later sizes and offsets are computed from it, and
 * then copies the top level of each face if the caller wants data. GetBitmapFromFile goes by the
 * extension: a "bin" file holds an image behind a head of 261 bytes, and other files go to
 * CDecodedImage as they are. A refused file gives an empty optional or an empty image.
 */
#include "Main/GraphicAPI/Image/ImageFiles.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Main/GraphicAPI/Image/DXTBlocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarn {
namespace {

// DDS files

constexpr uint32_t FourCC(const char (&text)[5])
{
    // Keeps the letters in memory order, so the result can be compared with a field copied
    // straight from a file.
    return std::bit_cast<uint32_t>(std::array{text[0], text[1], text[2], text[3]});
}

// Filled by one read from the start of the file, so the order and width of the fields must stay:
// fourCC lies at byte 84 and caps at byte 108.
struct SDDSHead {
    uint32_t magic;
    uint32_t size;
    uint32_t flags;
    uint32_t height;
    uint32_t width;
    uint32_t linearSize;
    uint32_t depth;
    uint32_t mipmapCount;
    uint32_t beforeFourCC[13];
    uint32_t fourCC;
    uint32_t afterFourCC[5];
    uint32_t caps;
    uint32_t caps2;
    uint32_t afterCaps[3];
};
static_assert(sizeof(SDDSHead) == 128);

constexpr uint32_t kFlagLinearSize = 0x80000;
constexpr uint32_t kCapComplex = 0x8;
constexpr uint32_t kCapMipmap = 0x400000;
constexpr uint32_t kCap2Cube = 0x200;
constexpr uint32_t kCap2AllFaces = 0xFC00;
// Keeps both sides within the 16 bits that CImageLoader::GetImageSize narrows them to.
constexpr uint32_t kMaxSide = 65535;

TextureQuality GetQuality(const SDDSHead& head)
{
    switch (head.fourCC) {
    case FourCC("DXT1"):
        return QUALITY_DXT1;
    case FourCC("DXT3"):
        return QUALITY_DXT3;
    case FourCC("DXT5"):
        return QUALITY_DXT5;
    default:
        return QUALITY_NOT_SET;
    }
}

bool IsCube(const SDDSHead& head)
{
    return (head.caps & kCapComplex) && (head.caps2 & kCap2Cube);
}

bool CheckHead(const SDDSHead& head, const char* path)
{
    if ((head.flags & kFlagLinearSize) && head.linearSize == 0)
        LogDebug("LoadDDSTextureFile - [%s] has no data size.", path);
    else if (GetQuality(head) == QUALITY_NOT_SET)
        LogDebug("LoadDDSTextureFile - We only support DXT1,DXT3 and DXT5. [%s] has a format[%d] not supported.", path,
                 static_cast<int>(head.fourCC));
    else if (head.width == 0 || head.height == 0 || head.width > kMaxSide || head.height > kMaxSide)
        LogDebug("LoadDDSTextureFile - [%s] has a size[%u x %u] not supported.", path, head.width, head.height);
    else if (IsCube(head) && (head.caps2 & kCap2AllFaces) != kCap2AllFaces)
        LogDebug("LoadDDSTextureFile - [%s] is a cube map with missing faces.", path);
    else
        return true;
    return false;
}

/// The bytes from one face to the next: its top level and its mipmaps.
uint64_t GetFaceStride(const SDDSHead& head)
{
    // The longest chain that halves down to 1: a longer side of 256 gives 9 levels. The clamp
    // holds the head's count to it, which bounds the loop and its shifts, and takes a count of 0
    // as one level.
    const uint32_t fullChain = static_cast<uint32_t>(std::bit_width(std::max(head.width, head.height)));
    const uint32_t levels = head.caps & kCapMipmap ? std::clamp(head.mipmapCount, 1u, fullChain) : 1;
    // For 8x8 pixels in DXT1 with four levels this adds 32 + 8 + 8 + 8 = 56, as even the 1x1 level
    // fills a block.
    uint64_t size = 0;
    for (uint32_t level = 0; level < levels; ++level)
        size += GetCoveringBlocksSize(GetQuality(head), std::max(head.width >> level, 1u),
                                      std::max(head.height >> level, 1u));
    return size;
}

bool ReadTopLevels(CFile& file, const SDDSHead& head, SDDSData& dds)
{
    const uint64_t faceSize = GetCoveringBlocksSize(dds.quality, dds.width, dds.height);
    const uint64_t stride = GetFaceStride(head);
    // The result is not used, so a differing size in the head does not refuse the file. What is
    // copied depends on the sides alone.
    Verify((head.caps & kCapComplex) || head.linearSize == faceSize);

    const auto content = file.GetContent();
    // Must come before the copies below, which read at these offsets. The last face needs no
    // mipmaps behind it: a cube of six faces with a stride of 56 and a face size of 32 needs 128 +
    // 5 * 56 + 32 = 440 bytes.
    if (!content || content->size() < sizeof head + stride * (dds.GetFaceCount() - 1) + faceSize) {
        LogDebug("LoadDDSTextureFile - [%s] is shorter than its blocks.", file.GetFilePath().c_str());
        return false;
    }

    dds.faceSize = static_cast<size_t>(faceSize);
    dds.blocks = AllocatePixels(faceSize * dds.GetFaceCount());
    if (!Verify(dds.blocks != nullptr))
        return false;
    // Leaves the mipmaps out, so the faces lie `faceSize` apart in the result, not `stride`.
    for (size_t face = 0; face < dds.GetFaceCount(); ++face)
        std::memcpy(&dds.blocks[face * dds.faceSize], content->data() + sizeof head + face * stride, dds.faceSize);
    return true;
}

// Wrapped images

constexpr size_t kTypeMarkerOffset = 256;
constexpr size_t kTypeOffset = 257;
constexpr size_t kWrappedImageOffset = 261;
constexpr uint8_t kFloatTypeMarker = '*';

/// A name for the image inside, by the type in the head. Null for an unknown type.
const char* GetWrappedName(std::span<const uint8_t> file)
{
    constexpr const char* kNamesByType[] = {"image.bmp", "image.gif", "image.jpg", nullptr, "image.png"};

    // The caller has made sure that the file reaches past the head. The type starts at an odd
    // offset, hence the copy.
    uint32_t type = 0;
    std::memcpy(&type, &file[kTypeOffset], sizeof type);
    // With the marker, the same four bytes hold the type as a float.
    if (file[kTypeMarkerOffset] == kFloatTypeMarker)
        type = WrapToInteger<uint32_t>(std::bit_cast<float>(type));
    return type < std::size(kNamesByType) ? kNamesByType[type] : nullptr;
}

CDecodedImage LoadWrappedImage(const STRING& path)
{
    CFile file(path);
    if (!file.Open("rb")) {
        LogDebug("GetBitmapFromFile - bin file open error.");
        return {};
    }
    const auto content = file.GetContent();
    // At least one byte must follow the head.
    if (!content || content->size() <= kWrappedImageOffset) {
        LogDebug("GetBitmapFromFile - file size is too small.");
        return {};
    }
    const char* name = GetWrappedName(*content);
    if (!name) {
        LogDebug("GetBitmapFromFile - unknown image type.");
        return {};
    }
    // The span borrows from `file`, and the image is decoded before `file` is destroyed.
    return {content->subspan(kWrappedImageOffset), name};
}

} // namespace

std::optional<SDDSData> LoadDDSTextureFile(const STRING& path, bool readData)
{
    CFile file(path);
    if (!file.Open("rb")) {
        LogDebug("LoadDDSTextureFile - cannot open file [%s]", path.c_str());
        return std::nullopt;
    }
    SDDSHead head;
    if (!file.ReadData(sizeof head, &head) || head.magic != FourCC("DDS ")) {
        LogDebug("LoadDDSTextureFile - [%s] is not a DDS file", path.c_str());
        return std::nullopt;
    }
    if (!CheckHead(head, path.c_str()))
        return std::nullopt;

    SDDSData dds;
    dds.width = head.width;
    dds.height = head.height;
    dds.quality = GetQuality(head);
    dds.cube = IsCube(head);
    if (readData && !ReadTopLevels(file, head, dds))
        return std::nullopt;
    return dds;
}

CDecodedImage GetBitmapFromFile(const STRING& path)
{
    return path.GetExtension(true) == "bin" ? LoadWrappedImage(path) : CDecodedImage(path.c_str());
}

} // namespace zarn

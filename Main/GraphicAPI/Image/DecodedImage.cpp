#include "Main/GraphicAPI/Image/DecodedImage.h"

#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Main/GraphicAPI/Image/PixelBuffer.h"
#include "Main/GraphicAPI/Image/PngCheck.h"

#include <FreeImage.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace zarn {
namespace {

constexpr unsigned kBitsWithAlpha = 32;
constexpr unsigned kBitsWithoutAlpha = 24;

/// Twice what the densest file reaches: a blank PNG of one bit a pixel.
constexpr uint64_t kMaxPixelsPerFileByte = 16384;

constexpr std::pair<std::string_view, ImageFormat> kFormatsByExtension[] = {
    {"bmp", IMAGE_FORMAT_BMP},  {"gif", IMAGE_FORMAT_GIF}, {"jpg", IMAGE_FORMAT_JPEG}, {"jpe", IMAGE_FORMAT_JPEG},
    {"jfi", IMAGE_FORMAT_JPEG}, {"png", IMAGE_FORMAT_PNG}, {"tif", IMAGE_FORMAT_TIFF}, {"psd", IMAGE_FORMAT_PSD},
};

void FreeImageErrorHandler(FREE_IMAGE_FORMAT format, const char* message)
{
    if (format != FIF_UNKNOWN)
        CLogger::Instance()->WriteLog("%s Format/n", FreeImage_GetFormatFromFIF(format));
    CLogger::Instance()->WriteLog("%s", message);
}

void StartFreeImage()
{
    static std::once_flag started;
    std::call_once(started, [] {
        FreeImage_SetOutputMessage(FreeImageErrorHandler);
        FreeImage_Initialise(FALSE);
    });
}

/// The format to read a file as, or FIF_UNKNOWN.
FREE_IMAGE_FORMAT ChooseReader(FREE_IMAGE_FORMAT byContent, const char* name)
{
    const FREE_IMAGE_FORMAT format = byContent != FIF_UNKNOWN ? byContent : FreeImage_GetFIFFromFilename(name);
    return format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format) ? format : FIF_UNKNOWN;
}

/// Converts between the engine's layout and FreeImage's, either way. FreeImage has the bottom row first and, depending
/// on how it was built, blue before red.
bool ExchangeLayout(FIBITMAP* bitmap)
{
    if constexpr (FI_RGBA_RED != 0) {
        const unsigned step = FreeImage_GetBPP(bitmap) / CHAR_BIT;
        const unsigned rowSize = FreeImage_GetLine(bitmap);
        for (unsigned y = 0; y < FreeImage_GetHeight(bitmap); ++y) {
            BYTE* row = FreeImage_GetScanLine(bitmap, static_cast<int>(y));
            for (unsigned offset = 0; offset < rowSize; offset += step)
                std::swap(row[offset], row[offset + 2]);
        }
    }
    return FreeImage_FlipVertical(bitmap);
}

uint64_t MostPixels(size_t fileSize)
{
    return fileSize * kMaxPixelsPerFileByte;
}

/// Whether FreeImage may be given the file. Its PNG reader can end the process on a damaged PNG (see DecodesAsPng), so
/// libpng decodes a PNG file first, and the image of an icon when that is a PNG, which the icon reader hands on to it.
/// Its icon reader writes past a bitmap whose head it misreads, so that head is checked too (see IconImageReads).
bool PassesPngCheck(FREE_IMAGE_FORMAT format, std::span<const uint8_t> file)
{
    switch (format) {
    case FIF_PNG:
        return DecodesAsPng(file, MostPixels(file.size()));
    case FIF_ICO:
        return IconImageReads(file, MostPixels(file.size()));
    default:
        return true;
    }
}

/// The formats that PassesPngCheck reads, and so the files that are read from memory.
bool NeedsPngCheck(FREE_IMAGE_FORMAT format)
{
    return format == FIF_PNG || format == FIF_ICO;
}

/// Unloads a bitmap, and answers null, when its size is one that no image has or that its file cannot back.
FIBITMAP* KeepIfCredible(FIBITMAP* bitmap, size_t fileSize)
{
    const unsigned width = FreeImage_GetWidth(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    if (width <= UINT16_MAX && height <= UINT16_MAX && uint64_t{width} * height <= MostPixels(fileSize))
        return bitmap;
    LogDebug("CDecodedImage::CDecodedImage - the file has a size[%u x %u] not supported.", width, height);
    FreeImage_Unload(bitmap);
    return nullptr;
}

/// FreeImage allocates whatever a head claims, so the head is read alone first, where the format allows that.
/// `load` reads the file from its start, with the flags that it is given.
template <class Load>
FIBITMAP* LoadChecked(FREE_IMAGE_FORMAT format, size_t fileSize, Load load)
{
    if (FreeImage_FIFSupportsNoPixels(format)) {
        FIBITMAP* head = KeepIfCredible(load(FIF_LOAD_NOPIXELS), fileSize);
        if (!head)
            return nullptr;
        FreeImage_Unload(head);
    }
    return KeepIfCredible(load(0), fileSize);
}

bool IsValidSize(unsigned width, unsigned height)
{
    return width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX;
}

} // namespace

void CDecodedImage::SUnload::operator()(FIBITMAP* bitmap) const
{
    FreeImage_Unload(bitmap);
}

CDecodedImage::CDecodedImage(const char* path)
{
    StartFreeImage();
    const FREE_IMAGE_FORMAT format = ChooseReader(FreeImage_GetFileType(path, 0), path);
    if (NeedsPngCheck(format)) {
        // Checked from memory, and so read from there.
        CFile file(path);
        if (const std::optional<std::span<const uint8_t>> content = file.Open("rb") ? file.GetContent() : std::nullopt)
            *this = CDecodedImage(*content, path);
        return;
    }
    unsigned fileSize = 0;
    _FILETIME time;
    if (format != FIF_UNKNOWN && CFile(path).GetFileSizeAndWriteTime(fileSize, time))
        TakeLoaded(LoadChecked(format, fileSize, [&](int flags) { return FreeImage_Load(format, path, flags); }));
}

CDecodedImage::CDecodedImage(std::span<const uint8_t> file, const char* name)
{
    StartFreeImage();
    // FreeImage only reads from memory that it is lent.
    const std::unique_ptr<FIMEMORY, decltype(&FreeImage_CloseMemory)> memory(
        FreeImage_OpenMemory(const_cast<BYTE*>(file.data()), static_cast<DWORD>(file.size())), FreeImage_CloseMemory);
    const FREE_IMAGE_FORMAT format = ChooseReader(FreeImage_GetFileTypeFromMemory(memory.get(), 0), name);
    const auto load = [&](int flags) {
        FreeImage_SeekMemory(memory.get(), 0, SEEK_SET);
        return FreeImage_LoadFromMemory(format, memory.get(), flags);
    };
    if (format != FIF_UNKNOWN && PassesPngCheck(format, file))
        TakeLoaded(LoadChecked(format, file.size(), load));
}

void CDecodedImage::TakeLoaded(FIBITMAP* loaded)
{
    if (!Replace(loaded))
        return;
    const bool hasAlpha = FreeImage_GetImageType(loaded) == FIT_BITMAP && GetBpp() == kBitsWithAlpha;
    if ((hasAlpha || Replace(FreeImage_ConvertTo32Bits(loaded))) && ExchangeLayout(m_bitmap.get()))
        m_alphaValid = hasAlpha;
    else
        m_bitmap.reset();
}

bool CDecodedImage::Replace(FIBITMAP* bitmap)
{
    if (bitmap)
        m_bitmap.reset(bitmap);
    return bitmap != nullptr;
}

ImageFormat CDecodedImage::GetTypeIdFromName(const char* extension)
{
    for (const auto& [start, format] : kFormatsByExtension) {
        if (extension && std::string_view(extension).starts_with(start))
            return format;
    }
    return IMAGE_FORMAT_UNKNOWN;
}

unsigned CDecodedImage::GetWidth() const
{
    return FreeImage_GetWidth(m_bitmap.get());
}

unsigned CDecodedImage::GetHeight() const
{
    return FreeImage_GetHeight(m_bitmap.get());
}

unsigned CDecodedImage::GetBpp() const
{
    return FreeImage_GetBPP(m_bitmap.get());
}

uint8_t* CDecodedImage::GetBits() const
{
    return Verify(!IsEmpty()) ? FreeImage_GetBits(m_bitmap.get()) : nullptr;
}

bool CDecodedImage::AlphaDelete()
{
    m_alphaValid = false;
    return GetBpp() == kBitsWithoutAlpha || Replace(FreeImage_ConvertTo24Bits(m_bitmap.get()));
}

bool CDecodedImage::CreateFromArray(const uint8_t* pixels, unsigned width, unsigned height)
{
    StartFreeImage();
    if (!Verify(pixels && IsValidSize(width, height)) ||
        !Replace(FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), kBitsWithAlpha)))
        return false;
    std::memcpy(GetBits(), pixels, size_t{width} * height * kBytesPerPixel);
    return true;
}

bool CDecodedImage::Resample(unsigned width, unsigned height, bool rescale)
{
    if (IsEmpty() || !IsValidSize(width, height))
        return false;
    if (width == GetWidth() && height == GetHeight())
        return true;
    if (rescale)
        return Replace(
            FreeImage_Rescale(m_bitmap.get(), static_cast<int>(width), static_cast<int>(height), FILTER_BILINEAR));

    // What FreeImage calls the top is the end of the memory, and so our bottom.
    const RGBQUAD transparent = {};
    return Replace(FreeImage_EnlargeCanvas(m_bitmap.get(), 0, static_cast<int>(height - GetHeight()),
                                           static_cast<int>(width - GetWidth()), 0, &transparent,
                                           FI_COLOR_IS_RGBA_COLOR));
}

bool CDecodedImage::Save(const char* path) const
{
    Bitmap copy(FreeImage_Clone(m_bitmap.get()));
    if (!copy || !ExchangeLayout(copy.get()))
        return false;

    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(path);
    if (format == FIF_GIF)
        copy.reset(FreeImage_ColorQuantize(copy.get(), FIQ_WUQUANT));
    return copy && format != FIF_UNKNOWN && FreeImage_FIFSupportsWriting(format) &&
           FreeImage_FIFSupportsExportBPP(format, static_cast<int>(FreeImage_GetBPP(copy.get()))) &&
           FreeImage_Save(format, copy.get(), path, 0);
}

} // namespace zarn

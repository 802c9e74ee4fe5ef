// The half of CImageLoader that writes files.

#include "Main/GraphicAPI/Image/ImageLoader.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Main/GraphicAPI/Image/AlignedSize.h"
#include "Main/GraphicAPI/Image/DecodedImage.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace zarn {
namespace {

// The limit that SaveForPVRTC gives to ConvertToAlignedSize for the side of its square picture.
constexpr unsigned kMaxPVRTCSide = 2048;

// One alpha byte becomes a whole pixel: 0x40 turns into 40 40 40 40. Colours and alpha then carry
// the same value, so it survives in the colours even when SaveBitmap drops the alpha. `alpha` must
// hold `pixelCount` bytes.
std::vector<uint8_t> SpreadOverAllChannels(const uint8_t* alpha, size_t pixelCount)
{
    std::vector<uint8_t> pixels(pixelCount * kBytesPerPixel);
    for (size_t i = 0; i < pixelCount; ++i)
        std::memset(&pixels[i * kBytesPerPixel], alpha[i], kBytesPerPixel);
    return pixels;
}

/// The file's name as it must stand between a shell's double quotes: scripts choose these names.
STRING GetEscapedFileName(const STRING& path)
{
    // These four keep a meaning for the shell inside double quotes, so each gets a backslash in
    // front: a$b.pvr becomes a\$b.pvr.
    constexpr std::string_view kSpecial = "$`\"\\";
    STRING escaped;
    for (const char character : path.GetFileName()) {
        if (kSpecial.find(character) != std::string_view::npos)
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

Result SaveBitmap(CDecodedImage& bitmap, const STRING& path, const CTextureProps& props)
{
    const ImageFormat format = CDecodedImage::GetTypeIdFromName(path.GetExtension(true).c_str());
    if (format == IMAGE_FORMAT_UNKNOWN) {
        LogDebug("CImageLoader::SaveImage - IMAGE_FORMAT_UNKNOWN.");
        return RESULT_FAIL;
    }

    // GIF and JPEG lose the alpha even with TEXTURE_ALPHA, as neither format holds a graded alpha
    // channel.
    const bool dropAlpha = !(props & TEXTURE_ALPHA) || format == IMAGE_FORMAT_GIF || format == IMAGE_FORMAT_JPEG;
    if (dropAlpha)
        LogDebug("CImageLoader::SaveImage - convert to 24 bit.[%s]", path.c_str());
    // A failed AlphaDelete stops before Save, so no file is written with the alpha still in it.
    return Verify((!dropAlpha || bitmap.AlphaDelete()) && bitmap.Save(path.c_str())) ? RESULT_OK : RESULT_FAIL;
}

/// There is no PVRTC encoder here: leaves a square PNG file, and the command that compresses it.
Result SaveForPVRTC(CDecodedImage& bitmap, const STRING& path, const CTextureProps& props, TextureQuality quality)
{
    // The longer side decides for both, so a picture that is not square is stretched, not padded.
    const unsigned side = ConvertToAlignedSize(std::max(bitmap.GetWidth(), bitmap.GetHeight()), kMaxPVRTCSide);
    // The ending is added, not replaced: a.pvr gives a.pvr.png, from which SaveBitmap picks the
    // format.
    const STRING pngPath = path + ".png";
    if (!Verify(bitmap.Resample(side, side) && IsSucceeded(SaveBitmap(bitmap, pngPath, props))))
        return RESULT_FAIL;

    // Only QUALITY_PVRTC2 asks for 2 bits; every other target, the default QUALITY_RGBA8 included,
    // gets 4. BIN, OUTFILE and INFILE are left for the shell to fill in, so only the file names
    // are escaped.
    const STRING command = STRING::Formatted("${BIN}/texturetool -e PVRTC --channel-weighting-linear "
                                             "--bits-per-pixel-%d -o \"${OUTFILE}/%s\" -fPVR \"${INFILE}/%s\"\n",
                                             quality == QUALITY_PVRTC2 ? 2 : 4, GetEscapedFileName(path).c_str(),
                                             GetEscapedFileName(pngPath).c_str());
    // Reached only once the PNG file is saved, so a failed save adds no command.
    CFile script(JoinPath(path.GetPath(), "convert.sh"));
    return Verify(script.Append() && script.Write(command)) ? RESULT_OK : RESULT_FAIL;
}

} // namespace

Result CImageLoader::SaveImage(const STRING& path, unsigned width, unsigned height, const uint8_t* pixels,
                               TextureQuality quality, const CTextureProps& props, TextureQuality targetQuality)
{
    if (!pixels || width == 0 || height == 0 || path.empty()) {
        LogDebug(
            "CImageLoader::SaveImage - it should be that [pData && width > 0 && height > 0 && !fileName.IsNull()].");
        return RESULT_FAIL;
    }
    if (!CFile(path).CreateFullDirectory()) {
        LogDebug("CImageLoader::SaveImage - can not create directory.");
        return RESULT_FAIL;
    }
    // Refused ahead of the Verify below, so this quality gives a log line but no failed check.
    if (quality == QUALITY_RGB5A1) {
        LogDebug("CImageLoader::SaveImage - bpp must be 32.");
        return RESULT_FAIL;
    }
    if (!Verify(quality == QUALITY_RGBA8 || quality == QUALITY_ALPHA)) {
        LogDebug("CImageLoader::SaveImage - data quality is not supported.");
        return RESULT_FAIL;
    }

    const STRING extension = path.GetExtension(true);
    // Branches off before alpha pixels are spread, so SaveCompressImage gets the caller's pixels
    // and quality unchanged. It refuses, and the save fails with it.
    if (extension == "dds")
        return SaveCompressImage(path, pixels, width, height, quality, props);

    // Declared outside the branch because `pixels` points into it until the bitmap has been made.
    std::vector<uint8_t> spread;
    if (quality == QUALITY_ALPHA) {
        spread = SpreadOverAllChannels(pixels, size_t{width} * height);
        pixels = spread.data();
    }
    CDecodedImage bitmap;
    if (!Verify(bitmap.CreateFromArray(pixels, width, height)))
        return RESULT_FAIL;
    if (extension == "pvr" || extension == "pvrtc")
        return SaveForPVRTC(bitmap, path, props, targetQuality);
    return SaveBitmap(bitmap, path, props);
}

PixelBuffer CImageLoader::CompressImage(const uint8_t*, unsigned, unsigned, TextureQuality, const CTextureProps&,
                                        TextureQuality&, unsigned&)
{
    // The two output parameters stay as they came in; the null buffer alone tells of the failure.
    Verify(false);
    return nullptr;
}

Result CImageLoader::SaveCompressImage(const STRING&, const uint8_t*, unsigned, unsigned, TextureQuality,
                                       const CTextureProps&)
{
    Verify(false);
    return RESULT_FAIL;
}

Result CImageLoader::SplitAlphaChannel(const STRING&, const STRING&, const STRING&)
{
    LogDebug("CImageLoader::SplitAlphaChannel - not supported for qe");
    return RESULT_FAIL;
}

Result CImageLoader::SplitImage(const STRING&, unsigned, unsigned, unsigned, unsigned, const STRING&)
{
    LogDebug("CImageLoader::SplitImage - not supported for qe");
    return RESULT_FAIL;
}

} // namespace zarn

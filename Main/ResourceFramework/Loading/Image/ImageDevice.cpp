/*
 * Carries out the commands that arrive in a stream for image files and textures. LoadDataOnDevice
 * and ReleaseData read the command number and hand the rest of the stream to a handler, which
 * takes its arguments in exactly the order the sender wrote them, calls the image loader or the
 * graphics API, and writes any answer to the second stream. Pixels travel as raw pointers, so
 * ownership moves by agreement between the two sides and not by type.
 */
#include "Main/ResourceFramework/Loading/Image/ImageDevice.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"

#include <algorithm>

namespace zarn {
namespace {

Result RefuseCommand()
{
    Verify(false);
    LogDebug("Wrong Load Type.");
    return RESULT_FAIL;
}

Result Compress(CParamSet& in, CParamSet& out)
{
    const auto* pixels = in.ReadPointer<const uint8_t>();
    const auto quality = TextureQuality(in.Read<uint32_t>());
    uint16_t width = 0, height = 0;
    CTextureProps props;
    in >> width >> height >> props;

    TextureQuality newQuality = quality;
    unsigned size = 0;
    // Released from its buffer because the stream carries a bare pointer; whoever reads the answer
    // must free it. The source pixels stay with the sender.
    const uint8_t* blocks =
        CImageLoader::CompressImage(pixels, width, height, quality, props, newQuality, size).release();
    out.WritePointer(blocks) << uint32_t{newQuality} << size;
    return blocks ? RESULT_OK : RESULT_FAIL;
}

Result SaveFile(CParamSet& in)
{
    STRING path;
    uint16_t width = 0, height = 0;
    in >> path >> width >> height;
    // The pointer is only borrowed for the save. Reading order follows CImage::SaveImageData:
    // pixels, quality, properties, target quality.
    const auto* pixels = in.ReadPointer<const uint8_t>();
    const auto quality = TextureQuality(in.Read<int32_t>());
    const auto props = in.Read<CTextureProps>();
    const auto targetQuality = TextureQuality(in.Read<int32_t>());
    return CImageLoader::SaveImage(path, width, height, pixels, quality, props, targetQuality);
}

Result GetSize(CParamSet& in, CParamSet& out)
{
    uint16_t width = 0, height = 0;
    const Result result = CImageLoader::GetImageSize(in.Read<STRING>(), width, height);
    // Written on failure too, so the answer keeps its layout; the result says whether the numbers
    // count.
    out << width << height;
    return result;
}

} // namespace

Result CImageDevice::LoadDataOnDevice(CParamSet* in, CParamSet* out)
{
    if (!AcceptCommand(in, out))
        return RESULT_FAIL;

    // The stream's head is the device type followed by the command, so the type must have been
    // consumed before this read.
    switch (in->Read<int>(CREATE_TEXTURE)) {
    case READ_FILE:
        return LoadFile(*in, *out);
    case CREATE_TEXTURE:
        return CreateTexture(*in, *out);
    case COMPRESS:
        return Compress(*in, *out);
    case SAVE_FILE:
        return SaveFile(*in);
    case GET_SIZE:
        return GetSize(*in, *out);
    case CHECK_TEXTURE:
        // Writes no answer; the result alone tells whether the texture still exists.
        return GetGraphicAPI()->FindTexture(in->Read<CGeneralID<1>>()) ? RESULT_OK : RESULT_FAIL;
    default:
        return RefuseCommand();
    }
}

Result CImageDevice::LoadFile(CParamSet& in, CParamSet& out) const
{
    STRING path;
    SImageRequest request{.alignToPowerOfTwo = true};
    in >> path >> request.width >> request.height >> request.props >> request.decode;

    // A file that can not be read becomes an empty image, so both outcomes share the code below.
    SLoadedImage image = m_loader.LoadImage(path, request).value_or(SLoadedImage());
    // Sides travel as 16 bits: a width of 70000 would arrive as 4464, so such an image is
    // rejected.
    if (!image.pixels || !Verify(std::max(image.width, image.height) <= UINT16_MAX)) {
        // Frees any pixels and zeroes the sizes, while the answer still returns the properties
        // that were asked for.
        image = {};
        image.props = request.props;
    }

    // Has to be decided before release() below, which empties image.pixels.
    const Result result = image.pixels ? RESULT_OK : RESULT_FAIL;
    for (const unsigned side : {image.fileWidth, image.fileHeight, image.width, image.height})
        out << static_cast<uint16_t>(side);
    // The reader takes over the pixels. The byte count is for one face; CImage::LoadImageData
    // multiplies it for cube maps.
    out.WritePointer(image.pixels.release())
        << image.props << static_cast<int32_t>(image.quality) << GetGraphicAPI()->IsColorDxOrder()
        << static_cast<uint32_t>(GetTextureDataSize(image.quality, image.width, image.height));
    return result;
}

Result CImageDevice::CreateTexture(CParamSet& in, CParamSet& out) const
{
    const auto* pixels = in.ReadPointer<const uint8_t>();
    uint32_t quality = 0, textureQuality = 0;
    uint16_t width = 0, height = 0;
    CTextureProps props;
    CGeneralID<1> reuse;
    int32_t usage = 0;
    in >> quality >> width >> height >> textureQuality >> props >> reuse >> usage;

    // A null texture is the only sign of failure. It is still written to the answer, and the
    // result is derived from it.
    const CGeneralID<1> texture = GetGraphicAPI()->CreateTexture(
        pixels, TextureQuality(quality), width, height, TextureQuality(textureQuality), props, reuse, TexUsage(usage));
    out << texture;
    return texture.IsNull() ? RESULT_FAIL : RESULT_OK;
}

Result CImageDevice::ReleaseData(CParamSet* in)
{
    // A release has no answer, so the input stream stands in for both arguments.
    if (!AcceptCommand(in, in))
        return RESULT_FAIL;

    switch (in->Read<int>(RELEASE_TEXTURE)) {
    case RELEASE_PIXELS: {
        // The sender gave up its ownership when it wrote this pointer, so the pixels are freed
        // here and nowhere else.
        auto* pixels = in->ReadPointer<uint8_t>();
        CImageLoader::ReleaseData(pixels);
        return RESULT_OK;
    }
    case RELEASE_TEXTURE: {
        // One that is gone already counts as deleted.
        auto texture = in->Read<CGeneralID<1>>();
        return GetGraphicAPI()->FindTexture(texture) ? GetGraphicAPI()->DeleteTexture(texture) : RESULT_OK;
    }
    default:
        return RefuseCommand();
    }
}

int CImageDevice::GetDeviceMemoryUsed() const
{
    // Reports 0 while there is no graphics API, and caps the figure at INT32_MAX to fit the int.
    const size_t used = GetGraphicAPI() ? GetGraphicAPI()->GetUsedMemorySize(MEMORY_TEXTURES) : 0;
    return static_cast<int>(std::min<size_t>(used, INT32_MAX));
}

} // namespace zarn

/*
 * Loads images in two ways. One LoadImage hands the caller pixels or DXT blocks, at a size chosen
 * from the request. The other makes a device texture and keeps its ID by path, so that later calls
 * for that path get the same texture while the device still knows it. In both, the extension
 * decides between the DDS reader and the bitmap reader, and the result is gathered in an
 * SLoadedImage. Uninitialize deletes the kept textures and has to run before the destructor, which
 * expects none.
 */
#include "Main/GraphicAPI/Image/ImageLoader.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/TextureData.h"
#include "Main/GraphicAPI/Image/AlignedSize.h"
#include "Main/GraphicAPI/Image/BitmapConverter.h"
#include "Main/GraphicAPI/Image/DXTBlocks.h"
#include "Main/GraphicAPI/Image/ImageFiles.h"

#include <cstring>
#include <utility>

namespace zarn {
namespace {

bool IsDDS(const STRING& path)
{
    return path.GetExtension(true) == "dds";
}

// Fills in what is known before there are pixels. The alpha flag is only ever added here, so one
// that the caller passed in `props` is not cleared for a file without alpha.
SLoadedImage DescribeFile(unsigned width, unsigned height, CTextureProps props, TextureProp kind, bool hasAlpha)
{
    SLoadedImage image;
    image.width = image.fileWidth = width;
    image.height = image.fileHeight = height;
    image.props = props;
    image.props.SetValue(kind);
    if (hasAlpha)
        image.props.SetFlag(TEXTURE_ALPHA);
    return image;
}

/// Makes room for this many faces of the image's size, in place of the pixels it had.
bool AllocateFaces(SLoadedImage& image, size_t faceCount)
{
    // The first factor is widened so that the product is computed in 64 bits: 65535 x 65535 pixels
    // take over 17 billion bytes. `byteSize` is set even when the allocation fails, so callers
    // drop the image then.
    const uint64_t byteSize = uint64_t{image.width} * image.height * kBytesPerPixel * faceCount;
    image.pixels = AllocatePixels(byteSize);
    image.byteSize = static_cast<size_t>(byteSize);
    return image.pixels != nullptr;
}

/// The file at its own size. A cube map is decoded in any case.
std::optional<SLoadedImage> LoadDDS(const STRING& path, const CTextureProps& props, bool decode)
{
    std::optional<SDDSData> dds = LoadDDSTextureFile(path, true);
    if (!dds)
        return std::nullopt;

    // DXT3 and DXT5 count as having alpha whatever their pixels hold, and DXT1 as having none.
    SLoadedImage image = DescribeFile(dds->width, dds->height, props, dds->cube ? TEXTURE_KIND_CUBE : TEXTURE_KIND_2D,
                                      dds->quality != QUALITY_DXT1);
    // The blocks change owner without a copy. The quality set here is how LoadImage knows that the
    // pixels are still compressed.
    if (!decode && !dds->cube) {
        image.pixels = std::move(dds->blocks);
        image.byteSize = dds->faceSize;
        image.quality = dds->quality;
        return image;
    }

    const size_t faceCount = dds->GetFaceCount();
    if (!AllocateFaces(image, faceCount))
        return std::nullopt;
    // Source and target advance by different sizes: a 64x64 face in DXT1 takes 2048 bytes of
    // blocks and 16384 bytes of pixels.
    for (size_t face = 0; face < faceCount; ++face)
        DecodeDXTBlocks(&dds->blocks[face * dds->faceSize], dds->quality, dds->width, dds->height,
                        &image.pixels[face * (image.byteSize / faceCount)]);
    return image;
}

/// Gives the image the bitmap's pixels, brought to the image's size.
bool TakePixels(SLoadedImage& image, CDecodedImage& bitmap, bool rescale)
{
    // Resample comes first because AllocateFaces gives up the image's old pixels. An empty bitmap
    // fails here too.
    if (!Verify(bitmap.Resample(image.width, image.height, rescale) && AllocateFaces(image, 1))) {
        LogDebug("CImageLoader::LoadImage - can not get pixel data.2");
        return false;
    }
    // One copy is enough because the bitmap has four bytes a pixel, which leaves its rows without
    // padding.
    std::memcpy(image.pixels.get(), bitmap.GetBits(), image.byteSize);
    return true;
}

/// The file decoded, with its kind as its only property: as with other files, an alpha channel asks for no blending.
std::optional<SLoadedImage> LoadDDSForTexture(const STRING& path)
{
    std::optional<SLoadedImage> image = LoadDDS(path, {}, true);
    if (image)
        image->props.ResetFlag(TEXTURE_ALPHA);
    return image;
}

/// The file at a size that a texture can have, with its alpha from the key colour or from another file.
std::optional<SLoadedImage> LoadKeyedImage(const STRING& path, const STRING& alphaPath, unsigned maxSide)
{
    const bool hasAlphaMap = !alphaPath.empty();
    CDecodedImage bitmap = GetBitmapFromFile(path);
    CDecodedImage alpha = hasAlphaMap ? GetBitmapFromFile(alphaPath) : CDecodedImage();
    // An alpha file that was asked for but cannot be read fails the whole load, rather than giving
    // an image without it.
    if (bitmap.IsEmpty() || (hasAlphaMap && alpha.IsEmpty()))
        return std::nullopt;

    SLoadedImage image;
    image.width = ConvertToAlignedSize(bitmap.GetWidth(), maxSide);
    image.height = ConvertToAlignedSize(bitmap.GetHeight(), maxSide);
    // The alpha map is brought to the same size as the image, since the converter reads both by
    // the same width and height.
    if (!TakePixels(image, bitmap, true) || (hasAlphaMap && !alpha.Resample(image.width, image.height))) {
        LogDebug("CImageLoader::LoadImage - can not get pixel data.");
        return std::nullopt;
    }

    // The converter is given the image's own buffer, and Convert comes last, after the flags and
    // the alpha map are set.
    CBitmapConverter converter(image.pixels.get(), image.width, image.height);
    converter.PrepareBitmapFlag(CBitmapConverter::CHECK_KEY_COLOR);
    if (hasAlphaMap) {
        converter.PrepareAlphaMap(alpha.GetBits(), image.width, image.height);
        converter.PrepareBitmapFlag(CBitmapConverter::HAS_ALPHAMAP);
    }
    image.props = converter.Convert();
    return image;
}

} // namespace

CImageLoader::~CImageLoader()
{
    Verify(m_textures.empty());
}

std::optional<SLoadedImage> CImageLoader::LoadImage(const STRING& path, const SImageRequest& request) const
{
    std::optional<SLoadedImage> image;
    // Filled straight from a file, or further down from decoded DDS pixels that need another size.
    CDecodedImage bitmap;
    if (IsDDS(path)) {
        image = LoadDDS(path, request.props, request.decode);
    } else if (bitmap = GetBitmapFromFile(path); !bitmap.IsEmpty()) {
        const STRING extension = path.GetExtension(true);
        // An alpha channel reported for a jpg or gif file is not passed on as a property.
        const bool hasAlpha = bitmap.AlphaIsValid() && extension != "jpg" && extension != "gif";
        image = DescribeFile(bitmap.GetWidth(), bitmap.GetHeight(), request.props, TEXTURE_KIND_2D, hasAlpha);
    }
    if (!Verify(image.has_value())) {
        LogDebug("There is no image [%s] at calling CImageLoader::LoadImage.", path.c_str());
        return std::nullopt;
    }

    // Blocks and cube maps are returned at the file's size. A request for another size is not met,
    // so the caller must take the sides from the result.
    if (IsDXT(image->quality) || image->props.GetValue() == TEXTURE_KIND_CUBE) {
        Verify((request.width == 0 || request.width == image->width) &&
               (request.height == 0 || request.height == image->height));
        return image;
    }

    image->width = ChooseSide(image->fileWidth, request.width, request.maxWidth, request);
    image->height = ChooseSide(image->fileHeight, request.height, request.maxHeight, request);
    // Only a decoded DDS file has pixels at this point; those of other files are still in
    // `bitmap`.
    if (image->pixels) {
        // Decoded blocks need a bitmap only to change their size.
        if (image->width == image->fileWidth && image->height == image->fileHeight)
            return image;
        // The result needs no check: on failure the bitmap stays empty, and TakePixels refuses it.
        bitmap.CreateFromArray(image->pixels.get(), image->fileWidth, image->fileHeight);
    }
    // A padded texture keeps the picture's scale, and is filled up or cut at the right and the
    // bottom.
    if (!TakePixels(*image, bitmap, !(request.props & TEXTURE_PADDED)))
        return std::nullopt;
    return image;
}

// Chooses one side, so width and height are settled apart and the proportions may change. Without
// alignment the limit plays no part.
unsigned CImageLoader::ChooseSide(unsigned fileSide, unsigned requested, unsigned limit,
                                  const SImageRequest& request) const
{
    if (!request.alignToPowerOfTwo)
        return requested != 0 ? requested : fileSide;
    if (!m_device)
        return fileSide;

    // A limit of 0 stands for the largest side that the device takes.
    if (limit == 0)
        limit = m_device->GetMaxTextureSize();
    // A requested side counts only if alignment leaves it as it is. Otherwise it is dropped, not
    // rounded, and the file's side decides.
    if (requested != 0 && ConvertToAlignedSize(requested, limit) == requested)
        return requested;
    return request.props & TEXTURE_KEEP_SIZE ? fileSide : ConvertToAlignedSize(fileSide, limit);
}

// The pixels must come from new[]. The caller's pointer becomes null, so a second call with it
// does nothing.
void CImageLoader::ReleaseData(uint8_t*& pixels)
{
    delete[] std::exchange(pixels, nullptr);
}

// The sides stay 0 if nothing could be loaded. `alphaPath` matters only for files other than DDS,
// and only on a call that makes the texture.
CGeneralID<1> CImageLoader::LoadImage(const STRING& path, unsigned& width, unsigned& height, const STRING& alphaPath)
{
    width = height = 0;
    if (!m_device) {
        LogDebug("CImageLoader::LoadImage - you must set graphicAPI at contructor.");
        return {};
    }
    if (const CGeneralID<1> cached = FindCachedTexture(path, width, height); !cached.IsNull())
        return cached;

    const std::optional<SLoadedImage> image =
        IsDDS(path) ? LoadDDSForTexture(path) : LoadKeyedImage(path, alphaPath, m_device->GetMaxTextureSize());
    if (!image)
        return {};

    width = image->width;
    height = image->height;
    const CGeneralID<1> texture = m_device->CreateTexture(image->pixels.get(), QUALITY_RGBA8, width, height,
                                                          QUALITY_RGBA8, image->props, {}, TEX_USAGE_DEFAULT);
    // A null ID is not kept, so the next call tries the file again.
    if (!texture.IsNull())
        m_textures[path] = texture;
    return texture;
}

CGeneralID<1> CImageLoader::FindCachedTexture(const STRING& path, unsigned& width, unsigned& height)
{
    const auto entry = m_textures.find(path);
    if (entry == m_textures.end())
        return {};

    const CTextureData* texture = m_device->FindTexture(entry->second);
    // The device may no longer have a texture that is listed here. Its entry is dropped, and
    // LoadImage then loads the file anew.
    if (!Verify(texture)) {
        m_textures.erase(entry);
        return {};
    }
    width = static_cast<unsigned>(texture->width);
    height = static_cast<unsigned>(texture->height);
    return entry->second;
}

Result CImageLoader::Uninitialize()
{
    // Entries are made only when there is a device, so without one this loop has nothing to visit.
    for (auto& [path, texture] : m_textures)
        m_device->DeleteTexture(texture);
    m_textures.clear();
    return RESULT_OK;
}

// For DDS only the head is read; other files are decoded whole to learn their size. A refused DDS
// file leaves `width` and `height` untouched, while another unreadable file sets both to 0.
Result CImageLoader::GetImageSize(const STRING& path, uint16_t& width, uint16_t& height)
{
    if (IsDDS(path)) {
        const std::optional<SDDSData> dds = LoadDDSTextureFile(path, false);
        if (!Verify(dds.has_value()))
            return RESULT_FAIL;
        width = static_cast<uint16_t>(dds->width);
        height = static_cast<uint16_t>(dds->height);
        return RESULT_OK;
    }

    const CDecodedImage bitmap = GetBitmapFromFile(path);
    width = static_cast<uint16_t>(bitmap.GetWidth());
    height = static_cast<uint16_t>(bitmap.GetHeight());
    // Checking one side is enough, as an empty image has 0 for both.
    return width != 0 ? RESULT_OK : RESULT_FAIL;
}

} // namespace zarn

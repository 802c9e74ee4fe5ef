#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Main/GraphicAPI/Image/PixelBuffer.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace zarn {

class CGraphicAPI;

/// How an image file is to be loaded. Cube maps and undecoded blocks always keep the file's size.
struct SImageRequest {
    /// 0 leaves the side to the file.
    uint16_t width = 0;
    uint16_t height = 0;
    /// TEXTURE_PADDED and TEXTURE_KEEP_SIZE are obeyed; all bits are passed on to the result.
    CTextureProps props = {};
    /// False hands on the blocks of a plain DDS file as they are.
    bool decode = true;
    /// Makes the sides powers of two; a requested side counts only if it is one. Without a device, the file's size
    /// holds.
    bool alignToPowerOfTwo = false;
    /// The limits of an aligned size; 0 is the device's.
    unsigned maxWidth = 0;
    unsigned maxHeight = 0;
};

struct SLoadedImage {
    /// Pixels, six faces of them for a cube map, or blocks when the quality is one of DXT.
    PixelBuffer pixels;
    size_t byteSize = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned fileWidth = 0;
    unsigned fileHeight = 0;
    /// The request's, with the file's kind, and with TEXTURE_ALPHA if the file has an alpha channel.
    CTextureProps props;
    TextureQuality quality = QUALITY_RGBA8;
};

/// Reads and writes image files: BMP, JPEG, PNG and GIF, DDS with DXT blocks, and the wrapped form "bin".
/// Its const and static members may run on several threads at once; those that deal in textures belong to the GL
/// thread.
class CImageLoader {
public:
    /// The device, which may be null, is borrowed.
    explicit CImageLoader(CGraphicAPI* device) : m_device(device) {}
    ~CImageLoader();

    CImageLoader(const CImageLoader&) = delete;
    CImageLoader& operator=(const CImageLoader&) = delete;

    std::optional<SLoadedImage> LoadImage(const STRING& path, const SImageRequest& request = {}) const;
    /// Frees pixels that were released from an SLoadedImage, and clears the pointer.
    static void ReleaseData(uint8_t*& pixels);

    /// A texture of the file, made once for each path. Magenta is transparent, unless `alphaPath` names an image whose
    /// red channel is the alpha. The null id on failure.
    CGeneralID<1> LoadImage(const STRING& path, unsigned& width, unsigned& height, const STRING& alphaPath);
    /// Deletes those textures. Must come before the destructor if there are any.
    Result Uninitialize();

    static Result GetImageSize(const STRING& path, uint16_t& width, uint16_t& height);

    /// Writes RGBA8 or ALPHA pixels in the format that the extension names; the alpha only with TEXTURE_ALPHA.
    /// For "pvr" it writes a PNG file and a line of "convert.sh" that compresses it to `targetQuality` elsewhere.
    static Result SaveImage(const STRING& path, unsigned width, unsigned height, const uint8_t* pixels,
                            TextureQuality quality = QUALITY_RGBA8, const CTextureProps& props = {},
                            TextureQuality targetQuality = QUALITY_RGBA8);

    // Authoring work, which the player does not do: each of these reports that and fails.

    static PixelBuffer CompressImage(const uint8_t* pixels, unsigned width, unsigned height, TextureQuality quality,
                                     const CTextureProps& props, TextureQuality& outQuality, unsigned& outSize);
    static Result SaveCompressImage(const STRING& path, const uint8_t* pixels, unsigned width, unsigned height,
                                    TextureQuality quality, const CTextureProps& props);
    static Result SplitAlphaChannel(const STRING& source, const STRING& colorPath, const STRING& alphaPath);
    static Result SplitImage(const STRING& source, unsigned x, unsigned y, unsigned width, unsigned height,
                             const STRING& target);

private:
    unsigned ChooseSide(unsigned fileSide, unsigned requested, unsigned limit, const SImageRequest& request) const;
    CGeneralID<1> FindCachedTexture(const STRING& path, unsigned& width, unsigned& height);

    CGraphicAPI* m_device;
    std::map<STRING, CGeneralID<1>> m_textures;
};

} // namespace zarn

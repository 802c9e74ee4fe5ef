#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct FIBITMAP;

namespace zarn {

enum ImageFormat : unsigned {
    IMAGE_FORMAT_UNKNOWN = 0,
    IMAGE_FORMAT_BMP = 1,
    IMAGE_FORMAT_GIF = 2,
    IMAGE_FORMAT_JPEG = 3,
    IMAGE_FORMAT_PNG = 4,
    IMAGE_FORMAT_TIFF = 6,
    IMAGE_FORMAT_PSD = 100,
};

/// A picture in a FreeImage bitmap, held the engine's way: bytes R, G, B, A with the top row first.
/// A file that cannot be read gives an empty image, whose sides are 0. Used by one thread at a time.
class CDecodedImage {
public:
    CDecodedImage() = default;
    /// The content decides the format; the extension, or the name that is given, only where the content does not tell.
    explicit CDecodedImage(const char* path);
    CDecodedImage(std::span<const uint8_t> file, const char* name);

    /// By the first three letters of a lower-case extension.
    static ImageFormat GetTypeIdFromName(const char* extension);

    bool IsEmpty() const { return !m_bitmap; }
    unsigned GetWidth() const;
    unsigned GetHeight() const;
    /// 32, or 24 after AlphaDelete.
    unsigned GetBpp() const;
    uint8_t* GetBits() const;

    /// Whether the file had an alpha channel of its own.
    bool AlphaIsValid() const { return m_alphaValid; }
    /// The alpha lies in byte 3 of each pixel, so this is the pixels themselves.
    uint8_t* AlphaGetPointer() const { return GetBits(); }
    bool AlphaDelete();
    /// Does nothing: every image is held at 32 bits a pixel already, and AlphaDelete is the only way down.
    void IncreaseBpp(int) {}

    /// Copies 32-bit pixels.
    bool CreateFromArray(const uint8_t* pixels, unsigned width, unsigned height);
    /// Rescales, or else pads or cuts the picture at the right and the bottom. Nothing changes on failure.
    bool Resample(unsigned width, unsigned height, bool rescale = true);

    /// In the format that the extension names.
    bool Save(const char* path) const;

private:
    struct SUnload {
        void operator()(FIBITMAP* bitmap) const;
    };
    using Bitmap = std::unique_ptr<FIBITMAP, SUnload>;

    void TakeLoaded(FIBITMAP* loaded);
    /// Keeps the present bitmap when given none.
    bool Replace(FIBITMAP* bitmap);

    Bitmap m_bitmap;
    bool m_alphaValid = false;
};

} // namespace zarn

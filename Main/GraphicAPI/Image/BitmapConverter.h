#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Main/GraphicAPI/Image/DXTBlocks.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <cstddef>
#include <cstdint>

namespace zarn {

/// Applies a set of operations to one image in memory: to pixels of 1, 3 or 4 bytes, or to DXT blocks without decoding
/// them. Lives on the stack for one conversion: prepare, set the flags, Convert. It borrows every buffer.
class CBitmapConverter {
public:
    static constexpr uint8_t DEFAULT_COLOR_BYTE = 4;

    enum Operation : uint32_t {
        SET_LEVEL = 0x1,        ///< The alpha is the grey level.
        REVERSE_DX_ORDER = 0x2, ///< Exchanges red and blue.
        CHECK_KEY_COLOR = 0x4,  ///< The key colour becomes transparent.
        HAS_ALPHAMAP = 0x8,     ///< The alpha is the first channel of the alpha map.
        BLUR = 0x10,
        FILL_EDGE = 0x20,     ///< Pixels that are all zero take the mean of their neighbours that are not.
        FLIP_VERTICAL = 0x40, ///< Into the result data if there are any, else in place.
        MULTIPLY = 0x80,
        ADD = 0x100,
        RATIO = 0x200,      ///< Multiplies each channel by its ratio.
        BUMP_RATIO = 0x400, ///< Scales the normals of a normal map; wins over RATIO.
        SET_ALPHA_NOT_EQUAL = 0x800,
        OPA_RATIO = 0x1000,        ///< Multiplies the transparency by the ratio's w.
        HAS_OPAMAP = 0x2000,       ///< HAS_ALPHAMAP without the property bit in the result.
        COMPRESSED_IMAGE = 0x4000, ///< Blocks go to the result data: DXT5 if the alpha has a source, else DXT1.
        ADJUST_HSI = 0x8000,
        SET_BPP_TO_32 = 0x10000, ///< Pixels of 3 bytes go to the result data with 4.
    };

    CBitmapConverter() = default;
    CBitmapConverter(uint8_t* data, unsigned width, unsigned height, uint8_t colorByte = DEFAULT_COLOR_BYTE,
                     TextureQuality quality = QUALITY_RGBA8, unsigned pitch = 0);

    /// `colorByte` is the size of a pixel, `pitch` that of a row; a pitch of 0 means rows without padding.
    void PrepareOriginalMap(uint8_t* data, unsigned width, unsigned height, uint8_t colorByte = DEFAULT_COLOR_BYTE,
                            TextureQuality quality = QUALITY_RGBA8, unsigned pitch = 0);
    /// Comes after the original, whose size it must have.
    void PrepareAlphaMap(const uint8_t* data, unsigned width, unsigned height, uint8_t colorByte = DEFAULT_COLOR_BYTE,
                         TextureQuality quality = QUALITY_RGBA8, unsigned pitch = 0);
    void PrepareMultiplyData(const uint8_t* data, unsigned width, unsigned height, uint8_t colorByte);
    void PrepareAddData(const uint8_t* data, unsigned width, unsigned height, uint8_t colorByte);

    /// Adds operations to those already asked for.
    void PrepareBitmapFlag(uint32_t operations) { m_operations |= operations; }
    /// As 0xAARRGGBB; the alpha does not count.
    void PrepareKeyColor(uint32_t color) { m_keyColor = color; }
    void PrepareRatioData(const CVector4& ratio) { m_ratio = ratio; }
    void PrepareFillEdgeData(float passes) { m_fillEdgePasses = passes; }
    /// The mask has a byte for each pixel: 255 is blurred, and 0 is left out of its neighbours' blur.
    void PrepareBlurData(float radius, const uint8_t* mask = nullptr);
    /// SET_ALPHA_NOT_EQUAL turns every alpha but `kept` into `replacement`.
    void PrepareAlphaValue(uint8_t kept, uint8_t replacement);
    /// Sets hue and saturation, and multiplies the intensity by twice `intensity`. The result, whose alpha is left as
    /// it is, and the mask, whose first channel blends the new colour in, are laid out like the original.
    void PrepareAdjustHSI(float hue, float saturation, float intensity, uint8_t* result, const uint8_t* mask = nullptr);
    void PrepareResult32bitData(uint8_t* result);
    void PrepareCompressedImageData(uint8_t* result);

    /// Whether the operations fit the data. Logs the first reason why not.
    bool CheckBeforeConvert() const;
    /// Answers the property bit that says where the alpha now comes from, if anywhere. A refusal changes nothing.
    CTextureProps Convert();

private:
    /// Pixels or blocks in somebody else's memory.
    template <typename Byte>
    struct SMap {
        Byte* data = nullptr;
        unsigned width = 0;
        unsigned height = 0;
        uint8_t colorByte = DEFAULT_COLOR_BYTE;
        TextureQuality quality = QUALITY_RGBA8;
        size_t pitch = 0; ///< 0 for rows without padding.

        size_t GetRowSize() const { return size_t{width} * colorByte; }
        size_t GetOffset(size_t x, size_t y) const { return y * (pitch ? pitch : GetRowSize()) + x * colorByte; }
        Byte* At(size_t x, size_t y) const { return data + GetOffset(x, y); }
        size_t GetBlockCount() const { return size_t{width / kBlockSide} * (height / kBlockSide); }
        Byte* GetColorPart(size_t block) const
        {
            return data + block * GetBlockSize(quality) + GetColorPartOffset(quality);
        }
    };
    using SourceMap = SMap<const uint8_t>;

    struct SAdjustment {
        float hue = 0.0f;
        float saturation = 0.0f;
        float intensityFactor = 0.0f;
        uint8_t* result = nullptr;
        const uint8_t* mask = nullptr;
    };

    static constexpr uint32_t kAlphaMapOperations = HAS_ALPHAMAP | HAS_OPAMAP;
    static constexpr uint32_t kFourByteOperations =
        kAlphaMapOperations | SET_LEVEL | REVERSE_DX_ORDER | CHECK_KEY_COLOR | MULTIPLY | ADD | SET_ALPHA_NOT_EQUAL;
    static constexpr uint32_t kRatioOperations = RATIO | BUMP_RATIO | OPA_RATIO;
    static constexpr uint32_t kPixelOperations = kFourByteOperations | kRatioOperations | ADJUST_HSI | SET_BPP_TO_32;
    static constexpr uint32_t kBlockOperations =
        kAlphaMapOperations | kRatioOperations | SET_LEVEL | REVERSE_DX_ORDER | COMPRESSED_IMAGE;

    bool HasAny(uint32_t operations) const { return (m_operations & operations) != 0; }
    bool HasAll(uint32_t operations) const { return (m_operations & operations) == operations; }
    bool HasOriginalSize(const SourceMap& map) const;
    bool FitsAsOperand(const SourceMap& map) const;

    // Pixels
    void Run24BitPass();
    /// Answers whether the key colour was met.
    bool RunPixelPass();
    uint8_t* WidenPixel(unsigned x, unsigned y);
    bool ChooseAlpha(uint8_t* pixel, unsigned x, unsigned y) const;
    RGB GetOperand(const SourceMap& map, unsigned x, unsigned y) const;
    void CombineWithMaps(uint8_t* pixel, unsigned x, unsigned y) const;
    void ApplyRatios(uint8_t* pixel, unsigned pixelSize) const;
    void AdjustPixel(const uint8_t* pixel, size_t offset);

    // Blocks
    void RunBlockPass();
    void RunBlockAdjustment();
    uint64_t MakeAlphaPart(const SColorBlock& source) const;
    uint16_t ConvertEnd(uint16_t end) const;

    // Colours, for both
    RGB ScaleNormal(const RGB& color) const;
    RGB AdjustColor(const RGB& color) const;
    uint8_t ScaleTransparency(uint8_t alpha) const;

    // The whole image
    void RunBlur();
    void RunFillEdge();
    void RunFlip();

    uint32_t m_operations = 0;
    SMap<uint8_t> m_original;
    SourceMap m_alpha;
    SourceMap m_multiply;
    SourceMap m_add;
    uint8_t* m_result = nullptr;

    uint32_t m_keyColor = 0xFFFF00FF;
    CVector4 m_ratio{1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t m_keptAlpha = 0;
    uint8_t m_replacementAlpha = 255;
    float m_blurRadius = 0.0f;
    const uint8_t* m_blurMask = nullptr;
    float m_fillEdgePasses = 0.0f;
    SAdjustment m_adjustment;
};

} // namespace zarn

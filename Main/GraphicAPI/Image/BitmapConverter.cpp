// Preparing and checking a conversion, and choosing its passes.

#include "Main/GraphicAPI/Image/BitmapConverter.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicAPI/Image/BitmapFilters.h"

#include <algorithm>
#include <cstring>

namespace zarn {

CBitmapConverter::CBitmapConverter(uint8_t* data, unsigned width, unsigned height, uint8_t colorByte,
                                   TextureQuality quality, unsigned pitch)
{
    PrepareOriginalMap(data, width, height, colorByte, quality, pitch);
}

void CBitmapConverter::PrepareOriginalMap(uint8_t* data, unsigned width, unsigned height, uint8_t colorByte,
                                          TextureQuality quality, unsigned pitch)
{
    // A refused original leaves the earlier one in place. On a fresh converter that is the empty
    // map, whose null data makes CheckBeforeConvert refuse.
    if (Verify(data && width > 0 && height > 0 && (colorByte == 1 || colorByte == 3 || colorByte == 4)))
        m_original = {data, width, height, colorByte, quality, pitch};
    else
        LogDebug("CBitmapConverter::PrepareOriginalMap - error since not meet with [pOriginal && w > 0 && h > 0 && (1 "
                 "== colorByte || DEFAULT_COLOR_BYTE == colorByte)]");
}

void CBitmapConverter::PrepareAlphaMap(const uint8_t* data, unsigned width, unsigned height, uint8_t colorByte,
                                       TextureQuality quality, unsigned pitch)
{
    const SourceMap map = {data, width, height, colorByte, quality, pitch};
    // Compares with the original as it is now, so the original has to be prepared first. A null
    // pointer passes here and is refused at conversion if an operation needs the map. A later
    // original may differ in size, which is why CheckBeforeConvert compares the two again.
    if (Verify(HasOriginalSize(map) && (colorByte == 1 || colorByte == m_original.colorByte)))
        m_alpha = map;
    else
        LogDebug("CBitmapConverter::PrepareAlphaMap - error since not meet with [originalWidth == w && originalHeight "
                 "== h && (1 == colorByte || originalColorByte == colorByte)]");
}

void CBitmapConverter::PrepareMultiplyData(const uint8_t* data, unsigned width, unsigned height, uint8_t colorByte)
{
    // Nothing is checked yet, so this may come before or after the original. CheckBeforeConvert
    // tests size and pixel size once MULTIPLY is set; PrepareAddData works the same way for ADD.
    m_multiply = {data, width, height, colorByte};
}

void CBitmapConverter::PrepareAddData(const uint8_t* data, unsigned width, unsigned height, uint8_t colorByte)
{
    m_add = {data, width, height, colorByte};
}

void CBitmapConverter::PrepareBlurData(float radius, const uint8_t* mask)
{
    // A radius of 0 or less is accepted and makes BoxBlur return at once.
    m_blurRadius = radius;
    m_blurMask = mask;
}

void CBitmapConverter::PrepareAlphaValue(uint8_t kept, uint8_t replacement)
{
    m_keptAlpha = kept;
    m_replacementAlpha = replacement;
}

void CBitmapConverter::PrepareAdjustHSI(float hue, float saturation, float intensity, uint8_t* result,
                                        const uint8_t* mask)
{
    Verify(result);
    // The factor is stored already doubled: an intensity of 0.5 becomes 1.0 and keeps the
    // brightness, and 1.0 becomes 2.0, with AdjustColor capping the product at 1.
    m_adjustment = {hue, saturation, 2.0f * intensity, result, mask};
}

void CBitmapConverter::PrepareResult32bitData(uint8_t* result)
{
    Verify(result);
    m_result = result;
}

void CBitmapConverter::PrepareCompressedImageData(uint8_t* result)
{
    Verify(result);
    // Reads the qualities of the original and the alpha map, so both have to be prepared before
    // this call. A refusal leaves m_result as it was. PrepareResult32bitData sets the same
    // pointer, and the later call wins.
    if (!IsDXT(m_original.quality))
        LogDebug("CBitmapConverter::PrepareCompressedFormat - only QUALITY_DXT1,3,5 supported.");
    else if (m_alpha.data && !IsDXT(m_alpha.quality))
        LogDebug("CBitmapConverter::PrepareCompressedFormat - only QUALITY_DXT1,3,5 supported in alphamap.");
    else
        m_result = result;
}

bool CBitmapConverter::HasOriginalSize(const SourceMap& map) const
{
    return map.width == m_original.width && map.height == m_original.height;
}

bool CBitmapConverter::FitsAsOperand(const SourceMap& map) const
{
    // Maps with 3 bytes to a pixel are refused even where the original has 3.
    return HasOriginalSize(map) && (map.colorByte == 1 || map.colorByte == DEFAULT_COLOR_BYTE);
}

// Builds the whole table of objections first and then walks it in order. Each condition is
// evaluated whether or not an earlier one applies, so they may look only at flags, sizes and
// pointers, and must not read pixels that could be missing.
bool CBitmapConverter::CheckBeforeConvert() const
{
    const uint8_t colorByte = m_original.colorByte;
    // An original of 3 bytes counts as four when it is widened, because the pixel pass then works
    // on the widened copy, which has an alpha byte.
    const bool fourBytes = colorByte == DEFAULT_COLOR_BYTE || HasAny(SET_BPP_TO_32);
    const bool compressed = HasAny(COMPRESSED_IMAGE);
    // Adjusting the colours of DXT data has a pass of its own, so the rules for pixels do not hold
    // for it.
    const bool asPixels = !compressed && !(HasAny(ADJUST_HSI) && IsDXT(m_original.quality));
    // An alpha map matters here only if an operation reads it; one that is prepared but unused may
    // be of any quality.
    const bool readsBlocks = IsDXT(m_original.quality) || (HasAny(kAlphaMapOperations) && IsDXT(m_alpha.quality));

    enum Severity { kWarn, kRefuse };
    const struct {
        bool applies;
        Severity severity;
        const char* text;
    } objections[] = {
        {!m_original.data, kRefuse, "there is no pOriginalData"},
        {HasAny(SET_BPP_TO_32) && (!m_result || colorByte != 3), kRefuse,
         "SET_BPP_TO_32 flag need to be (pResultData && originalColorByte == 3)."},
        {HasAny(kAlphaMapOperations) && !m_alpha.data, kRefuse,
         "there is no pAlphaData but HAS_OPAMAP/HAS_ALPHAMAP flag set"},
        {HasAny(OPA_RATIO) && !m_alpha.data, kRefuse, "there is no pAlphaData but OPA_RATIO flag set"},
        {HasAny(MULTIPLY) && !m_multiply.data, kRefuse, "there is no pMultiplyData but MULTIPLY flag set"},
        {HasAny(MULTIPLY) && !FitsAsOperand(m_multiply), kRefuse,
         "error since not meet with [multiplyWidth == originalWidth && multiplyHeight == originalHeight && (1 == "
         "multiplyColorByte || DEFAULT_COLOR_BYTE == multiplyColorByte)]"},
        {HasAny(ADD) && !m_add.data, kRefuse, "there is no pAddData but ADD flag set"},
        {HasAny(ADD) && !FitsAsOperand(m_add), kRefuse,
         "error since not meet with [addWidth == originalWidth && addHeight == originalHeight && (1 == addColorByte || "
         "DEFAULT_COLOR_BYTE == addColorByte)]"},
        {HasAll(CHECK_KEY_COLOR | BLUR), kWarn,
         "we donot recommend to convert if both CHECK_KEY_COLOR and BLUR are set."},
        {HasAll(RATIO | BUMP_RATIO), kWarn,
         "we donot recommend to convert if both BUMP_RATIO and RATIO are set. bump_ratio will be applied."},
        {HasAny(BUMP_RATIO) && colorByte != DEFAULT_COLOR_BYTE, kRefuse,
         "bump_ratio must be applied only to 4 bytes bitmap"},
        {HasAny(kFourByteOperations) && !fourBytes, kRefuse,
         "color byte must be DEFAULT_COLOR_BYTE at "
         "SET_LEVEL/REVERSE_DX_ORDER/CHECK_KEY_COLOR/HAS_OPAMAP/HAS_ALPHAMAP/MULTIPLY/ADD/SET_ALPHA_NOT_EQUAL."},
        {compressed && !IsDXT(m_original.quality), kRefuse, "only QUALITY_DXT1,3,5 supported."},
        {compressed && m_alpha.data && !IsDXT(m_alpha.quality), kRefuse, "only QUALITY_DXT1,3,5 supported.(alphamap)"},
        {compressed && !m_result, kRefuse, "pResultData must be prepared at PrepareCompressedImageData()."},
        {compressed && HasAny(~kBlockOperations), kWarn, "there are one more flags not supported on compressed image."},
        {HasAny(ADJUST_HSI) && !m_adjustment.result, kRefuse, "you must set pAdjustResultData."},
        {asPixels && ((HasAny(OPA_RATIO) && !fourBytes) || (HasAny(ADJUST_HSI) && colorByte == 1)), kRefuse,
         "the pixels lack the channels for OPA_RATIO/ADJUST_HSI."},
        {asPixels && HasAny(kPixelOperations) && readsBlocks, kRefuse, "DXT data need the COMPRESSED_IMAGE flag."},
        {HasAny(kAlphaMapOperations) && !HasOriginalSize(m_alpha), kRefuse,
         "the alphamap belongs to another original."},
    };

    for (const auto& objection : objections) {
        if (!objection.applies)
            continue;
        // Warnings are logged and the walk goes on; the first refusal ends it, so the order of the
        // table decides which reason is reported.
        LogDebug("CBitmapConverter::CheckBeforeConvert - %s", objection.text);
        if (objection.severity == kRefuse)
            return false;
    }
    return true;
}

CTextureProps CBitmapConverter::Convert()
{
    // The passes below check no pointers or sizes themselves and rely on this test. It comes
    // before the first write, so a refusal leaves all buffers untouched.
    if (!Verify(CheckBeforeConvert()))
        return {};

    const bool blocks = IsDXT(m_original.quality);
    bool keyColorMet = false;
    // At most one of these passes runs, and the order matters. COMPRESSED_IMAGE comes first, so
    // with ADJUST_HSI also set the blocks are converted and not adjusted. The pixel pass comes
    // last as the general case.
    if (HasAny(COMPRESSED_IMAGE))
        RunBlockPass();
    else if (HasAny(ADJUST_HSI) && blocks)
        RunBlockAdjustment();
    else if (HasAll(SET_BPP_TO_32 | FLIP_VERTICAL | REVERSE_DX_ORDER) &&
             (!HasAny(HAS_ALPHAMAP) || m_alpha.colorByte == 1))
        Run24BitPass();
    else if (HasAny(kPixelOperations))
        keyColorMet = RunPixelPass();

    // Blocks have no rows of pixels for these to work on.
    if (!blocks) {
        // Blur and edge filling change the original in place, so they come before the flip, which
        // may copy the rows to the result. After it, the copy would miss their work.
        if (HasAny(BLUR))
            RunBlur();
        if (HasAny(FILL_EDGE))
            RunFillEdge();
        // A widening pass has already turned the rows over in WidenPixel; a second flip would undo
        // that or overwrite the result with rows of 3 bytes.
        if (HasAny(FLIP_VERTICAL) && !HasAny(SET_BPP_TO_32))
            RunFlip();
    }

    // The alpha map is asked about before the level, in the order ChooseAlpha follows. The key
    // colour can only have been met when neither was set.
    if (HasAny(HAS_ALPHAMAP))
        return TEXTURE_ALPHA;
    if (HasAny(SET_LEVEL))
        return TEXTURE_LEVEL_MAP;
    // A transparent margin and a key colour cut their holes alike, and share the bit.
    return keyColorMet ? CTextureProps(TEXTURE_PADDED) : CTextureProps();
}

void CBitmapConverter::RunBlur()
{
    if (Verify(m_original.colorByte != 3))
        BoxBlur({m_original.data, m_original.width, m_original.height, m_original.colorByte}, m_blurRadius, m_blurMask);
}

void CBitmapConverter::RunFillEdge()
{
    // Rounds to the nearest whole number of passes, with halves going up: 1.5 gives 2, and 0.4
    // gives 0, which fills nothing.
    if (Verify(m_original.colorByte != 3))
        FillEdge({m_original.data, m_original.width, m_original.height, m_original.colorByte},
                 TruncateToInt(std::round(m_fillEdgePasses)));
}

void CBitmapConverter::RunFlip()
{
    const size_t rowSize = m_original.GetRowSize();
    // Cannot wrap, because an original with data has a height of at least 1.
    const size_t lastRow = m_original.height - 1;
    // A separate result gets its rows packed, without the padding the original may have. If both
    // pointers are the same, copying would overwrite rows still to be read, so that case is
    // swapped in place below.
    if (m_result && m_result != m_original.data) {
        for (size_t y = 0; y <= lastRow; ++y)
            std::memcpy(m_result + (lastRow - y) * rowSize, m_original.At(0, y), rowSize);
        return;
    }
    // Stops at the middle. With 5 rows, lastRow is 4: rows 0 and 4 change places, then 1 and 3,
    // and at y = 2 the test 2 < 2 fails, so the middle row stays. Padding bytes are not moved.
    for (size_t y = 0; y < lastRow - y; ++y)
        std::swap_ranges(m_original.At(0, y), m_original.At(0, y) + rowSize, m_original.At(0, lastRow - y));
}

} // namespace zarn

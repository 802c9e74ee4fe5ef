// The passes of CBitmapConverter that go pixel by pixel and block by block.

#include "Main/GraphicAPI/Image/BitmapConverter.h"

#include "Base/BaseLibrary/Math/ClientColor.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zarn {
namespace {

constexpr size_t kColorChannels = 3;
constexpr size_t kGreen = 1;
constexpr size_t kAlpha = 3;

uint8_t ClampToByte(float value)
{
    // Clamping comes before the cast, which would otherwise wrap: 200 scaled by 1.5 is 300 and
    // becomes 255, and a negative product becomes 0.
    return static_cast<uint8_t>(std::clamp(TruncateToInt(value), 0, 255));
}

uint8_t Scaled(uint8_t value, float factor)
{
    return ClampToByte(value * factor);
}

/// The normal and colour adjustments take byte 2 of a pixel as red. Content is tuned to what comes of that.
RGB ReadReversed(const uint8_t* pixel)
{
    return {pixel[2], pixel[1], pixel[0]};
}

/// A block with new ends, which are put in the order that means four colours.
SColorBlock WithNewEnds(const SColorBlock& source, uint16_t first, uint16_t second)
{
    // Equal ends mean the three-colour mode, in which index 3 is black or transparent. Clearing
    // the indices gives each pixel the one colour that is left.
    if (first == second)
        return {{first, second}, 0};
    if (first > second)
        return {{first, second}, source.indices};

    // Indices 0 and 1 change places, and so do 2 and 3 where they are the two colours between the ends.
    constexpr uint32_t kLowBits = 0x55555555;
    // Flipping the low bit of a 2-bit index exchanges 0 with 1 and 2 with 3. In a three-colour
    // block, the shift brings each high bit down onto its low bit and masks it out, so index 2
    // (binary 10), the midpoint, stays 2 while 0 and 1 still change places.
    const uint32_t exchanged = source.HasFourColors() ? kLowBits : kLowBits & ~(source.indices >> 1);
    return {{second, first}, source.indices ^ exchanged};
}

} // namespace

RGB CBitmapConverter::ScaleNormal(const RGB& color) const
{
    CVector3 normal;
    ConverColorToNormal(PackColor(255, color[0], color[1], color[2]), normal);
    uint32_t scaled = 0;
    // The ratio's z blends the normal's z towards 1 instead of scaling it: with z = 0.6 and a
    // ratio of 0.5 it becomes 0.5 + 0.3 = 0.8. A ratio of 1 keeps it, and 0 gives 1.
    ConverNormalToColor({normal.x * m_ratio.x, normal.y * m_ratio.y, (1.0f - m_ratio.z) + normal.z * m_ratio.z},
                        scaled);
    return {RedOf(scaled), GreenOf(scaled), BlueOf(scaled)};
}

RGB CBitmapConverter::AdjustColor(const RGB& color) const
{
    float hue = 0.0f, saturation = 0.0f, intensity = 0.0f;
    RGB2HSI(color[0], color[1], color[2], hue, saturation, intensity);
    RGB adjusted;
    // Of the old colour only the intensity survives. It is capped at 1: 0.8 with a factor of 1.5
    // would be 1.2.
    HSI2RGB(m_adjustment.hue, m_adjustment.saturation, std::min(1.0f, m_adjustment.intensityFactor * intensity),
            adjusted[0], adjusted[1], adjusted[2]);
    return adjusted;
}

uint8_t CBitmapConverter::ScaleTransparency(uint8_t alpha) const
{
    // Scales the distance from opaque. Alpha 155 with w = 0.5 gives 255 - 100 * 0.5 = 205; w = 0
    // makes everything opaque, and a large w ends at 0.
    return ClampToByte(255.0f - static_cast<float>(255 - alpha) * m_ratio.w);
}

// Pixels

void CBitmapConverter::Run24BitPass()
{
    for (unsigned y = 0; y < m_original.height; ++y) {
        for (unsigned x = 0; x < m_original.width; ++x) {
            uint8_t* pixel = WidenPixel(x, y);
            std::swap(pixel[0], pixel[2]);
            // The map is read at the source row while the pixel may lie in the mirrored one, so
            // the alpha is flipped together with the colours.
            if (HasAny(HAS_ALPHAMAP))
                pixel[kAlpha] = *m_alpha.At(x, y);
        }
    }
}

bool CBitmapConverter::RunPixelPass()
{
    const bool widen = HasAny(SET_BPP_TO_32);
    const unsigned pixelSize = widen ? DEFAULT_COLOR_BYTE : m_original.colorByte;
    bool keyColorMet = false;
    for (unsigned y = 0; y < m_original.height; ++y) {
        for (unsigned x = 0; x < m_original.width; ++x) {
            uint8_t* pixel = widen ? WidenPixel(x, y) : m_original.At(x, y);
            // Uses |= because ChooseAlpha has to run for each pixel; a short-circuiting || would
            // stop calling it after the first match. It runs before the maps are combined, so that
            // level and key colour are judged on the untouched channels.
            keyColorMet |= ChooseAlpha(pixel, x, y);
            CombineWithMaps(pixel, x, y);
            // Exchanged before the ratios, so the first ratio applies to the channel that ends up
            // in byte 0.
            if (HasAny(REVERSE_DX_ORDER))
                std::swap(pixel[0], pixel[2]);
            ApplyRatios(pixel, pixelSize);
            // Comes last, to start from the finished colour. The offset is that of the original
            // even for a widened pixel, since the adjusted result and the mask are laid out like
            // the original.
            if (HasAny(ADJUST_HSI))
                AdjustPixel(pixel, m_original.GetOffset(x, y));
        }
    }
    return keyColorMet;
}

uint8_t* CBitmapConverter::WidenPixel(unsigned x, unsigned y)
{
    const size_t row = HasAny(FLIP_VERTICAL) ? m_original.height - 1 - y : y;
    // Rows of the result are packed. In an image 4 wide and 3 high, the flipped pixel x = 1, y = 0
    // goes to row 2, at byte (2 * 4 + 1) * 4 = 36. The result needs memory of its own, as the
    // wider pixels would run over source bytes not yet read.
    uint8_t* pixel = m_result + (row * m_original.width + x) * DEFAULT_COLOR_BYTE;
    std::memcpy(pixel, m_original.At(x, y), kColorChannels);
    pixel[kAlpha] = 255;
    return pixel;
}

bool CBitmapConverter::ChooseAlpha(uint8_t* pixel, unsigned x, unsigned y) const
{
    // Only one source sets the alpha, the first in this chain whose flag is set. The answer is
    // true only for a pixel that matched the key colour.
    if (HasAny(kAlphaMapOperations)) {
        pixel[kAlpha] = *m_alpha.At(x, y);
    } else if (HasAny(SET_LEVEL)) {
        // Takes the first channel as the grey level, without averaging the three.
        pixel[kAlpha] = pixel[0];
    } else if (HasAny(CHECK_KEY_COLOR)) {
        // Putting the key's own alpha on both sides takes it out of the comparison. The pixel has
        // not had red and blue exchanged yet, so the key has to match the order of the source
        // bytes.
        if (PackColor(AlphaOf(m_keyColor), pixel[0], pixel[1], pixel[2]) != m_keyColor)
            return false;
        pixel[kAlpha] = 0;
        return true;
    } else if (HasAny(SET_ALPHA_NOT_EQUAL) && pixel[kAlpha] != m_keptAlpha) {
        pixel[kAlpha] = m_replacementAlpha;
    }
    return false;
}

RGB CBitmapConverter::GetOperand(const SourceMap& map, unsigned x, unsigned y) const
{
    if (map.colorByte == 1)
        return {*map.At(x, y), *map.At(x, y), *map.At(x, y)};
    // A map with pixels like the original's has its pitch too.
    const uint8_t* pixel = map.colorByte == m_original.colorByte ? map.data + m_original.GetOffset(x, y) : map.At(x, y);
    return {pixel[0], pixel[1], pixel[2]};
}

void CBitmapConverter::CombineWithMaps(uint8_t* pixel, unsigned x, unsigned y) const
{
    // Multiplying comes before adding, and both leave the alpha alone. A channel of 200 with
    // factor 128 gives 25600 / 255 = 100, and a term of 100 then makes 200; adding first would cap
    // at 255 and end at 128.
    if (HasAny(MULTIPLY)) {
        const RGB factor = GetOperand(m_multiply, x, y);
        for (size_t i = 0; i < kColorChannels; ++i)
            pixel[i] = static_cast<uint8_t>(pixel[i] * factor[i] / 255);
    }
    if (HasAny(ADD)) {
        const RGB term = GetOperand(m_add, x, y);
        for (size_t i = 0; i < kColorChannels; ++i)
            pixel[i] = static_cast<uint8_t>(std::min(pixel[i] + term[i], 255));
    }
}

void CBitmapConverter::ApplyRatios(uint8_t* pixel, unsigned pixelSize) const
{
    if (HasAny(BUMP_RATIO)) {
        const RGB normal = ScaleNormal(ReadReversed(pixel));
        // Copied back in reverse because it was read in reverse, so each channel returns to its
        // own byte.
        std::reverse_copy(normal.begin(), normal.end(), pixel);
        pixel[kAlpha] = Scaled(pixel[kAlpha], m_ratio.w);
    } else if (HasAny(RATIO) && pixelSize != 3) {
        for (size_t i = 0; i < pixelSize; ++i)
            pixel[i] = Scaled(pixel[i], m_ratio[i]);
    }
    // Works on the alpha that the ratios above may have scaled already. With RATIO and w = 0.5,
    // alpha 210 first becomes 105, then 255 - 150 * 0.5 = 180. MakeAlphaPart keeps the same order.
    if (HasAny(OPA_RATIO))
        pixel[kAlpha] = ScaleTransparency(pixel[kAlpha]);
}

void CBitmapConverter::AdjustPixel(const uint8_t* pixel, size_t offset)
{
    // The inner call reads byte 2 as red, and the outer one puts the adjusted colour back into the
    // order of the pixel's bytes.
    const RGB adjusted = ReadReversed(AdjustColor(ReadReversed(pixel)).data());
    // Without a mask the new colour replaces the old one fully. With weight 51, a channel of 100
    // adjusted to 200 becomes 100 * 204 / 255 + 200 * 51 / 255 = 80 + 40 = 120.
    const int weight = m_adjustment.mask ? m_adjustment.mask[offset] : 255;
    for (size_t i = 0; i < kColorChannels; ++i)
        m_adjustment.result[offset + i] =
            static_cast<uint8_t>(pixel[i] * (255 - weight) / 255 + adjusted[i] * weight / 255);
}

// Blocks

void CBitmapConverter::RunBlockPass()
{
    uint8_t* target = m_result;
    for (size_t block = 0; block < m_original.GetBlockCount(); ++block) {
        SColorBlock colors = SColorBlock::Read(m_original.GetColorPart(block));
        // The alpha part precedes the colour part in a DXT5 block. For SET_LEVEL it is made from
        // the colours before ConvertEnd changes them, so exchanging red and blue or scaling them
        // does not alter the level twice.
        if (HasAny(kAlphaMapOperations | SET_LEVEL)) {
            const uint64_t alphaPart =
                MakeAlphaPart(HasAny(kAlphaMapOperations) ? SColorBlock::Read(m_alpha.GetColorPart(block)) : colors);
            std::memcpy(target, &alphaPart, kBlockPartSize);
            target += kBlockPartSize;
        }
        if (HasAny(REVERSE_DX_ORDER | kRatioOperations))
            colors = WithNewEnds(colors, ConvertEnd(colors.ends[0]), ConvertEnd(colors.ends[1]));
        colors.Write(target);
        target += kBlockPartSize;
    }
}

/// The DXT5 alpha part that follows the green of a colour part.
uint64_t CBitmapConverter::MakeAlphaPart(const SColorBlock& source) const
{
    // The alpha index nearest to each colour index, by [has four colours][ends are exchanged].
    constexpr uint8_t kAlphaIndices[2][2][4] = {{{0, 1, 4, 3}, {1, 0, 4, 3}}, {{0, 1, 3, 6}, {1, 0, 6, 3}}};

    const auto toAlpha = [this](uint16_t end) {
        uint8_t alpha = Expand565(end)[kGreen];
        if (HasAny(RATIO | BUMP_RATIO))
            alpha = Scaled(alpha, m_ratio.w);
        return HasAny(OPA_RATIO) ? ScaleTransparency(alpha) : alpha;
    };
    const uint8_t first = toAlpha(source.ends[0]);
    const uint8_t second = toAlpha(source.ends[1]);

    // The larger end goes first, which selects the mode with six values between the ends. Equal
    // ends select the other mode, where indices 6 and 7 mean 0 and 255; leaving all indices 0
    // avoids those.
    uint64_t part = std::max(first, second) | uint64_t{std::min(first, second)} << 8;
    if (first != second) {
        // With four colours, index 2 lies 1/3 of the way from the first end to the second; the
        // nearest alpha index is 3, at 2/7. If the alpha ends were exchanged above, the same point
        // is index 6, at 5/7 from the other side.
        const uint8_t* indices = kAlphaIndices[source.HasFourColors()][first < second];
        // The ends fill the low 16 bits and each pixel takes 3 more; pixel 15 starts at bit 16 +
        // 45 = 61 and fills the last three.
        for (unsigned i = 0; i < kBlockPixelCount; ++i)
            part |= uint64_t{indices[source.GetIndex(i)]} << (16 + 3 * i);
    }
    return part;
}

uint16_t CBitmapConverter::ConvertEnd(uint16_t end) const
{
    RGB color = Expand565(end);
    // As in the pixel pass, the exchange precedes the ratios. The ratio's w is not used here,
    // since a colour end has no alpha; MakeAlphaPart applies it.
    if (HasAny(REVERSE_DX_ORDER))
        std::swap(color[0], color[2]);
    if (HasAny(BUMP_RATIO))
        color = ScaleNormal(color);
    else if (HasAny(RATIO))
        color = {Scaled(color[0], m_ratio.x), Scaled(color[1], m_ratio.y), Scaled(color[2], m_ratio.z)};
    return Pack565(color);
}

void CBitmapConverter::RunBlockAdjustment()
{
    const auto adjust = [this](uint16_t end) { return Pack565(AdjustColor(Expand565(end))); };
    for (size_t block = 0; block < m_original.GetBlockCount(); ++block) {
        const uint8_t* part = m_original.GetColorPart(block);
        const SColorBlock colors = SColorBlock::Read(part);
        // Writes only the colour part, at the same offset it has in the original, so any alpha
        // parts in the result stay as the caller left them. Only the two ends are adjusted; the
        // colours between them follow by interpolation.
        WithNewEnds(colors, adjust(colors.ends[0]), adjust(colors.ends[1]))
            .Write(m_adjustment.result + (part - m_original.data));
    }
}

} // namespace zarn

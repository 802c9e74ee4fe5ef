/*
 * Turns texts into textures by way of a bitmap that the host draws, and caches the results. A draw
 * builds a key from the text's appearance and looks for it among the static textures. On a miss
 * the text is laid out, drawn into the bitmap, read back, converted and uploaded. Measuring takes
 * the same path but stops after the layout. The host keeps one selected font and one bitmap for
 * all texts, so the font must be selected before measuring, and the pixels read before another
 * text is drawn.
 */
#include "Main/GraphicAPI/Text/TextManager.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Image/AlignedSize.h"
#include "Main/GraphicAPI/Text/TextLayout.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

constexpr int kMaxTextHeight = 512;
constexpr uint32_t kCleanUpInterval = 5000;
constexpr uint32_t kUnusedLifetime = 5000;
// Spreads the work when many texts expire together: 40 of them go as 16, 16 and 8 in three
// successive clean-ups.
constexpr int kMaxRemovalsPerCleanUp = 16;

constexpr uint32_t kAlphaMask = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kTextTextureProps = TEXTURE_ALPHA | TEXTURE_CLAMP | TEXTURE_MIN_NEAREST | TEXTURE_MAG_NEAREST;

// The host's bitmap is ARGB words and our textures are R,G,B,A bytes, so the host is given red and blue exchanged.
constexpr uint32_t SwapRedAndBlue(uint32_t color)
{
    return PackColor(AlphaOf(color), BlueOf(color), GreenOf(color), RedOf(color));
}

tagSIZE Measure(CAndroidInterface& host, const STRING& text)
{
    tagSIZE size{};
    host.GetStringSize(text, size);
    return size;
}

int TextureSide(int textSide, int limit)
{
    return int(ConvertToAlignedSize(unsigned(std::max(textSide, 0)), unsigned(limit)));
}

} // namespace

bool CTextManager::Initialize(CGraphicAPI* device)
{
    m_device = device;
    return true;
}

Result CTextManager::Uninitialize()
{
    if (!Verify(m_device))
        return RESULT_FAIL;
    // Must come before the device is cleared, because the textures are deleted through it.
    ResetForDeviceLost();
    m_device = nullptr;
    return RESULT_OK;
}

void CTextManager::ResetForDeviceLost()
{
    Evict([](const CTextTextureData&) { return true; });
}

Result CTextManager::Idle()
{
    if (!Verify(m_device))
        return RESULT_FAIL;
    const uint32_t now = CStopwatch::GetTime();
    // The unsigned difference stays right when the clock wraps: from 1000 before the wrap to 4000
    // after it gives 5000, and the clean-up runs.
    if (now - m_lastCleanUp < kCleanUpInterval)
        return RESULT_OK;

    m_lastCleanUp = now;
    int removed = 0;
    Evict([&](const CTextTextureData& entry) {
        // The age is tested first, so that only expired entries use up the limit. Static texts are
        // visited before dynamic ones and take their share first.
        return now - entry.GetLastAccess() > kUnusedLifetime && removed++ < kMaxRemovalsPerCleanUp;
    });
    return RESULT_OK;
}

template <class Predicate>
void CTextManager::Evict(Predicate shouldGo)
{
    // Deletes the texture before its entry goes, as the entry holds the id needed for that. The
    // predicate may count its calls, so it is asked just once for each entry.
    const auto release = [&](const auto& keyAndEntry) {
        if (!shouldGo(keyAndEntry.second))
            return false;
        CGeneralID<1> texture = keyAndEntry.second.GetTexID();
        m_device->DeleteTexture(texture);
        return true;
    };
    std::erase_if(m_staticTexts, release);
    std::erase_if(m_dynamicTexts, release);
}

FontHandle CTextManager::GetFontData(const STRING& face, int size, uint32_t style)
{
    if (!Verify(m_device))
        return FontHandle::None;
    const CFontData font(face, size, style);
    FontHandle handle = FontHandle::None;
    if (!m_fonts.FindByKey(font, handle)) {
        // Fonts are never removed from the map, so its size plus one is an unused handle, and the
        // first is 1, which keeps None free to mean failure.
        handle = FontHandle(m_fonts.GetSize() + 1);
        m_fonts.Insert(font, handle);
    }
    return handle;
}

FontHandle CTextManager::SetFont(const STRING& face, int size, uint32_t style)
{
    const FontHandle font = GetFontData(face, size, style);
    // The current font changes only if the host could be given the new one. None is returned on
    // failure, but also by the first successful call.
    return SelectFont(font) ? std::exchange(m_currentFont, font) : FontHandle::None;
}

void CTextManager::AddFont(const STRING&, const STRING&)
{
    Verify(false);
}

CAndroidInterface* CTextManager::GetHost() const
{
    auto* host = m_device ? static_cast<CAndroidInterface*>(m_device->GetWindowHandle()) : nullptr;
    Verify(host);
    return host;
}

CAndroidInterface* CTextManager::SelectFont(FontHandle handle) const
{
    CFontData font;
    CAndroidInterface* host = Verify(m_fonts.FindByValue(handle, font)) ? GetHost() : nullptr;
    if (host)
        host->SetFont(font.GetFace(), font.GetSize(), font.GetStyle());
    return host;
}

tagSIZE CTextManager::GetTextSizeOnSingleLine(const STRING& text) const
{
    // Measures in whatever font the host has selected at the moment. Laying out any other text
    // selects that text's font, so SetFont has to be called again after it.
    CAndroidInterface* host = GetHost();
    return host ? Measure(*host, text) : tagSIZE{};
}

tagSIZE CTextManager::GetTextSizeDetail(const STRING& text, const STRING& face, int size, uint32_t style, int maxWidth,
                                        unsigned lineSpacing)
{
    const CRect4 box(0, 0, maxWidth < 1 ? kMaxTextWidth : maxWidth, kMaxTextHeight);
    const CTextData key(text, GetFontData(face, size, style), kBlack, kWhite, lineSpacing, box);
    tagSIZE textSize{};
    CRect4 textureRect;
    // The colours in the key have no effect here, as nothing is drawn. On failure the size stays
    // zero.
    Verify(IsSucceeded(PreRenderTextToDC(key, TEXT_WORD_WRAP, textSize, textureRect, false)));
    return textSize;
}

Result CTextManager::DrawTexture(const STRING& text, const CRect4& rect, const STRING& face, int size, uint32_t color,
                                 uint32_t style, uint32_t format, unsigned glowRadius, uint32_t background,
                                 tagSIZE* drawnSize, unsigned lineSpacing)
{
    const auto* entry = PrepareTexture(text, rect, face, size, color, style, format, background, lineSpacing);
    if (!Verify(entry))
        return RESULT_FAIL;

    const tagSIZE textSize = entry->GetSize();
    CRect4 drawn = rect;
    drawn.Set(uint32_t(textSize.cx), uint32_t(textSize.cy));
    // The texture already holds the text's colours, so a plain draw tints it white. A glow keeps
    // the alpha of the colour but makes the rest white: 0x80FF0000 becomes 0x80FFFFFF.
    const uint32_t tint = glowRadius == 0 ? kWhite : color | ~kAlphaMask;
    m_device->DrawRectangle(drawn, tint, true, glowRadius, entry->GetTexID(), entry->GetTexCoords());
    if (drawnSize)
        *drawnSize = textSize;
    return RESULT_OK;
}

const CTextTextureData* CTextManager::PrepareTexture(const STRING& text, const CRect4& rect, const STRING& face,
                                                     int size, uint32_t color, uint32_t style, uint32_t format,
                                                     uint32_t background, unsigned lineSpacing)
{
    if (!Verify(m_device))
        return nullptr;
    m_soughtText.Set(text, GetFontData(face, size, style), color, background, lineSpacing, rect);
    const bool dynamic = format & TEXT_DYNAMIC;
    // A dynamic text skips the lookup and is rendered anew each time. A hit renews the access
    // time, which keeps Idle from deleting a text still in use.
    if (const auto cached = dynamic ? m_staticTexts.end() : m_staticTexts.find(m_soughtText);
        cached != m_staticTexts.end()) {
        cached->second.Access();
        return &cached->second;
    }

    const CTextData key = m_soughtText; // The host may call the engine meanwhile.
    tagSIZE textSize{};
    CRect4 textureRect;
    if (IsFailed(PreRenderTextToDC(key, format, textSize, textureRect, true)))
        return nullptr;
    // What the largest texture cannot hold is cut off.
    textSize = {std::clamp(textSize.cx, 0, textureRect.right), std::clamp(textSize.cy, 0, textureRect.bottom)};

    // Dynamic texts are keyed by texture size alone, so the next one of the same size overwrites
    // this texture, and the result has to be drawn before that. A size not met before gets an
    // entry with a null id, for which there is no texture to reuse.
    CTextTextureData* shared = dynamic ? &m_dynamicTexts[{textureRect.right, textureRect.bottom}] : nullptr;
    const CGeneralID<1> texture =
        CreateTexture(key, shared ? shared->GetTexID() : CGeneralID<1>(), textSize, textureRect, dynamic);
    if (!Verify(!texture.IsNull()))
        return nullptr;

    // A static text enters the cache only now that its texture exists, so a failed attempt leaves
    // no entry and is tried again at the next draw.
    CTextTextureData& entry = shared ? *shared : m_staticTexts[key];
    entry.Access();
    entry.SetTexID(texture);
    entry.SetTextData(textSize, textureRect);
    return &entry;
}

Result CTextManager::PreRenderTextToDC(const CTextData& key, uint32_t format, tagSIZE& size, CRect4& textureRect,
                                       bool draw)
{
    CAndroidInterface* host = SelectFont(key.font);
    if (!host)
        return RESULT_FAIL;

    // The cast brings back a negative spacing that was passed as unsigned: 0xFFFFFFFB becomes -5.
    const STextBox box{key.boxWidth, key.boxHeight, int(key.lineSpacing), (format & TEXT_WORD_WRAP) != 0};
    const STextLayout layout = LayOutText(key.text, box, [host](const STRING& text) { return Measure(*host, text); });
    size = layout.size;
    textureRect = {0, 0, TextureSide(size.cx, kMaxTextWidth), TextureSide(size.cy, kMaxTextHeight)};
    if (draw)
        DrawIntoBitmap(*host, key, layout, textureRect);
    return RESULT_OK;
}

void CTextManager::DrawIntoBitmap(CAndroidInterface& host, const CTextData& key, const STextLayout& layout,
                                  const CRect4& textureRect)
{
    // Without a background only the coverage is wanted, which white on nothing leaves in the alpha channel.
    const uint32_t background = key.IsTransparent() ? 0 : SwapRedAndBlue(key.background);
    const uint32_t color = key.IsTransparent() ? kWhite : SwapRedAndBlue(key.color);

    ResizeBitmap(host, textureRect.right, textureRect.bottom);
    // The bitmap is shared by all texts, so the area must be cleared of what an earlier one left
    // there.
    host.FillRect(textureRect, background);
    for (const LineData& line : layout.lines)
        host.DrawText(line.text, line.rect, color);
}

void CTextManager::ResizeBitmap(CAndroidInterface& host, int width, int height)
{
    if (width <= m_bitmapSize.cx && height <= m_bitmapSize.cy)
        return;
    // Each side grows by itself: a bitmap of 256 by 64 that must hold 128 by 128 becomes 256 by
    // 128. CreateTexture relies on this width as the length of a bitmap row.
    m_bitmapSize = {std::max(width, m_bitmapSize.cx), std::max(height, m_bitmapSize.cy)};
    host.CreateTextBitmap(unsigned(m_bitmapSize.cx), unsigned(m_bitmapSize.cy));
}

CGeneralID<1> CTextManager::CreateTexture(const CTextData& key, const CGeneralID<1>& reuse, tagSIZE size,
                                          const CRect4& textureRect, bool dynamic)
{
    const uint32_t* bitmap = nullptr;
    if (CAndroidInterface* host = GetHost())
        host->GetPixels(m_bitmapSize.cx, m_bitmapSize.cy, bitmap);
    if (!bitmap)
        return {};

    // Without a background, a texel is the text's colour with the bitmap's alpha.
    const uint32_t ownColor = m_device->IsColorDxOrder() ? key.color : SwapRedAndBlue(key.color);
    const uint32_t fromBitmap = key.IsTransparent() ? kAlphaMask : kWhite;
    // Without a background, a half covered pixel 0x80FFFFFF and the colour 0xFF332211 give
    // 0x80332211. With one, the mask has all bits set and the pixel passes unchanged.
    const auto toTexel = [=](uint32_t pixel) { return (pixel & fromBitmap) | (ownColor & ~fromBitmap); };

    const int width = textureRect.right;
    const int height = textureRect.bottom;
    // Texels beyond the text stay zero, and so transparent.
    m_texels.assign(size_t(width) * size_t(height), 0);
    for (int row = 0; row < size.cy; ++row) {
        // Rows are stored bottom first, as the texture coordinates expect: of three rows, row 0
        // takes bitmap row 2. Source and target have different row lengths, and the size must
        // already be cut to the texture, or the copy would run past the end of the texels.
        const uint32_t* source = bitmap + (size.cy - 1 - row) * m_bitmapSize.cx;
        std::transform(source, source + size.cx, m_texels.begin() + row * width, toTexel);
    }
    return m_device->CreateTexture(reinterpret_cast<const uint8_t*>(m_texels.data()), QUALITY_RGBA8, unsigned(width),
                                   unsigned(height), QUALITY_RGBA8, kTextTextureProps, reuse,
                                   dynamic ? TEX_USAGE_DYNAMIC : TEX_USAGE_DEFAULT);
}

} // namespace zarn

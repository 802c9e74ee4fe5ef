#pragma once

#include "Include/Result.h"
#include "Include/UniqueMap.h"
#include "Main/GraphicAPI/Text/FontData.h"
#include "Main/GraphicAPI/Text/TextData.h"
#include "Main/GraphicAPI/Text/TextTextureData.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace zarn {

class CAndroidInterface;
class CGraphicAPI;
struct STextLayout;

/// The bits of a text's format.
enum TextFormat : uint32_t {
    TEXT_WORD_WRAP = 0x1,
    TEXT_DYNAMIC = 0x2, ///< Changes often: rendered for every draw, into a texture that texts of its size share.
};

/// Measures text and draws it. The engine has no font rasteriser: the host, which is the device's window, draws a text
/// into a bitmap, and the texture made from that is kept for as long as the text goes on being drawn.
/// Owned by the device, GL thread only. Colours are ARGB words.
class CTextManager {
public:
    bool Initialize(CGraphicAPI* device);
    Result Uninitialize();

    /// Empties the caches, so that each text gets a new texture when it is next drawn.
    void ResetForDeviceLost();

    /// Now and then deletes a few of the textures that have not been drawn for five seconds.
    Result Idle();

    FontHandle GetFontData(const STRING& face, int size, uint32_t style);

    /// Selects the font that GetTextSizeOnSingleLine measures in, and returns the one selected before.
    FontHandle SetFont(const STRING& face, int size, uint32_t style);

    /// Does nothing: whoever measures or draws selects a font first.
    void RestoreFont(FontHandle) {}

    /// Fails its check: only the host's fonts can be used.
    void AddFont(const STRING& face, const STRING& file);

    tagSIZE GetTextSizeOnSingleLine(const STRING& text) const;

    /// The size of the text when wrapped at `maxWidth`; below 1, at the greatest width there is.
    tagSIZE GetTextSizeDetail(const STRING& text, const STRING& face, int size, uint32_t style, int maxWidth,
                              unsigned lineSpacing);

    /// Draws from the top left corner of `rect`. With a glow radius, draws the glow and not the text itself.
    Result DrawTexture(const STRING& text, const CRect4& rect, const STRING& face, int size, uint32_t color,
                       uint32_t style, uint32_t format, unsigned glowRadius, uint32_t background, tagSIZE* drawnSize,
                       unsigned lineSpacing);

    /// The text's texture, or null when none could be made. Valid until the next call of this manager.
    const CTextTextureData* PrepareTexture(const STRING& text, const CRect4& rect, const STRING& face, int size,
                                           uint32_t color, uint32_t style, uint32_t format, uint32_t background,
                                           unsigned lineSpacing);

private:
    /// Lays a text out in its box and, with `draw`, has the host draw it into the bitmap.
    Result PreRenderTextToDC(const CTextData& key, uint32_t format, tagSIZE& size, CRect4& textureRect, bool draw);
    void DrawIntoBitmap(CAndroidInterface& host, const CTextData& key, const STextLayout& layout,
                        const CRect4& textureRect);
    void ResizeBitmap(CAndroidInterface& host, int width, int height);

    /// Makes a texture of the text that is in the bitmap.
    CGeneralID<1> CreateTexture(const CTextData& key, const CGeneralID<1>& reuse, tagSIZE size,
                                const CRect4& textureRect, bool dynamic);

    template <class Predicate>
    void Evict(Predicate shouldGo);

    CAndroidInterface* GetHost() const;

    /// The host with that font selected, or null.
    CAndroidInterface* SelectFont(FontHandle handle) const;

    CGraphicAPI* m_device = nullptr;
    CUniqueMap<CFontData, FontHandle> m_fonts;
    FontHandle m_currentFont = FontHandle::None;
    tagSIZE m_bitmapSize{}; ///< Of the host's bitmap, which only grows.
    std::map<CTextData, CTextTextureData> m_staticTexts;
    CTextData m_soughtText; ///< Keeps its storage, so that finding a text allocates nothing.
    std::map<std::pair<int, int>, CTextTextureData> m_dynamicTexts; ///< By texture width and height.
    std::vector<uint32_t> m_texels;
    uint32_t m_lastCleanUp = 0;
};

} // namespace zarn

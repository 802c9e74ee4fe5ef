#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Main/GraphicAPI/Text/FontData.h"

#include <cstdint>

namespace zarn {

/// The background colour that stands for none.
inline constexpr uint32_t kTransparentTextBackground = 0xFF00FFFF;

/// One appearance of a text, and the key of its texture. Where the text is drawn is no part of it.
/// Colours are ARGB words.
struct CTextData {
    CTextData() = default;
    CTextData(const STRING& content, FontHandle textFont, uint32_t textColor, uint32_t backgroundColor,
              unsigned spacing, const CRect4& rect)
    {
        Set(content, textFont, textColor, backgroundColor, spacing, rect);
    }

    void Set(const STRING& content, FontHandle textFont, uint32_t textColor, uint32_t backgroundColor, unsigned spacing,
             const CRect4& rect)
    {
        text = content;
        font = textFont;
        color = textColor;
        background = backgroundColor;
        lineSpacing = spacing;
        boxWidth = rect.GetWidth();
        boxHeight = rect.GetHeight();
    }

    bool IsTransparent() const { return background == kTransparentTextBackground; }

    bool operator==(const CTextData&) const = default;
    auto operator<=>(const CTextData&) const = default;

    STRING text;
    FontHandle font = FontHandle::None;
    uint32_t color = 0;
    uint32_t background = 0;
    unsigned lineSpacing = 0;
    int boxWidth = 0;
    int boxHeight = 0;
};

} // namespace zarn

#pragma once

#include "tests/Support/GraphicAPI/Picture.h"

/// Where things are on the sample page, in a window of this size.
namespace zarn::sample {

constexpr int kWidth = 720;
constexpr int kHeight = 540;

constexpr CRect4 kScene{0, 80, 484, kHeight};
constexpr CRect4 kNameTag{160, 65, 330, 112};
constexpr CPoint2 kSky{20, 150};

constexpr CPoint2 kNameBox{680, 53};
constexpr CPoint2 kSwimButton{670, 129};
constexpr CPoint2 kShadowButton{550, 205};
constexpr CPoint2 kMirrorButton{650, 205};
constexpr CPoint2 kSunThumb{554, 271};
constexpr CPoint2 kSunFarRight{700, 271};
constexpr CPoint2 kPlainRow{560, 367};
constexpr CPoint2 kBottomRow{560, 507}; ///< "Negative", when the list is scrolled to its end.
constexpr CPoint2 kListThumb{691, 340};
constexpr CPoint2 kListEnd{691, 530};

constexpr int Red(uint32_t color)
{
    return int(color >> 16 & 0xFF);
}

constexpr int Blue(uint32_t color)
{
    return int(color & 0xFF);
}

/// The pixels of the area for which `holds(x, y)`.
int CountWhere(const CRect4& area, const auto& holds)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += holds(x, y);
    }
    return count;
}

/// The pixels that have the orange of the octopus.
inline int CountSkin(const CPicture& picture, const CRect4& area = kScene)
{
    return CountWhere(area, [&](int x, int y) { return Red(picture.At(x, y)) > Blue(picture.At(x, y)) + 100; });
}

} // namespace zarn::sample

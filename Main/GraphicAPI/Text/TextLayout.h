#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Geometry/Rect.h"

#include <functional>
#include <vector>

namespace zarn {

/// No line is longer than this: a text that would be is wrapped even when it did not ask for it.
inline constexpr int kMaxTextWidth = 1024;

/// The room that a text may take, in pixels.
struct STextBox {
    int width = 0;
    int height = 0;
    int lineSpacing = 0;
    bool wrap = false;
};

/// One line of a laid-out text and its place in the bitmap.
struct LineData {
    STRING text;
    CRect4 rect;
};

struct STextLayout {
    tagSIZE size{};
    std::vector<LineData> lines;
};

/// Gives the size of a text on one line.
using TextMeasure = std::function<tagSIZE(const STRING&)>;

/// Breaks a text into lines at line feeds and, when wrapping, between any two characters. What is below the box is
/// dropped, and a wrapped text shows that by ending in "..".
STextLayout LayOutText(const STRING& text, STextBox box, const TextMeasure& measure);

} // namespace zarn

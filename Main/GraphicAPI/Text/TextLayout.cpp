/*
 * Breaks a text into lines for a pixel box, knowing only the sizes that the given measure reports.
 * LayOutText measures the whole text first and returns at once when one line will do. Otherwise it
 * feeds the characters in order to a CLineBreaker, which grows one open line, moves it into the
 * layout at each break and stops when the box is full. Finish comes last, since it records the
 * line still open.
 */
#include "Main/GraphicAPI/Text/TextLayout.h"

#include "Base/BaseLibrary/Math/Scalar.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

constexpr const char* kEllipsis = "..";

/// Takes a text character by character and collects its lines.
class CLineBreaker {
public:
    CLineBreaker(const STextBox& box, int ellipsisWidth) : m_box(box), m_ellipsisWidth(ellipsisWidth) {}

    /// False once the box is full.
    bool Add(const STRING& character, tagSIZE size)
    {
        m_characterHeight = size.cy;
        // Tested before the character is placed, because the last line must keep room for the
        // ellipsis: in a box 100 wide with an ellipsis of 8, a character 10 wide at 85 would need
        // 103, so the dots go there instead.
        if (m_box.wrap && m_line.rect.right + size.cx + m_ellipsisWidth > m_box.width && !HasRoomBelow(size.cy)) {
            Append(kEllipsis, m_ellipsisWidth);
            m_line.rect.bottom = std::max(m_line.rect.bottom, m_line.rect.top + size.cy);
            return false;
        }
        if (character == "\n")
            return Break(size.cy);
        if (m_box.wrap && m_line.rect.right + size.cx > m_box.width && !Break(size.cy))
            return false;
        Append(character, size.cx);
        return true;
    }

    STextLayout Finish()
    {
        // The first line gets its height when it is broken, which may never have happened.
        if (m_line.rect.bottom == 0)
            m_line.rect.bottom = m_characterHeight;
        Record();
        return std::move(m_layout);
    }

private:
    /// A script may give a negative line spacing, but no line is placed above the box.
    bool HasRoomBelow(int64_t height) const
    {
        const int64_t bottom = m_line.rect.bottom + height;
        return bottom >= 0 && bottom <= m_box.height;
    }

    void Append(const STRING& text, int width)
    {
        m_line.text += text;
        m_line.rect.right += width;
    }

    bool Break(int height)
    {
        // On a later line this tests the bottom of the line to come: from a bottom of 40, with
        // height 20 and spacing 5, that is 65, and the new line spans 45 to 65.
        if (!HasRoomBelow(int64_t{height} + m_box.lineSpacing))
            return false;
        m_line.rect.bottom = m_line.rect.top + height;
        const int top = m_line.rect.bottom + m_box.lineSpacing;
        Record();
        m_line = {STRING(), CRect4(0, top, 0, WrappingAdd(top, height))};
        return true;
    }

    void Record()
    {
        m_layout.size = {std::max(m_layout.size.cx, m_line.rect.right), m_line.rect.bottom};
        m_layout.lines.push_back(std::move(m_line));
    }

    const STextBox m_box;
    const int m_ellipsisWidth;
    STextLayout m_layout;
    LineData m_line;
    int m_characterHeight = 0;
};

} // namespace

STextLayout LayOutText(const STRING& text, STextBox box, const TextMeasure& measure)
{
    const tagSIZE size = measure(text);
    // A text 1500 wide that did not ask for wrapping is thus wrapped at 1024, whatever the width
    // of its box.
    if (size.cx > kMaxTextWidth) {
        box.width = box.wrap ? std::min(box.width, kMaxTextWidth) : kMaxTextWidth;
        box.wrap = true;
    }
    const bool overflows = box.wrap && size.cx > box.width;
    if (!overflows && !text.Contains("\n"))
        return {size, {{text, CRect4(0, 0, size.cx, size.cy)}}};

    CLineBreaker breaker(box, box.wrap ? measure(kEllipsis).cx : 0);
    for (unsigned position = 0; position < text.GetLength();) {
        STRING character;
        position = text.GetChar(position, &character);
        // A malformed character comes back empty and is skipped, so the text after it is still
        // laid out.
        const bool malformed = character.empty();
        if (!malformed && !breaker.Add(character, measure(character)))
            break;
    }
    return breaker.Finish();
}

} // namespace zarn

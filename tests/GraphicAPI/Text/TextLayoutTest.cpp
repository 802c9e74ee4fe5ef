/*
 * Checks how LayOutText breaks a text into lines, cuts what exceeds the box and adds up the size.
 * MeasureEvenly replaces a font with round widths, so that each expected row can be worked out by
 * hand, and Describe folds the lines into one string to compare.
 */
#include "Main/GraphicAPI/Text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace zarn {
namespace {

/// Every character is 10 x 20, but a dot is 4 wide and a line feed has no width.
tagSIZE MeasureEvenly(const STRING& text)
{
    tagSIZE size{0, 20};
    for (const char byte : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx. Only the first of the three bytes of
        // "€" counts, so it is 10 wide like a letter.
        const bool continuation = (byte & 0xC0) == 0x80;
        size.cx += byte == '.' ? 4 : byte == '\n' || continuation ? 0 : 10;
    }
    return size;
}

/// Each line as "top:text|".
std::string Describe(const STextLayout& layout)
{
    std::string lines;
    for (const LineData& line : layout.lines)
        lines += std::to_string(line.rect.top) + ":" + line.text.c_str() + "|";
    return lines;
}

TEST(TextLayout, BreaksLinesAndCutsWhatDoesNotFit)
{
    struct SCase {
        const char* text;
        STextBox box;
        const char* lines;
        tagSIZE size;
    };
    // Boxes give width, height, line spacing and wrapping. In "efg..", three letters and two dots
    // take 38 of 40, where a fourth letter would leave no room for the dots. A spacing of -5 puts
    // the tops at 0, 15 and 30.
    const SCase cases[] = {
        {"abcdef", {30, 100, 0, false}, "0:abcdef|", {60, 20}},
        {"abc", {30, 100, 0, true}, "0:abc|", {30, 20}},
        {"abcdefg", {30, 100, 0, true}, "0:abc|20:def|40:g|", {30, 60}},
        {"a€€b", {25, 100, 5, true}, "0:a€|25:€b|", {20, 45}},
        {"ab\n\ncde\n", {10, 100, 2, false}, "0:ab|22:|44:cde|66:|", {30, 86}},
        {"abcdefghijk", {40, 40, 0, true}, "0:abcd|20:efg..|", {40, 40}},
        {"a\nb\nc", {40, 59, 0, false}, "0:a|20:b|", {10, 40}},
        {"ab\ncd", {40, 20, 3, false}, "0:ab|", {20, 20}},
        {"a\nb\xFF", {40, 100, 0, false}, "0:a|20:b|", {10, 40}},
        {"a\nb", {40, 100, 0x7FFFFFFF, false}, "0:a|", {10, 20}},
        {"a\nb\nc", {40, 100, -5, false}, "0:a|15:b|30:c|", {10, 50}},
        {"a\nb\nc", {40, 100, INT32_MIN, false}, "0:a|", {10, 20}},
        {"ab", {INT32_MIN, 0, 0, true}, "0:..|", {8, 20}},
    };
    for (const SCase& row : cases) {
        const STextLayout layout = LayOutText(row.text, row.box, MeasureEvenly);
        EXPECT_EQ(Describe(layout), row.lines);
        EXPECT_EQ(layout.size, row.size) << row.lines;
    }
}

TEST(TextLayout, WrapsWhatNoTextureCouldHold)
{
    // The text is 1100 wide. It breaks after 102 letters, at 1020, even with wrapping off or a box
    // of 5000; a box of 500 gives lines of 50, 50 and 10.
    const STRING text = std::string(110, 'a');
    EXPECT_EQ(LayOutText(text, {50, 100, 0, false}, MeasureEvenly).size, (tagSIZE{1020, 40}));
    EXPECT_EQ(LayOutText(text, {5000, 100, 0, true}, MeasureEvenly).size, (tagSIZE{1020, 40}));
    EXPECT_EQ(LayOutText(text, {500, 100, 0, true}, MeasureEvenly).size, (tagSIZE{500, 60}));
}

} // namespace
} // namespace zarn

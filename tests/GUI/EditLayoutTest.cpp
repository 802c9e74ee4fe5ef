/*
 * Checks how CEditLayout splits text into placed entries, groups them into segments and maps
 * between entries, bytes and points. LaidOut builds a layout with the fixed widths of Measure, and
 * Describe turns its entries into a string that the cases spell out by hand. Cull chooses the
 * segments and has to follow LayOut; entries and the full viewport are there without it. Where a
 * layout is used again after an edit, a fresh layout or a record of the measured characters is the
 * standard.
 */
#include "Main/GraphicFramework/GUI/Widgets/EditLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zarn {
namespace {

using Settings = CEditLayout::SSettings;

// With multiLine off a newline keeps its entry but gets no width: in "a\nb" the break and b both
// stand at x 10.
constexpr Settings kOneLine{.limitWidth = 0, .lineGap = 2, .multiLine = false};
// Three characters of 10 fit into 35, and a fourth would reach 40. Lines of 10 with a gap of 2
// start at 0, 12, 24.
constexpr Settings kThreeToALine{.limitWidth = 35, .lineGap = 2, .multiLine = true};
constexpr CRect4 kEverything{-100000, -100000, 100000, 100000};

/// 10 wide for each byte, and 10 high.
tagSIZE Measure(const STRING& character)
{
    return {character == "\r" ? 0 : 10 * static_cast<int>(character.size()), 10};
}

CEditLayout LaidOut(const STRING& text, const Settings& settings)
{
    CEditLayout layout;
    layout.LayOut(text, settings, Measure);
    layout.Cull(kEverything, 1000);
    return layout;
}

/// Each entry as its byte, '/' for a break or '$' for the end, and its top left corner.
std::string Describe(const CEditLayout& layout)
{
    std::string text;
    for (const CCharacterPos& entry : layout.GetEntries()) {
        const char* const marks[] = {"", "/", "$"};
        text += STRING::Formatted("%s%d%s@%d,%d", text.empty() ? "" : " ", entry.byte,
                                  marks[static_cast<int>(entry.kind)], entry.rect.left, entry.rect.top);
    }
    return text;
}

// A wrap shares its byte with the character it pushes down, so "abcd" has a break and then d, both
// at byte 3. The carriage return before a newline gets no entry, and a cut-off sequence gives one
// entry for each of its bytes.
TEST(EditLayout, PlacesCharactersBreaksAndTheEnd)
{
    const struct {
        const char* text;
        Settings settings;
        const char* entries;
    } cases[] = {
        {"", kThreeToALine, ""},
        {"a\r\nb", kThreeToALine, "0@0,0 2/@10,0 3@0,12 4$@10,12"},
        {"a\nb", kOneLine, "0@0,0 1/@10,0 2@10,0 3$@20,0"},
        {"a\n", kThreeToALine, "0@0,0 1/@10,0 2$@0,12"},
        {"abcd", kThreeToALine, "0@0,0 1@10,0 2@20,0 3/@30,0 3@0,12 4$@10,12"},
        {"é한😀", kOneLine, "0@0,0 2@20,0 5@50,0 9$@90,0"},
        {"\xED\x95!", kOneLine, "0@0,0 1@10,0 2@20,0 3$@30,0"},
    };
    for (const auto& [text, settings, entries] : cases)
        EXPECT_EQ(Describe(LaidOut(text, settings)), entries) << text;
    // Three lines, abc, d and the empty one after the newline: 3 * 10 + 2 * 2 = 34.
    EXPECT_EQ(LaidOut("abcd\n", kThreeToALine).GetFullViewport(), CRect4(0, 0, 30, 34));
}

TEST(EditLayout, APartialLayoutEqualsAFullOne)
{
    // The last four are fragments: ED, 95 and 9C in a row make one character, so an edit can join
    // or split characters beside the place it touches.
    const char* const pieces[] = {"a", "bc", "\n", "\r", "é", "한", "😀", "\xED", "\x95", "\x9C", "\xF0\x9F"};
    std::mt19937 random(1);
    for (const Settings& settings : {kOneLine, kThreeToALine}) {
        CEditLayout layout;
        std::string text;
        for (int edit = 0; edit < 1000; ++edit) {
            const size_t at = random() % (text.size() + 1);
            // Up to 2 bytes go, or up to 7 once the text is longer than 20, which keeps it short.
            // The position counts bytes and may fall inside a character.
            text.replace(at, random() % (text.size() > 20 ? 8 : 3), pieces[random() % std::size(pieces)]);
            layout.LayOut(text, settings, Measure);

            const CEditLayout full = LaidOut(text, settings);
            ASSERT_TRUE(std::ranges::equal(layout.GetEntries(), full.GetEntries())) << edit;
            ASSERT_EQ(layout.GetFullViewport(), full.GetFullViewport()) << edit;
        }
    }
}

TEST(EditLayout, TypingAtTheEndMeasuresOnlyWhatIsNew)
{
    CEditLayout layout = LaidOut("a long text", kThreeToALine);
    STRING measured;
    layout.LayOut("a long text!", kThreeToALine, [&](const STRING& character) {
        measured += character;
        return Measure(character);
    });
    EXPECT_EQ(measured, "!");
}

TEST(EditLayout, AWrapHasNoBytesAndALineEndHasBoth)
{
    // The entries: a b c wrap d newline e end.
    const CEditLayout layout = LaidOut("abcd\r\ne", kThreeToALine);
    // Entry ranges include their last entry, byte spans stop before their end. The newline, entry
    // 5, stands for bytes 4 and 5, so both go together.
    const std::pair<SEntryRange, SByteSpan> cases[] = {
        {{1, 3}, {1, 3}}, {{3, 3}, {3, 3}}, {{3, 4}, {3, 4}}, {{5, 5}, {4, 6}}, {{0, 6}, {0, 7}},
    };
    for (const auto& [entries, bytes] : cases)
        EXPECT_EQ(layout.GetStringIndicesFromCharacterPosIndices(entries), bytes) << entries.first << entries.last;

    EXPECT_EQ(layout.GetPrevStringCharacterPosIndex(4), 2);
    // The wrap and d share byte 3, so the step forward from the wrap has to pass d as well.
    EXPECT_EQ(layout.GetNextStringCharacterPosIndex(3), 5);
    EXPECT_EQ(layout.FindCharacterPosIndex(3), 4);
    EXPECT_EQ(layout.GetCaretPosIndexUpToLine(2, -1), 5) << "the line below is shorter";
    EXPECT_EQ(layout.GetCaretPosIndexUpToLine(5, 1), 1);
    EXPECT_EQ(layout.GetCaretPosIndexUpToLine(2, 1), 2);
}

TEST(EditLayout, SegmentsHoldWholeVisibleCharactersWithinTheWidth)
{
    CEditLayout layout = LaidOut("a한\n글bcdefgh", kOneLine);
    const auto texts = [&](const CRect4& viewport, int maxWidth, int minByteWidth) {
        layout.Cull(viewport, maxWidth, minByteWidth);
        std::vector<STRING> found;
        for (const SEntryRange segment : layout.GetSegments())
            found.push_back(layout.GetSegmentText(segment));
        return found;
    };
    EXPECT_EQ(texts({15, 0, 75, 10}, 1000, 0), std::vector<STRING>{"한글b"});
    // At 20 for a byte, 100 holds 5 bytes: the first segment has 4, and the next character would
    // add 3.
    EXPECT_EQ(texts(kEverything, 100, 20), (std::vector<STRING>{"a한", "글bc", "defgh"}));
    EXPECT_EQ(texts(kEverything, 55, 0), (std::vector<STRING>{"a한", "글bc", "defgh"}));

    // The letter e, entry 7, lies from 100 to 110, in the third segment.
    EXPECT_EQ(layout.PickUp({105, 50}), 7);
    // The middle of e is 105; beyond it the caret goes to the next entry. The height of the point
    // plays no part here.
    EXPECT_EQ(layout.PickUp({106, -50}), 8);
    EXPECT_EQ(layout.PickUp({-5, 0}), 0);
    EXPECT_EQ(layout.PickUp({900, 0}), 11);
}

} // namespace
} // namespace zarn

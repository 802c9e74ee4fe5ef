#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Geometry/Rect.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zarn {

/// One entry of a laid-out text: a place before which the caret can stand.
struct CCharacterPos {
    enum class Kind : uint8_t { Character = 0, Break = 1, End = 2 };

    int32_t byte = 0; ///< A wrap shares it with the character that follows.
    int32_t line = 0;
    CRect4 rect; ///< Only a character has a width.
    Kind kind = Kind::Character;
    uint8_t length = 0; ///< In bytes; 0 for a wrap and for the end.
    tagSIZE extent;     ///< Of the text up to and including this entry.

    bool operator==(const CCharacterPos&) const = default;
};

/// The entries from `first` to `last`, both included.
struct SEntryRange {
    int first = 0;
    int last = -1;

    bool IsEmpty() const { return last < first; }
    bool operator==(const SEntryRange&) const = default;
};

/// The bytes from `begin` up to `end`.
struct SByteSpan {
    unsigned begin = 0;
    unsigned end = 0;

    bool operator==(const SByteSpan&) const = default;
};

/// The length of the character that starts at a byte of the text. A malformed byte is a character by itself.
unsigned GetOneCharacterLength(const STRING& text, unsigned byte);

/// Where each character of an edit box lies, with the first line's top left corner at (0, 0), and which of them can be
/// seen. A text that is not empty ends with one End entry; a carriage return has no entry.
class CEditLayout {
public:
    struct SSettings {
        int32_t limitWidth = -1; ///< 0 or less never wraps.
        int32_t lineGap = 2;
        bool multiLine = false; ///< Without it a break has its entry, but starts no line.

        bool operator==(const SSettings&) const = default;
    };

    /// Gives the size of one character.
    using Measure = std::function<tagSIZE(const STRING&)>;

    /// Lays out what follows the start that the text shares with the one before. Leaves no segments.
    void LayOut(const STRING& text, const SSettings& settings, const Measure& measure);
    /// For when the measure changes: the next LayOut does all of the text.
    void Invalidate() { m_valid = false; }

    // Entries

    std::span<const CCharacterPos> GetEntries() const { return m_entries; }
    /// All zero outside the entries.
    CCharacterPos GetCharacterPos(int index) const { return Contains(index) ? m_entries[index] : CCharacterPos(); }
    bool Contains(int index) const { return index >= 0 && index <= GetLastCharacterPosIndex(); }
    int GetLastCharacterPosIndex() const { return static_cast<int>(m_entries.size()) - 1; }
    /// The nearest index that has an entry; -1 when none has.
    int Clamp(int index) const;
    CRect4 GetFullViewport() const { return {0, 0, m_extent.cx, m_extent.cy}; }
    /// The union of the first entry and the last.
    CRect4 GetRect(SEntryRange range) const;

    // Moving about

    /// The last entry at that byte or, when it has none, the next.
    int FindCharacterPosIndex(unsigned byte) const;
    /// The nearest entries at another byte: -1, or the number of entries, when there is none.
    int GetPrevStringCharacterPosIndex(int index) const;
    int GetNextStringCharacterPosIndex(int index) const;
    /// -1 for a line that does not exist.
    int GetFirstCharacterPosIndexInLine(int line) const;
    int GetLastCharacterPosIndexInLine(int line) const;
    /// The entry so many lines above the caret, or below it for a negative number.
    int GetCaretPosIndexUpToLine(int caret, int lines) const;

    /// The bytes of the entries. A carriage return goes with its line feed.
    SByteSpan GetStringIndicesFromCharacterPosIndices(SEntryRange range) const;

    // What can be seen

    /// Splits the entries that touch the viewport into segments, each on one line and no wider than `maxWidth`.
    /// For that each byte counts as `minByteWidth` wide at least.
    void Cull(const CRect4& viewport, int maxWidth, int minByteWidth = 0);
    std::span<const SEntryRange> GetSegments() const { return m_segments; }
    /// Its characters, without the breaks.
    STRING GetSegmentText(SEntryRange segment) const;
    /// The entry among the segments before which a click puts the caret. The last of all when it is on no line.
    int PickUp(const CPoint2& point) const;

private:
    size_t CountReusableEntries(const STRING& text) const;
    void LayOutRest(const Measure& measure);
    int GetLastLine() const { return m_entries.empty() ? -1 : m_entries.back().line; }
    bool IsOnRow(SEntryRange segment, int y) const;

    STRING m_text;
    SSettings m_settings;
    bool m_valid = false;
    std::vector<CCharacterPos> m_entries; ///< Ascending by byte and by line.
    std::vector<SEntryRange> m_segments;
    tagSIZE m_extent;
};

} // namespace zarn

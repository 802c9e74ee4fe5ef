#include "Main/GraphicFramework/GUI/Widgets/EditLayout.h"

#include "Base/BaseLibrary/Core/Utf8.h"

#include <algorithm>

namespace zarn {

namespace {

using Kind = CCharacterPos::Kind;

int64_t MiddleOf(const CRect4& rect)
{
    return (int64_t{rect.left} + rect.right) / 2;
}

} // namespace

unsigned GetOneCharacterLength(const STRING& text, unsigned byte)
{
    return byte < text.size() ? std::max(Utf8Length(text.View().substr(byte)), 1u) : 0;
}

// Laying out

void CEditLayout::LayOut(const STRING& text, const SSettings& settings, const Measure& measure)
{
    m_entries.resize(m_valid && settings == m_settings ? CountReusableEntries(text) : 0);
    m_segments.clear();
    m_text = text;
    m_settings = settings;
    m_valid = true;
    LayOutRest(measure);
}

/// The last of them is a character, since only that tells the whole state of the layout after it.
size_t CEditLayout::CountReusableEntries(const STRING& text) const
{
    const auto shared = static_cast<size_t>(std::ranges::mismatch(text, m_text).in1 - text.begin());
    // The bytes that follow may complete a character that was cut short, or the reverse.
    const size_t settled = shared - Utf8UnfinishedLength(text.View().substr(0, shared));

    size_t count = m_entries.size();
    for (; count > 0; --count) {
        const CCharacterPos& entry = m_entries[count - 1];
        if (entry.kind == Kind::Character && static_cast<size_t>(entry.byte) + entry.length <= settled)
            break;
    }
    return count;
}

void CEditLayout::LayOutRest(const Measure& measure)
{
    const CCharacterPos last = GetCharacterPos(GetLastCharacterPosIndex());
    unsigned byte = static_cast<unsigned>(last.byte) + last.length;
    CPoint2 pen(last.rect.right, last.rect.top);
    int32_t line = last.line;
    int32_t height = last.rect.GetHeight();
    m_extent = last.extent;

    const auto append = [&](Kind kind, unsigned length, int32_t width) {
        const CRect4 rect(pen.x, pen.y, WrappingAdd(pen.x, width), WrappingAdd(pen.y, height));
        m_extent = {std::max(m_extent.cx, rect.right), std::max(m_extent.cy, rect.bottom)};
        m_entries.push_back({static_cast<int32_t>(byte), line, rect, kind, static_cast<uint8_t>(length), m_extent});
        pen.x = rect.right;
    };

    while (const unsigned length = GetOneCharacterLength(m_text, byte)) {
        const STRING character = m_text.SubStr(byte, length);
        const tagSIZE size = measure(character);
        height = size.cy;

        const bool isNewline = character == "\n";
        if (isNewline || (m_settings.limitWidth > 0 && int64_t{pen.x} + size.cx > m_settings.limitWidth)) {
            append(Kind::Break, isNewline ? length : 0, 0);
            if (m_settings.multiLine) {
                ++line;
                pen = {0, WrappingAdd(pen.y, WrappingAdd(height, m_settings.lineGap))};
            }
        }
        if (!isNewline && character != "\r")
            append(Kind::Character, length, size.cx);
        byte += length;
    }
    if (!m_text.empty())
        append(Kind::End, 0, 0);
}

// Entries

int CEditLayout::Clamp(int index) const
{
    return std::min(std::max(index, 0), GetLastCharacterPosIndex());
}

CRect4 CEditLayout::GetRect(SEntryRange range) const
{
    return GetCharacterPos(range.first).rect + GetCharacterPos(range.last).rect;
}

int CEditLayout::FindCharacterPosIndex(unsigned byte) const
{
    const auto wanted = static_cast<int32_t>(byte);
    const auto after = std::ranges::upper_bound(m_entries, wanted, {}, &CCharacterPos::byte);
    const bool found = after != m_entries.begin() && after[-1].byte == wanted;
    return Clamp(static_cast<int>(after - m_entries.begin()) - (found ? 1 : 0));
}

int CEditLayout::GetPrevStringCharacterPosIndex(int index) const
{
    const auto first = std::ranges::lower_bound(m_entries, GetCharacterPos(index).byte, {}, &CCharacterPos::byte);
    return static_cast<int>(first - m_entries.begin()) - 1;
}

int CEditLayout::GetNextStringCharacterPosIndex(int index) const
{
    const auto next = std::ranges::upper_bound(m_entries, GetCharacterPos(index).byte, {}, &CCharacterPos::byte);
    return static_cast<int>(next - m_entries.begin());
}

int CEditLayout::GetFirstCharacterPosIndexInLine(int line) const
{
    if (line < 0 || line > GetLastLine())
        return -1;
    return static_cast<int>(std::ranges::lower_bound(m_entries, line, {}, &CCharacterPos::line) - m_entries.begin());
}

int CEditLayout::GetLastCharacterPosIndexInLine(int line) const
{
    if (line < 0 || line > GetLastLine())
        return -1;
    return line == GetLastLine() ? GetLastCharacterPosIndex() : GetFirstCharacterPosIndexInLine(line + 1) - 1;
}

int CEditLayout::GetCaretPosIndexUpToLine(int caret, int lines) const
{
    if (m_entries.empty())
        return -1;
    const CCharacterPos from = GetCharacterPos(caret);
    const int line = std::clamp(from.line - lines, 0, GetLastLine());
    if (line == from.line)
        return caret;

    // Every line starts at x = 0.
    const int last = GetLastCharacterPosIndexInLine(line);
    int index = GetFirstCharacterPosIndexInLine(line);
    while (index < last && MiddleOf(m_entries[index].rect) < from.rect.left)
        ++index;
    return index;
}

SByteSpan CEditLayout::GetStringIndicesFromCharacterPosIndices(SEntryRange range) const
{
    const CCharacterPos last = GetCharacterPos(range.last);
    SByteSpan bytes{static_cast<unsigned>(GetCharacterPos(range.first).byte),
                    static_cast<unsigned>(last.byte) + last.length};
    if (bytes.begin > 0 && m_text.SubStr(bytes.begin - 1, 2) == "\r\n")
        --bytes.begin;
    return bytes;
}

// What can be seen

void CEditLayout::Cull(const CRect4& viewport, int maxWidth, int minByteWidth)
{
    m_segments.clear();
    int64_t segmentWidth = 0;
    for (int index = 0; Contains(index); ++index) {
        const CCharacterPos& entry = m_entries[index];
        if (!entry.rect.CollideWithRect(viewport))
            continue;

        const int64_t width = std::max<int64_t>(entry.rect.GetWidth(), int64_t{minByteWidth} * entry.length);
        segmentWidth += width;
        if (!m_segments.empty() && m_entries[m_segments.back().last].line == entry.line && segmentWidth <= maxWidth) {
            m_segments.back().last = index;
        } else {
            m_segments.push_back({index, index});
            segmentWidth = width;
        }
    }
}

STRING CEditLayout::GetSegmentText(SEntryRange segment) const
{
    STRING text;
    for (int index = segment.first; index <= segment.last; ++index) {
        if (const CCharacterPos& entry = m_entries[index]; entry.kind == Kind::Character)
            text += m_text.View().substr(static_cast<size_t>(entry.byte), entry.length);
    }
    return text;
}

/// The first line reaches up without end, and the last one down.
bool CEditLayout::IsOnRow(SEntryRange segment, int y) const
{
    const CRect4 rect = GetRect(segment);
    const int line = m_entries[segment.first].line;
    return (line == 0 || rect.top <= y) && (line == GetLastLine() || y <= rect.bottom);
}

int CEditLayout::PickUp(const CPoint2& point) const
{
    auto segment = std::ranges::find_if(m_segments, [&](SEntryRange each) { return IsOnRow(each, point.y); });
    if (segment == m_segments.end())
        return GetLastCharacterPosIndex();

    // A long row is made of several segments.
    int index = segment->first;
    int last = index;
    for (; segment != m_segments.end() && m_entries[segment->first].line == m_entries[index].line; ++segment)
        last = segment->last;
    while (index < last && MiddleOf(m_entries[index].rect) < point.x)
        ++index;
    return index;
}

} // namespace zarn

// The tokens of a text file.

#include "Main/ResourceFramework/Loading/Script/FileReader.h"

#include "Base/BaseLibrary/Core/Ascii.h"
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

// A text of 295 characters is still accepted; the 296th makes the token an error.
constexpr size_t kMaxTextLength = 295;
constexpr int kFirstLeadByte = 0x80;

bool IsOneOf(int character, std::string_view set)
{
    // EOF is ruled out before the cast, which would turn it into an ordinary character value.
    return character != EOF && set.find(static_cast<char>(character)) != std::string_view::npos;
}

bool IsPunctuation(int character)
{
    return IsOneOf(character, ",:;[]{}#");
}

bool StartsNumber(int character)
{
    return IsAsciiDigit(character) || IsOneOf(character, ".-");
}

bool ContinuesWord(int character)
{
    return IsAsciiLetter(character) || IsAsciiDigit(character) || IsOneOf(character, "_\\.");
}

bool ContinuesCell(int character)
{
    return character != EOF && !IsOneOf(character, "\t\n\r");
}

bool IsNumber(std::string_view text)
{
    // The text must not be empty, which ReadWord ensures. "-1.5" passes, "1.2.3" has one point too
    // many, and a minus sign counts only in front.
    return StartsNumber(text.front()) && text.find_first_not_of("0123456789.", 1) == std::string_view::npos &&
           std::count(text.begin(), text.end(), '.') <= 1;
}

} // namespace

int FileReader::PeekCharacter() const
{
    // The byte goes back at once, so the position stays where it was. When getc meets the end,
    // ungetc gives EOF back unchanged.
    return IsFileEnd() ? EOF : std::ungetc(std::getc(m_file), m_file);
}

int FileReader::ReadCharacter()
{
    uint8_t character = 0;
    if (!GetBufferBySize(&character, 1))
        return EOF;
    // Lines are counted when the break is consumed, so that peeking at it any number of times does
    // not count it again.
    if (character == '\n')
        ++m_line;
    return character;
}

void FileReader::SkipBlanks()
{
    // In tab mode a tab and a line break are tokens, so they are left for ReadTextToken. The slash
    // is in both sets: one that opens no comment is dropped like a blank.
    const std::string_view blanks = m_tabMode ? " \r\v\f/" : " \r\v\f/\t\n";
    while (IsOneOf(PeekCharacter(), blanks)) {
        if (ReadCharacter() == '/')
            SkipComment();
    }
}

/// What follows a '/', if that starts a comment. The line break after a comment stays: in tab mode it ends the row.
void FileReader::SkipComment()
{
    if (PeekCharacter() == '/') {
        while (PeekCharacter() != EOF && PeekCharacter() != '\n')
            ReadCharacter();
    } else if (PeekCharacter() == '*') {
        ReadCharacter();
        for (int character = 0; character != EOF && !(character == '*' && PeekCharacter() == '/');)
            character = ReadCharacter();
        ReadCharacter();
    }
}

TokenType FileReader::ReadTextToken(bool stopAtCell)
{
    SkipBlanks();
    const int first = PeekCharacter();
    if (first == EOF)
        return TOKEN_END;
    // Outside tab mode SkipBlanks has already taken tabs and line breaks. In word mode punctuation
    // falls through and begins a word instead.
    if (IsOneOf(first, "\t\n") || (IsPunctuation(first) && !m_wordMode))
        return ReadCharacter() == '#' ? TOKEN_SHARP : TokenType(first);

    // With `stopAtCell` nothing of the cell is consumed, so the next read still gets its whole
    // text.
    if (m_tabMode)
        return stopAtCell ? TOKEN_CELL : ReadWord(ContinuesCell);
    if (IsAsciiLetter(first) || StartsNumber(first) || IsPunctuation(first))
        return ReadWord(ContinuesWord);
    if (IsOneOf(first, "\"'"))
        return ReadQuoted();
    ReadCharacter();
    return TOKEN_ERROR;
}

// The first character is taken without asking `continues`, since the caller has judged it. The
// text is therefore never empty, and in word mode "{abc" is one word.
TokenType FileReader::ReadWord(bool (*continues)(int character))
{
    m_text.clear();
    do {
        if (m_text.size() == kMaxTextLength)
            return RefuseLongText();
        m_text += static_cast<char>(ReadCharacter());
    } while (continues(PeekCharacter()));

    if (m_wordMode || !IsNumber(m_text))
        return TOKEN_STRING;
    // The point alone decides the type: "2.0" is set as a double, "2" as a 32-bit integer.
    if (m_text.find('.') != std::string::npos)
        return SetNumber(ParseDouble(m_text));
    return SetNumber(static_cast<int32_t>(ParseInteger(m_text)));
}

TokenType FileReader::ReadQuoted()
{
    m_text.clear();
    const int quote = ReadCharacter();
    // A backslash, or the first byte of a two-byte character, takes the next byte with it.
    for (bool taken = false;;) {
        const int character = ReadCharacter();
        if (character == EOF)
            return TOKEN_END;
        if (character == quote && !taken)
            return TOKEN_STRING;
        if (m_text.size() == kMaxTextLength)
            return RefuseLongText();
        m_text += static_cast<char>(character);
        // A taken byte takes nothing itself: after two backslashes a quote ends the string, after
        // one it belongs to the text. The backslashes stay in the text.
        taken = !taken && (character == '\\' || character >= kFirstLeadByte);
    }
}

TokenType FileReader::RefuseLongText() const
{
    std::printf("String is Too Long %d \n", m_line);
    return TOKEN_ERROR;
}

TokenType FileReader::SkipTab()
{
    if (!Verify(m_tabMode && m_textMode))
        return TOKEN_STRING;
    for (;;) {
        // A token that was pushed back is looked at again before anything new is read.
        if (!std::exchange(m_pushedBack, false))
            m_lastToken = ReadTextToken(true);
        if (m_lastToken == TOKEN_NEWLINE || m_lastToken == TOKEN_END || m_lastToken == TOKEN_CELL)
            return m_lastToken;
        Verify(m_lastToken == TOKEN_TAB);
    }
}

} // namespace zarn

#include "Base/BaseFunctionObjects/Script/LiteralScanner.h"

#include "Base/BaseFunctionObjects/Script/LiteralMarkers.h"

#include <climits>
#include <utility>

namespace zarn {
namespace {

constexpr int kEnd = -1;
constexpr int kBytecodeSignature = '\033';

constexpr std::string_view kEscapeLetters = "abfnrtv\\\"'";
constexpr std::string_view kEscapedCharacters = "\a\b\f\n\r\t\v\\\"'";

bool IsLineBreak(int character)
{
    return character == '\n' || character == '\r';
}

bool IsSpace(int character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

int DigitValue(int character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return INT_MAX;
}

/// Spells `value` as a literal that takes as many lines as the one it replaces.
std::string Quote(std::string_view value, int lineBreaks)
{
    std::string literal = "\"";
    for (const char character : value) {
        if (const size_t escape = kEscapedCharacters.find(character); escape != std::string_view::npos)
            literal += {'\\', kEscapeLetters[escape]};
        else
            literal += character;
    }
    if (lineBreaks > 0)
        literal.append("\\z").append(lineBreaks, '\n');
    return literal + '"';
}

} // namespace

CLiteralScanner::CLiteralScanner(Source source, std::string currentPath)
    : m_source(std::move(source)), m_currentPath(std::move(currentPath))
{}

std::string_view CLiteralScanner::NextPiece()
{
    if (m_pendingRecord)
        m_records.push_back(*std::exchange(m_pendingRecord, std::nullopt));

    const size_t start = m_position;
    if (Peek() == kBytecodeSignature && start == 0)
        m_verbatim = true;

    while (m_position < m_text.size() && !m_verbatim && !m_pendingRecord) {
        const int character = Peek();
        if (character == '"' || character == '\'')
            m_verbatim = !ScanLiteral();
        else if (character == '-' && Peek(1) == '-')
            SkipComment();
        else if (!SkipLongBracket())
            ++m_position;
    }
    if (m_verbatim)
        m_position = m_text.size();
    return std::string_view(m_text).substr(start, m_position - start);
}

bool CLiteralScanner::Pull()
{
    if (!m_sourceEnded) {
        const std::string_view block = m_source();
        m_text += block;
        m_sourceEnded = block.empty();
    }
    return !m_sourceEnded;
}

int CLiteralScanner::Peek(size_t ahead)
{
    while (m_position + ahead >= m_text.size()) {
        if (!Pull())
            return kEnd;
    }
    return static_cast<unsigned char>(m_text[m_position + ahead]);
}

bool CLiteralScanner::Accept(int character)
{
    if (Peek() != character)
        return false;
    ++m_position;
    return true;
}

/// Skips [[...]] or [==[...]==]. False, without moving, when none opens here.
bool CLiteralScanner::SkipLongBracket()
{
    const auto bracketLength = [this](int bracket) -> size_t {
        if (Peek() != bracket)
            return 0;
        size_t length = 1;
        while (Peek(length) == '=')
            ++length;
        return Peek(length) == bracket ? length + 1 : 0;
    };

    const size_t length = bracketLength('[');
    if (length == 0)
        return false;
    for (m_position += length; Peek() != kEnd; ++m_position) {
        if (bracketLength(']') == length) {
            m_position += length;
            break;
        }
    }
    return true;
}

void CLiteralScanner::SkipComment()
{
    m_position += 2;
    if (SkipLongBracket())
        return;
    while (Peek() != kEnd && !IsLineBreak(Peek()))
        ++m_position;
}

/// CR LF and LF CR are each one line break.
void CLiteralScanner::SkipLineBreak(SLiteral& literal)
{
    const int first = Peek();
    ++m_position;
    Accept(first == '\n' ? '\r' : '\n');
    ++literal.lineBreaks;
}

std::optional<CLiteralScanner::SLiteral> CLiteralScanner::ReadLiteral()
{
    const int quote = Peek();
    ++m_position;

    SLiteral literal;
    while (!Accept(quote)) {
        const int character = Peek();
        if (character == kEnd || IsLineBreak(character))
            return std::nullopt;
        ++m_position;
        if (character != '\\')
            literal.text += static_cast<char>(character);
        else if (!ReadEscape(literal))
            return std::nullopt;
    }
    return literal;
}

/// Reads what follows a backslash.
bool CLiteralScanner::ReadEscape(SLiteral& literal)
{
    if (const size_t escape = kEscapeLetters.find(static_cast<char>(Peek())); escape != std::string_view::npos) {
        ++m_position;
        literal.text += kEscapedCharacters[escape];
        return true;
    }
    if (IsLineBreak(Peek())) {
        SkipLineBreak(literal);
        literal.text += '\n';
        return true;
    }
    if (Accept('z')) {
        while (IsSpace(Peek())) {
            if (IsLineBreak(Peek()))
                SkipLineBreak(literal);
            else
                ++m_position;
        }
        return true;
    }
    return Accept('x') ? ReadByteCode(literal, 16, 2, 2) : ReadByteCode(literal, 10, 1, 3);
}

bool CLiteralScanner::ReadByteCode(SLiteral& literal, int base, int minDigits, int maxDigits)
{
    int code = 0;
    int digits = 0;
    for (; digits < maxDigits && DigitValue(Peek()) < base; ++digits, ++m_position)
        code = code * base + DigitValue(Peek());
    literal.text += static_cast<char>(code);
    return digits >= minDigits && code <= UCHAR_MAX;
}

/// Moves past the literal that starts here, replacing it when a marker changes it. False when it is malformed.
bool CLiteralScanner::ScanLiteral()
{
    const size_t start = m_position;
    const std::optional<SLiteral> literal = ReadLiteral();
    if (!literal)
        return false;

    SProcessedLiteral processed = ProcessLiteral(literal->text, m_currentPath);
    if (processed.value) {
        const std::string replacement = Quote(*processed.value, literal->lineBreaks);
        m_text.replace(start, m_position - start, replacement);
        m_position = start + replacement.size();
    }
    m_pendingRecord = std::move(processed.record);
    return true;
}

} // namespace zarn

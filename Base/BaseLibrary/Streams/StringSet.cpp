/*
 * Appends values to one text, each followed by the delimiter, and reads them back as tokens from a
 * moving position. With tags on, Insert puts a one-character tag token before the value, and
 * ReadToken consumes it through CheckType before it takes the value, so reads must follow the
 * order of the writes. Once no token is left, the wrong-format state stops later typed reads.
 */
#include "Base/BaseLibrary/Streams/StringSet.h"

#include "Base/BaseLibrary/Streams/NumberTypes.h"

#include <algorithm>

namespace zarn {

CStringSet::CStringSet(const STRING& text, bool tagged) : CParamSet(tagged)
{
    *this = text;
}

CStringSet::CStringSet(const CStringSet& other) : CParamSet(other), m_delimiter(other.m_delimiter)
{
    *this = other.m_text;
}

CStringSet& CStringSet::operator=(const STRING& text)
{
    m_text = text;
    m_readPosition = 0;
    return *this;
}

const uint8_t* CStringSet::GetDataAndSizeInByte(unsigned& size, bool wide) const
{
    if (!wide)
        return reinterpret_cast<const uint8_t*>(m_text.GetStringInAnsi(&size));
    const wchar_t* text = m_text.GetStringInUnicode(&size);
    size *= sizeof(wchar_t);
    return reinterpret_cast<const uint8_t*>(text);
}

std::unique_ptr<CParamSet> CStringSet::Clone() const
{
    return std::make_unique<CStringSet>(*this);
}

void CStringSet::Reset()
{
    m_text.Clear();
    m_readPosition = 0;
    SetWrongFormat(false);
}

// Writing

void CStringSet::Insert(const STRING& token, ParamType type)
{
    if (IsInsertTypeChecker()) {
        m_text += static_cast<char>(type);
        m_text += m_delimiter;
    }
    m_text += token;
    m_text += m_delimiter;
}

STRING CStringSet::FormatNumber(ParamType type, const void* value)
{
    STRING text;
    // A char goes through int8_t, so the byte 200 is written as -56 on every processor, and the
    // cast in ReadNumber gives the same byte back.
    LoadNumber(type, value, [&]<class T>(T number) {
        if constexpr (std::floating_point<T>)
            text.Format("%f", static_cast<double>(number));
        else if constexpr (std::same_as<T, char>)
            text.Format("%d", static_cast<int8_t>(number));
        else
            text.Format("%lld", static_cast<long long>(number));
    });
    return text;
}

void CStringSet::WriteNumber(ParamType type, const void* value)
{
    Insert(FormatNumber(type, value), type);
}

void CStringSet::WriteText(const STRING& text)
{
    Insert(text, ParamType::Text);
}

void CStringSet::WriteNested(const CParamSet& /*nested*/)
{
    Verify(false);
}

// Reading

bool CStringSet::Extract(STRING& token, bool quoted)
{
    const std::string_view text = m_text;
    size_t start = text.find_first_not_of(m_delimiter, m_readPosition);
    if (start == text.npos) {
        m_readPosition = text.size();
        SetWrongFormat(true);
        return false;
    }

    size_t end = std::min(text.find(m_delimiter, start), text.size());
    // In `go "a b" c`, cut at blanks, the second token starts at 3 and would end at 5; the quote
    // at 3 moves its end to 8, behind the closing quote. Characters before the quote are dropped
    // from the token.
    if (const size_t quote = quoted ? text.substr(0, end).find('"', start) : text.npos; quote != text.npos) {
        start = quote;
        // Without a closing quote the token runs to the end of the text.
        end = std::min(text.find('"', quote + 1), text.size() - 1) + 1;
    }
    token = text.substr(start, end - start);
    // The view carries bytes alone, so the encoding mark has to be copied separately.
    token.SetUTF8(m_text.IsUTF8());
    // Steps over the delimiter too. The limit keeps GetRemainingSize from wrapping below zero when
    // the text ends without one.
    m_readPosition = std::min(end + 1, text.size());
    return true;
}

bool CStringSet::CheckType(ParamType type)
{
    STRING tag;
    return !IsInsertTypeChecker() || Require(Extract(tag, false) && tag.size() == 1 && ParamType{tag[0]} == type);
}

bool CStringSet::ReadToken(ParamType type, STRING& token)
{
    return !IsWrongFormat() && CheckType(type) && Verify(Extract(token, type == ParamType::Text));
}

void CStringSet::ReadNumber(ParamType type, void* value)
{
    STRING token;
    if (!ReadToken(type, token))
        return;
    // Integers are parsed as 64 bits and then narrowed: the token 300 read as uint8_t gives 44.
    StoreNumber(type, value, [&]<class T>(T& number) {
        if constexpr (std::floating_point<T>)
            number = static_cast<T>(token.ToDouble());
        else
            number = static_cast<T>(token.ToInteger64());
        return true;
    });
}

void CStringSet::ReadText(STRING& text)
{
    ReadToken(ParamType::Text, text);
}

void CStringSet::ReadNested(CParamSet& /*nested*/)
{
    Verify(false);
}

} // namespace zarn

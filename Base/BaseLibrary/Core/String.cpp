#include "Base/BaseLibrary/Core/String.h"

#include "Base/BaseLibrary/Core/Ascii.h"
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Base/BaseLibrary/Core/SystemLog.h"
#include "Base/BaseLibrary/Core/Utf8.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <set>

namespace zarn {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

char LowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

size_t FindAnywhere(std::string_view text, std::string_view wanted, size_t start)
{
    return text.find(wanted, start);
}

size_t FindWholeWord(std::string_view text, std::string_view word, size_t start)
{
    if (word.empty())
        return kNowhere;
    for (size_t at = text.find(word, start); at != kNowhere; at = text.find(word, at + word.size())) {
        const size_t end = at + word.size();
        if ((at == 0 || !IsWordByte(text[at - 1])) && (end == text.size() || !IsWordByte(text[end])))
            return at;
    }
    return kNowhere;
}

template <class Finder>
void ReplaceEach(std::string& text, std::string_view old, std::string_view with, Finder find)
{
    size_t match = old.empty() ? kNowhere : find(text, old, 0);
    if (match == kNowhere)
        return;
    std::string result;
    result.reserve(text.size());
    size_t copied = 0;
    for (; match != kNowhere; match = find(text, old, copied)) {
        result.append(text, copied, match - copied).append(with);
        copied = match + old.size();
    }
    text = std::move(result.append(text, copied));
}

std::set<std::string_view> WordsOf(std::string_view text)
{
    const std::vector<std::string_view> words = SplitText(text, ' ');
    return {words.begin(), words.end()};
}

/// `result` followed by the words of `text` that `excluded` lacks, in ascending order.
std::string AppendWordsExcept(std::string result, std::string_view text, std::string_view excluded)
{
    const std::set<std::string_view> excludedWords = WordsOf(excluded);
    for (const std::string_view word : WordsOf(text)) {
        if (!excludedWords.contains(word))
            result.append(result.empty() ? "" : " ").append(word);
    }
    return result;
}

} // namespace

const char* STRING::GetStringInAnsi(unsigned* sizeWithNul) const
{
    if (sizeWithNul)
        *sizeWithNul = GetLength() + 1;
    return c_str();
}

char* STRING::CopyStringTo(char* destination, unsigned maxLength) const
{
    if (!Verify(destination))
        return nullptr;
    destination[m_text.copy(destination, maxLength)] = '\0';
    return destination;
}

unsigned STRING::GetChar(unsigned position, STRING* character) const
{
    const unsigned length = position < size() ? Utf8Length(View().substr(position)) : 0;
    if (!Verify(length != 0))
        return position + 1;
    if (character)
        *character = SubStr(position, length);
    return position + length;
}

STRING STRING::SubStr(unsigned start, unsigned count) const
{
    return start < size() ? View().substr(start, count) : std::string_view();
}

unsigned STRING::FindString(std::string_view text, unsigned start) const
{
    return static_cast<unsigned>(FindAnywhere(m_text, text, start));
}

unsigned STRING::FindWord(std::string_view word, unsigned start) const
{
    return static_cast<unsigned>(FindWholeWord(m_text, word, start));
}

STRING& STRING::Replace(char old, char with)
{
    std::replace(m_text.begin(), m_text.end(), old, with);
    m_text.resize(UpToNul(m_text).size());
    return *this;
}

STRING& STRING::Replace(std::string_view old, std::string_view with)
{
    ReplaceEach(m_text, old, UpToNul(with), FindAnywhere);
    return *this;
}

STRING& STRING::ReplaceWord(std::string_view old, std::string_view with)
{
    ReplaceEach(m_text, old, UpToNul(with), FindWholeWord);
    return *this;
}

STRING& STRING::operator+=(std::string_view text)
{
    m_text += UpToNul(text);
    return *this;
}

bool STRING::Trim(unsigned start, unsigned count)
{
    if (start >= size() || count > size() - start)
        return false;
    m_text.erase(start, count);
    return true;
}

STRING& STRING::ToLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), LowerCase);
    return *this;
}

STRING& STRING::ToUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), UpperCase);
    return *this;
}

STRING& STRING::AppendStringAtLastIfNot(const STRING& suffix, bool caseSensitive)
{
    const auto isLastByte = [&](char c) {
        return caseSensitive ? c == m_text.back() : LowerCase(c) == LowerCase(m_text.back());
    };
    if (!empty() && std::none_of(suffix.begin(), suffix.end(), isLastByte))
        m_text += suffix.m_text;
    return *this;
}

int STRING::ToInteger() const
{
    return static_cast<int>(ToInteger64());
}

int64_t STRING::ToInteger64() const
{
    return ParseInteger(m_text);
}

double STRING::ToDouble() const
{
    return ParseDouble(m_text);
}

float STRING::ToFloat() const
{
    return static_cast<float>(ToDouble());
}

STRING& STRING::operator|=(const STRING& words)
{
    m_text = AppendWordsExcept(m_text, words, m_text);
    return *this;
}

STRING& STRING::operator&=(const STRING& words)
{
    m_text = AppendWordsExcept({}, m_text, words);
    return *this;
}

bool STRING::SharesWordWith(const STRING& other) const
{
    const std::vector<std::string_view> ours = SplitText(m_text, ' ');
    const std::vector<std::string_view> theirs = SplitText(other, ' ');
    return std::find_first_of(ours.begin(), ours.end(), theirs.begin(), theirs.end()) != ours.end();
}

STRING::STRING(const wchar_t* text)
{
    Verify(text == nullptr);
}

STRING& STRING::Format(const wchar_t* format, ...)
{
    m_text = STRING(format).m_text;
    return *this;
}

const wchar_t* STRING::GetStringInUnicode(unsigned* length) const
{
    Verify(false);
    if (length)
        *length = 0;
    return nullptr;
}

STRING STRING::FromUTF8(const char* /*text*/)
{
    Verify(false);
    return {};
}

void STRING::ConvertToUTF8()
{
    Verify(m_utf8);
}

void STRING::ConvertToEnglish()
{
    Verify(false);
}

void STRING::PrintToConsole() const
{
    __android_log_print(ANDROID_LOG_INFO, "logger", "%s\n", c_str());
}

void STRING::PrintToMsgBox(const STRING& /*caption*/, void* /*window*/) const
{
    PrintToConsole();
}

std::vector<std::string_view> SplitText(std::string_view text, char delimiter)
{
    std::vector<std::string_view> pieces;
    size_t start = text.find_first_not_of(delimiter);
    while (start != kNowhere) {
        const size_t end = text.find(delimiter, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiter, end);
    }
    return pieces;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerCase(x) == LowerCase(y); });
}

} // namespace zarn

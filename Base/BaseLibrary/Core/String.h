#pragma once

#include <atomic>
#include <compare>
#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn {

class STRING;

/// A literal, a std::string or a view: text that a STRING can be compared with without a copy.
template <class T>
concept PlainText = !std::derived_from<T, STRING> && std::convertible_to<const T&, std::string_view>;

/// The engine's text: 8-bit bytes, never converted, without NULs (text that holds one is cut there).
/// Positions and lengths count bytes, case mapping knows only ASCII, and numbers ignore the process's locale.
/// A value type, used by one thread at a time.
class STRING {
public:
    static constexpr unsigned kNotFound = ~0u;

    /// Whether text is meant as UTF-8 rather than ANSI. Every string, a copy too, takes its flag from here when it
    /// is constructed; only assignment carries a flag from one string to another.
    static inline std::atomic<bool> UTF8Encoding = false;

    STRING() = default;
    STRING(const char* text) : m_text(ViewOf(text)) {}
    STRING(std::string_view text) : m_text(UpToNul(text)) {}
    STRING(std::string text) : m_text(std::move(text)) { m_text.resize(UpToNul(m_text).size()); }
    STRING(const STRING& other) : m_text(other.m_text) {}
    STRING(STRING&& other) noexcept : m_text(std::move(other.m_text)) {}

    STRING& operator=(const STRING&) = default;
    STRING& operator=(STRING&&) noexcept = default;
    STRING& operator=(const char* text)
    {
        m_text = ViewOf(text);
        return *this;
    }

    // Access

    const char* c_str() const { return m_text.c_str(); }
    const char* data() const { return m_text.data(); }
    size_t size() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    const char* begin() const { return data(); }
    const char* end() const { return data() + size(); }
    char operator[](size_t position) const { return m_text[position]; }

    std::string_view View() const { return m_text; }
    operator std::string_view() const { return m_text; }

    unsigned GetLength() const { return static_cast<unsigned>(m_text.size()); }
    bool IsUTF8() const { return m_utf8; }
    void SetUTF8(bool utf8) { m_utf8 = utf8; }

    /// The stored bytes, whatever the encoding. `sizeWithNul` receives the length plus one.
    const char* GetStringInAnsi(unsigned* sizeWithNul = nullptr) const;
    /// The 8-bit text is the only form there is, so its address holds until the string changes anyway.
    const char* FreezeAnsiString() const { return c_str(); }
    /// Copies at most `maxLength` bytes and a NUL: `destination` must hold `maxLength` + 1.
    char* CopyStringTo(char* destination, unsigned maxLength) const;
    /// Copies the UTF-8 character at `position` and answers the position of the next.
    /// A malformed one is a failed check that skips one byte and leaves `character` alone.
    unsigned GetChar(unsigned position, STRING* character) const;
    STRING SubStr(unsigned start, unsigned count = kNotFound) const;

    // Comparison, as unsigned bytes

    friend bool operator==(const STRING& a, const STRING& b) { return a.m_text == b.m_text; }
    friend std::strong_ordering operator<=>(const STRING& a, const STRING& b) { return a.View() <=> b.View(); }

    template <PlainText Text>
    friend bool operator==(const STRING& a, const Text& b)
    {
        return a.View() == ViewOf(b);
    }

    template <PlainText Text>
    friend std::strong_ordering operator<=>(const STRING& a, const Text& b)
    {
        return a.View() <=> ViewOf(b);
    }

    bool StartsWith(std::string_view prefix) const { return m_text.starts_with(prefix); }
    bool EndsWith(std::string_view suffix) const { return m_text.ends_with(suffix); }
    bool Contains(std::string_view text) const { return m_text.find(text) != std::string::npos; }

    // Search and replacement. A whole word has no ASCII letter, digit or '_' on either side.

    unsigned FindString(std::string_view text, unsigned start = 0) const;
    unsigned FindWord(std::string_view word, unsigned start = 0) const;
    STRING& Replace(char old, char with);
    /// From left to right; inserted text is not searched again.
    STRING& Replace(std::string_view old, std::string_view with);
    STRING& ReplaceWord(std::string_view old, std::string_view with);

    // Editing

    STRING& operator+=(std::string_view text);
    STRING& operator+=(char character) { return *this += std::string_view(&character, 1); }
    friend STRING operator+(STRING a, const STRING& b) { return std::move(a += b); }
    friend STRING operator+(STRING a, char b) { return std::move(a += b); }
    friend STRING operator~(const STRING& text) { return text; }

    void Clear() { m_text.clear(); }
    /// Reserves room; the text stays as it is.
    void Resize(unsigned capacity) { m_text.reserve(capacity); }
    /// Removes `count` bytes at `start`. False, and nothing changes, unless all of them are there.
    bool Trim(unsigned start, unsigned count);
    STRING& ToLower();
    STRING& ToUpper();
    /// Appends `suffix` unless the text is empty or its last byte is any byte of `suffix`.
    STRING& AppendStringAtLastIfNot(const STRING& suffix, bool caseSensitive = true);

    // Numbers: the longest number at the start of the text, after white space, or 0

    int ToInteger() const;
    int64_t ToInteger64() const;
    double ToDouble() const;
    float ToFloat() const;

    // Formatting, as by printf

    [[gnu::format(printf, 1, 2)]] static STRING Formatted(const char* format, ...);
    /// Replaces the text. The arguments may point into it.
    [[gnu::format(printf, 2, 3)]] STRING& Format(const char* format, ...);
    [[gnu::format(printf, 2, 0)]] void FormatBody(const char* format, va_list arguments);

    // Paths and addresses. Double quotes are dropped, '\' counts as '/', and `lower` lower-cases the result.

    /// True when the text holds a ':', or starts with a '/' and that counts.
    bool HasAbsolutePath(bool slashIsAbsolute) const;
    /// The text before the last separator, with its separators as they are.
    STRING GetPath(bool lower = false) const;
    STRING GetFileName(bool lower = false) const;
    STRING GetFileNameOnly(bool lower = false) const;
    /// Without the dot.
    STRING GetExtension(bool lower = false) const;
    STRING ConvertExtension(const STRING& extension) const;
    /// Host and port of an http or https address, else empty. `scheme` is set only along with a domain.
    STRING GetDomain(bool lower = false, STRING* scheme = nullptr) const;
    /// The folder between the domain and the file name, with no '/' at either end.
    STRING GetSubPath(bool lower = false) const;
    /// Resolves "." and "..", which never leaves the root or the host, and makes every separator one '/'.
    STRING ArrangePath() const;

    // Word sets. Here a word is a run of bytes other than the blank.

    /// Appends the words of `words` that are missing, in ascending order.
    STRING& operator|=(const STRING& words);
    /// Removes the words of `words`, and leaves the rest in ascending order.
    STRING& operator&=(const STRING& words);
    friend STRING operator|(STRING a, const STRING& b) { return std::move(a |= b); }
    /// True when the two have a word in common.
    friend bool operator&(const STRING& a, const STRING& b) { return a.SharesWordWith(b); }

    // Wide text and conversions are not supported: these give empty or unchanged text after a failed check.

    explicit STRING(const wchar_t* text);
    STRING& Format(const wchar_t* format, ...);
    const wchar_t* GetStringInUnicode(unsigned* length = nullptr) const;
    static STRING FromUTF8(const char* text);
    /// Passes when the string is UTF-8 already.
    void ConvertToUTF8();
    void ConvertToEnglish();
    /// The stored bytes are the local form.
    void ConvertToLocal() {}

    // Output, which bypasses the logger's switches

    void PrintToConsole() const;
    /// There are no message boxes here: prints to the console.
    void PrintToMsgBox(const STRING& caption, void* window) const;
    /// There is no debugger output here.
    void PrintToDebug() const {}

    template <class Traits>
    friend std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& stream, const STRING& text)
    {
        return stream << text.c_str();
    }

private:
    static std::string_view ViewOf(const char* text) { return text ? text : ""; }
    static std::string_view ViewOf(std::string_view text) { return text; }
    static std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

    bool SharesWordWith(const STRING& other) const;

    std::string m_text;
    bool m_utf8 = UTF8Encoding.load(std::memory_order_relaxed);
};

/// `folder`, one '/' and `name`; `name` alone when there is no folder.
STRING JoinPath(const STRING& folder, const STRING& name);

/// The non-empty pieces of `text` between delimiters, as views into it.
std::vector<std::string_view> SplitText(std::string_view text, char delimiter);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace zarn

template <>
struct std::hash<zarn::STRING> {
    size_t operator()(const zarn::STRING& text) const noexcept { return std::hash<std::string_view>()(text); }
};

#include "Base/BaseLibrary/Core/ClassicLocaleGuard.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace zarn {
namespace {

/// Most texts fit in here, and are printed only once.
constexpr size_t kScratchSize = 256;

/// A failed check for each conversion that the engine's formats are not meant to use.
void CheckConversions(const char* format)
{
    constexpr const char* kModifiers = " +-#0123456789.*hlzFLN";
    constexpr std::string_view kConversions = "%cCsSegGdiouxXfpn";
    for (const char* at = std::strchr(format, '%'); at; at = *at ? std::strchr(at + 1, '%') : nullptr) {
        at += 1 + std::strspn(at + 1, kModifiers);
        Verify(kConversions.find(*at) != std::string_view::npos);
    }
}

[[gnu::format(printf, 3, 0)]] int Print(char* buffer, size_t capacity, const char* format, va_list arguments)
{
    const CClassicLocaleGuard classic;
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(buffer, capacity, format, copy);
    va_end(copy);
    return length;
}

} // namespace

STRING STRING::Formatted(const char* format, ...)
{
    STRING text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatBody(format, arguments);
    va_end(arguments);
    return text;
}

STRING& STRING::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatBody(format, arguments);
    va_end(arguments);
    return *this;
}

void STRING::FormatBody(const char* format, va_list arguments)
{
    if (!format)
        return Clear();
    CheckConversions(format);

    char scratch[kScratchSize];
    const int length = Print(scratch, sizeof scratch, format, arguments);
    if (length < 0)
        return;
    try {
        if (static_cast<size_t>(length) < sizeof scratch) {
            m_text = scratch;
        } else {
            std::string text(static_cast<size_t>(length), '\0');
            Print(text.data(), text.size() + 1, format, arguments);
            m_text = STRING(std::move(text)).m_text;
        }
    } catch (const std::exception&) {
        Verify(false);
    }
}

} // namespace zarn

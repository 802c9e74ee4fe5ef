#include "Base/BaseLibrary/Core/Utf8.h"

#include <cstdint>

namespace zarn {

namespace {

constexpr unsigned kMaxLength = 4;

struct SByteRange {
    uint8_t first;
    uint8_t last;

    bool Holds(char byte) const { return static_cast<uint8_t>(byte) >= first && static_cast<uint8_t>(byte) <= last; }
};

struct SUtf8Form {
    SByteRange lead;
    SByteRange second;
    unsigned length;
};

constexpr SByteRange kContinuation = {0x80, 0xBF};

/// The well-formed sequences: no overlong form, no surrogate, nothing above U+10FFFF.
constexpr SUtf8Form kUtf8Forms[] = {
    {{0x00, 0x7F}, {}, 1},           //
    {{0xC2, 0xDF}, {0x80, 0xBF}, 2}, //
    {{0xE0, 0xE0}, {0xA0, 0xBF}, 3}, //
    {{0xE1, 0xEC}, {0x80, 0xBF}, 3}, //
    {{0xED, 0xED}, {0x80, 0x9F}, 3}, //
    {{0xEE, 0xEF}, {0x80, 0xBF}, 3}, //
    {{0xF0, 0xF0}, {0x90, 0xBF}, 4}, //
    {{0xF1, 0xF3}, {0x80, 0xBF}, 4}, //
    {{0xF4, 0xF4}, {0x80, 0x8F}, 4},
};

/// The length of the character that `text` starts, as far as the text goes; 0 when it starts none.
unsigned PromisedLength(std::string_view text)
{
    for (const SUtf8Form& form : kUtf8Forms) {
        if (text.empty() || !form.lead.Holds(text[0]))
            continue;
        for (unsigned i = 1; i < form.length && i < text.size(); ++i) {
            if (!(i == 1 ? form.second : kContinuation).Holds(text[i]))
                return 0;
        }
        return form.length;
    }
    return 0;
}

} // namespace

unsigned Utf8Length(std::string_view text)
{
    const unsigned length = PromisedLength(text);
    return length <= text.size() ? length : 0;
}

unsigned Utf8UnfinishedLength(std::string_view text)
{
    for (unsigned length = 1; length < kMaxLength && length <= text.size(); ++length) {
        if (PromisedLength(text.substr(text.size() - length)) > length)
            return length;
    }
    return 0;
}

} // namespace zarn

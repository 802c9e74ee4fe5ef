#include "Base/BaseLibrary/Core/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace zarn {

namespace {

constexpr unsigned kMaxLength = 4;
constexpr unsigned kContinuationBits = 6;
constexpr uint8_t kContinuationMask = (1 << kContinuationBits) - 1;

/// The bits that mark a lead byte, by the number of bytes that follow it.
constexpr uint8_t kLeadMarks[kMaxLength] = {0x00, 0xC0, 0xE0, 0xF0};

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

/// The character that a text starts.
struct SSequence {
    unsigned length = 0; ///< What its lead byte promises; 0 when there is none.
    unsigned sound = 0;  ///< How many of those bytes are there and in their range.
};

SSequence ScanSequence(std::string_view text)
{
    for (const SUtf8Form& form : kUtf8Forms) {
        if (text.empty() || !form.lead.Holds(text[0]))
            continue;
        unsigned sound = 1;
        while (sound < form.length && sound < text.size() &&
               (sound == 1 ? form.second : kContinuation).Holds(text[sound]))
            ++sound;
        return {form.length, sound};
    }
    return {};
}

} // namespace

unsigned Utf8Length(std::string_view text)
{
    const auto [length, sound] = ScanSequence(text);
    return sound == length ? length : 0;
}

unsigned Utf8UnfinishedLength(std::string_view text)
{
    for (unsigned tail = 1; tail < kMaxLength && tail <= text.size(); ++tail) {
        const auto [length, sound] = ScanSequence(text.substr(text.size() - tail));
        if (sound == tail && length > tail)
            return tail;
    }
    return 0;
}

char32_t TakeUtf8Character(std::string_view& text)
{
    const auto [length, sound] = ScanSequence(text);
    const std::string_view bytes = text.substr(0, std::max(sound, 1u));
    text.remove_prefix(bytes.size());
    if (bytes.size() != length)
        return kReplacementCharacter;

    char32_t character = static_cast<uint8_t>(bytes[0]) ^ kLeadMarks[length - 1];
    for (const char byte : bytes.substr(1))
        character = character << kContinuationBits | (byte & kContinuationMask);
    return character;
}

void AppendUtf8Character(std::string& text, char32_t character)
{
    unsigned following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    text += char(kLeadMarks[following] | character >> following * kContinuationBits);
    while (following--)
        text += char(kContinuation.first | (character >> following * kContinuationBits & kContinuationMask));
}

} // namespace zarn

#include "Base/BaseLibrary/Host/JavaString.h"

#include <cstdint>
#include <vector>

namespace zarn {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr uint8_t kFirstTrail = 0x80;
constexpr uint8_t kLastTrail = 0xBF;
constexpr int kTrailBits = 6;
constexpr uint8_t kTrailMask = (1 << kTrailBits) - 1;

/// The well-formed sequences. The range of the second byte rules out overlong forms, surrogates and too large values.
constexpr struct {
    uint8_t firstLead, lastLead, firstSecond, lastSecond;
    int trailCount;
} kSequences[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 1}, {0xE0, 0xE0, 0xA0, 0xBF, 2}, {0xE1, 0xEC, 0x80, 0xBF, 2}, {0xED, 0xED, 0x80, 0x9F, 2},
    {0xEE, 0xEF, 0x80, 0xBF, 2}, {0xF0, 0xF0, 0x90, 0xBF, 3}, {0xF1, 0xF3, 0x80, 0xBF, 3}, {0xF4, 0xF4, 0x80, 0x8F, 3},
};

/// Takes one character from the front. The byte that breaks a sequence off is left for the next call.
char32_t TakeCharacter(std::string_view& text)
{
    const uint8_t lead = text.front();
    text.remove_prefix(1);
    if (lead < kFirstTrail)
        return lead;

    for (const auto& sequence : kSequences) {
        if (lead < sequence.firstLead || lead > sequence.lastLead)
            continue;
        char32_t character = lead & (kTrailMask >> sequence.trailCount);
        for (int i = 0; i < sequence.trailCount; ++i) {
            const uint8_t trail = text.empty() ? 0 : text.front();
            if (trail < (i ? kFirstTrail : sequence.firstSecond) || trail > (i ? kLastTrail : sequence.lastSecond))
                return kReplacement;
            character = character << kTrailBits | (trail & kTrailMask);
            text.remove_prefix(1);
        }
        return character;
    }
    return kReplacement;
}

void AppendCharacter(std::string& text, char32_t character)
{
    constexpr uint8_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    int trailCount = (character >= 0x80) + (character >= 0x800) + (character >= kFirstPaired);
    text += char(kLeadMarks[trailCount] | character >> trailCount * kTrailBits);
    while (trailCount--)
        text += char(kFirstTrail | (character >> trailCount * kTrailBits & kTrailMask));
}

bool IsSurrogate(char32_t unit, char32_t kind)
{
    return (unit & ~kSurrogateMask) == kind;
}

} // namespace

jstring NewJavaString(JNIEnv* env, std::string_view utf8)
{
    std::vector<jchar> units(utf8.size() + 1);
    jsize count = 0;
    while (!utf8.empty()) {
        const char32_t character = TakeCharacter(utf8);
        if (character < kFirstPaired) {
            units[count++] = jchar(character);
        } else {
            units[count++] = jchar(kHighSurrogate | (character - kFirstPaired) >> kSurrogateBits);
            units[count++] = jchar(kLowSurrogate | (character & kSurrogateMask));
        }
    }
    return env->NewString(units.data(), count);
}

std::string ReadJavaString(JNIEnv* env, jstring text)
{
    if (!text)
        return {};
    const jsize count = env->GetStringLength(text);
    std::vector<jchar> units(size_t(count) + 1); // The last unit stays 0, so that every character has a successor.
    env->GetStringRegion(text, 0, count, units.data());

    std::string utf8;
    utf8.reserve(count);
    for (jsize i = 0; i < count; ++i) {
        char32_t character = units[i];
        if (IsSurrogate(character, kHighSurrogate) && IsSurrogate(units[i + 1], kLowSurrogate))
            character = kFirstPaired + ((character & kSurrogateMask) << kSurrogateBits | (units[++i] & kSurrogateMask));
        else if (IsSurrogate(character, kHighSurrogate) || IsSurrogate(character, kLowSurrogate))
            character = kReplacement;
        AppendCharacter(utf8, character);
    }
    return utf8;
}

} // namespace zarn

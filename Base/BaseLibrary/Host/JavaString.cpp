#include "Base/BaseLibrary/Host/JavaString.h"

#include "Base/BaseLibrary/Core/Utf8.h"

#include <vector>

namespace zarn {
namespace {

constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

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
        const char32_t character = TakeUtf8Character(utf8);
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
            character = kReplacementCharacter;
        AppendUtf8Character(utf8, character);
    }
    return utf8;
}

} // namespace zarn

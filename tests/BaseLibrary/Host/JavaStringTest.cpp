/*
 * Checks text conversion between native bytes and Java strings in both directions, in the JNI
 * environment that the test support supplies. Malformed input is replaced by U+FFFD rather than
 * refused, and the tables fix how many replacements each malformed run gives.
 */
#include "Base/BaseLibrary/Host/JavaString.h"

#include "tests/Support/BaseLibrary/JavaHost.h"

#include <gtest/gtest.h>

namespace zarn {

using namespace std::literals;

TEST(JavaString, BytesBecomeUtf16WithReplacementsForWhatIsMalformed)
{
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"", u""},
        {"a\0é한😀"sv, u"a\0é한😀"sv},
        {"\xFF-\x80", u"\uFFFD-\uFFFD"},
        {"\xED\x95-\xF0\x9F\x98", u"\uFFFD-\uFFFD"}, // cut short
        {"\xC0\x80", u"\uFFFD\uFFFD"},               // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},     // a surrogate
        {"\xF4\x90", u"\uFFFD\uFFFD"},               // beyond U+10FFFF
    };
    JNIEnv* env = JavaEnvironment();
    for (const auto& [bytes, expected] : cases) {
        const jstring text = NewJavaString(env, bytes);
        std::vector<jchar> units(env->GetStringLength(text));
        env->GetStringRegion(text, 0, jsize(units.size()), units.data());
        env->DeleteLocalRef(text);
        EXPECT_EQ(units, std::vector<jchar>(expected.begin(), expected.end())) << bytes;
    }
}

TEST(JavaString, Utf16BecomesBytesWithReplacementsForLoneSurrogates)
{
    // 0xD83D 0xDE00 is the pair for 😀. After it come a low half alone, a high half in front of '-'
    // and a high half with nothing behind it, where looking for a partner must not run past the
    // end.
    const jchar units[] = {'a', 0xE9, 0xD55C, 0xD83D, 0xDE00, 0xDE00, 0xD83D, '-', 0xD83D};
    JNIEnv* env = JavaEnvironment();
    const jstring text = env->NewString(units, std::size(units));
    EXPECT_EQ(ReadJavaString(env, text), "aé한😀\uFFFD\uFFFD-\uFFFD");
    EXPECT_EQ(ReadJavaString(env, nullptr), "");
    env->DeleteLocalRef(text);
}

} // namespace zarn

/*
 * Pins down the rules of the text type: what it stores, how it edits, searches, formats and
 * parses, and how it splits paths and addresses. Several tests run a table of inputs and expected
 * results through a few methods. Two tests change state shared by the whole process, the default
 * encoding and the numeric locale, and set it back once they are done with it.
 */
#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Core/Utf8.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <tuple>

namespace zarn {
namespace {

using namespace std::string_view_literals;

TEST(String, HoldsNoNulAndOrdersAsUnsignedBytes)
{
    EXPECT_EQ(STRING(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(STRING("ab\0c"sv).size(), 2u);
    EXPECT_EQ((STRING("ab") + '\0').size(), 2u);
    EXPECT_LT(STRING("FLOAT"), STRING("FLOAT4"));
    // 0x7A sorts below 0xC3 only when bytes compare as unsigned; a signed 0xC3 is negative.
    EXPECT_LT(STRING("z"), STRING("\xC3\xA9"));
}

TEST(String, TakesItsEncodingAtConstructionAndCarriesItOnlyByAssignment)
{
    const STRING ansi = "a";
    STRING::UTF8Encoding = true;
    // The copy constructor reads the flag rather than the encoding of its source. Assigning plain
    // text keeps the encoding, and assigning another STRING takes over that one's.
    STRING copy = ansi;
    STRING::UTF8Encoding = false;
    EXPECT_TRUE(copy.IsUTF8());
    EXPECT_TRUE((copy = "b").IsUTF8());
    EXPECT_FALSE((copy = ansi).IsUTF8());
}

TEST(String, FindsAndReplacesWholeWords)
{
    // Letters, digits and the underscore belong to a word and bytes above ASCII do not, so the
    // match in the last case starts at 2. That literal is split because \xA9ab would read as one
    // longer escape.
    const std::pair<const char*, unsigned> cases[] = {{"x ab_c ab.", 7},
                                                      {"xab ab", 4},
                                                      {"1ab ab2", STRING::kNotFound},
                                                      {"\xC3\xA9"
                                                       "ab",
                                                       2}};
    for (const auto& [text, position] : cases)
        EXPECT_EQ(STRING(text).FindWord("ab"), position) << text;
    EXPECT_EQ(STRING("ab").FindWord("ab", STRING::kNotFound), STRING::kNotFound);

    // The search goes on behind the inserted text; the pos inside pos.x is itself a whole word and
    // would match again.
    EXPECT_EQ(STRING("pos posX pos").ReplaceWord("pos", "pos.x"), "pos.x posX pos.x");
    EXPECT_EQ(STRING("aaa").Replace("aa", "b"), "ba");
    EXPECT_EQ(STRING("aaa").Replace("", "b"), "aaa");
}

TEST(String, EditsStayInsideTheText)
{
    STRING text = "wxyz";
    EXPECT_FALSE(text.Trim(2, 3));
    // 2 + ~0u wraps to 1, which a check of the plain sum would accept.
    EXPECT_FALSE(text.Trim(2, ~0u));
    EXPECT_TRUE(text.Trim(1, 2));
    EXPECT_EQ(text, "wz");
    EXPECT_EQ(text.SubStr(5, 2), "");
    EXPECT_EQ(text.SubStr(1, 100), "z");
    EXPECT_EQ(text.AppendStringAtLastIfNot("Z/", false), "wz");
    EXPECT_EQ(text.AppendStringAtLastIfNot("Z/", true), "wzZ/");

    // The size passed to CopyStringTo leaves out the NUL: two characters need three bytes.
    char buffer[3];
    EXPECT_STREQ(text.CopyStringTo(buffer, 2), "wz");
}

TEST(String, TreatsWordsAsSets)
{
    // The left text stays as written, and the words it lacks follow, sorted and once each.
    EXPECT_EQ(STRING("b  a") | "d b a c c", "b  a c d");
    EXPECT_EQ(STRING() | "b a", "a b");
    EXPECT_EQ(STRING("c b a b") &= "b", "a c");
    EXPECT_TRUE(STRING("x y") & "z y");
    EXPECT_FALSE(STRING("xy ") & "x ");
}

TEST(String, GetCharTakesOnlyWellFormedUtf8)
{
    CLogCapture log;
    for (const std::string_view good : {"a", "\xC2\x80", "\xE2\x82\xAC", "\xF4\x8F\xBF\xBF"}) {
        STRING character;
        EXPECT_EQ(("x" + STRING(good) + "y").GetChar(1, &character), 1 + good.size());
        EXPECT_EQ(character, good);
    }
    // In order: an overlong form, a lone continuation byte, a cut character, a wrong continuation,
    // a surrogate, a value above U+10FFFF and the empty text. Each moves on by one byte, so a loop
    // over damaged text still advances, and each costs one failed check, seven in all.
    for (const char* bad : {"\xC0\x80", "\x80", "\xE2\x82", "\xE2\x82x", "\xED\xA0\x80", "\xF4\x90\x80\x80", ""}) {
        STRING character = "kept";
        EXPECT_EQ(STRING(bad).GetChar(0, &character), 1u);
        EXPECT_EQ(character, "kept");
    }
    EXPECT_EQ(log.FailedChecks(), 7);
}

TEST(Utf8, OnlyTheSoundStartOfACharacterCountsAsUnfinished)
{
    // An unfinished end is one that more bytes could complete: \xED alone may still become a
    // character, but \xED\xA0 can only start a surrogate.
    const std::pair<const char*, unsigned> cases[] = {
        {"", 0}, {"a한", 0}, {"한\xED", 1}, {"a\xF0\x9F\x98", 3}, {"\xED\xA0", 0}, {"\xF0z", 0}, {"\x80", 0},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(Utf8UnfinishedLength(text), length) << text;
}

TEST(String, FormatsAnyLengthEvenFromItself)
{
    CLogCapture log;
    // The format adds six characters, so 249 gives 255, which fills 256 bytes with its NUL, and
    // 250 is the first to pass that. The text is also its own argument and must stay readable
    // until the result is built.
    for (const size_t length : {0, 249, 250, 251, 5000}) {
        const std::string body(length, 'x');
        STRING text = body;
        EXPECT_EQ(text.Format("%s%5.2f%%", text.c_str(), 3.14159), body + " 3.14%");
    }
    EXPECT_EQ(log.FailedChecks(), 0);
    EXPECT_EQ(STRING::Formatted("%.1E", 150.0), "1.5E+02");
    EXPECT_EQ(log.FailedChecks(), 1);
}

TEST(String, ReadsTheNumberAtItsStart)
{
    EXPECT_EQ(STRING(" -12px").ToInteger(), -12);
    EXPECT_EQ(STRING("px").ToInteger(), 0);
    EXPECT_EQ(STRING("4294967295").ToInteger(), -1);
    EXPECT_EQ(STRING("+2.5e1x").ToDouble(), 25.0);
}

TEST(String, NumbersIgnoreTheLocaleOfTheProcess)
{
    // Few machines have a locale with a decimal comma installed, so the test compiles its own.
    const CTemporaryFolder folder;
    folder.Write("charmap", "<code_set_name> ANSI_X3.4-1968\nCHARMAP\n<U002C> \\x2c\nEND CHARMAP\n");
    folder.Write("source", "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
    const std::string compile = "cd '" + folder.Path() + "' && localedef -c -f ./charmap -i ./source ./comma 2>log";
    // The exit status is ignored because setlocale below tells whether the locale is usable.
    std::ignore = std::system(compile.c_str());
    setenv("LOCPATH", folder.Path().c_str(), 1);
    const bool localeIsSet = std::setlocale(LC_NUMERIC, "comma") != nullptr;
    unsetenv("LOCPATH");
    ASSERT_TRUE(localeIsSet) << folder.Read("log");

    EXPECT_EQ(STRING::Formatted("%.1f", 2.5), "2.5");
    EXPECT_EQ(STRING("2.5").ToDouble(), 2.5);
    // std::to_string follows the locale, which proves that the comma is in force for the two
    // checks above.
    EXPECT_EQ(std::to_string(2.5), "2,500000");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(StringPath, SplitsIntoFolderNameAndExtension)
{
    const struct {
        STRING path, folder, name, stem, extension, converted;
    } cases[] = {
        {"\"C:\\Data\\a.b.HWM\"", "C:\\Data", "a.b.HWM", "a.b", "HWM", "C:\\Data/a.b.x"},
        {"a.d/noext", "a.d", "noext", "noext", "", "a.d/noext.x"},
        {"/r.txt", "", "r.txt", "r", "txt", "/r.x"},
        {".cfg", "", ".cfg", "", "cfg", ".x"},
        {"a/b/", "a/b", "", "", "", "a/b/.x"},
    };
    for (const auto& [path, folder, name, stem, extension, converted] : cases) {
        EXPECT_EQ(path.GetPath(), folder);
        EXPECT_EQ(path.GetFileName(), name);
        EXPECT_EQ(path.GetFileNameOnly(), stem);
        EXPECT_EQ(path.GetExtension(), extension);
        EXPECT_EQ(path.ConvertExtension("x"), converted);
    }
    EXPECT_EQ(cases[0].path.GetExtension(true), "hwm");
}

TEST(StringPath, SplitsAddresses)
{
    const struct {
        STRING address, scheme, domain, subPath;
    } cases[] = {
        {"HTTPS://Srv:8080/A/b/c.lua", "https://", "srv:8080", "a/b"},
        {"\"http://h/c.lua\"", "http://", "h", ""},
        {"http://h", "http://", "h", ""},
        {"http:///a/b", "untouched", "", ""},
        {"ftp://x/y/z", "untouched", "", ""},
    };
    for (const auto& [address, scheme, domain, subPath] : cases) {
        // The preset text shows that GetDomain leaves the scheme alone when it finds no domain.
        STRING found = "untouched";
        EXPECT_EQ(address.GetDomain(true, &found), domain);
        EXPECT_EQ(found, scheme);
        EXPECT_EQ(address.GetSubPath(true), subPath);
    }
}

TEST(StringPath, ResolvesDotsWithoutLeavingTheRootOrTheHost)
{
    // A .. with nothing left to drop is ignored: //a//../../b/ loses a to the first, nothing to
    // the second, and ends as /b/.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/a/./b/../c.lua", "http://h/a/c.lua"},
        {"HTTPS://h/../e/x", "HTTPS://h/e/x"},
        {"x\\y\\..\\z.txt", "x/z.txt"},
        {"a/../../b.txt", "b.txt"},
        {"/x.txt", "/x.txt"},
        {"//a//../../b/", "/b/"},
    };
    for (const auto& [path, arranged] : cases)
        EXPECT_EQ(STRING(path).ArrangePath(), arranged);
}

TEST(StringPath, JoinsWithOneSlashAndNoneWithoutAFolder)
{
    EXPECT_EQ(JoinPath("a", "b"), "a/b");
    EXPECT_EQ(JoinPath("a/", "b"), "a/b");
    // A slash here would turn a relative name into a path from the root.
    EXPECT_EQ(JoinPath("", "b"), "b");
}

} // namespace
} // namespace zarn

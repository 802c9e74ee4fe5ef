/*
 * Checks the text form of the stream: tagged tokens, plain text split at a delimiter, and a dump
 * for files. In the tagged form a letter and a value alternate, and a wrong letter stops all
 * further reading. The dump variant puts quotes around strings and accepts writes only.
 */
#include "Base/BaseLibrary/Streams/StringSet.h"
#include "Base/BaseLibrary/Streams/StringSetForFile.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(StringSet, WritesTaggedTokensAndReadsThemBack)
{
    CStringSet set;
    // With '|' as delimiter, the space in "a b" does not split the token.
    set.SetDelimiter('|');
    set << true << '\xFE' << uint8_t{254} << 4294967295u << ULong(6) << 1.5f << int64_t{-5'000'000'000} << "a b";
    // A char is written as a signed number and a uint8_t as an unsigned one, so the same bits give
    // -2 and 254.
    EXPECT_EQ(set.GetText(), "b|1|c|-2|y|254|u|4294967295|o|6|f|1.500000|p|-5000000000|t|a b|");

    unsigned size = 0;
    set.GetDataAndSizeInByte(size);
    // The size includes the terminating zero, which GetText does not count.
    EXPECT_EQ(size, set.GetText().size() + 1);

    EXPECT_TRUE(set.Read<bool>());
    EXPECT_EQ(set.Read<char>(), '\xFE');
    EXPECT_EQ(set.Read<uint8_t>(), 254);
    EXPECT_EQ(set.Read<unsigned>(), 4294967295u);
    EXPECT_EQ(set.Read<ULong>().value, 6u);
    EXPECT_EQ(set.Read<float>(), 1.5f);
    EXPECT_EQ(set.Read<int64_t>(), -5'000'000'000);
    EXPECT_EQ(set.Read<STRING>(), "a b");
    EXPECT_TRUE(set.IsAllRead() && !set.IsWrongFormat());
}

TEST(StringSet, StopsAtTheWrongTag)
{
    CLogCapture log;
    CStringSet set;
    set << 1.5f << 2;
    EXPECT_EQ(set.Read(7), 7);
    EXPECT_TRUE(set.IsWrongFormat());
    EXPECT_EQ(set.Read(7), 7);
}

TEST(StringSet, SplitsTextAndKeepsQuotedRunsTogether)
{
    CLogCapture log;
    // Spaces in front are skipped, but a space left over at the end yields one failed read. Quotes
    // stay part of the token, text directly before an opening quote is lost, and a quote that is
    // never closed runs to the end.
    const std::pair<const char*, std::vector<STRING>> cases[] = {
        {"", {}},
        {"  a  b", {"a", "b"}},
        {"a  ", {"a", "<failed>"}},
        {"\"my page.lua\" word", {"\"my page.lua\"", "word"}},
        {"a x=\"b c\" d", {"a", "\"b c\"", "d"}},
        {"a \"b c", {"a", "\"b c"}},
    };
    for (const auto& [text, expected] : cases) {
        CStringSet set(text, false);
        set.SetDelimiter(' ');
        std::vector<STRING> tokens;
        while (!set.IsAllRead())
            tokens.push_back(set.Read<STRING>("<failed>"));
        EXPECT_EQ(tokens, expected) << text;
    }
}

TEST(StringSetForFile, WritesADumpThatCannotBeRead)
{
    CLogCapture log;
    CStringSetForFile dump;
    dump.WriteTag("CModel");
    dump << 3 << 0.5 << "a.hwm"
         << "\"quoted\"";
    // An empty tag only ends the line. The string that already had quotes did not get a second
    // pair.
    dump.WriteTag("");
    EXPECT_EQ(dump.GetText(), "\"CModel\"\n 3 0.500000 \"a.hwm\" \"quoted\"\n");
    EXPECT_EQ(log.FailedChecks(), 0);

    // A quote inside a string fails one check, and the attempt to read fails the other.
    dump << "mis\"placed";
    EXPECT_EQ(dump.Read(7), 7);
    EXPECT_EQ(log.FailedChecks(), 2);
}

} // namespace
} // namespace zarn

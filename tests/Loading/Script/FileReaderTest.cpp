/*
 * Checks how a reader cuts files into tokens in its binary, text and tab forms, and which bytes it
 * writes. Most tests write a small file, open it and turn all its tokens into one line of text,
 * which is compared as a whole. That way a wrong border between two tokens shows up as well as a
 * wrong value. Cut, overlong and unclosed input is mixed in with the ordinary cases.
 */
#include "Main/ResourceFramework/Loading/Script/FileReader.h"

#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::string_literals;

class TokenFiles : public testing::Test {
protected:
    // A failed ASSERT_TRUE leaves only this helper, so the test itself goes on after it.
    void Open(const std::string& content, bool text, bool readFromFile = true, bool tabMode = false)
    {
        ASSERT_TRUE(m_reader.OpenFile(m_folder.Write("file", content), text, readFromFile, tabMode));
    }

    /// The tokens up to the end: <text>, an integer, a float with its integer, or #type.
    STRING ReadAll()
    {
        STRING all;
        // Punctuation has its character code as its type: "{" appears as #123. Integers and floats
        // share TOKEN_NUMBER and are told apart by IsFloat.
        for (TokenType type; (type = m_reader.GetToken()) != TOKEN_END;) {
            if (type == TOKEN_STRING)
                all += "<" + m_reader.GetTokenText() + "> ";
            else if (type != TOKEN_NUMBER)
                all += STRING::Formatted("#%d ", type);
            else if (m_reader.IsFloat())
                all += STRING::Formatted("%.1f(%d) ", m_reader.GetFloatValue(), m_reader.GetIntValue());
            else
                all += STRING::Formatted("%d ", m_reader.GetIntValue());
        }
        return all;
    }

    CLogCapture m_log;
    CTemporaryFolder m_folder;
    // Declared last and so destroyed first, before the folder that holds the file it may have
    // open.
    FileReader m_reader;
};

// In the second row a value begins with too few bytes left, so reading ends there instead of
// taking those bytes for tokens. The string of 400 is shortened to 298, but its rest is skipped
// and the token behind it is still found.
TEST_F(TokenFiles, BinaryTokensEndWhereAValueIsCut)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\x03\x2A\0\0\0\x2A\0\0\x20\xC0\x01xy\0\x09\x2C\xF0\x05\x0B\x0E\x0F"s,
         "42 -2.5(-2) <xy> #123 240 #35 #125 #91 #93 "},
        {"\x09\x03\x09\x09", "#123 "},
        {"\x01unended", ""},
        {"\x01" + std::string(400, 'x') + "\0\x09"s, "<" + std::string(298, 'x') + "> #123 "},
        {"", ""},
    };
    for (const bool readFromFile : {true, false}) {
        for (const auto& [bytes, tokens] : cases) {
            Open(bytes, false, readFromFile);
            EXPECT_EQ(ReadAll(), tokens);
            EXPECT_TRUE(m_reader.IsFileEnd());
        }
        Open("\x09\x09", false, readFromFile);
        // Asks for more than the two bytes there are. The call fails without touching the null
        // target and uses up the file, so no token follows.
        EXPECT_FALSE(m_reader.GetBufferBySize(nullptr, 256));
        EXPECT_EQ(m_reader.GetToken(), TOKEN_END);
    }
}

TEST_F(TokenFiles, ABufferThatDoesNotFitIsPassedOver)
{
    Open("\x03\0\0\0xyz\x02\0\0\0ok\xFF\xFF\xFF\xFF"s, false, false);
    uint8_t bytes[2];
    // More than the array can hold. The three bytes are refused all the same, so this value is not
    // taken as the limit.
    uint32_t length = 9;
    EXPECT_FALSE(m_reader.GetBuffer(bytes, length));
    // The refused block has been skipped whole, so the reader stands at the next length.
    EXPECT_TRUE(m_reader.GetBuffer(bytes, length));
    EXPECT_EQ(std::string(bytes, bytes + length), "ok");
    EXPECT_FALSE(m_reader.GetBuffer(bytes, length));
    EXPECT_EQ(length, 0u);
}

TEST_F(TokenFiles, TextIsCutIntoWordsNumbersStringsAndPunctuation)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"(abc_1 -2.5 3.4.5 'x\'y' 7up -12)", R"(<abc_1> -2.5(-2) <3.4.5> <x\'y> <7up> -12 )"},
        {R"({a:"\\";#,?}/b)", R"(#123 <a> #58 <\\> #59 #36 #44 #35 #125 <b> )"},
        {"a // b\n c /*/ d **/ e /* open", "<a> <c> <e> "},
        {"\"\xB0\"\" \"open", "<\xB0\"> "},
        {std::string(295, 'x'), "<" + std::string(295, 'x') + "> "},
        {std::string(296, 'x'), "#35 <x> "},
    };
    for (const auto& [text, tokens] : cases) {
        Open(text, true);
        EXPECT_EQ(ReadAll(), tokens);
    }

    Open("/*\n*/\n1 {", true);
    m_reader.SetWordMode(true);
    m_reader.GetToken();
    // Hands the same token out again, so "1" is not lost. In word mode it arrives as text, as does
    // the brace.
    m_reader.UnGetToken();
    EXPECT_EQ(ReadAll(), "<1> <{> ");
    EXPECT_EQ(m_reader.GetLine(), 3);
}

TEST_F(TokenFiles, InTabModeATokenIsAWholeCell)
{
    Open("\t\ttwo words, more\t-3\t1.5\r\n\t4 5", true, true, true);
    // Passes the leading tabs but leaves the cell itself unread, as ReadAll still begins with it.
    EXPECT_EQ(m_reader.SkipTab(), TOKEN_CELL);
    EXPECT_EQ(ReadAll(), "<two words, more> #9 -3 #9 1.5(1) #10 #9 <4 5> ");
    EXPECT_EQ(m_reader.SkipTab(), TOKEN_END);
}

// The last argument chooses between a tab and the end of the line. An empty string is an empty
// cell within a line but a pair of quotes at its end, and -0.0004 is written as plain 0.
TEST_F(TokenFiles, WritersGiveTheBytesOfBothForms)
{
    ASSERT_TRUE(m_reader.OpenFileForWrite(m_folder.Path("text"), true, true));
    PUTSTRING(m_reader, "a b", true);
    PUTSTRING(m_reader, "", true);
    PUTSTRING(m_reader, "", false);
    PUTFLOAT(m_reader, -0.0004f, true);
    PUTFLOAT(m_reader, 1.5f, true);
    PUTVALUE(m_reader, -7, false);

    // Opened on the same reader without closing the text file first, whose contents are complete
    // all the same when they are read below.
    ASSERT_TRUE(m_reader.OpenFileForWrite(m_folder.Path("binary"), false, false));
    m_reader.PutString("x");
    m_reader.PutShortInt(-2);
    m_reader.PutFloat(1);
    m_reader.CloseFile();

    EXPECT_EQ(m_folder.Read("text"), "\"a b\"\t\t \"\" \n0\t1.500000\t-7\n");
    EXPECT_EQ(m_folder.Read("binary"), "x\0\xFE\xFF\0\0\x80\x3F"s);
}

} // namespace
} // namespace zarn

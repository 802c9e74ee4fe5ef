/*
 * Runs the token reader over each input twice, first token by token and then from the start again
 * as bare values. The form's bits choose text or binary and the ways of reading. An input is
 * accepted if it opens and the first pass meets no error token; the second pass does not change
 * that.
 */
#include "Main/ResourceFramework/Loading/Script/FileReader.h"
#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

namespace zarn::fuzz {
namespace {

using namespace std::string_literals;

enum FormBit : uint8_t { kText = 0x1, kFromFile = 0x2, kTabMode = 0x4, kWordMode = 0x8 };

/// Token files, as tokens and then as bare values.
class CTokenTarget final : public CTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        // The suffix keeps the zero bytes: without it, the string would end at the first one,
        // after two bytes.
        const std::string binary = "\x03\x2A\0\0\0\x2A\0\0\x20\xC0\x01xy\0\x09\x2C\xF0\x0B\x0E\x0F"s;
        const std::string text = "{abc_1: -2.5, 'x\\'y'; [7] # // a\n /* b */ \"\xB0\"\"}";
        return {{0, binary},
                {kFromFile, binary},
                {kText, text},
                {kText | kWordMode, text},
                {kText | kTabMode, "\t\ttwo words\t-3\t1.5\r\n\t4 5"}};
    }

    bool Read(uint8_t form, const std::string& bytes) override
    {
        m_log.Clear();
        FileReader reader;
        if (!reader.OpenFile(m_folder.Write("tokens", bytes), form & kText, form & kFromFile, form & kTabMode))
            return false;
        reader.SetWordMode(form & kWordMode);

        bool sound = true;
        size_t count = 0;
        for (TokenType type; (type = reader.GetToken()) != TOKEN_END;) {
            // Also bounds the loop: a reader that stands still on a 3-byte input is stopped at its
            // fourth token.
            Demand(++count <= bytes.size(), "every token takes at least a byte");
            // An error is noted but does not end the pass, so the reader has to go on from it.
            sound &= type != TOKEN_ERROR;
            if (type == TOKEN_NEWLINE)
                reader.SkipTab();
        }

        reader.SetPosition(0);
        uint8_t buffer[16];
        uint32_t length = 0;
        while (reader.GetString())
            reader.GetBuffer(buffer, length);
        return sound;
    }

    CLogCapture m_log;
    CTemporaryFolder m_folder;
};

} // namespace

std::unique_ptr<CTarget> MakeTokenTarget()
{
    return std::make_unique<CTokenTarget>();
}

} // namespace zarn::fuzz

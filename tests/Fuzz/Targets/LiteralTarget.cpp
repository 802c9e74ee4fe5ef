/*
 * Holds the literal scanner against itself and against the Lua compiler. Each input is scanned as
 * one block and again in small blocks, and both the text and the records have to agree. Then the
 * scanned text has to compile exactly when the input does.
 */
#include "Base/BaseFunctionObjects/Script/LiteralScanner.h"
#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <lauxlib.h>
#include <lua.h>

#include <utility>

namespace zarn::fuzz {
namespace {

/// The literal scanner; the form is the size of the blocks that it is fed. The text is compiled, and never run.
class CLiteralTarget final : public CTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        return {
            {0, R"lua(a = "$(_CURPATH_)a.png" b = '$(_AUTOLOADOFF_)b.lua' c = "$(_AUTOLOADON_)c" -- "d.hwm")lua"},
            {3, "--[==[ 'a.lua' ]==] s = [[ \"b.png\" ]] .. t['../c.hwa']"},
            {7, "return '\\x24(_CURPATH_)\\065\\n\\'\\z \r\n \\\r\n.lua', \"http://h/\\\\.jpg\""},
        };
    }

    bool Read(uint8_t form, const std::string& bytes) override
    {
        m_log.Clear();
        const auto whole = Scan(bytes, bytes.size());
        // Forms 0 to 255 give blocks of 1 to 256 bytes. A size of 0 would hand out an empty block
        // at once, whatever the input holds.
        Demand(Scan(bytes, form + 1u) == whole, "where the blocks end makes no difference");

        const bool compiles = Compiles(bytes);
        Demand(Compiles(whole.first) == compiles, "the scanner neither breaks a script nor mends one");
        return compiles;
    }

    /// The text for the compiler, and the records.
    static std::pair<std::string, std::vector<std::string>> Scan(std::string_view rest, size_t blockSize)
    {
        const auto nextBlock = [&] {
            // The last block may be shorter than the others, so what is removed is the block's own
            // size: taking more than is left would be undefined.
            const std::string_view block = rest.substr(0, blockSize);
            rest.remove_prefix(block.size());
            return block;
        };
        // The address has quotes, a backslash and a line break: if these entered a literal
        // unescaped, the text could stop compiling.
        CLiteralScanner scanner(nextBlock, "http://host/a \"b\"\\\n/");
        std::string text;
        for (std::string_view piece; !(piece = scanner.NextPiece()).empty();)
            text += piece;
        return {text, scanner.Records()};
    }

    static bool Compiles(const std::string& text)
    {
        const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
        // The mode "t" admits source text only, so a precompiled chunk is refused.
        return luaL_loadbufferx(state.get(), text.data(), text.size(), "input", "t") == LUA_OK;
    }

    CLogCapture m_log;
};

} // namespace

std::unique_ptr<CTarget> MakeLiteralTarget()
{
    return std::make_unique<CLiteralTarget>();
}

} // namespace zarn::fuzz

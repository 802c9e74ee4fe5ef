/*
 * Checks the markers such as $(_CURPATH_) that the script manager replaces in quoted Lua literals
 * while it compiles a chunk, and the search for script names that works on the same literals. The
 * current path is read from the global _ZARN_FOR_CURRENT_PATH_, so a test sets it before it
 * compiles. Because the replacement sits in front of Lua's own compiler, the tests also compare
 * the loaders with a stock Lua state, down to the bytecode and the error texts.
 */
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Files/EncodedFile.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gmock/gmock.h>
#include <lauxlib.h>
#include <lualib.h>

namespace zarn {
namespace {

using testing::ElementsAre;

class LiteralMarkers : public testing::Test, public CScriptContext<> {
protected:
    std::list<STRING> Extract(std::string_view source)
    {
        // A fresh name for each call, script1.lua and so on, keeps one extraction from meeting the
        // file of another.
        const std::string name = "script" + std::to_string(++m_scriptCount) + ".lua";
        std::list<STRING> files;
        // The cast to a reference throws if the context has another kind of script manager, so a
        // wrong setup can't pass unnoticed.
        dynamic_cast<CLuaScriptManager&>(Script()).ExtractLuaFiles(folder.Write(name, source), files);
        return files;
    }

private:
    int m_scriptCount = 0;
};

TEST_F(LiteralMarkers, AreReplacedInQuotedLiteralsOnly)
{
    // Each case holds the current path, a Lua expression and the value it must give. An empty path
    // removes the marker together with a slash or backslash after it. The autoload markers vanish
    // first, so '$(_CUR$(_AUTOLOADOFF_)PATH_)a' still becomes "p/a". A literal with a marker ends
    // at a zero byte and is cut to 298 characters in the long case, while a literal without one
    // keeps all 400. A marker behind a zero byte is not seen, so those 14 bytes stay as they are.
    const struct {
        std::string path, literal, value;
    } cases[] = {
        {"pages/shop", "'$(_CURPATH_)item.lua'", "pages/shop/item.lua"},
        {"", "'$(_CURPATH_)item.lua'", "item.lua"},
        {"", "'$(_CURPATH_)/item.lua'", "item.lua"},
        {"", R"('$(_CURPATH_)\\item.lua')", "item.lua"},
        {"p", "'a$(_CURPATH_)b$(_CURPATH_)c'", "ap/bp/c"},
        {"x$(_CURPATH_)", "'$(_CURPATH_)a'", "a"},
        {"c:\\\"q\"\n", "'$(_CURPATH_)a'", "c:\\\"q\"\n/a"},
        {"p", "\"$(_AUTOLOADOFF_)a$(_AUTOLOADON_)'\"", "a'"},
        {"p", "'$(_CUR$(_AUTOLOADOFF_)PATH_)a'", "p/a"},
        {"p", "'\\36(_CUR\\z \n PATH\\x5f)a\\0461\\r'", "p/a.1\r"},
        {"p", R"('$(_CURPATH_)a\0b')", "p/a"},
        {"p", R"('a\0$(_CURPATH_)')", std::string("a\0$(_CURPATH_)", 14)},
        {"p", "[[$(_CURPATH_)'$(_CURPATH_)']]", "$(_CURPATH_)'$(_CURPATH_)'"},
        {"p", "[=[]]'$(_CURPATH_)']=] .. '$(_CURPATH_)'", "]]'$(_CURPATH_)'p/"},
        {"p", "-- it's\n --[==[ ]] \" ]==] '$(_CURPATH_)'", "p/"},
        {"p", "--[ ' \r({['$(_CURPATH_)'] = '--'})['p/']", "--"},
        {"p", "'$(_AUTOLOADOFF_)" + std::string(400, 'x') + "'", std::string(298, 'x')},
        {"p", "'" + std::string(400, 'x') + "'", std::string(400, 'x')},
    };
    for (const auto& [path, literal, value] : cases) {
        // This has to come before Eval, since the path goes into the literal when the expression
        // is compiled.
        Script().SetValue("_ZARN_FOR_CURRENT_PATH_", STRING(path));
        EXPECT_EQ(Eval(literal), '"' + value + '"') << literal;
    }
}

TEST_F(LiteralMarkers, GiveTheSameValueWhoeverCompiles)
{
    const std::string source = "value = '$(_AUTOLOADOFF_)$(_CURPATH_)a.lua'";
    const std::string plain = folder.Write("plain.lua", source);
    ASSERT_TRUE(CEncodedFile(plain).SaveEncodedFile(folder.Path("encoded.lua"), 3));
    // The value is removed after each check, so a way that runs nothing can't pass on the result
    // of the one before.
    const auto expectValue = [&](std::string_view way) {
        EXPECT_EQ(Script().GetStringValue("value"), "shop/a.lua") << way;
        Script().RemoveValue("value");
    };

    for (const char* name : {"plain.lua", "encoded.lua"}) {
        EXPECT_TRUE(Script().RunScriptFile(folder.Path(name), false, "shop"));
        expectValue(name);
        // The path given to RunScriptFile holds for that run only, so the global is empty again
        // afterwards.
        EXPECT_EQ(Eval("_ZARN_FOR_CURRENT_PATH_"), R"("")");
    }

    // The ways below take no path of their own and find it in this global.
    Script().SetValue("_ZARN_FOR_CURRENT_PATH_", "shop");
    EXPECT_TRUE(Script().RunScriptString(source));
    expectValue("RunScriptString");

    Script().SetValue("source", STRING(source));
    Script().SetValue("path", STRING(plain));
    // The reader made with gmatch hands over one character at a time, so a marker arrives in
    // pieces. plain.lua is loaded twice through _LoadLuaScript, and the second load has to run it
    // again.
    for (const char* way :
         {"load(source)()", "loadstring(source)()", "load(source:gmatch('.'))()", "loadfile(path)()", "dofile(path)",
          "package.path = path:gsub('plain', '?') require 'plain'", "_LoadLuaScript('plain.lua')",
          "_LoadLuaScript('plain.lua')", "_LoadLuaScript('encoded.lua')"}) {
        Execute(way);
        expectValue(way);
    }
}

TEST_F(LiteralMarkers, KeepLineNumbers)
{
    Script().SetValue("source", "local a = '$(_CURPATH_)\\\r\n\\\n\\z\n\r\r b' error('here')");
    EXPECT_EQ(Eval("pcall(load(source, '=chunk'))"), R"(false, "chunk:5: here")");
}

TEST_F(LiteralMarkers, LeaveBytecodeAlone)
{
    // The marker is split over two literals so that it isn't replaced in this chunk, and the inner
    // chunk holds it in long brackets. The dumped code then contains a quoted marker that must
    // survive, whether loaded whole or character by character.
    Execute(R"(code = string.dump(load("return [['$" .. "(_CURPATH_)']]")))");
    EXPECT_EQ(Eval("load(code)(), load(code:gmatch('.'))()"), R"x("'$(_CURPATH_)'", "'$(_CURPATH_)'")x");
}

TEST_F(LiteralMarkers, LoadersBehaveAsLuasOwnWithoutMarkers)
{
    // Lua's file loaders skip a byte order mark and a first line starting with "#". The apostrophe
    // in that line must not open a string, and the line must still count, as the script returns
    // its line number.
    folder.Write("marked.lua", "\xEF\xBB\xBF#!it's a first line\nreturn debug.getinfo(1).currentline, x, ...");
    folder.Write("broken.lua", "\nreturn 'a");
    folder.Write("yields.lua", "return coroutine.yield(1), 3");
    folder.Write("only.lua", "#");
    // Both states run this prelude. show turns functions into their bytecode plus the results of
    // calling them, so a comparison covers the compiled code as well as its effect.
    const std::string prelude = "dir = [[" + folder.Path() + R"(/]]
        package.path, package.cpath = dir .. '?.lua', ''
        io.open(dir .. 'binary.lua', 'wb'):write('#\n', string.dump(load('return 7'))):close()
        function show(...)
            local values = table.pack(...)
            for i = 1, values.n do
                local value = values[i]
                values[i] = type(value) == 'function' and string.dump(value) .. show(pcall(value)) or tostring(value)
            end
            return table.concat(values, '|')
        end )";

    const char* cases[] = {
        R"(load, 'return "a\\tb\\0c", [==[]]]==] -- "')",
        R"(load, 'return "\\q", "b"')",
        R"(load, 'return "\\256"')",
        R"(load, 'return "\\x4"')",
        R"(load, 'return "a\nb"')",
        "load, 'return [=[ open'",
        "load, 'return [= 1'",
        "load, 'return \"a.lua\"'",
        "load, ''",
        "load, 12",
        "function() load({}) end",
        "load, 'return x', '=name', 't', {x = 5}",
        "load, 'return x', nil, nil, nil",
        "load, 'return 1', 'name', 'b'",
        "load, string.dump(show), 'name', 't'",
        "load, ('return x .. \"b\" --[[ ]] .. 1'):gmatch('.'), nil, nil, {x = 'a'}",
        "load, function() return 'endless nonsense ' end",
        "load, function() return string.dump(load('return 7')) end",
        "load, function() return {} end",
        "load, function() error('from the reader', 0) end",
        "loadfile, dir .. 'marked.lua', 't', {x = 5, debug = debug}",
        "loadfile, dir .. 'marked.lua', 'b'",
        "loadfile, dir .. 'binary.lua'",
        "loadfile, dir .. 'only.lua'",
        "loadfile, dir .. 'broken.lua'",
        "loadfile, dir .. 'missing.lua'",
        "loadfile, dir",
        "dofile, dir .. 'marked.lua'",
        "dofile, dir .. 'missing.lua'",
        "function() local run = coroutine.wrap(dofile) return run(dir .. 'yields.lua'), run(2) end",
        "package.searchers[2], 'marked'",
        "require, 'marked'",
        "require, 'broken'",
        "require, 'no.such'",
        "function() package.path = nil require 'other' end",
    };

    // A plain Lua state serves as the reference, and lua_close is the deleter that ends it.
    const std::unique_ptr<lua_State, decltype(&lua_close)> stock(luaL_newstate(), lua_close);
    luaL_openlibs(stock.get());
    ASSERT_FALSE(luaL_dostring(stock.get(), prelude.c_str()));
    Execute(prelude);
    for (const char* call : cases) {
        const std::string expression = std::string("show(pcall(") + call + "))";
        ASSERT_FALSE(luaL_dostring(stock.get(), ("return " + expression).c_str())) << call;
        // The length is passed along because bytecode contains zero bytes. The copy is made before
        // the pop, after which Lua may free the string.
        const std::string expected(lua_tostring(stock.get(), -1), lua_rawlen(stock.get(), -1));
        lua_pop(stock.get(), 1);
        EXPECT_EQ(Eval(expression), '"' + expected + '"') << call;
    }
}

TEST_F(LiteralMarkers, ExtractionFindsTheScriptsThatAreNamed)
{
    folder.Write("inner.lua", "local name = 'deep.lua'");
    // Literals count even in a function that is never called. Left out are the name marked off,
    // the wildcard, the bare ".lua", the other letter case, the long brackets and the comment. The
    // marker for on forces "data.txt" in. "inner\46lua" spells inner.lua, whose own literal adds
    // deep.lua.
    EXPECT_THAT(Extract(R"x(
        local function neverCalled() return 'x.lua', '$(_AUTOLOADOFF_)y.lua', '*.lua', ".lua", 'z.LUA', [[w.lua]] end
        local forced = { '$(_AUTOLOADON_)', '$(_AUTOLOADON_)data.txt$(_AUTOLOADOFF_)' } -- 'comment.lua'
        _LoadLuaScript('inner\46lua'))x"),
                ElementsAre("x.lua", "data.txt", "inner.lua", "deep.lua"));
    EXPECT_EQ(Eval("_ZARN_FOR_PARSING_, _ZARN_FOR_PARSING_0, _ZARN_FOR_PARSING_1, _ZARN_FOR_PARSING_4"),
              "5, nil, nil, nil");
}

TEST_F(LiteralMarkers, ExtractionIsQuietAndStopsAtASyntaxError)
{
    // Compiling stops at the second "=", so 'b.lua' is never reached. An error while running comes
    // too late to hide 'c.lua'.
    EXPECT_THAT(Extract("a = 'a.lua' b = = 'b.lua'"), ElementsAre("a.lua"));
    EXPECT_THAT(Extract("error('boom') return 'c.lua'"), ElementsAre("c.lua"));
    EXPECT_FALSE(log.Contains("unexpected symbol") || log.Contains("boom")) << log.Text();
}

TEST_F(LiteralMarkers, AScriptThatFailsHidesNothingOfItsNamesake)
{
    std::list<STRING> files;
    auto& checker = dynamic_cast<CLuaScriptManager&>(Script());
    // Undefined is nil, so both scripts fail when they run. The second has the same file name in
    // another folder and must still be read, although RunScriptFile runs a name only once.
    checker.ExtractLuaFiles(folder.Write("first/main.lua", "Undefined('a.lua')"), files);
    checker.ExtractLuaFiles(folder.Write("second/main.lua", "Undefined('b.lua')"), files);
    EXPECT_THAT(files, ElementsAre("a.lua", "b.lua"));
}

} // namespace
} // namespace zarn

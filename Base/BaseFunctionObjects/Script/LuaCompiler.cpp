/*
 * Turns source text, files and reader functions into Lua functions by a single route: whatever the
 * source, Compile feeds it through a CLiteralScanner into lua_load and then stores the names that
 * the scanner recorded as globals. CompileText and CompileFile supply the source and answer with a
 * status, leaving one value, the function or a message, on the stack. Load, LoadFile, DoFile and
 * SearchLuaFile wrap these for scripts and shape the results as the standard functions do.
 * ReplaceStandardLoaders installs them, and needs the standard libraries open, since it reads the
 * package table.
 */
#include "Base/BaseFunctionObjects/Script/LuaCompiler.h"

#include "Base/BaseFunctionObjects/Script/LiteralScanner.h"
#include "Base/BaseFunctionObjects/Script/LuaStack.h"
#include "Base/BaseLibrary/Core/ClassicLocaleGuard.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace zarn::lua {
namespace {

/// The place of the searcher for Lua files in package.searchers.
constexpr int kLuaSearcher = 2;

std::string CurrentPath(lua_State* state)
{
    const CStackGuard stack(state);
    PushGlobal(state, kCurrentPathGlobal);
    return std::string(ToBytes(state, -1));
}

// Does nothing unless the counter global is set. With a counter of 3 and two files, these go to
// the globals numbered 3 and 4 and the counter becomes 5, so later chunks carry on the numbering.
void Record(lua_State* state, const std::vector<std::string>& files)
{
    const CStackGuard stack(state);
    PushGlobal(state, kRecordCounterGlobal);
    if (lua_isnil(state, -1))
        return;

    long long counter = ToInteger(state, -1);
    for (const std::string& file : files) {
        PushString(state, file);
        SetGlobal(state, (kRecordCounterGlobal + std::to_string(counter++)).c_str());
    }
    lua_pushnumber(state, static_cast<lua_Number>(counter));
    SetGlobal(state, kRecordCounterGlobal);
}

int Compile(lua_State* state, CLiteralScanner::Source source, const char* chunkName, const char* mode)
{
    const lua_Reader read = [](lua_State*, void* scanner, size_t* size) {
        const std::string_view piece = static_cast<CLiteralScanner*>(scanner)->NextPiece();
        *size = piece.size();
        return piece.data();
    };

    // Lua converts numerals with C functions that follow the locale's decimal point, so the guard
    // has to cover the whole of lua_load.
    const CClassicLocaleGuard locale;
    CLiteralScanner scanner(std::move(source), CurrentPath(state));
    const int status = lua_load(state, read, &scanner, chunkName, mode);
    // The status is not asked here: files named before a syntax error are recorded as well. Record
    // leaves the stack as it was, with the function or message on top.
    if (!scanner.Records().empty())
        Record(state, scanner.Records());
    return status;
}

/// Drops a byte-order mark and a first line that starts with '#'. Its line break stays, except before bytecode.
std::string_view SkipFileHead(std::string_view text)
{
    text = SkipByteOrderMark(text);
    if (text.starts_with('#')) {
        // For "#!lua\nx=1" this leaves "\nx=1", which keeps the line numbers in error messages
        // right. Without a line break find gives npos, and min cuts that to the whole text.
        text.remove_prefix(std::min(text.find('\n'), text.size()));
        if (text.size() > 1 && text[1] == LUA_SIGNATURE[0])
            text.remove_prefix(1);
    }
    return text;
}

int FileError(lua_State* state, const char* action, const char* path)
{
    const std::string reason = std::generic_category().message(errno);
    PushString(state, std::string("cannot ") + action + ' ' + path + ": " + reason);
    return LUA_ERRFILE;
}

int CompileStream(lua_State* state, std::FILE* stream, const std::string& chunkName, const char* mode)
{
    std::string text;
    char block[BUFSIZ];
    while (!std::feof(stream) && !std::ferror(stream))
        text.append(block, std::fread(block, 1, sizeof block, stream));
    if (std::ferror(stream))
        return FileError(state, "read", chunkName.c_str() + 1);
    return CompileText(state, SkipFileHead(text), chunkName.c_str(), mode);
}

// The functions below are called by scripts and raise errors, as the standard ones that they stand in for do.

/// The results of load and loadfile. `environment` is the index of that argument, or 0 when it was left out.
int LoadResults(lua_State* state, int status, int environment)
{
    if (status != LUA_OK) {
        lua_pushnil(state);
        lua_insert(state, -2);
        return 2;
    }
    if (environment != 0) {
        lua_pushvalue(state, environment);
        // The first upvalue of a main chunk is _ENV. A function without upvalues, possible in
        // bytecode, takes no value, so the copy is still there and has to be popped.
        if (!lua_setupvalue(state, -2, 1))
            lua_pop(state, 1);
    }
    return 1;
}

/// Asks the reader function in argument 1 for a block, which the stack slot `anchor` then keeps alive.
std::string_view CallReader(lua_State* state, int anchor)
{
    luaL_checkstack(state, 2, "too many nested functions");
    lua_pushvalue(state, 1);
    lua_call(state, 0, 1);
    if (!lua_isnil(state, -1) && !lua_isstring(state, -1))
        luaL_error(state, "reader function must return a string");
    // The returned view points into a string that Lua owns and could collect once it left the
    // stack, so the slot holds it until the next block replaces it. A nil there yields a null view
    // of size 0, which ends the chunk.
    lua_replace(state, anchor);

    size_t size = 0;
    const char* block = lua_tolstring(state, anchor, &size);
    return {block, size};
}

int Load(lua_State* state)
{
    constexpr int kEnvironment = 4;
    constexpr int kAnchor = 5;
    const char* mode = luaL_optstring(state, 3, "bt");
    // Tested before the lua_settop below, which would turn a missing fourth argument into a nil.
    // An explicit nil counts as given and becomes the chunk's _ENV.
    const int environment = lua_isnone(state, kEnvironment) ? 0 : kEnvironment;

    if (const std::string_view text = ToBytes(state, 1); text.data())
        return LoadResults(state, CompileText(state, text, luaL_optstring(state, 2, text.data()), mode), environment);

    const char* chunkName = luaL_optstring(state, 2, "=(load)");
    luaL_checktype(state, 1, LUA_TFUNCTION);
    lua_settop(state, kAnchor);
    const auto source = [state] { return CallReader(state, kAnchor); };
    return LoadResults(state, Compile(state, source, chunkName, mode), environment);
}

int LoadFile(lua_State* state)
{
    constexpr int kEnvironment = 3;
    const char* path = luaL_optstring(state, 1, nullptr);
    const char* mode = luaL_optstring(state, 2, nullptr);
    const int environment = lua_isnone(state, kEnvironment) ? 0 : kEnvironment;
    return LoadResults(state, CompileFile(state, path, mode), environment);
}

int DoFile(lua_State* state)
{
    // Everything above the path in slot 1 is a result: with three results the top is 4. It also
    // serves as the continuation, since a chunk that yields does not return through lua_callk.
    const lua_CFunction countResults = [](lua_State* running) { return lua_gettop(running) - 1; };

    const char* path = luaL_optstring(state, 1, nullptr);
    lua_settop(state, 1);
    if (CompileFile(state, path) != LUA_OK)
        return lua_error(state);
    lua_callk(state, 0, LUA_MULTRET, 0, countResults);
    return countResults(state);
}

/// Its upvalues are the table `package` and the function package.searchpath.
int SearchLuaFile(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    lua_pushvalue(state, lua_upvalueindex(2));
    lua_pushvalue(state, 1);
    lua_getfield(state, lua_upvalueindex(1), "path");
    if (!lua_isstring(state, -1))
        return luaL_error(state, "'package.path' must be a string");

    lua_call(state, 2, 2);
    const char* path = lua_tostring(state, -2);
    if (!path)
        return 1; // The list of the places that were tried.

    // Raising the error here ends require at once, where returning a message would let it try the
    // next searcher.
    if (CompileFile(state, path) != LUA_OK)
        return luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", name, path,
                          lua_tostring(state, -1));
    lua_pushstring(state, path);
    return 2;
}

} // namespace

std::string_view SkipByteOrderMark(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

int CompileText(lua_State* state, std::string_view text, const char* chunkName, const char* mode)
{
    const auto source = [&text] { return std::exchange(text, {}); };
    return Compile(state, source, chunkName, mode);
}

int CompileFile(lua_State* state, const char* path, const char* mode)
{
    if (!path)
        return CompileStream(state, stdin, "=stdin", mode);

    const auto close = [](std::FILE* stream) { std::fclose(stream); };
    const std::unique_ptr<std::FILE, decltype(close)> stream(std::fopen(path, "rb"), close);
    if (!stream)
        return FileError(state, "open", path);
    return CompileStream(state, stream.get(), std::string("@") + path, mode);
}

void ReplaceStandardLoaders(lua_State* state)
{
    lua_register(state, "load", Load);
    lua_register(state, "loadstring", Load);
    lua_register(state, "loadfile", LoadFile);
    lua_register(state, "dofile", DoFile);

    const CStackGuard stack(state);
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "searchers");
    // The copy of package and the searchpath function read from it become the two upvalues of
    // SearchLuaFile, which leaves the searchers table just below the closure.
    lua_pushvalue(state, -2);
    lua_getfield(state, -1, "searchpath");
    lua_pushcclosure(state, SearchLuaFile, 2);
    lua_rawseti(state, -2, kLuaSearcher);
}

} // namespace zarn::lua

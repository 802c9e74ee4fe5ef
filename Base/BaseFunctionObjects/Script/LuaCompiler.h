#pragma once

// The one way from source text to a Lua function, so that the markers in literals work whoever compiles.
// Private to this folder.

#include <string_view>

struct lua_State;

namespace zarn::lua {

/// The global that holds the folder for $(_CURPATH_).
inline constexpr const char* kCurrentPathGlobal = "_ZARN_FOR_CURRENT_PATH_";

/// While this global is set, it counts the files that literals name; the global of this name and a number holds one.
inline constexpr const char* kRecordCounterGlobal = "_ZARN_FOR_PARSING_";

std::string_view SkipByteOrderMark(std::string_view text);

/// As luaL_loadbufferx and luaL_loadfilex: these give Lua's status, and push the function or the error message.
int CompileText(lua_State* state, std::string_view text, const char* chunkName = nullptr, const char* mode = nullptr);
int CompileFile(lua_State* state, const char* path, const char* mode = nullptr);

/// Makes load, loadstring, loadfile, dofile and require of a fresh standard library compile in the same way.
void ReplaceStandardLoaders(lua_State* state);

} // namespace zarn::lua

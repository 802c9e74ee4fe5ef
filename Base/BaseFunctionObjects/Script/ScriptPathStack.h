#pragma once

// The stack of the scripts that are running, which the engine hands to the startup script. Private to this folder.

#include <cstdint>
#include <string_view>

struct lua_State;

namespace zarn {

/// The folders and files of the scripts that are running, innermost last: ZARN_DYNAMIC_DATA.PushPath, PopPath and
/// GetCurrentPath, as Lua functions on one stack. The values stay in Lua; the stack keeps the text of the top ones
/// besides, so that an engine function learns its script's folder without a call into Lua.
/// Lives in a userdata of its state, and is used on the thread of that state.
class CScriptPathStack {
public:
    /// What GetCurrentPath gives, as the engine reads it: the text up to a NUL.
    struct STop {
        std::string_view folder;
        std::string_view file;
        /// Tells this top from every other of every stack; 0 when unknown.
        uint64_t serial = 0;
    };

    static constexpr int kFunctionCount = 3;

    /// Pushes PushPath, PopPath and GetCurrentPath of a new, empty stack. Raises Lua's memory error.
    static void PushFunctions(lua_State* state);

    /// The GetCurrentPath found last, and its stack. A state has one stack, so the same function has the same stack.
    struct SFound {
        const void* function = nullptr;
        const CScriptPathStack* stack = nullptr;
    };

    /// The stack whose GetCurrentPath is the value at `index`; null for any other value. `found` is kept for the
    /// next look-up in the same state.
    static const CScriptPathStack* OfGetCurrentPath(lua_State* state, int index, SFound& found);

    /// Null when a top value is something other than a string, nil or false, which GetCurrentPath gives as it is.
    /// Valid until the stack changes.
    const STop* GetTextTop() const { return m_isTopText ? &m_top : nullptr; }

private:
    static int PushPath(lua_State* state);
    static int PopPath(lua_State* state);
    static int GetCurrentPath(lua_State* state);

    /// Takes the text of the top values from the table of values at `values`.
    void ReadTop(lua_State* state, int values);

    int m_depth = 0;
    bool m_isTopText = true;
    /// They point into the strings that the table of values holds, which Lua never moves.
    STop m_top;
};

} // namespace zarn

#pragma once

// Lua's API as the script managers use it. Nothing here raises a Lua error: the engine mostly works on a state from
// outside any protected call, where an error, from a metamethod or a finalizer, would abort the process.
// Private to this folder.

#include "Base/BaseLibrary/Core/Numbers.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstddef>
#include <string_view>

namespace zarn {

class STRING;

namespace lua {

/// Puts the stack back to its present height at the end of the scope.
class CStackGuard {
public:
    explicit CStackGuard(lua_State* state) : CStackGuard(state, lua_gettop(state)) {}
    /// `top` is the present height, when it is known.
    CStackGuard(lua_State* state, int top) : m_state(state), m_top(top) {}
    ~CStackGuard() { lua_settop(m_state, m_top); }

    CStackGuard(const CStackGuard&) = delete;
    CStackGuard& operator=(const CStackGuard&) = delete;

private:
    lua_State* m_state;
    int m_top;
};

/// The global that names the context of the state, for engine functions.
inline constexpr const char* kContextGlobal = "GLOBALDATA";

/// The room that the functions below may need above what they leave.
inline constexpr int kScratchSlots = 8;

/// Makes room for `count` values and for the scratch that the functions below need. Call it before using them.
bool Reserve(lua_State* state, int count = 0);

/// lua_pcall in the "C" locale, so that scripts read and write numbers the same on every host.
bool Call(lua_State* state, int arguments, int results);

bool CallProtected(lua_State* state, int arguments, int results, lua_CFunction function, void* data);

/// Runs `body` with the top `arguments` values as its stack and replaces them by the `results` values it leaves.
/// An error in it is a failed check and gives nils.
template <typename Body>
bool Protect(lua_State* state, int arguments, int results, Body body)
{
    const lua_CFunction run = [](lua_State* running) {
        Body& called = *static_cast<Body*>(lua_touserdata(running, -1));
        lua_pop(running, 1);
        called();
        return lua_gettop(running);
    };
    return CallProtected(state, arguments, results, run, &body);
}

void PushString(lua_State* state, std::string_view text);
void PushGlobal(lua_State* state, const char* name);

/// These read the value at `table` as a script would, and take anything but a table for an empty one.
void PushField(lua_State* state, int table, const char* name);
/// The field of the table at `table` whose key is the value at `key`: a key made once saves making it from text on
/// every look-up. Both indices are absolute or pseudo-indices. Inline while the field is simply there, as nearly
/// always: only for an absent one may a metatable have its say.
void PushKeyedFieldOfMetatable(lua_State* state, int table, int key);

inline void PushKeyedField(lua_State* state, int table, int key)
{
    if (lua_type(state, table) != LUA_TTABLE) {
        lua_pushnil(state);
        return;
    }
    lua_pushvalue(state, key);
    lua_rawget(state, table);
    if (lua_type(state, -1) == LUA_TNIL)
        PushKeyedFieldOfMetatable(state, table, key);
}
void PushElement(lua_State* state, int table, int position);
int Length(lua_State* state, int table);

/// These pop the value that they set.
void SetField(lua_State* state, int table, const char* name);
void SetGlobal(lua_State* state, const char* name);

/// A string's number in the "C" locale, or 0 for what is neither a number nor a string.
double ToDoubleOtherThanNumber(lua_State* state, int index);

/// Every engine function reads numbers, so these are inline while the value is one.
inline double ToDouble(lua_State* state, int index)
{
    return lua_type(state, index) == LUA_TNUMBER ? lua_tonumberx(state, index, nullptr)
                                                 : ToDoubleOtherThanNumber(state, index);
}

/// Truncates and wraps to 32 bits, the same on every processor; 0 for what is no number.
inline int ToInteger(lua_State* state, int index)
{
    return WrapToInteger(ToDouble(state, index));
}
bool ToBoolean(lua_State* state, int index);

/// All the bytes of a string, or of a number, which is turned into a string in place. Null data for other values.
std::string_view ToBytes(lua_State* state, int index);

/// A string up to its first zero byte, or a number as text; empty for other values.
STRING ToString(lua_State* state, int index);

} // namespace lua
} // namespace zarn

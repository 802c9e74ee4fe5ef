#include "Base/BaseFunctionObjects/Script/LuaStack.h"

#include "Base/BaseLibrary/Core/ClassicLocaleGuard.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn::lua {
namespace {

/// True for a table whose every access is a plain one, and so needs no protection.
bool IsPlainTable(lua_State* state, int index)
{
    if (!lua_istable(state, index))
        return false;
    if (!lua_getmetatable(state, index))
        return true;
    lua_pop(state, 1);
    return false;
}

/// Pushes what `read` leaves in the place of a copy of the table; nil when the value is no table.
template <typename Read>
void ReadProtected(lua_State* state, int table, Read read)
{
    if (!lua_istable(state, table)) {
        lua_pushnil(state);
        return;
    }
    lua_pushvalue(state, table);
    Protect(state, 1, 1, [&] {
        read();
        lua_remove(state, 1);
    });
}

} // namespace

bool Reserve(lua_State* state, int count)
{
    return Verify(count >= 0 && count < LUAI_MAXSTACK && lua_checkstack(state, count + kScratchSlots));
}

bool Call(lua_State* state, int arguments, int results)
{
    const CClassicLocaleGuard locale;
    return lua_pcall(state, arguments, results, 0) == LUA_OK;
}

bool CallProtected(lua_State* state, int arguments, int results, lua_CFunction function, void* data)
{
    lua_pushcfunction(state, function);
    lua_insert(state, -arguments - 1);
    lua_pushlightuserdata(state, data);
    if (Verify(Call(state, arguments + 1, results)))
        return true;

    LogDebug("CLuaScriptManager - error on accessing a value. error is [%s]", ToString(state, -1).c_str());
    lua_settop(state, -2);
    lua_settop(state, lua_gettop(state) + results);
    return false;
}

void PushString(lua_State* state, std::string_view text)
{
    Protect(state, 0, 1, [&] { lua_pushlstring(state, text.empty() ? "" : text.data(), text.size()); });
}

void PushGlobal(lua_State* state, const char* name)
{
    lua_pushglobaltable(state);
    PushField(state, -1, name);
    lua_remove(state, -2);
}

void PushField(lua_State* state, int table, const char* name)
{
    if (IsPlainTable(state, table))
        lua_getfield(state, table, name);
    else
        ReadProtected(state, table, [&] { lua_getfield(state, 1, name); });
}

/// Replaces the nil on top by what a script would read there.
void PushKeyedFieldOfMetatable(lua_State* state, int table, int key)
{
    if (!lua_getmetatable(state, table))
        return;
    lua_pop(state, 2);
    lua_pushvalue(state, table);
    lua_pushvalue(state, key);
    Protect(state, 2, 1, [&] {
        lua_gettable(state, 1);
        lua_remove(state, 1);
    });
}

void PushElement(lua_State* state, int table, int position)
{
    if (IsPlainTable(state, table)) {
        lua_rawgeti(state, table, position);
        return;
    }
    ReadProtected(state, table, [&] {
        lua_pushinteger(state, position);
        lua_gettable(state, 1);
    });
}

int Length(lua_State* state, int table)
{
    if (IsPlainTable(state, table))
        return static_cast<int>(lua_rawlen(state, table));

    const CStackGuard stack(state);
    ReadProtected(state, table, [&] { lua_len(state, 1); });
    return ToInteger(state, -1);
}

void SetField(lua_State* state, int table, const char* name)
{
    lua_pushvalue(state, table);
    lua_insert(state, -2);
    Protect(state, 2, 0, [&] { lua_setfield(state, 1, name); });
}

void SetGlobal(lua_State* state, const char* name)
{
    Protect(state, 1, 0, [&] { lua_setglobal(state, name); });
}

double ToDoubleOtherThanNumber(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TSTRING)
        return 0.0;
    const CClassicLocaleGuard locale;
    return lua_tonumber(state, index);
}

bool ToBoolean(lua_State* state, int index)
{
    return lua_toboolean(state, index) != 0;
}

std::string_view ToBytes(lua_State* state, int index)
{
    if (lua_type(state, index) == LUA_TNUMBER) {
        index = lua_absindex(state, index);
        PushString(state, ToString(state, index));
        lua_replace(state, index);
    }
    size_t size = 0;
    const char* bytes = lua_tolstring(state, index, &size);
    return {bytes, size};
}

STRING ToString(lua_State* state, int index)
{
    if (lua_type(state, index) == LUA_TNUMBER)
        return STRING::Formatted(LUA_NUMBER_FMT, lua_tonumber(state, index));
    return lua_tostring(state, index);
}

} // namespace zarn::lua

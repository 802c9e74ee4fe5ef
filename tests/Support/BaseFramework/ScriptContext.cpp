/*
 * Runs Lua snippets for tests and turns their results into C++ values. RunLua, EvalLua and
 * EvalLuaNumbers all go through VisitResults, which fails the test on a Lua error and then visits
 * nothing, so the caller gets an empty answer and the test runs on.
 */
#include "tests/Support/BaseFramework/ScriptContext.h"

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseFunctionObjects/Script/LuaStack.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

/// Runs a chunk by the state's own `load`, which knows the markers, and gives `visit` the index of each result.
template <class Visit>
void VisitResults(CScriptManager& script, const std::string& chunk, Visit visit)
{
    // A manager of another type makes this cast throw std::bad_cast.
    lua_State* state = dynamic_cast<CLuaScriptManager&>(script).GetState();
    const lua::CStackGuard stack(state);
    const int top = lua_gettop(state);

    // The chunk is passed as an argument, so it needs no quoting. The assert turns a syntax error
    // into a raised one, so the call below reports both kinds.
    luaL_loadstring(state, "return assert(load(...))()");
    lua_pushlstring(state, chunk.data(), chunk.size());
    if (!lua::Call(state, 1, LUA_MULTRET)) {
        ADD_FAILURE() << lua::ToString(state, -1) << "\nin: " << chunk;
        return;
    }
    lua::Reserve(state);
    // `last` is read once, so values that `visit` pushes are not taken for results.
    for (int index = top + 1, last = lua_gettop(state); index <= last; ++index)
        visit(state, index);
}

std::string Describe(lua_State* state, int index)
{
    switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
        return lua::ToBoolean(state, index) ? "true" : "false";
    case LUA_TNUMBER:
        return lua::ToString(state, index).c_str();
    case LUA_TSTRING:
        return '"' + std::string(lua::ToBytes(state, index)) + '"';
    default:
        return luaL_typename(state, index);
    }
}

} // namespace

void RunLua(CScriptManager& script, std::string_view statements)
{
    VisitResults(script, std::string(statements), [](lua_State*, int) {});
}

// A nil result counts too: "true, nil" gives the text "true, nil".
std::string EvalLua(CScriptManager& script, std::string_view expressions)
{
    std::string text;
    VisitResults(script, "return " + std::string(expressions),
                 [&](lua_State* state, int index) { text += (text.empty() ? "" : ", ") + Describe(state, index); });
    return text;
}

std::vector<double> EvalLuaNumbers(CScriptManager& script, std::string_view expressions)
{
    std::vector<double> numbers;
    VisitResults(script, "return " + std::string(expressions), [&](lua_State* state, int index) {
        EXPECT_EQ(lua_type(state, index), LUA_TNUMBER) << Describe(state, index) << " from " << expressions;
        // A result that is no number fails the test but still adds an entry, so later ones keep
        // their index.
        numbers.push_back(lua_tonumber(state, index));
    });
    return numbers;
}

std::string LuaID(const CGeneralID<1000>& id)
{
    return std::to_string(id.ID) + ", " + std::to_string(id.ContextID);
}

} // namespace zarn

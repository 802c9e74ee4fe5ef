// Calls from the engine into script functions.

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"

#include "Base/BaseFunctionObjects/Script/LuaStack.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

/// Pushes the value of each part of a dotted name. False as soon as one is not a table or, the last, a function.
bool PushFunctionPath(lua_State* state, std::string_view name)
{
    for (size_t start = 0; lua::Reserve(state);) {
        const size_t end = std::min(name.find('.', start), name.size());
        const STRING part = name.substr(start, end - start);
        if (start == 0)
            lua::PushGlobal(state, part.c_str());
        else
            lua::PushField(state, -1, part.c_str());

        if (end == name.size())
            return lua_isfunction(state, -1);
        if (!lua_istable(state, -1))
            break;
        start = end + 1;
    }
    return false;
}

} // namespace

bool CLuaScriptManager::FunctionCallBefore(std::string_view name, bool withSelf, bool mustExist)
{
    const int stackTop = lua_gettop(m_state);
    const bool found = !name.empty() && PushFunctionPath(m_state, name);
    m_call = {};
    if (!found) {
        Verify(!mustExist);
        lua_settop(m_state, stackTop);
        return false;
    }

    m_call.name = STRING(name);
    m_call.stackTop = stackTop;
    m_call.tableDepth = lua_gettop(m_state) - stackTop - 1;
    if (withSelf && m_call.tableDepth > 0 && BeginArgument())
        lua_pushvalue(m_state, -2);
    return true;
}

bool CLuaScriptManager::BeginArgument()
{
    if (!Verify(!m_call.name.empty()) || !lua::Reserve(m_state))
        return false;
    ++m_call.argumentCount;
    return true;
}

void CLuaScriptManager::FunctionCallArgument(bool value)
{
    if (BeginArgument())
        lua_pushboolean(m_state, value);
}

void CLuaScriptManager::FunctionCallArgument(int value)
{
    if (BeginArgument())
        lua_pushinteger(m_state, value);
}

void CLuaScriptManager::FunctionCallArgument(double value)
{
    if (BeginArgument())
        lua_pushnumber(m_state, value);
}

void CLuaScriptManager::FunctionCallArgument(const STRING& value)
{
    if (!BeginArgument())
        return;
    // Making a string can run a finalizer, and that can make calls of its own.
    SFunctionData call = std::exchange(m_call, {});
    lua::PushString(m_state, value);
    m_call = std::move(call);
}

void CLuaScriptManager::FunctionCallArgument(void* value)
{
    if (BeginArgument())
        lua_pushlightuserdata(m_state, value);
}

void CLuaScriptManager::FunctionCallArgument(const CGeneralID<1000>& id)
{
    FunctionCallArgument(id.ID);
    FunctionCallArgument(id.ContextID);
}

Result CLuaScriptManager::FunctionCall(int resultCount, bool assertOnError)
{
    if (!Verify(!m_call.name.empty()))
        return RESULT_NOT_HANDLED;
    if (!lua::Reserve(m_state, resultCount)) {
        lua_pop(m_state, m_call.argumentCount + 1);
        return RESULT_FAIL;
    }

    // Calls made meanwhile use m_call in their turn: this one waits on the C++ stack.
    SFunctionData call = std::exchange(m_call, {});
    const bool succeeded = CallAndReport(call.name.c_str(), call.argumentCount, resultCount, assertOnError);
    m_call = std::move(call);
    m_call.resultCount = succeeded ? resultCount : 0;
    return succeeded ? RESULT_OK : RESULT_FAIL;
}

bool CLuaScriptManager::CallAndReport(const char* name, int arguments, int results, bool assertOnError)
{
    if (lua::Call(m_state, arguments, results))
        return true;

    Verify(!assertOnError);
    CLogger::Instance()->WriteLog(assertOnError ? LOG_DEBUG_OUTPUT | LOG_FILE : LOG_DEBUG_OUTPUT,
                                  "CLuaScriptManager::FunctionCall - error on calling [%s]. error is [%s]", name,
                                  GetErrorMessage().c_str());
    return false;
}

bool CLuaScriptManager::HasResult(int index) const
{
    return Verify(index >= 1 && index <= m_call.resultCount);
}

int CLuaScriptManager::FunctionCallIntegerResult(int index)
{
    return HasResult(index) ? lua::ToInteger(m_state, ResultSlot(index)) : 0;
}

double CLuaScriptManager::FunctionCallDoubleResult(int index)
{
    return HasResult(index) ? lua::ToDouble(m_state, ResultSlot(index)) : 0.0;
}

STRING CLuaScriptManager::FunctionCallStringResult(int index)
{
    return HasResult(index) ? lua::ToString(m_state, ResultSlot(index)) : STRING();
}

void* CLuaScriptManager::FunctionCallPointerResult(int index)
{
    return HasResult(index) ? lua_touserdata(m_state, ResultSlot(index)) : nullptr;
}

void CLuaScriptManager::FunctionCallAfter()
{
    const SFunctionData call = std::exchange(m_call, {});
    if (call.name.empty())
        return;

    lua_pop(m_state, std::min(call.resultCount + call.tableDepth, lua_gettop(m_state)));
    if (!Verify(lua_gettop(m_state) == call.stackTop))
        LogDebug("CLuaScriptManager::FunctionCallAfter - lua stack error in %s.", call.name.c_str());
}

} // namespace zarn

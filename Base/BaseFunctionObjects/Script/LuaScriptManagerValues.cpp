// Globals and tables.

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"

#include "Base/BaseFunctionObjects/Script/LuaStack.h"
#include "Base/BaseFunctionObjects/Script/PropertyTableReader.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <climits>

namespace zarn {

template <class Convert>
auto CLuaScriptManager::ReadValue(const STRING& name, Convert convert)
{
    if (!lua::Reserve(m_state))
        return decltype(convert(m_state, -1))();

    const lua::CStackGuard stack(m_state);
    if (m_readingTable)
        lua::PushField(m_state, -1, name.c_str());
    else
        lua::PushGlobal(m_state, name.c_str());
    return convert(m_state, -1);
}

template <class Convert>
auto CLuaScriptManager::ReadElement(int position, Convert convert)
{
    if (!HasOpenTable())
        return decltype(convert(m_state, -1))();

    const lua::CStackGuard stack(m_state);
    lua::PushElement(m_state, -1, position);
    return convert(m_state, -1);
}

template <class Push, class... Value>
void CLuaScriptManager::WriteValue(const STRING& name, Push push, const Value&... value)
{
    if (!lua::Reserve(m_state))
        return;
    push(m_state, value...);
    lua::SetGlobal(m_state, name.c_str());
}

bool CLuaScriptManager::CheckValue(const STRING& name)
{
    return ReadValue(name, [](lua_State* state, int index) { return !lua_isnil(state, index); });
}

bool CLuaScriptManager::GetBooleanValue(const STRING& name)
{
    return ReadValue(name, lua::ToBoolean);
}

int CLuaScriptManager::GetIntegerValue(const STRING& name)
{
    return ReadValue(name, lua::ToInteger);
}

double CLuaScriptManager::GetDoubleValue(const STRING& name)
{
    return ReadValue(name, lua::ToDouble);
}

STRING CLuaScriptManager::GetStringValue(const STRING& name)
{
    return ReadValue(name, lua::ToString);
}

void* CLuaScriptManager::GetPointerValue(const STRING& name)
{
    return ReadValue(name, lua_touserdata);
}

void CLuaScriptManager::SetValue(const STRING& name, bool value)
{
    WriteValue(name, lua_pushboolean, value);
}

void CLuaScriptManager::SetValue(const STRING& name, int value)
{
    WriteValue(name, lua_pushinteger, value);
}

void CLuaScriptManager::SetValue(const STRING& name, double value)
{
    WriteValue(name, lua_pushnumber, value);
}

void CLuaScriptManager::SetValue(const STRING& name, const STRING& value)
{
    WriteValue(name, lua::PushString, value);
}

void CLuaScriptManager::SetValue(const STRING& name, void* value)
{
    WriteValue(name, lua_pushlightuserdata, value);
}

void CLuaScriptManager::RemoveValue(const STRING& name)
{
    WriteValue(name, lua_pushnil);
}

bool CLuaScriptManager::StartReadingTable(const STRING& name)
{
    if (!Verify(!m_readingTable) || !lua::Reserve(m_state))
        return false;
    lua::PushGlobal(m_state, name.c_str());
    m_readingTable = KeepIfTable();
    return m_readingTable;
}

bool CLuaScriptManager::StartReadingTable(int index)
{
    if (!m_readingTable || index == INT_MAX || !lua::Reserve(m_state))
        return false;
    lua::PushElement(m_state, -1, index + 1);
    return KeepIfTable();
}

void CLuaScriptManager::EndReadingTable(int index)
{
    if (Verify(lua_gettop(m_state) > 0))
        lua_pop(m_state, 1);
    if (index < 0)
        m_readingTable = false;
}

bool CLuaScriptManager::KeepIfTable()
{
    if (lua_istable(m_state, -1))
        return true;
    lua_pop(m_state, 1);
    return false;
}

bool CLuaScriptManager::HasOpenTable() const
{
    return Verify(lua_gettop(m_state) > 0 && lua_istable(m_state, -1)) && lua::Reserve(m_state);
}

bool CLuaScriptManager::GetBooleanValue(int position)
{
    return ReadElement(position, lua::ToBoolean);
}

int CLuaScriptManager::GetIntegerValue(int position)
{
    return ReadElement(position, lua::ToInteger);
}

double CLuaScriptManager::GetDoubleValue(int position)
{
    return ReadElement(position, lua::ToDouble);
}

STRING CLuaScriptManager::GetStringValue(int position)
{
    return ReadElement(position, lua::ToString);
}

bool CLuaScriptManager::PushCurrentTableIntoStorage(CDataStorage* storage)
{
    return Verify(storage) && HasOpenTable() && CPropertyTableReader(*this).ReadSections(-1, *storage);
}

bool CLuaScriptManager::PushTableIntoStorage(CDataStorage* storage, const STRING& key, bool fromTable)
{
    if (!Verify(storage) || !(fromTable ? HasOpenTable() : lua::Reserve(m_state)))
        return false;

    const lua::CStackGuard stack(m_state);
    if (fromTable)
        lua::PushField(m_state, -1, key.c_str());
    else
        lua::PushGlobal(m_state, key.c_str());
    return CPropertyTableReader(*this).ReadSection(-1, *storage, key);
}

bool CLuaScriptManager::PushTableIntoParamSet(CParamSet* set)
{
    return Verify(set) && HasOpenTable() && CPropertyTableReader(*this).ReadList(-1, *set);
}

bool CLuaScriptManager::PushDataIntoStorage(CDataStorage* storage, int number, const STRING& functionName,
                                            CGlobalData* context, const CGeneralID<1000>& id)
{
    constexpr int kArguments = 4;
    if (!lua::Reserve(m_state, kArguments))
        return false;

    lua::PushGlobal(m_state, functionName.c_str());
    lua_pushinteger(m_state, number);
    lua_pushlightuserdata(m_state, context);
    lua_pushinteger(m_state, id.ID);
    lua_pushinteger(m_state, id.ContextID);
    if (CallAndReport(functionName.c_str(), kArguments, 1, true))
        return PushCurrentTableIntoStorage(storage);

    lua_pushnil(m_state);
    return false;
}

} // namespace zarn

#include "Base/BaseFunctionObjects/Script/ScriptPathStack.h"

#include "Base/BaseFunctionObjects/Script/LuaStack.h"

#include <atomic>
#include <new>

namespace zarn {
namespace {

// The upvalues of the three functions.
constexpr int kStackUpvalue = 1;
constexpr int kValuesUpvalue = 2; ///< A table with the folder of depth d at 2d - 1 and its file at 2d.
constexpr int kUpvalueCount = 2;

/// Serials of tops, for all stacks on all threads.
std::atomic<uint64_t> lastSerial = 0;

uint64_t NextSerial()
{
    return lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
}

int FolderSlot(int depth)
{
    return 2 * depth - 1;
}

int FileSlot(int depth)
{
    return 2 * depth;
}

CScriptPathStack& StackOf(lua_State* state)
{
    return *static_cast<CScriptPathStack*>(lua_touserdata(state, lua_upvalueindex(kStackUpvalue)));
}

/// The text of the value on top, or false when GetCurrentPath would give the value itself, not "".
bool ReadText(lua_State* state, std::string_view& text)
{
    if (!lua_toboolean(state, -1)) {
        text = {};
        return true;
    }
    if (lua_type(state, -1) != LUA_TSTRING)
        return false;
    size_t size = 0;
    const char* bytes = lua_tolstring(state, -1, &size);
    text = std::string_view(bytes, size);
    text = text.substr(0, text.find('\0'));
    return true;
}

/// The value at `slot`, or "" for nil and false.
void PushValueOrEmpty(lua_State* state, int slot)
{
    lua_rawgeti(state, lua_upvalueindex(kValuesUpvalue), slot);
    if (lua_toboolean(state, -1))
        return;
    lua_pop(state, 1);
    lua_pushliteral(state, "");
}

} // namespace

void CScriptPathStack::PushFunctions(lua_State* state)
{
    const lua_CFunction functions[] = {PushPath, PopPath, GetCurrentPath};
    auto* stack = new (lua_newuserdata(state, sizeof(CScriptPathStack))) CScriptPathStack;
    stack->m_top.serial = NextSerial();
    lua_newtable(state);
    for (const lua_CFunction function : functions) {
        lua_pushvalue(state, -2);
        lua_pushvalue(state, -2);
        lua_pushcclosure(state, function, kUpvalueCount);
        lua_insert(state, -3);
    }
    lua_pop(state, 2);
}

const CScriptPathStack* CScriptPathStack::OfGetCurrentPath(lua_State* state, int index, SFound& found)
{
    if (lua_tocfunction(state, index) != GetCurrentPath)
        return nullptr;
    const void* function = lua_topointer(state, index);
    if (function == found.function)
        return found.stack;
    if (!lua_getupvalue(state, index, kStackUpvalue))
        return nullptr;
    found = {function, static_cast<const CScriptPathStack*>(lua_touserdata(state, -1))};
    lua_pop(state, 1);
    return found.stack;
}

/// PushPath(folder, file) makes the pair the top.
int CScriptPathStack::PushPath(lua_State* state)
{
    CScriptPathStack& stack = StackOf(state);
    lua_settop(state, 2);
    const int depth = stack.m_depth + 1;
    lua_pushvalue(state, lua_upvalueindex(kValuesUpvalue));
    lua_pushvalue(state, 1);
    lua_rawseti(state, -2, FolderSlot(depth));
    lua_pushvalue(state, 2);
    lua_rawseti(state, -2, FileSlot(depth));
    stack.m_depth = depth;
    stack.ReadTop(state, lua_gettop(state));
    return 0;
}

/// PopPath() drops the top pair, if there is one.
int CScriptPathStack::PopPath(lua_State* state)
{
    CScriptPathStack& stack = StackOf(state);
    if (stack.m_depth == 0)
        return 0;
    lua_settop(state, 0);
    lua_pushvalue(state, lua_upvalueindex(kValuesUpvalue));
    lua_pushnil(state);
    lua_rawseti(state, 1, FolderSlot(stack.m_depth));
    lua_pushnil(state);
    lua_rawseti(state, 1, FileSlot(stack.m_depth));
    --stack.m_depth;
    stack.ReadTop(state, 1);
    return 0;
}

/// GetCurrentPath() gives the top folder and file, each "" when it is nil or false, and "", "" for none.
int CScriptPathStack::GetCurrentPath(lua_State* state)
{
    const int depth = StackOf(state).m_depth;
    PushValueOrEmpty(state, FolderSlot(depth));
    PushValueOrEmpty(state, FileSlot(depth));
    return 2;
}

void CScriptPathStack::ReadTop(lua_State* state, int values)
{
    lua_rawgeti(state, values, FolderSlot(m_depth));
    m_isTopText = ReadText(state, m_top.folder);
    lua_rawgeti(state, values, FileSlot(m_depth));
    m_isTopText = ReadText(state, m_top.file) && m_isTopText;
    m_top.serial = NextSerial();
    lua_pop(state, 2);
}

} // namespace zarn

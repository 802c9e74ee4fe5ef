/*
 * Stores a shared_ptr for each key in the Lua registry, inside a userdata whose __gc empties it.
 * GetStateSlot finds the userdata or makes it, and GetStateData fills the pointer.
 */
#include "Base/BaseFunctionObjects/Script/StateData.h"

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseFunctionObjects/Script/LuaStack.h"

#include <new>
#include <optional>

namespace zarn {
namespace {

constexpr const char* kMetatableName = "zarn.StateSlot";

/// Lives in a userdata, which stays in the registry for as long as the state does.
using Slot = std::optional<std::shared_ptr<void>>;

Slot* ToSlot(lua_State* state, int index)
{
    return static_cast<Slot*>(luaL_testudata(state, index, kMetatableName));
}

int CloseSlot(lua_State* state)
{
    // Resets the optional but does not destroy it, so a finalizer that runs later finds a closed
    // slot and gets null.
    if (Slot* slot = ToSlot(state, 1))
        slot->reset();
    return 0;
}

Slot* NewSlot(lua_State* state, const void* key)
{
    // std::in_place makes an open slot that holds a null pointer, which differs from a closed
    // slot, where the optional itself is empty.
    Slot* slot = new (lua_newuserdata(state, sizeof(Slot))) Slot(std::in_place);
    // True only for the first slot of a state. __gc has to be in the metatable before it is set on
    // the userdata, or Lua may not finalize that one.
    if (luaL_newmetatable(state, kMetatableName)) {
        lua_pushcfunction(state, CloseSlot);
        lua_setfield(state, -2, "__gc");
    }
    lua_setmetatable(state, -2);
    lua_rawsetp(state, LUA_REGISTRYINDEX, key);
    return slot;
}

} // namespace

std::shared_ptr<void>* GetStateSlot(const CLuaScriptManager& script, const void* key)
{
    lua_State* state = script.GetState();
    if (!lua::Reserve(state))
        return nullptr;

    Slot* slot = nullptr;
    lua::Protect(state, 0, 0, [&] {
        lua_rawgetp(state, LUA_REGISTRYINDEX, key);
        slot = ToSlot(state, -1);
        if (!slot)
            slot = NewSlot(state, key);
    });
    return slot && *slot ? &**slot : nullptr;
}

} // namespace zarn

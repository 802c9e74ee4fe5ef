#pragma once

#include <memory>

namespace zarn {

class CLuaScriptManager;

/// A place in the script's Lua state, empty at first, that is emptied when the state closes. Each `key` has its own.
/// Null once it has been emptied, which a script's finalizer may yet see.
std::shared_ptr<void>* GetStateSlot(const CLuaScriptManager& script, const void* key);

/// The state's one T, for what engine functions hold on behalf of its scripts. Made on first use; null as above.
template <class T>
T* GetStateData(const CLuaScriptManager& script)
{
    static char key;
    std::shared_ptr<void>* slot = GetStateSlot(script, &key);
    if (slot && !*slot)
        *slot = std::make_shared<T>();
    return slot ? static_cast<T*>(slot->get()) : nullptr;
}

} // namespace zarn

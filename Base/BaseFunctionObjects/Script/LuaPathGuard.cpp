/*
 * Swaps the current-path global for the length of a scope: the constructor saves the old value and
 * the destructor writes it back, so nested guards must end in reverse order.
 */
#include "Base/BaseFunctionObjects/Script/LuaPathGuard.h"

#include "Base/BaseFunctionObjects/Script/LuaCompiler.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"

namespace zarn {

CLuaPathGuard::CLuaPathGuard(CLuaScriptManager* manager, const STRING& path)
    : m_manager(path.empty() ? nullptr : manager)
{
    if (!m_manager)
        return;
    m_previousPath = m_manager->GetStringValue(lua::kCurrentPathGlobal);
    m_manager->SetValue(lua::kCurrentPathGlobal, path);
}

CLuaPathGuard::~CLuaPathGuard()
{
    if (m_manager)
        m_manager->SetValue(lua::kCurrentPathGlobal, m_previousPath);
}

} // namespace zarn

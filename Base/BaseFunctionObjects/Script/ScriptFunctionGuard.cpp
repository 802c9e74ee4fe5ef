/*
 * Calls FunctionCallAfter when the scope ends, also on an early return or exception.
 */
#include "Base/BaseFunctionObjects/Script/ScriptFunctionGuard.h"

#include "Base/BaseFunctionObjects/Script/ScriptManager.h"

namespace zarn {

CScriptFunctionGuard::~CScriptFunctionGuard()
{
    if (m_manager)
        m_manager->FunctionCallAfter();
}

} // namespace zarn

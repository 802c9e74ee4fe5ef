#pragma once

namespace zarn {

class CScriptManager;

/// Ends a call from the engine into a script function at the end of its scope. The manager may be null.
class CScriptFunctionGuard {
public:
    explicit CScriptFunctionGuard(CScriptManager* manager) : m_manager(manager) {}
    ~CScriptFunctionGuard();

    CScriptFunctionGuard(const CScriptFunctionGuard&) = delete;
    CScriptFunctionGuard& operator=(const CScriptFunctionGuard&) = delete;

private:
    CScriptManager* m_manager;
};

} // namespace zarn

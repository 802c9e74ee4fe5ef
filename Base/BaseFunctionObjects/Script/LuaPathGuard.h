#pragma once

#include "Base/BaseLibrary/Core/String.h"

namespace zarn {

class CLuaScriptManager;

/// Makes `path` the folder that $(_CURPATH_) stands for, until the end of its scope.
/// Does nothing with a null manager or an empty path.
class CLuaPathGuard {
public:
    CLuaPathGuard(CLuaScriptManager* manager, const STRING& path);
    ~CLuaPathGuard();

    CLuaPathGuard(const CLuaPathGuard&) = delete;
    CLuaPathGuard& operator=(const CLuaPathGuard&) = delete;

private:
    CLuaScriptManager* m_manager;
    STRING m_previousPath;
};

} // namespace zarn

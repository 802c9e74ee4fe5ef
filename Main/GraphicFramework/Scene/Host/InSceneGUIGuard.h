#pragma once

#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"

namespace zarn {

/// Marks the GUI inside the scene as busy for a scope. Only for one who has found it free.
class [[nodiscard]] CInSceneGUIGuard {
public:
    explicit CInSceneGUIGuard(CWindowManagerBase& manager) : m_manager(manager) { m_manager.SetInSceneGUI(true); }
    ~CInSceneGUIGuard() { m_manager.SetInSceneGUI(false); }

    CInSceneGUIGuard(const CInSceneGUIGuard&) = delete;
    CInSceneGUIGuard& operator=(const CInSceneGUIGuard&) = delete;

private:
    CWindowManagerBase& m_manager;
};

} // namespace zarn

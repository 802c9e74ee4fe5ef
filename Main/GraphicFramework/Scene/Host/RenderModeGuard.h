#pragma once

#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"

namespace zarn {

/// Sets the render mode for a scope, if there is a manager and `active`.
class [[nodiscard]] CRenderModeGuard {
public:
    CRenderModeGuard(CWindowManagerBase* manager, CWindowManagerBase::RenderMode mode, bool active = true)
        : m_manager(active ? manager : nullptr)
    {
        if (!m_manager)
            return;
        m_saved = m_manager->GetRenderMode();
        m_manager->SetRenderMode(mode);
    }

    ~CRenderModeGuard()
    {
        if (m_manager)
            m_manager->SetRenderMode(m_saved);
    }

    CRenderModeGuard(const CRenderModeGuard&) = delete;
    CRenderModeGuard& operator=(const CRenderModeGuard&) = delete;

private:
    CWindowManagerBase* const m_manager;
    CWindowManagerBase::RenderMode m_saved = CWindowManagerBase::RenderMode::Normal;
};

} // namespace zarn

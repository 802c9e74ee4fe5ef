#pragma once

#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"

namespace zarn {

/// Makes a camera the current one for a scope. Without a manager, or with the null camera, it does nothing.
class [[nodiscard]] CCameraGuard {
public:
    CCameraGuard(CWindowManagerBase* manager, const CGeneralID<1000>& camera, const CGeneralID<1000>& view)
        : m_manager(camera.IsNull() ? nullptr : manager)
    {
        if (m_manager)
            m_manager->PushCurrentCamera(camera, view);
    }

    ~CCameraGuard()
    {
        if (m_manager)
            m_manager->PopCurrentCamera();
    }

    CCameraGuard(const CCameraGuard&) = delete;
    CCameraGuard& operator=(const CCameraGuard&) = delete;

private:
    CWindowManagerBase* const m_manager;
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/GlobalData.h"

namespace zarn {

/// Sets a context's current path for a scope. A null context is left alone.
class [[nodiscard]] CCurrentPathGuard {
public:
    CCurrentPathGuard(CGlobalData* context, const STRING& path) : m_context(context)
    {
        if (!m_context)
            return;
        m_saved = m_context->GetCurrentPath();
        m_context->SetCurrentPath(path);
    }

    ~CCurrentPathGuard()
    {
        if (m_context)
            m_context->SetCurrentPath(m_saved);
    }

    CCurrentPathGuard(const CCurrentPathGuard&) = delete;
    CCurrentPathGuard& operator=(const CCurrentPathGuard&) = delete;

private:
    CGlobalData* m_context;
    STRING m_saved;
};

} // namespace zarn

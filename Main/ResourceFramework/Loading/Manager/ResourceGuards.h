#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

/// Sets a flag of a resource for a scope, and leaves one that was set already. Nothing for a null resource.
class [[nodiscard]] CResourceFlagGuard {
public:
    CResourceFlagGuard(CResourceObject* resource, ResourceFlag flag)
        : m_resource(resource && !resource->HasFlag(flag) ? resource : nullptr), m_flag(flag)
    {
        if (m_resource)
            m_resource->SetFlag(m_flag);
    }

    ~CResourceFlagGuard()
    {
        if (m_resource)
            m_resource->ResetFlag(m_flag);
    }

    CResourceFlagGuard(const CResourceFlagGuard&) = delete;
    CResourceFlagGuard& operator=(const CResourceFlagGuard&) = delete;

private:
    CResourceObject* m_resource;
    ResourceFlag m_flag;
};

/// Gives back, at the end of a scope, the holder that a request by path has counted.
class [[nodiscard]] CResourceIDGuard {
public:
    CResourceIDGuard(CGlobalData* context, CGeneralID<2> id) : m_manager(FindResourceManager(context)), m_id(id) {}

    ~CResourceIDGuard()
    {
        if (m_manager)
            m_manager->CloseResourceID(m_id, false);
    }

    CResourceIDGuard(const CResourceIDGuard&) = delete;
    CResourceIDGuard& operator=(const CResourceIDGuard&) = delete;

private:
    CResourceManager* m_manager;
    CGeneralID<2> m_id;
};

/// Marks a scope as rendering: what is asked for within it is needed now, so its file is read as soon as it is there.
class [[nodiscard]] COnRenderingGuard {
public:
    explicit COnRenderingGuard(CResourceManager* manager)
        : m_manager(manager), m_wasRendering(manager && std::exchange(manager->m_rendering, true))
    {}

    ~COnRenderingGuard()
    {
        if (m_manager)
            m_manager->m_rendering = m_wasRendering;
    }

    COnRenderingGuard(const COnRenderingGuard&) = delete;
    COnRenderingGuard& operator=(const COnRenderingGuard&) = delete;

private:
    CResourceManager* m_manager;
    bool m_wasRendering;
};

} // namespace zarn

#pragma once

#include "Main/GraphicFramework/Scene/World/3DCamera.h"

// Each guard changes something of a camera for a scope. The camera must outlive it; a null one is left alone.

namespace zarn {

class CCameraChangeGuard {
public:
    CCameraChangeGuard(const CCameraChangeGuard&) = delete;
    CCameraChangeGuard& operator=(const CCameraChangeGuard&) = delete;

protected:
    explicit CCameraChangeGuard(C3DCamera* camera) : m_camera(camera) {}
    ~CCameraChangeGuard() = default;

    C3DCamera* const m_camera;
};

/// Sets or clears flags, and at its end undoes what it did. Counted guards on one bit balance; an uncounted one adds no
/// count to a bit that is set, and clears it whatever its count. A bit that the guard found as it wanted it is left as
/// it is at the end too: clearing a clear bit does not set it afterwards, and an uncounted guard does not clear a bit
/// that someone else had set.
class [[nodiscard]] CCameraFlagGuard : CCameraChangeGuard {
public:
    CCameraFlagGuard(C3DCamera* camera, uint16_t bits, bool set = true, bool counted = true, bool active = true)
        : CCameraChangeGuard(active ? camera : nullptr),
          m_bits(TouchedBits(bits, set, counted)),
          m_set(set),
          m_counted(counted)
    {
        Change(m_set);
    }

    ~CCameraFlagGuard() { Change(!m_set); }

private:
    /// Only a counted set changes a bit that is already as it wants it: it adds a count.
    uint16_t TouchedBits(uint16_t bits, bool set, bool counted) const
    {
        if (!m_camera)
            return 0;
        const uint16_t word = m_camera->GetFlag();
        return set ? (counted ? bits : static_cast<uint16_t>(bits & ~word)) : static_cast<uint16_t>(bits & word);
    }

    void Change(bool set)
    {
        if (!m_camera || m_bits == 0)
            return;
        if (set)
            m_camera->SetFlag(m_bits, !m_counted);
        else
            m_camera->ResetFlag(m_bits, !m_counted);
    }

    const uint16_t m_bits;
    const bool m_set;
    const bool m_counted;
};

/// Restores the projection values and the three vectors.
class [[nodiscard]] CCameraAttributeGuard : CCameraChangeGuard {
public:
    explicit CCameraAttributeGuard(C3DCamera* camera) : CCameraChangeGuard(camera)
    {
        if (m_camera)
            m_camera->PushAttribute();
    }

    ~CCameraAttributeGuard()
    {
        if (m_camera)
            m_camera->PopAttribute();
    }
};

class [[nodiscard]] CCameraASPGuard : CCameraChangeGuard {
public:
    CCameraASPGuard(C3DCamera* camera, float aspect) : CCameraChangeGuard(camera)
    {
        if (!m_camera)
            return;
        m_aspect = m_camera->GetProjectionInfo(ProjectionInfo::Aspect);
        m_camera->SetProjectionInfo(ProjectionInfo::Aspect, aspect);
    }

    ~CCameraASPGuard()
    {
        if (m_camera)
            m_camera->SetProjectionInfo(ProjectionInfo::Aspect, m_aspect);
    }

private:
    float m_aspect = 1.0f;
};

class [[nodiscard]] CCameraNearClippingPlaneGuard : CCameraChangeGuard {
public:
    CCameraNearClippingPlaneGuard(C3DCamera* camera, const CPlane* plane) : CCameraChangeGuard(camera)
    {
        m_hadPlane = m_camera && m_camera->SetNearClippingPlane(plane, &m_previous);
    }

    ~CCameraNearClippingPlaneGuard()
    {
        if (m_camera)
            m_camera->SetNearClippingPlane(m_hadPlane ? &m_previous : nullptr);
    }

private:
    CPlane m_previous;
    bool m_hadPlane = false;
};

} // namespace zarn

/*
 * Stores a force split into a direction and a magnitude, next to the point where it acts.
 */
#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"

namespace zarn {

/// A force and the point at which it acts.
class CForceInfo {
public:
    CForceInfo() = default;
    CForceInfo(const CVector3& force, const CVector3& point) { SetInfo(force, point); }

    void SetInfo(const CVector3& force, const CVector3& point)
    {
        m_point = point;
        m_direction = force;
        // Normalize works in place and returns the length from before, so the force must be copied
        // first.
        m_magnitude = m_direction.Normalize();
    }

    const CVector3& GetPoint() const { return m_point; }
    const CVector3& GetDirection() const { return m_direction; }
    float GetMagnitude() const { return m_magnitude; }

private:
    CVector3 m_point;
    CVector3 m_direction;
    float m_magnitude = 0.0f;
};

} // namespace zarn

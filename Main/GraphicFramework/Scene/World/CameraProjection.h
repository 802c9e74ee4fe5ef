#pragma once

#include "Base/BaseLibrary/Geometry/Frustum.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include <span>

namespace zarn {

/// One projection value, or a run of them. Scripts use these numbers.
enum class ProjectionInfo : uint32_t {
    Near,
    Far,
    Aspect,
    FieldOfView, ///< Vertical, in radians.
    Left,
    Top,
    Right,
    Bottom,
    Mode, ///< 1 is perspective, anything else orthographic.

    All = 10,
    NearAndFar = 11,
    Bounds = 12, ///< Left, top, right and bottom, of the orthographic mode.
};

/// The nine values from which a camera makes its projection.
class CCameraProjection {
public:
    static constexpr size_t kValueCount = 9;

    /// `value` names a single one.
    float operator[](ProjectionInfo value) const { return m_values[static_cast<size_t>(value)]; }
    std::span<const float> GetValues() const { return m_values; }
    /// The values that a selector names; none for an unknown one.
    std::span<float> Select(ProjectionInfo selector);

    bool IsPerspective() const { return IsNearEqual((*this)[ProjectionInfo::Mode], 1.0f); }
    /// Depth runs from 0 at the near plane to 1 at the far one. The identity when the values are degenerate.
    CMatrix4 MakeMatrix() const;
    /// In view space.
    CFrustum MakeFrustum() const;

private:
    std::array<float, kValueCount> m_values{1.0f, 1000.0f, 1.0f, kPi / 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace zarn

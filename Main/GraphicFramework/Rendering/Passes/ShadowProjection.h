#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include <span>

namespace zarn {

/// How a directional light sees what a camera sees. Depth runs from 0 at the light's side to 1.
struct SShadowProjection {
    CMatrix4 projection;
    CMatrix4 view;
    CBox bounds; ///< Of the points, in world space.
};

struct SShadowViewer {
    CVector3 eye;
    CVector3 direction; ///< Of unit length.
    float nearDistance = 0.0f;
};

/// Fits a light space perspective shadow map (Wimmer, Scherzer and Purgathofer, 2004) around the points, of which there
/// must be some. It gives more texels to what is near the viewer, except where it looks along the light.
SShadowProjection FitShadowProjection(std::span<const CVector3> points, const CVector3& lightDirection,
                                      const SShadowViewer& viewer);

} // namespace zarn

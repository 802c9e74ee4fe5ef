#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"

namespace zarn {

/// The projection under which window coordinates within `rect` fill the viewport.
inline CMatrix4 MakePixelProjection(const CRect4& rect)
{
    CMatrix4 projection = kIdentityMatrix;
    projection.Orthographic(rect, true);
    return projection;
}

} // namespace zarn

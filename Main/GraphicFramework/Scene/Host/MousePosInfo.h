#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/GeneralID.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"

#include <cstdint>

namespace zarn {

/// What a camera last picked under the pointer.
struct CMousePosInfo {
    CPoint2 point;
    CVector3 position; ///< In world space.
    CGeneralID<1000> object;
    SCheckCollisionWithLine collision;
    uint32_t time = 0; ///< The frame clock at the pick.
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Geometry/Box.h"

#include <cstdint>

namespace zarn {

/// What the models of one object report about a draw, and the one thing that they are told.
struct SResourceStatusData {
    uint32_t materialBits = 0;  ///< The MaterialBit values of all that was drawn.
    CBox box;                   ///< Around the models, in the object's space.
    bool redirected = false;    ///< A material shows a frame's render target.
    bool ready = true;          ///< Cleared when something could not be drawn in full.
    bool changingAlpha = false; ///< Told: the object is fading.
    STRING lightmapName;        ///< From a material that names its lightmap.
    float lightmapIntensity = 1.0f;
};

} // namespace zarn

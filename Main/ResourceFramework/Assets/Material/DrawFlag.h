#pragma once

#include <cstdint>

namespace zarn {

/// The bits of a render component's flag word that models and materials obey. Scripts use these numbers.
enum DrawFlag : uint32_t {
    DRAW_UNLIT = 0x2,
    DRAW_NO_SHADOW_CASTING = 0x10,
    DRAW_MESH_DEPTH_BIAS = 0x80, ///< Each mesh is drawn a little nearer than the one before.
    DRAW_NO_DEPTH_TEST = 0x100,
    DRAW_TRANSLUCENT = 0x200, ///< As if every material had an opacity.
    DRAW_OPACITY_DISCARD = 0x2000,
    DRAW_RAW_COLOR = 0x4000, ///< Without the global colour and the lightmap's intensity.
    DRAW_NO_SHADOW_RECEIVING = 0x8000,
    DRAW_SILHOUETTE = 0x10000,      ///< The outline pass, with the resource manager's override material.
    DRAW_SILHOUETTE_MASK = 0x20000, ///< The pass that fills the stencil, with its default material.
};

} // namespace zarn

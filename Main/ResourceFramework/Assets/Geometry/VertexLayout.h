#pragma once

#include <cstdint>

namespace zarn {

/// The bits of the engine's own layout code, which is what files store in place of an FVF code.
enum VertexLayoutBit : uint32_t {
    LAYOUT_POSITION = 0x1,
    LAYOUT_ONE_BONE = 0x2,
    LAYOUT_WEIGHT1 = 0x4,
    LAYOUT_WEIGHT2 = 0x8,
    LAYOUT_WEIGHT3 = 0x10,
    LAYOUT_NORMAL = 0x20,
    LAYOUT_TEX0 = 0x40,
    LAYOUT_TEX0_TANGENT = 0x80,
    LAYOUT_TEX0_TANGENT_TEX1 = 0x100,
    LAYOUT_TEX0_TEX1_TEX2 = 0x200,
    LAYOUT_COLOR = 0x400,
    LAYOUT_TEX0_TEX1 = 0x800,
};

} // namespace zarn

#pragma once

#include <cstdint>

namespace zarn {

/// Names one element of a material. Or-ed together, the bits form material masks and the material and texture words of
/// a shader key. Material files and scripts hold these numbers.
enum MaterialBit : uint32_t {
    MATERIAL_NONE = 0,
    MATERIAL_DIFFUSE = 0x1,
    MATERIAL_SPECULAR = 0x2,
    MATERIAL_OPACITY = 0x4,
    MATERIAL_BUMP = 0x8,
    MATERIAL_CUBE = 0x10,
    MATERIAL_ENVIRONMENT = 0x20,
    MATERIAL_GLOW = 0x40,
    MATERIAL_LIGHTMAP = 0x80,
    MATERIAL_ENVIRONMENT_LEVEL = 0x100, ///< Has no element: cube and environment elements report it beside their own.
    MATERIAL_AMBIENT = 0x200,
    MATERIAL_USER_PARAMS = 0x400, ///< Its parameters keep their names even where a built-in variable has the same.
    MATERIAL_MULTI_TEXTURE = 0x800,
    MATERIAL_SECOND_BUMP = 0x1000,
    MATERIAL_CUSTOM1 = 0x4000,
    MATERIAL_CUSTOM2 = 0x8000,
    MATERIAL_CUSTOM3 = 0x10000,
    MATERIAL_CUSTOM4 = 0x20000,
    MATERIAL_CUSTOM5 = 0x40000,
    MATERIAL_CUSTOM6 = 0x80000,
    MATERIAL_CUSTOM7 = 0x100000,
    MATERIAL_CUSTOM8 = 0x200000,
    MATERIAL_ALL = 0xFFFFFFFF,
};

/// The material type number, 0 to 57, of a word of MaterialBit values.
int GetMaterialType(uint32_t materialBits);

} // namespace zarn

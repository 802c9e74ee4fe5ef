#pragma once

#include <iterator>

namespace zarn {

/// The vertex attributes a program can declare. A program binds those it has to consecutive locations, in this order.
enum ShaderAttribute : int {
    kAttributePosition,
    kAttributeColor,
    kAttributeNormal,
    kAttributeTexCoord,
    kAttributeTangent,
    kAttributeBoneIndex,
    kAttributeWeight,
    kAttributeTexCoordLightmap,
    kAttributeMorph1,
    kAttributeMorph2,
    kAttributeCustom1,
    kAttributeCustom2,
    kAttributeCustom3,
    kShaderAttributeCount
};

/// The names in GLSL, indexed by ShaderAttribute.
inline constexpr const char* kShaderAttributeNames[] = {
    "vPosition",         "vColor",  "vNormal", "vTexCoord", "vTangent", "vBoneIndex", "vWeight",
    "vTexCoordLightmap", "vMorph1", "vMorph2", "vCustom1",  "vCustom2", "vCustom3",
};
static_assert(std::size(kShaderAttributeNames) == kShaderAttributeCount);

/// An attribute's bit in a program's attribute mask. These are not the vertex data bits of a shader key.
constexpr int AttributeBit(ShaderAttribute attribute)
{
    return 1 << attribute;
}

} // namespace zarn

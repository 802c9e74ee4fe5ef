#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <map>
#include <optional>

namespace zarn {

struct SShaderInfo;

/// One uniform of a composed shader.
struct _SVariableData {
    STRING type;   ///< A dialect keyword.
    STRING value;  ///< The default as text. GLSL ES has no uniform initialisers, so it never reaches the program.
    int count = 0; ///< Above 1 the uniform is an array.
};

/// Uniforms by name, built-in and custom alike.
using UniformMap = std::map<STRING, _SVariableData>;

/// A material shader in the engine's dialect, ready to be turned into GLSL.
struct SComposedShader {
    STRING vertexFunctions;
    STRING vertexMain;
    STRING pixelFunctions;
    STRING pixelMain;
    uint32_t usedOutputs = 0; ///< VertexOutput bits.
    uint32_t usedMaps = 0;    ///< MapFunction bits.
    UniformMap uniforms;
};

/// Composes the shader that a key names, with a palette of `maxBoneMatrix` bones. Needs no device and keeps no state.
/// Gives nothing, and logs why, for a key that needs more than 8 vertex outputs or 8 maps, is skinned by other than
/// 1 to 4 bones, or has a custom variable with a taken name or an unknown type. Custom code is not checked.
std::optional<SComposedShader> MakeShaderCode(const SShaderInfo& key, int maxBoneMatrix);

} // namespace zarn

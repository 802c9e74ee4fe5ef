#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zarn {

struct SShaderInfo;

/// One uniform of a composed shader.
struct _SVariableData {
    std::string type;  ///< A dialect keyword.
    std::string value; ///< The default as text. GLSL ES has no uniform initialisers, so it never reaches the program.
    int count = 0;     ///< Above 1 the uniform is an array.
};

/// Uniforms by name, built-in and custom alike.
using UniformMap = std::map<std::string, _SVariableData>;

/// A material shader in the engine's dialect, ready to be turned into GLSL.
struct SComposedShader {
    std::string vertexFunctions;
    std::string vertexMain;
    std::string pixelFunctions;
    std::string pixelMain;
    uint32_t usedOutputs = 0; ///< VertexOutput bits.
    uint32_t usedMaps = 0;    ///< MapFunction bits.
    UniformMap uniforms;
};

/// Composes the shader that a key names, with a palette of `maxBoneMatrix` bones. Needs no device and keeps no state.
/// Gives nothing, and logs why, for a key that needs more than 8 vertex outputs or 8 maps, is skinned by other than
/// 1 to 4 bones, or has a custom variable with a taken name or an unknown type. Custom code is not checked.
std::optional<SComposedShader> MakeShaderCode(const SShaderInfo& key, int maxBoneMatrix);

} // namespace zarn

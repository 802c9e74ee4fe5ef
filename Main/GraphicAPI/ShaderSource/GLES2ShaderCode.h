#pragma once

#include "Base/BaseLibrary/Core/String.h"

namespace zarn {

struct SComposedShader;
struct SShaderInfo;

/// A program in GLSL ES 1.00.
struct SGLES2ShaderCode {
    STRING vertexSource;
    STRING fragmentSource;
    int attributeMask = 0; ///< The AttributeBit of each attribute that the vertex source declares.
};

/// Translates a composed shader and adds what the dialect leaves implicit: precision, attributes, varyings, uniforms,
/// samplers, the map and matrix functions, and the two `main` functions. Faulty custom code shows when it is compiled.
SGLES2ShaderCode MakeGLES2ShaderCode(const SShaderInfo& key, const SComposedShader& shader);

} // namespace zarn

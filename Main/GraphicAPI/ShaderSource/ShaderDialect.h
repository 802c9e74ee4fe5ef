#pragma once

// The vocabulary of the dialect in which material shaders are written: see docs/reference/shaders.md.
// A word is a run of ASCII letters, digits and underscores, and case matters.

#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <string_view>

namespace zarn {

/// The values that the vertex stage can pass to the pixel stage, as bits of a mask.
namespace VertexOutput {
enum : uint32_t {
    kColor = 1u << 0,
    kNormal = 1u << 1,
    kBinormal = 1u << 2,
    kTangent = 1u << 3,
    kPosition = 1u << 4,
    kTexCoord = 1u << 5,
    kTexCoordLightmap = 1u << 6,
    kLightDirection = 1u << 7,
    kLightDirectionInPixel = 1u << 8,
    kCameraDirection = 1u << 9,
    kCameraDirectionInPixel = 1u << 10,
    kProjectedPosition = 1u << 11,
    kSpecularColor = 1u << 12,
    kCustom1 = 1u << 13,
    kCustom2 = 1u << 14,
    kCustom3 = 1u << 15,
    kWorldPosition = 1u << 16,
    kShadowmapUV = 1u << 17,
    kShadowmapDepth = 1u << 18,
    kScreenmapUV = 1u << 19,
    kScreenPosition = 1u << 20,
};
} // namespace VertexOutput

struct SVertexOutput {
    uint32_t bit;
    std::string_view keyword;
    std::string_view expression; ///< Computes the value in the vertex stage.
};

inline constexpr SVertexOutput kVertexOutputs[] = {
    {VertexOutput::kColor, "COLOR", "FLOAT4(_GetBasicLightColorInVS(VSINPUT).rgb, _GetOpacityColorInVS(VSINPUT))"},
    {VertexOutput::kNormal, "_NORMAL", "_GetNormalInVS(VSINPUT)"},
    {VertexOutput::kBinormal, "_BINORMAL", "_GetBinormalInVS(VSINPUT)"},
    {VertexOutput::kTangent, "_TANGENT", "FLOAT4(_GetTangentInVS(VSINPUT), _GetTangentDetInVS(VSINPUT))"},
    {VertexOutput::kPosition, "POSITION", "_GetPositionInVS(VSINPUT)"},
    {VertexOutput::kTexCoord, "TEXCOORD", "GetTextureCoord(VSINPUT)"},
    {VertexOutput::kTexCoordLightmap, "TEXCOORD_LIGHTMAP", "GetLightmapTextureCoord(VSINPUT)"},
    {VertexOutput::kLightDirection, "LIGHT_DIRECTION", "_GetLightDirInLocal(VSINPUT)"},
    {VertexOutput::kLightDirectionInPixel, "_LIGHT_DIRECTION_IN_PIXEL", "_GetLightDirInPixel(VSINPUT)"},
    {VertexOutput::kCameraDirection, "CAMERA_DIRECTION", "_GetCamDirInLocal(VSINPUT)"},
    {VertexOutput::kCameraDirectionInPixel, "_CAMERA_DIRECTION_IN_PIXEL", "_GetCamDirInPixel(VSINPUT)"},
    {VertexOutput::kProjectedPosition, "PROJECTED_POSITION", "_GetProjectedPos(VSINPUT)"},
    {VertexOutput::kSpecularColor, "_OUT_SPECULAR_COLOR", "_GetAdditionalLightColorInVS(VSINPUT).r"},
    {VertexOutput::kCustom1, "OUT_CUSTOM1", "GetCustom1Output(VSINPUT)"},
    {VertexOutput::kCustom2, "OUT_CUSTOM2", "GetCustom2Output(VSINPUT)"},
    {VertexOutput::kCustom3, "OUT_CUSTOM3", "GetCustom3Output(VSINPUT)"},
    {VertexOutput::kWorldPosition, "WORLD_POSITION", "MUL(FLOAT4(_GetPositionInVS(VSINPUT),1.0), WORLD_MATRIX).xyz"},
    {VertexOutput::kShadowmapUV, "SHADOWMAP_UV",
     "MUL(FLOAT4(_GetPositionInVS(VSINPUT),1.0), LIGHT_PROJECTION_BIAS_MATRIX)"},
    {VertexOutput::kShadowmapDepth, "SHADOWMAP_DEPTH",
     "MUL(FLOAT4(_GetPositionInVS(VSINPUT),1.0), LIGHT_PROJECTION_MATRIX)"},
    {VertexOutput::kScreenmapUV, "SCREENMAP_UV",
     "MUL(FLOAT4(_GetPositionInVS(VSINPUT),1.0), SCREEN_PROJECTION_BIAS_MATRIX)"},
    {VertexOutput::kScreenPosition, "SCREEN_POSITION", "_GetResultPositionInVS(VSINPUT)"},
};

/// The functions through which the pixel stage reads textures, as bits of a mask.
namespace MapFunction {
enum : uint32_t {
    kDiffuse = 1u << 0,
    kNormal = 1u << 1,
    kSpecularLevel = 1u << 2,
    kEnvironmentLevel = 1u << 3,
    kMirror = 1u << 4,
    kCube = 1u << 5,
    kGlow = 1u << 6,
    kLight = 1u << 7,
    kOpacity = 1u << 8,
    kCustom1 = 1u << 9,
    kCustom2 = 1u << 10,
    kCustom3 = 1u << 11,
    kCustom4 = 1u << 12,
    kCustom5 = 1u << 13,
    kCustom6 = 1u << 14,
    kCustom7 = 1u << 15,
    kCustom8 = 1u << 16,
    kCustom1Cube = 1u << 17,
    kCustom2Cube = 1u << 18,
    kCustom3Cube = 1u << 19,
    kCustom4Cube = 1u << 20,
    kShadow = 1u << 21,
    kDiffuseBias = 1u << 22,
    kScreen = 1u << 23,
};
} // namespace MapFunction

struct SMapFunction {
    uint32_t bit;
    std::string_view keyword;
};

/// In the order of the bits.
inline constexpr SMapFunction kMapFunctions[] = {
    {MapFunction::kDiffuse, "DIFFUSEMAP"},
    {MapFunction::kNormal, "NORMALMAP"},
    {MapFunction::kSpecularLevel, "SPECULARLEVELMAP"},
    {MapFunction::kEnvironmentLevel, "ENVIRONMENTLEVELMAP"},
    {MapFunction::kMirror, "MIRRORMAP"},
    {MapFunction::kCube, "CUBEMAP"},
    {MapFunction::kGlow, "GLOWMAP"},
    {MapFunction::kLight, "LIGHTMAP"},
    {MapFunction::kOpacity, "OPACITYMAP"},
    {MapFunction::kCustom1, "CUSTOM1MAP"},
    {MapFunction::kCustom2, "CUSTOM2MAP"},
    {MapFunction::kCustom3, "CUSTOM3MAP"},
    {MapFunction::kCustom4, "CUSTOM4MAP"},
    {MapFunction::kCustom5, "CUSTOM5MAP"},
    {MapFunction::kCustom6, "CUSTOM6MAP"},
    {MapFunction::kCustom7, "CUSTOM7MAP"},
    {MapFunction::kCustom8, "CUSTOM8MAP"},
    {MapFunction::kCustom1Cube, "CUSTOM1CUBEMAP"},
    {MapFunction::kCustom2Cube, "CUSTOM2CUBEMAP"},
    {MapFunction::kCustom3Cube, "CUSTOM3CUBEMAP"},
    {MapFunction::kCustom4Cube, "CUSTOM4CUBEMAP"},
    {MapFunction::kShadow, "SHADOWMAP"},
    {MapFunction::kDiffuseBias, "DIFFUSEMAPBIAS"},
    {MapFunction::kScreen, "SCREENMAP"},
};

/// Whether the word has a GLSL form. Map functions and uniforms have none: they keep their names.
bool IsShaderKeyword(std::string_view word);

/// Replaces every keyword by its GLSL form.
STRING TranslateToGLSL(std::string_view text);

inline bool HasShaderWord(const STRING& text, std::string_view word)
{
    return text.FindWord(word) != STRING::kNotFound;
}

} // namespace zarn

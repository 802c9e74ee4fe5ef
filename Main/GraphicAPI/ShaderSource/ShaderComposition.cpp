/*
 * Turns a shader key into the four texts of a material shader and the list of uniforms they need.
 * MakeShaderCode composes the pixel stage, searches its functions for the keywords of vertex
 * outputs and map functions, and hands the output mask on to the vertex stage. The built-in
 * uniforms can be chosen only after all four texts exist, because a text that names one is a
 * reason to declare it. Custom variables join the same map last, which is how a clash of names is
 * found. A failed check gives up the whole shader.
 */
#include "Main/GraphicAPI/ShaderSource/ShaderComposition.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"
#include "Main/GraphicAPI/ShaderSource/ShaderStage.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"

#include <bit>

namespace zarn {
namespace {

// What every OpenGL ES 2.0 device has: varying vectors, and texture units in the pixel stage.
constexpr int kMaxOutputs = 8;
constexpr int kMaxMaps = 8;

/// The textures that come with MAP_ADDRESSU, MAP_ADDRESSV and MAP_FILTER: the standard ones but the light map.
constexpr uint32_t kAddressedTextures = MATERIAL_DIFFUSE | MATERIAL_SPECULAR | MATERIAL_OPACITY | MATERIAL_BUMP |
                                        MATERIAL_CUBE | MATERIAL_ENVIRONMENT | MATERIAL_GLOW |
                                        MATERIAL_ENVIRONMENT_LEVEL;

// Two independent reasons declare a row: a text names it, or its texture mask shares a bit with
// the key's used textures. With a mask of 0 only the first can apply.
struct SBuiltInUniform {
    std::string_view type;
    std::string_view name;
    std::string_view value;
    uint32_t textures = 0; ///< With any of these textures the uniform is declared although no text names it.
};

// The order of the rows has no effect, since the chosen ones land in a map sorted by name. The
// matrix rows carry no default text.
constexpr SBuiltInUniform kBuiltInUniforms[] = {
    {"FLOAT", "MORPH_RATIO", "0.0"},
    {"FLOAT4", "GLOBAL_COLOR", "{1.0,1.0,1.0,1.0}"},
    {"FLOAT3", "CAMERA_POSITION", "{1.0,1.0,1.0}"},
    {"FLOAT3", "LIGHT_POSITION", "{1.0,1.0,1.0}"},
    {"FLOAT3", "LIGHT_DIRECTION_IN_VS", "{1.0,1.0,1.0}"},
    {"FLOAT", "SPECULAR_POWER", "2.0"},
    {"FLOAT4", "SPECULAR_COLOR", "{1.0,1.0,1.0,1.0}"},
    {"FLOAT4", "DIFFUSE_COLOR", "{1.0,1.0,1.0,1.0}"},
    {"FLOAT4", "AMBIENT_COLOR", "{1.0,1.0,1.0,1.0}"},
    {"MATRIX43", "BONE_MATRIX", ""},
    {"MATRIX4", "WORLDVIEWPROJ_MATRIX", ""},
    {"MATRIX4", "PROJECTION_MATRIX", ""},
    {"INT", "MAP_ADDRESSU", "1", kAddressedTextures},
    {"INT", "MAP_ADDRESSV", "1", kAddressedTextures},
    {"INT", "MAP_FILTER", "2", kAddressedTextures},
    {"INT", "CUSTOM1MAP_ADDRESS", "1", MATERIAL_CUSTOM1},
    {"INT", "CUSTOM1MAP_FILTER", "2", MATERIAL_CUSTOM1},
    {"INT", "CUSTOM2MAP_ADDRESS", "1", MATERIAL_CUSTOM2},
    {"INT", "CUSTOM2MAP_FILTER", "2", MATERIAL_CUSTOM2},
    {"INT", "CUSTOM3MAP_ADDRESS", "1", MATERIAL_CUSTOM3},
    {"INT", "CUSTOM3MAP_FILTER", "2", MATERIAL_CUSTOM3},
    {"INT", "CUSTOM4MAP_ADDRESS", "1", MATERIAL_CUSTOM4},
    {"INT", "CUSTOM4MAP_FILTER", "2", MATERIAL_CUSTOM4},
    {"INT", "CUSTOM5MAP_ADDRESS", "1", MATERIAL_CUSTOM5},
    {"INT", "CUSTOM5MAP_FILTER", "2", MATERIAL_CUSTOM5},
    {"INT", "CUSTOM6MAP_ADDRESS", "1", MATERIAL_CUSTOM6},
    {"INT", "CUSTOM6MAP_FILTER", "2", MATERIAL_CUSTOM6},
    {"INT", "CUSTOM7MAP_ADDRESS", "1", MATERIAL_CUSTOM7},
    {"INT", "CUSTOM7MAP_FILTER", "2", MATERIAL_CUSTOM7},
    {"INT", "CUSTOM8MAP_ADDRESS", "1", MATERIAL_CUSTOM8},
    {"INT", "CUSTOM8MAP_FILTER", "2", MATERIAL_CUSTOM8},
    {"FLOAT", "LIGHTMAP_INTENSITY", "1.0"},
    {"FLOAT4", "PATCH_MORPH_RATIO", "{1.0,1.0,1.0,1.0}"},
    {"FLOAT", "PATCH_BODY_MORPH_RATIO", "1.0"},
    {"FLOAT2", "PATCH_START_POINT", "{0.0,0.0}"},
    {"FLOAT", "TEXTURE_SCALE", "1.0"},
    {"FLOAT", "TIME", "0.0"},
    {"MATRIX4", "WORLD_MATRIX", ""},
    {"MATRIX4", "LIGHT_PROJECTION_BIAS_MATRIX", ""},
    {"MATRIX4", "LIGHT_PROJECTION_MATRIX", ""},
    {"MATRIX4", "SCREEN_PROJECTION_BIAS_MATRIX", ""},
    {"FLOAT", "SILHOUETTE_THICK", "1.0"},
    {"FLOAT", "ALPHA_TEST", "1.0"},
};

/// The bits of the table's rows whose keywords the text uses.
template <typename Table>
uint32_t FindUsedRows(const STRING& text, const Table& table)
{
    // Needs only `bit` and `keyword` from a row, so it serves both kVertexOutputs and
    // kMapFunctions. A text with _NORMAL and TEXCOORD, searched for vertex outputs, gives (1 << 1)
    // | (1 << 5) = 34.
    uint32_t used = 0;
    for (const auto& row : table) {
        if (HasShaderWord(text, row.keyword))
            used |= row.bit;
    }
    return used;
}

bool CheckLimits(const SComposedShader& shader)
{
    // The limit is inclusive: 8 outputs pass and 9 fail. Keywords are counted, not GLSL variables,
    // so POSITION and _OUT_SPECULAR_COLOR count as two although both live in oPosition.
    if (const int outputs = std::popcount(shader.usedOutputs); !Verify(outputs <= kMaxOutputs)) {
        CLogger::Instance()->WriteLog("CShaderManager::MakeShaderCode - outputCount[%d] > 8.", outputs);
        return false;
    }
    // Map functions are counted, not textures: a text that uses both DIFFUSEMAP and DIFFUSEMAPBIAS
    // spends two of the eight.
    if (const int maps = std::popcount(shader.usedMaps); !Verify(maps <= kMaxMaps)) {
        CLogger::Instance()->WriteLog("CShaderManager::MakeShaderCode - texCount[%d] > MAX_TEXTURE_STATE.", maps);
        return false;
    }
    return true;
}

bool IsUsed(const SBuiltInUniform& uniform, const SShaderInfo& key, const SComposedShader& shader)
{
    // The alpha test itself is added with the GLSL, after these texts are complete.
    if (uniform.name == "ALPHA_TEST" && (key.GetCalcMode() & CalcMode::kAlphaTest))
        return true;
    // A key whose only texture is the light map gets none of the MAP_ADDRESSU, MAP_ADDRESSV and
    // MAP_FILTER rows from the mask, so there the four texts decide.
    return (key.GetTextureUsedBits() & uniform.textures) || HasShaderWord(shader.vertexFunctions, uniform.name) ||
           HasShaderWord(shader.vertexMain, uniform.name) || HasShaderWord(shader.pixelFunctions, uniform.name) ||
           HasShaderWord(shader.pixelMain, uniform.name);
}

// Must run after all four texts are composed, or a uniform named in a later text would stay
// undeclared.
void AddBuiltInUniforms(const SShaderInfo& key, int maxBoneMatrix, SComposedShader& shader)
{
    for (const SBuiltInUniform& uniform : kBuiltInUniforms) {
        if (!IsUsed(uniform, key, shader))
            continue;
        // The bone palette is the one built-in array. A count of 0 makes a plain uniform.
        const int count = uniform.name == "BONE_MATRIX" ? maxBoneMatrix : 0;
        shader.uniforms[uniform.name] = {uniform.type, uniform.value, count};
    }
}

bool AddCustomVariable(const SShaderVariable& variable, UniformMap& uniforms)
{
    const auto& [type, name, initialValue, arraySize] = variable;
    // Only built-ins that this shader declares are in the map, so a custom variable may bear the
    // name of an unused one. Custom variables accepted earlier are in it too, so two with the same
    // name also collide.
    if (uniforms.contains(name)) {
        CLogger::Instance()->WriteLog("CShaderManager::MakeShaderCode - duplicated variable name. %s", name.c_str());
        return false;
    }
    // A type without a GLSL form would pass through TranslateToGLSL unchanged and reach the GLSL
    // compiler as an unknown word.
    if (!IsShaderKeyword(type)) {
        CLogger::Instance()->WriteLog("CShaderManager::MakeShaderCode - invalid type. %s", type.c_str());
        return false;
    }
    uniforms[name] = {type, initialValue, arraySize};
    return true;
}

} // namespace

std::optional<SComposedShader> MakeShaderCode(const SShaderInfo& key, int maxBoneMatrix)
{
    // The pixel stage comes first: what it reads decides what the vertex stage computes.
    SComposedShader shader;
    shader.pixelFunctions = ComposePixelFunctions(key);
    shader.pixelMain = ComposePixelMain();
    // Both masks come from pixelFunctions alone: a keyword that stood only in pixelMain would set
    // no bit.
    shader.usedOutputs = FindUsedRows(shader.pixelFunctions, kVertexOutputs);
    shader.usedMaps = FindUsedRows(shader.pixelFunctions, kMapFunctions);
    // Both checks need only the key and the pixel stage, so a key that fails them costs no vertex
    // text.
    if (!CheckLimits(shader) || !CheckBoneCount(key))
        return std::nullopt;

    // The main text comes before the functions because ComposeVertexFunctions takes it as an
    // input.
    shader.vertexMain = ComposeVertexMain(shader.usedOutputs);
    shader.vertexFunctions = ComposeVertexFunctions(key, shader.usedOutputs, shader.vertexMain);

    AddBuiltInUniforms(key, maxBoneMatrix, shader);
    // The built-in names must already be in the map here, or a clash with them would go unnoticed.
    for (const SShaderVariable& variable : key.GetVariables()) {
        if (!Verify(AddCustomVariable(variable, shader.uniforms)))
            return std::nullopt;
    }
    return shader;
}

} // namespace zarn

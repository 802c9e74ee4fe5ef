/*
 * Builds the vertex and fragment sources of one GLSL program as text, from a shader key and the
 * composed functions and main bodies. GLSL needs a name declared before its use, so each source
 * runs from precision through declarations and helper functions to the stage's own functions and
 * `main`. The uniform and varying texts are made once and go into both sources, which keeps the
 * two stages' declarations alike. The composed code arrives in dialect words and is translated
 * before it is searched for `saturate`.
 */
#include "Main/GraphicAPI/ShaderSource/GLES2ShaderCode.h"

#include "Main/GraphicAPI/ShaderSource/MapFunctions.h"
#include "Main/GraphicAPI/ShaderSource/ShaderAttribute.h"
#include "Main/GraphicAPI/ShaderSource/ShaderComposition.h"
#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/GraphicAPI/Types/VertexElement.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace zarn {
namespace {

// GLSL ES 1.00 gives the fragment stage no default float precision, so a plain `float` would not
// compile there. The vertex source gets the line too, so that shared uniforms agree.
constexpr const char* kFloatPrecision = "precision highp float;\n";

/// The types of one to four floats.
constexpr std::string_view kFloatTypes[] = {"float", "vec2", "vec3", "vec4"};

// The vector stands to the right of the matrix, as a column. A w of 0.0 cancels the matrix's
// translation, and a w of 1.0 applies it.
constexpr const char* kMatrixFunctions =
    "vec3 MUL_NO_TRANSLATION(vec3 vec, mat4 mat)\n{\nreturn (mat * vec4(vec,0.0)).xyz;\n}\n"
    "vec4 MUL(vec4 vec, mat4 mat)\n{\nreturn (mat * vec);\n}\n"
    "vec4 MUL(vec3 vec, mat4 mat)\n{\nreturn (mat * vec4(vec,1.0));\n}\n";

constexpr const char* kSaturateFunctions = "float saturate(float x)\n{\nreturn clamp(x, 0.0, 1.0);\n}\n"
                                           "vec2 saturate(vec2 x)\n{\nreturn clamp(x, 0.0, 1.0);\n}\n"
                                           "vec3 saturate(vec3 x)\n{\nreturn clamp(x, 0.0, 1.0);\n}\n"
                                           "vec4 saturate(vec4 x)\n{\nreturn clamp(x, 0.0, 1.0);\n}\n";

struct SVarying {
    // One of these bits is enough to bring in the declaration.
    uint32_t outputs;
    std::string_view declaration;
};

// `oPosition` serves two outputs from one row, because a row for each would declare it twice when
// both are used.
constexpr SVarying kVaryings[] = {
    {VertexOutput::kColor, "varying vec4 oColor;\n"},
    {VertexOutput::kPosition | VertexOutput::kSpecularColor, "varying vec4 oPosition;\n"},
    {VertexOutput::kTexCoord, "varying vec2 oTexCoord;\n"},
    {VertexOutput::kTexCoordLightmap, "varying vec2 oTexCoordLightmap;\n"},
    {VertexOutput::kLightDirectionInPixel, "varying vec3 oLightDirectionInPixel;\n"},
    {VertexOutput::kCameraDirectionInPixel, "varying vec3 oCameraDirectionInPixel;\n"},
    {VertexOutput::kNormal, "varying vec3 oNormal;\n"},
    {VertexOutput::kBinormal, "varying vec3 oBinormal;\n"},
    {VertexOutput::kTangent, "varying vec4 oTangent;\n"},
    {VertexOutput::kLightDirection, "varying vec3 oLightDirection;\n"},
    {VertexOutput::kCameraDirection, "varying vec3 oCameraDirection;\n"},
    {VertexOutput::kProjectedPosition, "varying vec4 oProjectedPosition;\n"},
    {VertexOutput::kWorldPosition, "varying vec3 oWorldPosition;\n"},
    {VertexOutput::kShadowmapUV, "varying vec4 oShadowmapUV;\n"},
    {VertexOutput::kShadowmapDepth, "varying vec4 oShadowmapDepth;\n"},
    {VertexOutput::kScreenmapUV, "varying vec4 oScreenmapUV;\n"},
    {VertexOutput::kScreenPosition, "varying vec4 oScreenPos;\n"},
    {VertexOutput::kCustom1, "varying vec4 oCustom1;\n"},
    {VertexOutput::kCustom2, "varying vec4 oCustom2;\n"},
    {VertexOutput::kCustom3, "varying vec4 oCustom3;\n"},
};

/// A vertex stores one weight less than it has bones.
int CountWeights(const SShaderInfo& key)
{
    constexpr uint32_t kWeighted = VERTEX_BONE_INDEX | VERTEX_WEIGHT;
    const uint32_t bones = key.GetTotalBoneSkinned();
    // Four bones give three weights, hence a `vec3`. One bone, more than four, or a missing vertex
    // bit gives 0, which leaves the attribute out.
    return (key.GetVertexData() & kWeighted) == kWeighted && bones >= 2 && bones <= 4 ? int(bones) - 1 : 0;
}

/// Declares the attributes that the key's vertices have, and adds their bits to `attributeMask`.
STRING DeclareAttributes(const SShaderInfo& key, int& attributeMask)
{
    const uint32_t data = key.GetVertexData();
    const auto fixed = [data](VertexData bit, int floats) { return data & bit ? floats : 0; };
    // The place of the lowest set bit within its group is the number of floats. If a group began
    // at bit 4 and bit 6 were set, that would be 6 - 4 + 1 = 3, a `vec3`.
    const auto custom = [data](uint32_t group) {
        return data & group ? std::countr_zero(data & group) - std::countr_zero(group) + 1 : 0;
    };
    // The order here only sets the order of the text. The mask takes its bits from the
    // ShaderAttribute values.
    const std::pair<ShaderAttribute, int> floatCounts[] = {
        {kAttributePosition, fixed(VERTEX_POSITION, 3)},
        {kAttributeWeight, CountWeights(key)},
        {kAttributeBoneIndex, fixed(VERTEX_BONE_INDEX, 4)},
        {kAttributeNormal, fixed(VERTEX_NORMAL, 3)},
        {kAttributeColor, fixed(VERTEX_COLOR, 4)},
        {kAttributeTexCoord, fixed(VERTEX_TEXCOORD, 2)},
        {kAttributeTangent, fixed(VERTEX_TANGENT, 4)},
        {kAttributeTexCoordLightmap, fixed(VERTEX_TEXCOORD_LIGHTMAP, 2)},
        {kAttributeMorph1, fixed(VERTEX_MORPH1, 3)},
        {kAttributeMorph2, fixed(VERTEX_MORPH1, 3)}, // Morphing always blends two targets.
        {kAttributeCustom1, custom(VERTEX_CUSTOM1_MASK)},
        {kAttributeCustom2, custom(VERTEX_CUSTOM2_MASK)},
        {kAttributeCustom3, custom(VERTEX_CUSTOM3_MASK)},
    };

    STRING text;
    for (const auto& [attribute, floats] : floatCounts) {
        // Must come before the lookup below, where a count of 0 would index kFloatTypes at -1.
        if (floats == 0)
            continue;
        text += STRING("attribute ") + kFloatTypes[floats - 1] + " " + kShaderAttributeNames[attribute] + ";\n";
        attributeMask |= AttributeBit(attribute);
    }
    return text;
}

STRING DeclareVaryings(uint32_t usedOutputs)
{
    STRING text;
    for (const SVarying& varying : kVaryings) {
        if (usedOutputs & varying.outputs)
            text += varying.declaration;
    }
    return text;
}

/// The declarations, still with the dialect's type words.
STRING AppendUniformDeclaration(const UniformMap& uniforms)
{
    STRING text;
    for (const auto& [name, uniform] : uniforms) {
        text += "uniform " + uniform.type + " " + name;
        // A count of one stays a plain variable, since GLSL would not accept an array of one where
        // a single value is expected.
        if (uniform.count > 1)
            text += STRING::Formatted("[%d]", uniform.count);
        text += ";\n";
    }
    return text;
}

/// Both stages declare every uniform and must agree on its precision, but their defaults for `int` differ.
STRING DeclareFragmentPrecision(const UniformMap& uniforms)
{
    // The map still holds dialect words, hence "INT". Only the fragment stage needs the extra
    // line: its `int` defaults to mediump, while the vertex stage's defaults to highp.
    const bool hasInt = std::ranges::any_of(uniforms, [](const auto& entry) { return entry.second.type == "INT"; });
    return STRING(kFloatPrecision) + (hasInt ? "precision highp int;\n" : "");
}

/// Whether the name at `position` is a new one: it follows a type, or a macro's "define".
bool IsDeclaredAt(const STRING& glsl, unsigned position)
{
    // Finds the end of the text before the name, without white space. If there is none, npos + 1
    // wraps to 0, and no word can fit.
    const auto end = unsigned(glsl.View().substr(0, position).find_last_not_of(" \t\r\n") + 1);
    // In "vec3 saturate(", the name is at 5 and `end` is 4, so "vec3" would start at 0 and
    // matches. For a word longer than `end`, `start` wraps around, but the size test then fails
    // before it is used.
    const auto follows = [&](std::string_view word) {
        const unsigned start = end - unsigned(word.size());
        return word.size() <= end && glsl.FindWord(word, start) == start;
    };
    return follows("define") || std::ranges::any_of(kFloatTypes, follows);
}

/// GLSL has no `saturate`, but custom code may have brought its own.
bool LacksSaturate(const STRING& glsl)
{
    constexpr std::string_view kName = "saturate";
    bool used = false;
    for (unsigned at = glsl.FindWord(kName); at != STRING::kNotFound; at = glsl.FindWord(kName, at + 1)) {
        // A single declaration settles it, even after calls were seen, because adding the helpers
        // could then define the name twice.
        if (IsDeclaredAt(glsl, at))
            return false;
        used = true;
    }
    return used;
}

/// What follows a stage's declarations, which `uniforms` are among.
STRING DefineStage(const STRING& uniforms, std::string_view functions, std::string_view mainBody)
{
    // Translation comes first because IsDeclaredAt knows only GLSL's type names, such as `vec3`.
    const STRING code = TranslateToGLSL(functions) + "void main()\n{\n" + TranslateToGLSL(mainBody) + "\n}\n";
    // The uniforms are searched as well, since one named `saturate` would clash with the helper
    // functions.
    return STRING(kMatrixFunctions) + (LacksSaturate(uniforms + code) ? kSaturateFunctions : "") + code;
}

/// Goes in front of the one statement of the pixel main body.
const char* GetDiscardPrefix(const SShaderInfo& key)
{
    // Both prefixes end in `else`, so the pixel body becomes the branch for pixels that are kept.
    // A second statement in that body would run outside the branch.
    if (!(key.GetTextureUsedBits() & MATERIAL_OPACITY))
        return "";
    // `step` gives 1.0 from an opacity of 0.95 up and 0.0 below, and a pixel stays only if that
    // equals ALPHA_TEST. With ALPHA_TEST at 1.0, an opacity of 0.97 is drawn and 0.5 is discarded.
    // This mode wins over the plain discard below.
    if (key.GetCalcMode() & CalcMode::kAlphaTest)
        return "float _alpha = step(0.95, GetOpacity(VSOUTPUT));\nif (_alpha != ALPHA_TEST)\n discard;\nelse\n";
    if (key.GetCalcMode() & CalcMode::kOpacityDiscard)
        return "if (GetOpacity(VSOUTPUT) < 0.05)\n discard;\nelse\n";
    return "";
}

} // namespace

SGLES2ShaderCode MakeGLES2ShaderCode(const SShaderInfo& key, const SComposedShader& shader)
{
    const STRING uniforms = TranslateToGLSL(AppendUniformDeclaration(shader.uniforms));
    const STRING varyings = DeclareVaryings(shader.usedOutputs);

    SGLES2ShaderCode code;
    // DeclareAttributes also fills the mask while it writes the text.
    code.vertexSource = kFloatPrecision + DeclareAttributes(key, code.attributeMask) + uniforms + varyings +
                        DefineStage(uniforms, shader.vertexFunctions, shader.vertexMain);
    // The map functions stand before the pixel functions that call them. The discard prefix joins
    // the main body before translation because it uses the dialect word VSOUTPUT.
    code.fragmentSource = DeclareFragmentPrecision(shader.uniforms) + varyings + uniforms +
                          MakeMapFunctions(key, shader.usedMaps) +
                          DefineStage(uniforms, shader.pixelFunctions, GetDiscardPrefix(key) + shader.pixelMain);
    return code;
}

} // namespace zarn

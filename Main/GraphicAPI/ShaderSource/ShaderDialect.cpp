#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace zarn {
namespace {

constexpr SWordReplacement kMacros[] = {
    // Vertex outputs and the two fixed outputs. Three of them share oPosition.
    {"POSITION", "oPosition.xyz"},
    {"WORLD_POSITION", "oWorldPosition"},
    {"_WHOLE_POSITION", "oPosition"},
    {"CAMERA_DIRECTION", "oCameraDirection"},
    {"_CAMERA_DIRECTION_IN_PIXEL", "oCameraDirectionInPixel"},
    {"PROJECTED_POSITION", "oProjectedPosition"},
    {"COLOR", "oColor"},
    {"_OUT_SPECULAR_COLOR", "oPosition.a"},
    {"TEXCOORD", "oTexCoord"},
    {"TEXCOORD_LIGHTMAP", "oTexCoordLightmap"},
    {"LIGHT_DIRECTION", "oLightDirection"},
    {"_LIGHT_DIRECTION_IN_PIXEL", "oLightDirectionInPixel"},
    {"_NORMAL", "oNormal"},
    {"_BINORMAL", "oBinormal"},
    {"_TANGENT", "oTangent"},
    {"OUT_COLOR", "gl_FragColor"},
    {"OUT_POSITION", "gl_Position"},
    {"OUT_CUSTOM1", "oCustom1"},
    {"OUT_CUSTOM2", "oCustom2"},
    {"OUT_CUSTOM3", "oCustom3"},
    {"SHADOWMAP_UV", "oShadowmapUV"},
    {"SHADOWMAP_DEPTH", "oShadowmapDepth"},
    {"SCREENMAP_UV", "oScreenmapUV"},
    {"SCREEN_POSITION", "oScreenPos"},

    // The records of vertex inputs and outputs vanish: in GLSL their members are globals.
    {"DEC_VSOUTPUT_COMMA", ""},
    {"DEC_VSOUTPUT", ""},
    {"DEC_VSINPUT", ""},
    {"VSOUTPUT_COMMA", ""},
    {"VSOUTPUT", ""},
    {"VSINPUT", ""},

    // Vertex inputs.
    {"IN_POSITION", "vPosition"},
    {"IN_NORMAL", "vNormal"},
    {"IN_COLOR", "vColor"},
    {"IN_TANGENT", "vTangent"},
    {"IN_BONEINDEX0", "int(vBoneIndex[0])"},
    {"IN_BONEINDEX1", "int(vBoneIndex[1])"},
    {"IN_BONEINDEX2", "int(vBoneIndex[2])"},
    {"IN_BONEINDEX3", "int(vBoneIndex[3])"},
    {"IN_WEIGHT", "vWeight"},
    {"IN_TEXCOORD", "vTexCoord"},
    {"IN_TEXCOORD_LIGHTMAP", "vTexCoordLightmap"},
    {"IN_MORPH1", "vMorph1"},
    {"IN_MORPH2", "vMorph2"},
    {"IN_CUSTOM1", "vCustom1"},
    {"IN_CUSTOM2", "vCustom2"},
    {"IN_CUSTOM3", "vCustom3"},

    // Functions. The generator defines MUL, MUL_NO_TRANSLATION and saturate.
    {"MAX", "max"},
    {"DOT", "dot"},
    {"POW", "pow"},
    {"NORMALIZE", "normalize"},
    {"REFLECT", "reflect"},
    {"MUL", "MUL"},
    {"MUL_NO_TRANSLATION", "MUL_NO_TRANSLATION"},
    {"CROSS", "cross"},
    {"DISTANCE", "distance"},
    {"LENGTH", "length"},
    {"COS", "cos"},
    {"SIN", "sin"},
    {"TAN", "tan"},
    {"ACOS", "acos"},
    {"ASIN", "asin"},
    {"ATAN", "atan"},
    {"EXP", "exp"},
    {"LOG", "log"},
    {"SQRT", "sqrt"},
    {"ABS", "abs"},
    {"FLOOR", "floor"},
    {"CEIL", "ceil"},
    {"FRACT", "fract"},
    {"MIN", "min"},
    {"STEP", "step"},
    {"SMOOTHSTEP", "smoothstep"},
    {"REFRACT", "refract"},
    {"SATURATE", "saturate"},

    // Types.
    {"FLOAT4", "vec4"},
    {"FLOAT3", "vec3"},
    {"FLOAT2", "vec2"},
    {"FLOAT", "float"},
    {"INT", "int"},
    {"MATRIX4", "mat4"},
    {"MATRIX3", "mat3"},
    {"MATRIX43", "mat4"},
};

using MacroMap = std::map<std::string_view, std::string_view>;

MacroMap BuildGLES2MacroMap()
{
    MacroMap map;
    for (const auto& [keyword, glsl] : kMacros)
        map.emplace(keyword, glsl);
    return map;
}

const std::string_view* FindGLSLForm(std::string_view word)
{
    static const MacroMap gles2ShaderMacroMap = BuildGLES2MacroMap();
    const auto found = gles2ShaderMacroMap.find(word);
    return found != gles2ShaderMacroMap.end() ? &found->second : nullptr;
}

constexpr bool IsWordByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

/// A copy of the text with every word put through `substitute`, whose results are not looked at again.
template <typename Substitute>
std::string SubstituteWords(std::string_view text, Substitute substitute)
{
    std::string result;
    result.reserve(text.size());
    for (auto at = text.begin(); at != text.end();) {
        const auto word = std::find_if(at, text.end(), IsWordByte);
        result.append(at, word);
        at = std::find_if_not(word, text.end(), IsWordByte);
        result += substitute(std::string_view(word, at));
    }
    return result;
}

} // namespace

bool IsShaderKeyword(std::string_view word)
{
    return FindGLSLForm(word) != nullptr;
}

std::string TranslateToGLSL(std::string_view text)
{
    return SubstituteWords(text, [](std::string_view word) {
        const std::string_view* glsl = FindGLSLForm(word);
        return glsl ? *glsl : word;
    });
}

size_t FindShaderWord(std::string_view text, std::string_view word, size_t start)
{
    for (size_t at = text.find(word, start); at != text.npos; at = text.find(word, at + word.size())) {
        const size_t end = at + word.size();
        if ((at == 0 || !IsWordByte(text[at - 1])) && (end == text.size() || !IsWordByte(text[end])))
            return at;
    }
    return text.npos;
}

std::string ReplaceShaderWords(std::string_view text, std::initializer_list<SWordReplacement> replacements)
{
    return SubstituteWords(text, [replacements](std::string_view word) {
        for (const SWordReplacement& replacement : replacements) {
            if (word == replacement.word)
                return replacement.with;
        }
        return word;
    });
}

} // namespace zarn

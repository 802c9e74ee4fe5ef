/*
 * Translates the shader dialect into GLSL by exchanging whole words according to one fixed table.
 * On first use the table becomes a sorted map, and both the keyword test and the translation look
 * words up there. The translation is one pass without any parsing: whatever stands between words
 * is copied, words without an entry stay as they are, and a keyword inside a comment is replaced
 * like any other.
 */
#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"

#include "Base/BaseLibrary/Core/Ascii.h"

#include <algorithm>
#include <map>

namespace zarn {
namespace {

struct SMacro {
    std::string_view keyword;
    std::string_view glsl;
};

// The order of the rows is free, because whole words are looked up: FLOAT cannot match the start
// of FLOAT4. A row that maps a word to itself, such as MUL, changes no text but makes the word a
// keyword. MATRIX4 and MATRIX43 both become mat4.
constexpr SMacro kMacros[] = {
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
    // The map holds views of string literals, which live as long as the program. emplace keeps the
    // first of two rows with the same keyword.
    for (const auto& [keyword, glsl] : kMacros)
        map.emplace(keyword, glsl);
    return map;
}

// A pointer tells a word without an entry (null) from one whose form is empty, such as VSINPUT. It
// stays valid because the map does not change once built.
const std::string_view* FindGLSLForm(std::string_view word)
{
    static const MacroMap gles2ShaderMacroMap = BuildGLES2MacroMap();
    const auto found = gles2ShaderMacroMap.find(word);
    return found != gles2ShaderMacroMap.end() ? &found->second : nullptr;
}

} // namespace

bool IsShaderKeyword(std::string_view word)
{
    return FindGLSLForm(word) != nullptr;
}

// "FLOAT3 n = _NORMAL;" becomes "vec3 n = oNormal;", with n kept because it has no entry. Replaced
// text is not searched again.
STRING TranslateToGLSL(std::string_view text)
{
    STRING result;
    for (auto at = text.begin(); at != text.end();) {
        // [at, start) is the text before the next word and [start, end) the word itself. After the
        // last word both iterators reach the end of the text, the word is empty and has no entry,
        // and the remaining text is still copied.
        const auto start = std::find_if(at, text.end(), IsWordByte);
        const auto end = std::find_if_not(start, text.end(), IsWordByte);
        const std::string_view word(start, end);
        const std::string_view* glsl = FindGLSLForm(word);
        result += std::string_view(at, start);
        result += glsl ? *glsl : word;
        // The gap and the word cannot both be empty while text remains, so each round moves
        // forward and the loop ends.
        at = end;
    }
    return result;
}

} // namespace zarn

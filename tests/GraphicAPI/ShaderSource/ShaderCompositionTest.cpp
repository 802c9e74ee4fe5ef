/*
 * Checks the path from a shader key to GLES2 source text: MakeShaderCode turns a key into
 * functions, main bodies, uniforms and bit masks, and MakeGLES2ShaderCode turns those into vertex
 * and fragment source. Tables pair keys with the exact text or masks expected, and the helpers
 * Compose and Generate serve keys that can be built. Refused keys go straight to MakeShaderCode
 * while a log capture is alive, so the reason can be read. Map functions, dialect translation and
 * the rectangle's shader type are also tested on their own. Text is compared literally, so a
 * change of spacing, order or number format in the generator shows up here.
 */
#include "Main/GraphicAPI/ShaderSource/ShaderComposition.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/ShaderSource/GLES2ShaderCode.h"
#include "Main/GraphicAPI/ShaderSource/MapFunctions.h"
#include "Main/GraphicAPI/ShaderSource/RectangleShader.h"
#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "tests/GraphicAPI/ShaderSource/ShaderKeys.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <tuple>

// Keys are written as they are in files: material, texture and vertex bits, bones, calc mode, lights.
namespace zarn {
namespace {

using enum SShaderInfo::CustomCode;
using testing::HasSubstr;
using testing::Not;

// Takes the value out at once, so the key must be one that can be built. Tests of refused keys
// call MakeShaderCode themselves and look at the result first.
SComposedShader Compose(const SShaderInfo& key)
{
    return MakeShaderCode(key, kTestBoneLimit).value();
}

// The same key goes to both steps, because the GLES2 step reads the key again, for instance its
// vertex bits to declare attributes.
SGLES2ShaderCode Generate(const SShaderInfo& key)
{
    return MakeGLES2ShaderCode(key, Compose(key));
}

std::string UniformNames(const SShaderInfo& key)
{
    std::string names;
    // The loop range is a member of the temporary that Compose returns, and the range-for keeps
    // that whole object alive until the loop ends. Names come in the map's own order, which the
    // expected strings depend on. The separator is empty for the first name, so there is no space
    // at either end.
    for (const auto& entry : Compose(key).uniforms)
        names.append(names.empty() ? "" : " ").append(entry.first);
    return names;
}

TEST(ShaderDialect, TranslatesWholeWordsOnly)
{
    // One input mixes words to replace with look-alikes. MY_POSITION and FLOAT5 contain known
    // words but must survive, and _WHOLE_POSITION must not be taken for an underscore word
    // followed by POSITION. DEC_VSOUTPUT_COMMA translates to nothing, which leaves the space after
    // the bracket, and the final INT shows that a word ending the text is still found.
    EXPECT_EQ(TranslateToGLSL("FLOAT4 f(DEC_VSOUTPUT_COMMA FLOAT x){_WHOLE_POSITION=POSITION+MY_POSITION+FLOAT5;}INT"),
              "vec4 f( float x){oPosition=oPosition.xyz+MY_POSITION+FLOAT5;}int");
}

TEST(ShaderComposition, PassesAndDeclaresWhatTheKeyNeedsAndNoMore)
{
    // Each row holds a key, the mask of vertex outputs, the mask of maps and the uniform names.
    // Bit 0x2 is in each output mask because the pixel functions written for every key read
    // _NORMAL. The rows after the first set 0x2 in the calc mode and so lose GLOBAL_COLOR. Only
    // the row with 0x400 in its calc mode gets ALPHA_TEST.
    const std::tuple<SShaderInfo, uint32_t, uint32_t, const char*> cases[] = {
        {{}, 0x2, 0, "GLOBAL_COLOR WORLDVIEWPROJ_MATRIX"},
        {{0x201, 0x1, 0x21, 0, 0x12, 0}, 0x22, 0x1, "MAP_ADDRESSU MAP_ADDRESSV MAP_FILTER WORLDVIEWPROJ_MATRIX"},
        {{0x1, 0, 0x1, 0, 0x412, 0}, 0x2, 0, "ALPHA_TEST DIFFUSE_COLOR WORLDVIEWPROJ_MATRIX"},
        {{0x1, 0, 0x3B, 2, 0x2, 1},
         0xA2,
         0x1,
         "BONE_MATRIX DIFFUSE_COLOR LIGHT_DIRECTION_IN_VS LIGHT_POSITION WORLDVIEWPROJ_MATRIX"},
        {{0x80, 0x80, 0x81, 0, 0x2, 1}, 0x42, 0x80, "LIGHTMAP_INTENSITY WORLDVIEWPROJ_MATRIX"},
        {{0x80, 0x80, 0x181, 0, 0xA, 1}, 0x42, 0x80, "MORPH_RATIO WORLDVIEWPROJ_MATRIX"},
        {{0x48, 0x8000, 0x1, 0, 0x2, 1}, 0x2E, 0x42, "CUSTOM2MAP_ADDRESS CUSTOM2MAP_FILTER WORLDVIEWPROJ_MATRIX"},
        {{0x20, 0, 0x1, 0, 0x12, 1}, 0x822, 0x19, "PROJECTION_MATRIX WORLDVIEWPROJ_MATRIX"},
        {{0x30, 0, 0x1, 0, 0xCA, 1}, 0x2, 0, "WORLDVIEWPROJ_MATRIX"},
        // Vertex code for an output that the pixel stage does not read is left out.
        {WithCode({0, 0, 0x1, 0, 0x2, 1}, {{kCustom1Output, "return FLOAT4(TIME);"}}), 0x2, 0, "WORLDVIEWPROJ_MATRIX"},
    };
    for (const auto& [key, outputs, maps, uniforms] : cases) {
        // The uniform names double as the label of a failing row, since the key itself is not
        // printed.
        EXPECT_EQ(Compose(key).usedOutputs, outputs) << uniforms;
        EXPECT_EQ(Compose(key).usedMaps, maps) << uniforms;
        EXPECT_EQ(UniformNames(key), uniforms);
    }
    // The size of the BONE_MATRIX array comes from the limit passed in, here 12, and not from the
    // single bone per vertex that the key asks for.
    EXPECT_EQ(MakeShaderCode({0, 0, 0x9, 1, 0, 1}, 12)->uniforms.at("BONE_MATRIX").count, 12);
}

/// A function as composition writes it: the head, then the body on a line of its own, indented by a tab.
std::string Function(const std::string& head, const std::string& body)
{
    return head + "\n{\n\t" + body + "\n}\n";
}

// Pins the whole text for a key with no bits set, so a function that is added, dropped or moved in
// either stage changes the result.
TEST(ShaderComposition, AnEmptyKeyGetsTheNeutralBodies)
{
    const std::string zero = "return FLOAT4(0.0,0.0,0.0,0.0);";
    const std::string white = "return FLOAT4(1.0,1.0,1.0,1.0);";
    const std::pair<std::string, std::string> pixel[] = {
        {"FLOAT4 _GetAmbientColor(DEC_VSOUTPUT)", zero},
        {"FLOAT3 GetNormalInPixel(DEC_VSOUTPUT)", "return FLOAT3(0.0,0.0,1.0);"},
        {"FLOAT3 _GetNormalInLocal(DEC_VSOUTPUT)", "return _NORMAL;"},
        {"FLOAT _CalcDiffuseFactorInPS(DEC_VSOUTPUT)", "return 0.0;"},
        {"FLOAT4 _GetDiffuseColorInPS(DEC_VSOUTPUT)", zero},
        {"FLOAT GetLightFactor(DEC_VSOUTPUT)", "return 1.0;"},
        {"FLOAT4 GetBasicLightColor(DEC_VSOUTPUT)", zero},
        {"FLOAT4 GetDefaultMaterialColor(DEC_VSOUTPUT)", white},
        {"FLOAT4 _GetSpecularColor()", zero},
        {"FLOAT _GetLightFactorInSpecular(DEC_VSOUTPUT)", "return 1.0;"},
        {"FLOAT GetSpecularLevel(DEC_VSOUTPUT)", "return 0.0;"},
        {"FLOAT _CalcSpecularFactor(DEC_VSOUTPUT)", "return 0.0;"},
        {"FLOAT4 GetAdditionalLightColor(DEC_VSOUTPUT)", zero},
        {"FLOAT4 GetGlowColor(DEC_VSOUTPUT)", zero},
        {"FLOAT GetOpacity(DEC_VSOUTPUT)", "return 1.0;"},
        {"FLOAT4 GetColorAdjust(DEC_VSOUTPUT_COMMA FLOAT4 LAST_COLOR)", "return LAST_COLOR * GLOBAL_COLOR;"},
    };
    std::string pixelText;
    for (const auto& [head, body] : pixel)
        pixelText += Function(head, body) + "\n";

    // The functions that every key has, between the unused ones, each of which leaves an empty line.
    const std::pair<std::string, std::string> vertex[] = {
        {"FLOAT3 _GetNormalInVS(DEC_VSINPUT)", "return FLOAT3(0.0,0.0,1.0);"},
        {"FLOAT3 _GetTangentInVS(DEC_VSINPUT)", "return FLOAT3(1.0,0.0,0.0);"},
        {"FLOAT _GetTangentDetInVS(DEC_VSINPUT)", "return 1.0;"},
        {"FLOAT3 _GetBinormalInVS(DEC_VSINPUT)",
         "return NORMALIZE(CROSS(_GetNormalInVS(VSINPUT), _GetTangentInVS(VSINPUT)) * _GetTangentDetInVS(VSINPUT));"},
        {"FLOAT3 GetInputPosition(DEC_VSINPUT)", "return IN_POSITION;"},
        {"FLOAT3 _CalcMorph(DEC_VSINPUT)", "return GetInputPosition(VSINPUT);"},
        {"FLOAT3 _GetPositionInVS(DEC_VSINPUT)", "return _CalcMorph(VSINPUT);"},
        {"FLOAT4 _GetResultPositionInVS(DEC_VSINPUT)",
         "return MUL(FLOAT4(_GetPositionInVS(VSINPUT),1.0), WORLDVIEWPROJ_MATRIX);"},
    };
    // The blank lines count functions that were left out: one before the normal function and 18
    // after the position function. A new vertex function that this key does not use therefore
    // needs one more line break at the matching place.
    std::string vertexText = "\n";
    for (const auto& [head, body] : vertex)
        vertexText += Function(head, body) + "\n";
    vertexText += std::string(18, '\n');

    const SComposedShader shader = Compose({});
    EXPECT_EQ(shader.pixelFunctions.c_str(), pixelText);
    EXPECT_EQ(shader.vertexFunctions.c_str(), vertexText);
    // With the neutral bodies the colour works out as (0 * 1 + 0) * 1 + 0, which is black, with
    // opacity 1. GetColorAdjust then multiplies that by GLOBAL_COLOR. The glow is added after the
    // light factor, so shadowing does not dim it, and the alpha comes from GetOpacity alone.
    EXPECT_EQ(shader.pixelMain.c_str(),
              std::string("OUT_COLOR = GetColorAdjust(VSOUTPUT_COMMA FLOAT4(((GetBasicLightColor(VSOUTPUT) * "
                          "GetDefaultMaterialColor(VSOUTPUT) + GetAdditionalLightColor(VSOUTPUT)) * "
                          "GetLightFactor(VSOUTPUT) + GetGlowColor(VSOUTPUT)).rgb, GetOpacity(VSOUTPUT)));"));
}

TEST(ShaderComposition, SkinningBlendsTheMorphedPositionAndKeepsTheTangentFixedWithoutOne)
{
    // The vertex bits 0x13B ask for morphing, bone indices and weights but lack 0x40, the tangent
    // bit, which is why the tangent stays a constant even though the normal is skinned.
    const SComposedShader shader = Compose({0x1, 0, 0x13B, 2, 0, 1});
    EXPECT_EQ(shader.usedOutputs, 0xA2u);
    const std::string vertexText = shader.vertexFunctions.c_str();
    // Two bones need only one stored weight: the second is 1.0-IN_WEIGHT, so the pair adds up to
    // 1. With a weight of 0.75 the second bone gets 0.25. Normals use the multiplication without
    // translation, as a bone's offset must not bend a direction, and the blend is normalized
    // because a mix of unit vectors can be shorter than 1.
    EXPECT_THAT(vertexText, HasSubstr(Function(
                                "FLOAT3 _GetNormalInVS(DEC_VSINPUT)",
                                "return NORMALIZE(MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT"
                                " + MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX1])*(1.0-IN_WEIGHT));")));
    EXPECT_THAT(vertexText, HasSubstr(Function("FLOAT3 _GetTangentInVS(DEC_VSINPUT)", "return FLOAT3(1.0,0.0,0.0);")));
    EXPECT_THAT(vertexText, HasSubstr(Function("FLOAT3 _CalcMorph(DEC_VSINPUT)",
                                               "return GetInputPosition(VSINPUT) + "
                                               "IN_MORPH2*MORPH_RATIO + IN_MORPH1*(1.0-MORPH_RATIO);")));
    // Each bone transforms the result of _CalcMorph and not the raw input, so morphing comes first
    // and skinning second. The 1.0 added as fourth component lets the bone's translation take
    // effect.
    EXPECT_THAT(vertexText, HasSubstr(Function("FLOAT3 _GetPositionInVS(DEC_VSINPUT)",
                                               "return ( MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), "
                                               "BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT + "
                                               "MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), "
                                               "BONE_MATRIX[IN_BONEINDEX1])*(1.0-IN_WEIGHT)).xyz;")));
    EXPECT_THAT(vertexText, HasSubstr(Function("FLOAT2 GetTextureCoord(DEC_VSINPUT)", "return IN_TEXCOORD;")));
    // This key lights in the pixel stage, so the vertex stage must not carry a basic light
    // function that nobody calls.
    EXPECT_THAT(vertexText, Not(HasSubstr("_GetBasicLightColorInVS")));
}

TEST(ShaderComposition, TheVertexMainWritesThePositionAndThenEachUsedOutputInTableOrder)
{
    const STRING position = "OUT_POSITION = _GetResultPositionInVS(VSINPUT);\n";
    const STRING normal = "_NORMAL = _GetNormalInVS(VSINPUT);\n";
    // The glow text names the outputs in the order specular, texture coordinate, colour, while the
    // expected main writes colour, normal, texture coordinate, specular. This shows that the order
    // comes from the table of outputs and not from the text. _WHOLE_POSITION is also written, as
    // zeros and ahead of the others, though the text does not name it.
    const SShaderInfo reader =
        WithCode({}, {{kGlowColor, "return FLOAT4(_OUT_SPECULAR_COLOR) * FLOAT4(TEXCOORD, 0.0, 1.0) * COLOR;"}});
    const std::pair<SShaderInfo, STRING> cases[] = {
        {{}, position + normal},
        {reader, position +
                     "_WHOLE_POSITION = FLOAT4(0.0, 0.0, 0.0, 0.0);\n"
                     "COLOR = FLOAT4(_GetBasicLightColorInVS(VSINPUT).rgb, _GetOpacityColorInVS(VSINPUT));\n" +
                     normal +
                     "TEXCOORD = GetTextureCoord(VSINPUT);\n"
                     "_OUT_SPECULAR_COLOR = _GetAdditionalLightColorInVS(VSINPUT).r;\n"},
        {WithCode({}, {{kGlowColor, "return FLOAT4(WORLD_POSITION, 1.0);"}}),
         position + normal + "WORLD_POSITION = MUL(FLOAT4(_GetPositionInVS(VSINPUT),1.0), WORLD_MATRIX).xyz;\n"},
    };
    for (const auto& [key, body] : cases)
        EXPECT_EQ(Compose(key).vertexMain, body);
}

TEST(ShaderComposition, CustomVariablesJoinTheBuiltInUniformsInByteOrder)
{
    // The mode without global colour frees the name GLOBAL_COLOR, so a custom variable may take
    // it. Without that mode the same variable is refused as a duplicate, as
    // RefusesWhatCannotBeBuilt checks.
    SShaderInfo key(0, 0, 0, 0, CalcMode::kNoGlobalColor, 0);
    key.SetVariables({{"FLOAT", "Alpha", "0.5", 3},
                      {"MAX", "_any", "", 0},
                      {"FLOAT4", "GLOBAL_COLOR", "{1,0,0,1}", 0},
                      {"MATRIX43", "lower", "", 0}});
    // Byte order puts capitals before the underscore and the underscore before small letters, so
    // _any comes after WORLDVIEWPROJ_MATRIX and before lower.
    EXPECT_EQ(UniformNames(key), "Alpha GLOBAL_COLOR WORLDVIEWPROJ_MATRIX _any lower");

    const UniformMap uniforms = Compose(key).uniforms;
    const _SVariableData& alpha = uniforms.at("Alpha");
    // The variable's array size becomes the count of the uniform: 3 for Alpha, against 0 for the
    // built-in matrix, which is no array and has no initial value.
    EXPECT_EQ(std::tie(alpha.type, alpha.value, alpha.count), std::make_tuple(STRING("FLOAT"), STRING("0.5"), 3));
    EXPECT_EQ(uniforms.at("GLOBAL_COLOR").value, "{1,0,0,1}") << "no text of this key names the built-in one";
    const _SVariableData& matrix = uniforms.at("WORLDVIEWPROJ_MATRIX");
    EXPECT_EQ(std::tie(matrix.type, matrix.value, matrix.count), std::make_tuple(STRING("MATRIX4"), STRING(), 0));

    // The name is checked before the type.
    key.SetVariables({{"FLOAT", "a", "", 0}, {"", "a", "", 0}});
    const CLogCapture log;
    CLogger::Instance()->SetMode(LOG_CONSOLE);
    EXPECT_FALSE(MakeShaderCode(key, kTestBoneLimit));
    EXPECT_THAT(log.Text(), HasSubstr("duplicated variable name. a"));
    EXPECT_THAT(log.Text(), testing::Not(HasSubstr("invalid type.")));
}

// Puts the same text into one pixel slot at a time and looks for it in the composed pixel
// functions. It must be there unless the calc mode turns that part of the lighting off.
TEST(ShaderComposition, SomeModesOverrideCustomCode)
{
    // For each calc mode, the pixel slots whose code is left out of a specular material's shader.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 0},
        {CalcMode::kUnlit,
         1 << kAmbientColor | 1 << kDiffuseColor | 1 << kBasicLightColor | 1 << kAdditionalLightColor},
        {CalcMode::kLightPerVertex, 1 << kSpecularLevel | 1 << kAdditionalLightColor},
        {CalcMode::kNoMaterialColor | CalcMode::kNoGlobalColor, 1 << kDefaultMaterialColor},
    };
    for (const auto& [calcMode, ignored] : cases) {
        for (int slot = 0; slot < kCustomCodeCount; ++slot) {
            // The slots from kInputPosition to kCustom3Output hold vertex code, which would not
            // appear in the pixel functions searched below.
            if (slot >= kInputPosition && slot <= kCustom3Output)
                continue;
            const SShaderInfo key = WithCode({0x2, 0, 0x1, 0, calcMode, 1}, {{SShaderInfo::CustomCode(slot), "%s%d"}});
            // The shift binds tighter than the bitwise and, so this picks the slot's own bit. For
            // kUnlit and kDiffuseColor the bit is 1 and the text must be missing. The text is made
            // of format specifiers, so it would not come out unchanged if composition used it as a
            // printf format.
            EXPECT_EQ(Compose(key).pixelFunctions.Contains("%s%d"), !(ignored >> slot & 1)) << calcMode << " " << slot;
        }
    }
}

TEST(ShaderComposition, WritesTheSpecPowerAsANumberUnlessItIsZero)
{
    // Lighting per vertex moves the specular power from the pixel functions to the vertex
    // functions, so the test searches the stage that belongs to the mode. 12.5 is written with six
    // decimals, and then no uniform is declared. Zero means that the power is supplied at run
    // time, through SPECULAR_POWER.
    for (const uint32_t calcMode : {0u, uint32_t(CalcMode::kLightPerVertex)}) {
        SShaderInfo key(0x3, 0, 0x7, 0, calcMode, 1);
        key.SetSpecPowerConstant(12.5f);
        const SComposedShader shader = Compose(key);
        EXPECT_TRUE((calcMode ? shader.vertexFunctions : shader.pixelFunctions).Contains(", 12.500000)"));
        EXPECT_FALSE(shader.uniforms.contains("SPECULAR_POWER"));

        key.SetSpecPowerConstant(0);
        EXPECT_TRUE(Compose(key).uniforms.contains("SPECULAR_POWER"));
    }
}

// Covers each limit from both sides where it can: the table holds keys just over a limit, and the
// checks after the loop hold keys that just fit.
TEST(ShaderComposition, RefusesWhatCannotBeBuilt)
{
    const auto withVariables = [](std::vector<SShaderVariable> variables) {
        SShaderInfo key;
        key.SetVariables(std::move(variables));
        return key;
    };
    // Eight maps fill the limit exactly. Adding GLOWMAP makes nine and is refused, while the eight
    // alone are accepted at the end of the test.
    const STRING eightMaps = "CUSTOM1MAP CUSTOM2MAP CUSTOM3MAP CUSTOM4MAP CUSTOM5MAP CUSTOM6MAP CUSTOM7MAP CUSTOM8MAP";
    const std::pair<SShaderInfo, const char*> cases[] = {
        {{0xAB, 0, 0x4, 0, 0, 0}, "outputCount[9] > 8."},
        {WithCode({}, {{kGlowColor, eightMaps + " GLOWMAP"}}), "texCount[9] > MAX_TEXTURE_STATE."},
        {{0, 0, 0x9, 0, 0, 0}, "invalid shaderInfo.GetTotalBoneSkinned(). 0"},
        {{0, 0, 0x5B, 5, 0, 0}, "invalid shaderInfo.GetTotalBoneSkinned(). 5"},
        {withVariables({{"FLOAT4", "GLOBAL_COLOR", "", 0}}), "duplicated variable name. GLOBAL_COLOR"},
        {withVariables({{"INT", "a", "", 0}, {"float", "a", "", 0}}), "duplicated variable name. a"},
        {withVariables({{"float", "a", "", 0}}), "invalid type. float"},
    };
    for (const auto& [key, reason] : cases) {
        // A new capture for each row keeps the messages of earlier rows out of the count below.
        const CLogCapture log;
        CLogger::Instance()->SetMode(LOG_CONSOLE);
        EXPECT_FALSE(MakeShaderCode(key, kTestBoneLimit)) << reason;
        EXPECT_THAT(log.Text(), HasSubstr(std::string("CShaderManager::MakeShaderCode - ") + reason));
        // Exactly one failed check means that composition stops at the first problem. The row with
        // a repeated name and the bad type float reports only the name.
        EXPECT_EQ(log.FailedChecks(), 1) << reason;
    }

    // The same material bits as in the first row, but without the vertex colour bit 0x4, need one
    // output fewer and so fit into the eight.
    EXPECT_TRUE(MakeShaderCode({0xAB, 0, 0, 0, 0, 0}, kTestBoneLimit));
    EXPECT_TRUE(MakeShaderCode(WithCode({}, {{kGlowColor, eightMaps}}), kTestBoneLimit));
    // Zero bones with the bone index bit is refused in the table above. The mode without skinning
    // makes the same key valid, and the bone matrices are then not declared.
    SShaderInfo unskinned(0, 0, 0x9, 0, 0, 0);
    unskinned.SetCustomMode(CustomMode::kNoSkinning);
    EXPECT_FALSE(Compose(unskinned).uniforms.contains("BONE_MATRIX"));
}

TEST(GLES2ShaderCode, DeclaresTheAttributesOfTheVertexData)
{
    // The number of weights is one less than the number of bones: two bones give a float and four
    // give a vec3. A single bone needs no weight, so vWeight is left out even when the weight bit
    // 0x10 is set. The morph bit 0x100 declares two attributes at once, and the custom bits in
    // 0x414800 choose widths of one, two and four components.
    const std::tuple<uint32_t, uint32_t, int, const char*> cases[] = {
        {0x8, 1, 0x20, "attribute vec4 vBoneIndex;\n"},
        {0x8, 3, 0x20, "attribute vec4 vBoneIndex;\n"},
        {0x18, 1, 0x20, "attribute vec4 vBoneIndex;\n"},
        {0x18, 2, 0x60, "attribute float vWeight;\nattribute vec4 vBoneIndex;\n"},
        {0x18, 4, 0x60, "attribute vec3 vWeight;\nattribute vec4 vBoneIndex;\n"},
        {0x22, 0, 0xC, "attribute vec3 vNormal;\nattribute vec2 vTexCoord;\n"},
        {0x44, 0, 0x12, "attribute vec4 vColor;\nattribute vec4 vTangent;\n"},
        {0x100, 0, 0x300, "attribute vec3 vMorph1;\nattribute vec3 vMorph2;\n"},
        {0x414800, 0, 0x1C00, "attribute float vCustom1;\nattribute vec2 vCustom2;\nattribute vec4 vCustom3;\n"},
    };
    for (const auto& [vertexData, bones, mask, declarations] : cases) {
        const SGLES2ShaderCode code = MakeGLES2ShaderCode({0, 0, vertexData, bones, 0, 0}, {});
        EXPECT_EQ(code.attributeMask, mask) << declarations;
        // Ending the expected text with the start of the first helper function proves that no
        // further attribute follows the listed ones.
        EXPECT_TRUE(code.vertexSource.StartsWith(STRING("precision highp float;\n") + declarations + "vec3 MUL"))
            << code.vertexSource;
    }
}

TEST(GLES2ShaderCode, NothingComposedGivesOnlyTheFixedParts)
{
    // The helpers differ in the fourth component: 0.0 drops the translation of the matrix and 1.0
    // applies it. Both stages share this text, and an empty main body still leaves its own line.
    const std::string fixed = "precision highp float;\n"
                              "vec3 MUL_NO_TRANSLATION(vec3 vec, mat4 mat)\n{\nreturn (mat * vec4(vec,0.0)).xyz;\n}\n"
                              "vec4 MUL(vec4 vec, mat4 mat)\n{\nreturn (mat * vec);\n}\n"
                              "vec4 MUL(vec3 vec, mat4 mat)\n{\nreturn (mat * vec4(vec,1.0));\n}\n"
                              "void main()\n{\n\n}\n";
    const SGLES2ShaderCode code = MakeGLES2ShaderCode({}, {});
    EXPECT_EQ(code.vertexSource.c_str(), fixed);
    EXPECT_EQ(code.fragmentSource.c_str(), fixed);
    EXPECT_EQ(code.attributeMask, 0);
}

TEST(GLES2ShaderCode, MapsShareTheirSamplersAndDeclareThemOnce)
{
    const auto diffuse = [](const char* body) {
        return std::string("vec4 DIFFUSEMAP(vec2 tex)\n{\n") + body + "\n}\n";
    };
    const auto bias = [](const char* body) {
        return std::string("vec4 DIFFUSEMAPBIAS(vec2 tex, float bias)\n{\n") + body + "\n}\n";
    };
    // Columns are the maps asked for, the texture bits, the calc mode and the text. No map gives
    // no text, even with all textures present. Asking for the biased diffuse map also brings the
    // plain one, with one sampler for both. A missing diffuse texture reads as white. SHADOWMAP
    // follows the calc mode and not the texture bits: it returns zero with MATERIAL_ALL but
    // samples once kShadowReceiver is set.
    const std::tuple<uint32_t, uint32_t, uint32_t, std::string> cases[] = {
        {0, MATERIAL_ALL, CalcMode::kShadowReceiver, ""},
        {MapFunction::kDiffuseBias, 0x1, 0,
         "uniform sampler2D DIFFUSE_TEXTURE;\n" + diffuse("return texture2D(DIFFUSE_TEXTURE, tex);") +
             bias("return texture2D(DIFFUSE_TEXTURE, tex, bias);")},
        {MapFunction::kDiffuseBias, 0, 0,
         diffuse("return vec4(1.0,1.0,1.0,1.0);") + bias("return vec4(1.0,1.0,1.0,1.0);")},
        {MapFunction::kNormal | MapFunction::kSpecularLevel, 0xB, 0,
         "uniform sampler2D NORMAL_TEXTURE;\nvec4 NORMALMAP(vec2 tex)\n{\nreturn texture2D(NORMAL_TEXTURE, tex);\n}\n"
         "float SPECULARLEVELMAP(vec2 tex)\n{\nreturn texture2D(NORMAL_TEXTURE, tex).a;\n}\n"},
        {MapFunction::kGlow | MapFunction::kOpacity, 0x45, 0,
         "uniform sampler2D GLOW_TEXTURE;\nvec4 GLOWMAP(vec2 tex)\n{\nreturn texture2D(GLOW_TEXTURE, tex);\n}\n"
         "float OPACITYMAP(vec2 tex)\n{\nreturn texture2D(GLOW_TEXTURE, tex).a;\n}\n"},
        {MapFunction::kShadow | MapFunction::kScreen, MATERIAL_ALL, 0,
         "uniform sampler2D SCREEN_TEXTURE;\nvec4 SHADOWMAP(vec4 tex)\n{\nreturn vec4(0.0,0.0,0.0,0.0);\n}\n"
         "vec4 SCREENMAP(vec4 tex)\n{\nreturn texture2DProj(SCREEN_TEXTURE, tex);\n}\n"},
        {MapFunction::kShadow | MapFunction::kCustom2Cube, 0x8000, CalcMode::kShadowReceiver,
         "uniform sampler2D SHADOW_TEXTURE;\nuniform samplerCube CUSTOM2_TEXTURE;\n"
         "vec4 SHADOWMAP(vec4 tex)\n{\nreturn texture2DProj(SHADOW_TEXTURE, tex);\n}\n"
         "vec4 CUSTOM2CUBEMAP(vec3 tex)\n{\nreturn textureCube(CUSTOM2_TEXTURE, tex);\n}\n"},
    };
    for (const auto& [maps, textures, calcMode, text] : cases)
        EXPECT_EQ(MakeMapFunctions({0, textures, 0, 0, calcMode, 0}, maps).c_str(), text) << maps;
}

TEST(GLES2ShaderCode, ACustomTextureReadAsFlatAndAsCubeIsAFailedCheck)
{
    const CLogCapture log;
    CLogger::Instance()->SetMode(LOG_CONSOLE);
    // The conflict is logged once, yet both functions are still written. CUSTOM5MAP is asked for
    // without its texture bit and so returns zeros, unlike the diffuse map, which falls back to
    // white.
    const STRING maps = MakeMapFunctions({0, MATERIAL_CUSTOM1, 0, 0, 0, 0},
                                         MapFunction::kCustom1 | MapFunction::kCustom1Cube | MapFunction::kCustom5);
    EXPECT_EQ(log.FailedChecks(), 1);
    EXPECT_TRUE(maps.Contains("vec4 CUSTOM1MAP(vec2 tex)\n{\nreturn texture2D(CUSTOM1_TEXTURE, tex);\n}\n"));
    EXPECT_TRUE(maps.Contains("vec4 CUSTOM1CUBEMAP(vec3 tex)\n{\nreturn textureCube(CUSTOM1_TEXTURE, tex);\n}\n"));
    EXPECT_TRUE(maps.Contains("vec4 CUSTOM5MAP(vec2 tex)\n{\nreturn vec4(0.0,0.0,0.0,0.0);\n}\n"));
}

TEST(RectangleShader, TexturesOnlyWithATextureThatExists)
{
    // Each row: textured, texture id, colours per vertex; then material, texture and vertex bits.
    const std::tuple<bool, CGeneralID<1>, bool, uint32_t, uint32_t, uint32_t> cases[] = {
        {true, {}, false, 512, 0, 1},     {false, {1, 0}, false, 512, 0, 1}, {true, {0, 3}, false, 513, 1, 33},
        {true, {1, 0}, true, 513, 1, 37}, {false, {}, true, 512, 0, 5},
    };
    for (const auto& [textured, texture, colors, material, textures, vertex] : cases) {
        const SRectangleShaderType type = GetShaderTypeForDrawRectangle(textured, texture, colors);
        EXPECT_EQ(std::tuple(type.materialBits, type.textureUsedBits, type.vertexData),
                  std::tuple(material, textures, vertex))
            << textured << " " << texture.ID << " " << texture.ContextID << " " << colors;
    }
}

TEST(GLES2ShaderCode, DiscardsOnlyWithAnOpacityTexture)
{
    // Texture bit 0x4 is the opacity texture. With it, calc mode 0x4 discards below a fixed 0.05,
    // and adding 0x400 compares with the ALPHA_TEST uniform instead. The last key sets the opacity
    // bit in its material but has only the diffuse texture, so nothing is discarded.
    EXPECT_TRUE(Generate({0x4, 0x4, 0x21, 0, 0x4, 1}).fragmentSource.Contains("(GetOpacity() < 0.05)\n discard;"));
    EXPECT_TRUE(Generate({0x4, 0x4, 0x21, 0, 0x404, 1}).fragmentSource.Contains("!= ALPHA_TEST)\n discard;"));
    EXPECT_FALSE(Generate({0x5, 0x1, 0x21, 0, 0x404, 1}).fragmentSource.Contains("discard"));
}

TEST(GLES2ShaderCode, ScalarMapsReadAFreeAlphaChannelOrTheirOwnTexture)
{
    // An alpha channel serves one scalar map only. Opacity chooses first, glow before diffuse. The
    // environment level takes the diffuse alpha if it is free, and otherwise the normal map's. The
    // specular level prefers the normal map's alpha. With 0x10F, opacity takes the diffuse alpha
    // and the specular level the normal one, so the environment level reads its own texture. In
    // 0x145 opacity moves to the glow map, which leaves the diffuse alpha free. A map without its
    // texture bit returns a constant.
    const std::tuple<uint32_t, uint32_t, const char*> cases[] = {
        {MapFunction::kOpacity, 0x41, "1.0"},
        {MapFunction::kOpacity, 0x4, "texture2D(OPACITY_TEXTURE, tex).r"},
        {MapFunction::kOpacity, 0x5, "texture2D(DIFFUSE_TEXTURE, tex).a"},
        {MapFunction::kOpacity, 0x45, "texture2D(GLOW_TEXTURE, tex).a"},
        {MapFunction::kSpecularLevel, 0x9, "0.0"},
        {MapFunction::kSpecularLevel, 0xB, "texture2D(NORMAL_TEXTURE, tex).a"},
        {MapFunction::kSpecularLevel, 0x3, "texture2D(DIFFUSE_TEXTURE, tex).a"},
        {MapFunction::kSpecularLevel, 0x7, "texture2D(SPECULAR_LEVEL_TEXTURE, tex).r"},
        {MapFunction::kSpecularLevel, 0x103, "texture2D(SPECULAR_LEVEL_TEXTURE, tex).r"},
        {MapFunction::kEnvironmentLevel, 0x9, "0.0"},
        {MapFunction::kEnvironmentLevel, 0x109, "texture2D(DIFFUSE_TEXTURE, tex).a"},
        {MapFunction::kEnvironmentLevel, 0x145, "texture2D(DIFFUSE_TEXTURE, tex).a"},
        {MapFunction::kEnvironmentLevel, 0x10D, "texture2D(NORMAL_TEXTURE, tex).a"},
        {MapFunction::kEnvironmentLevel, 0x10F, "texture2D(ENVIRONMENT_LEVEL_TEXTURE, tex).r"},
    };
    for (const auto& [map, textures, result] : cases)
        EXPECT_THAT(MakeMapFunctions({0, textures, 0, 0, 0, 0}, map).c_str(),
                    HasSubstr(std::string("return ") + result + ";"))
            << textures;
}

} // namespace
} // namespace zarn

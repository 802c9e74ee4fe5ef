// Generated programs must link in the GL driver and in the strict reference compiler, which forgives less.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/ShaderSource/GLES2ShaderCode.h"
#include "Main/GraphicAPI/ShaderSource/ShaderComposition.h"
#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/GraphicAPI/Types/VertexElement.h"
#include "tests/GraphicAPI/ShaderSource/ShaderKeys.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/GraphicAPI/GLContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zarn {
namespace {

using enum SShaderInfo::CustomCode;

/// What one choice adds to a key.
struct SChoice {
    // MakePairwiseKeys joins these fields by OR. That suits `bones`, a number and not a mask, only
    // because a single factor sets it: 1 | 2 from two factors would give 3.
    uint32_t material = 0;
    uint32_t texture = 0;
    uint32_t vertex = 0;
    uint32_t bones = 0;
    uint32_t calc = 0;
};

/// Everything that varies between the draws of materials, each with its alternatives.
std::vector<std::vector<SChoice>> MakeFactors()
{
    using namespace CalcMode;
    // Alternatives within one factor exclude each other, since a key takes one from each; the
    // empty choice comes first and adds nothing. Bits that belong together share a choice: two or
    // more bones bring VERTEX_WEIGHT, while a single bone has the index alone.
    std::vector<std::vector<SChoice>> factors = {
        {{}, {.material = MATERIAL_AMBIENT}},
        {{}, {MATERIAL_ENVIRONMENT_LEVEL, MATERIAL_ENVIRONMENT_LEVEL}},
        {{},
         {.vertex = VERTEX_BONE_INDEX, .bones = 1},
         {.vertex = VERTEX_BONE_INDEX | VERTEX_WEIGHT, .bones = 2},
         {.vertex = VERTEX_BONE_INDEX | VERTEX_WEIGHT, .bones = 3},
         {.vertex = VERTEX_BONE_INDEX | VERTEX_WEIGHT, .bones = 4}},
        {{},
         {.calc = kShadowMapPass},
         {.calc = kShadowReceiver | kFullLightmap},
         {.calc = kSoftShadowReceiver | kFullLightmap},
         {.calc = kShadowReceiver | kFullLightmap | kNoMaterialColor}},
        {{}, {.calc = kUnlit}},
        {{}, {.calc = kLightPerVertex}},
        {{}, {.calc = kOpacityDiscard}, {.calc = kAlphaTest | kAlphaTestPass}},
        {{}, {.calc = kNoGlobalColor | kFullLightmap}},
    };
    // Three alternatives per bit: absent, present without a texture, and present with one. A
    // texture bit thus never comes without its material bit. With the eight factors above and the
    // seven below, this makes 24.
    for (const uint32_t bit : {MATERIAL_DIFFUSE, MATERIAL_SPECULAR, MATERIAL_OPACITY, MATERIAL_BUMP, MATERIAL_CUBE,
                               MATERIAL_ENVIRONMENT, MATERIAL_GLOW, MATERIAL_LIGHTMAP, MATERIAL_CUSTOM1})
        factors.push_back({{}, {.material = bit}, {.material = bit, .texture = bit}});
    for (const uint32_t bit : {VERTEX_NORMAL, VERTEX_COLOR, VERTEX_TEXCOORD, VERTEX_TANGENT, VERTEX_TEXCOORD_LIGHTMAP,
                               VERTEX_MORPH1, VERTEX_CUSTOM1_FLOAT3})
        factors.push_back({{}, {.vertex = bit}});
    return factors;
}

/// Random keys, the same in every run, until each pair of choices has met in several of them.
std::vector<SShaderInfo> MakePairwiseKeys()
{
    constexpr size_t kMeetings = 10;
    const auto factors = MakeFactors();
    // Each entry is a meeting still to come, known by the addresses of the two choices, so
    // `factors` must stay unchanged while this set is in use. The choice of the later factor
    // stands first, as in the lookup below.
    std::multiset<std::pair<const SChoice*, const SChoice*>> wanted;
    for (size_t a = 0; a < factors.size(); ++a) {
        for (size_t b = 0; b < a; ++b) {
            // The remainder runs through the choices of `a`, the quotient through those of `b`.
            // Factors with 3 and 2 choices give 60 turns, in which each of the 6 pairs is entered
            // ten times.
            for (size_t i = 0; i < kMeetings * factors[a].size() * factors[b].size(); ++i)
                wanted.emplace(&factors[a][i % factors[a].size()],
                               &factors[b][i / factors[a].size() % factors[b].size()]);
        }
    }

    std::vector<SShaderInfo> keys;
    // A default-constructed engine starts from the seed that the standard fixes. Taking a
    // remainder keeps the choices equal with every library, which a standard distribution would
    // not promise.
    std::mt19937 random;
    while (!wanted.empty()) {
        SChoice sum = {.vertex = VERTEX_POSITION};
        std::vector<const SChoice*> chosen;
        // A draw is kept as a key only if it takes out at least one meeting that was still wanted.
        const size_t wantedBefore = wanted.size();
        for (const auto& factor : factors) {
            // A reference, because the address identifies the choice: a copy would match nothing
            // in `wanted`, and the loop would not end.
            const SChoice& choice = factor[random() % factor.size()];
            sum = {sum.material | choice.material, sum.texture | choice.texture, sum.vertex | choice.vertex,
                   sum.bones | choice.bones, sum.calc | choice.calc};
            // extract takes out one copy of the pair, where erase by key would remove all ten at
            // once. A pair that is no longer wanted changes nothing.
            for (const SChoice* earlier : chosen)
                wanted.extract({&choice, earlier});
            chosen.push_back(&choice);
        }
        if (wanted.size() < wantedBefore)
            keys.emplace_back(sum.material, sum.texture, sum.vertex, sum.bones, sum.calc, 1);
    }
    return keys;
}

/// Empty when the program links.
std::string GetDriverErrors(const SGLES2ShaderCode& code)
{
    std::string errors;
    char log[1024] = "";
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] : {std::pair(GL_VERTEX_SHADER, code.vertexSource.c_str()),
                                        std::pair(GL_FRAGMENT_SHADER, code.fragmentSource.c_str())}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        // The compile status is not asked for: a shader that failed to compile makes the link
        // fail, and its log is then part of the answer.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        errors += log;
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here and goes with the program.
        glDeleteShader(shader);
    }
    GLint linked = GL_FALSE;
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    // The logs of a program that links are dropped, so mere driver warnings do not fail a test.
    return linked ? "" : "not linked: " + errors + log;
}

// Each test links its keys in the driver through Link, which also leaves the sources in a folder,
// and ends with ExpectStrictLinks, which hands that folder to glslangValidator. GoogleTest makes a
// new fixture for each test, so folder and numbering start afresh.
class ShaderSweep : public testing::Test {
protected:
    /// False for a key that composition refuses.
    bool Link(const SShaderInfo& key)
    {
        const auto shader = MakeShaderCode(key, kTestBoneLimit);
        if (!shader)
            return false;
        const SGLES2ShaderCode code = MakeGLES2ShaderCode(key, *shader);
        // The running number keeps names unique even when keys differ only in custom code, which
        // the name does not show. A refused key takes no number.
        const STRING name =
            STRING::Formatted("%d_%x_%x_%x_%u_%x", m_programs++, key.GetMaterialBits(), key.GetTextureUsedBits(),
                              key.GetVertexData(), key.GetTotalBoneSkinned(), key.GetCalcMode());
        EXPECT_EQ(GetDriverErrors(code), "") << name;
        m_folder.Write(name + ".vert", code.vertexSource);
        m_folder.Write(name + ".frag", code.fragmentSource);
        return true;
    }

    /// Links all the programs again in the reference compiler, which takes one program at a time.
    void ExpectStrictLinks()
    {
        // ls puts the two files of a program side by side, because they differ only in the
        // extension, and xargs passes them on in twos, four compilers at a time. The leading dot
        // keeps the log out of that listing. The status is that of xargs, which is not zero when
        // one of its commands fails.
        const std::string command =
            "cd '" + m_folder.Path() + "' && ls | xargs -n 2 -P 4 glslangValidator -l >.log 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << m_folder.Read(".log");
    }

private:
    CGLContext m_context{1, 1};
    CTemporaryFolder m_folder;
    int m_programs = 0;
};

TEST_F(ShaderSweep, EveryMaterialKeyLinksOrHasTooManyOutputs)
{
    const std::vector<SShaderInfo> keys = MakePairwiseKeys();
    size_t refused = 0;
    for (const SShaderInfo& key : keys) {
        // One capture per key, so that the message of one refusal cannot excuse the next.
        const CLogCapture log;
        CLogger::Instance()->SetMode(LOG_CONSOLE);
        if (!Link(key)) {
            ++refused;
            EXPECT_TRUE(log.Contains("outputCount") || log.Contains("texCount")) << log.Text();
        }
    }
    // Keeps the sweep from passing by refusing most keys. The five bone and five shadow choices
    // alone need 250 meetings, and a key gives one of them, so there are at least 250 keys and the
    // limit is 25 or more.
    EXPECT_LT(refused, keys.size() / 10);
    ExpectStrictLinks();
}

TEST_F(ShaderSweep, VertexFunctionsBringTheFunctionsTheyCall)
{
    EXPECT_TRUE(Link({0x201, 0, 0x7, 0, 0x10, 1}));   // Unlit, with vertex colours and normals.
    EXPECT_TRUE(Link({0x82, 0x80, 0x83, 0, 0x1, 1})); // A highlight per vertex, and no colour per vertex.
    // The call to _GetCamDirInPixel stands in a custom body, so the program links only if that
    // function is brought along for it.
    EXPECT_TRUE(Link(WithCode({0, 0, 0x3, 0, 0, 1}, {{kGlowColor, "return OUT_CUSTOM1;"},
                                                     {kCustom1Output, "return _GetCamDirInPixel(VSINPUT).xyzz;"}})));
    ExpectStrictLinks();
}

TEST_F(ShaderSweep, CustomCodeCanUseEveryOutputAndMap)
{
    const SShaderInfo plain(0, MATERIAL_ALL, VERTEX_POSITION, 0, CalcMode::kShadowReceiver, 1);
    // One program per output. LENGTH gives a single number for a vector of any size, so one body
    // fits them all.
    for (const SVertexOutput& output : kVertexOutputs)
        EXPECT_TRUE(Link(WithCode(plain, {{kLightFactor, STRING("return LENGTH(") + output.keyword + ");"}})));

    const STRING flat = "(TEXCOORD)";
    const STRING cube = "(NORMAL)";
    const STRING projected = "(SCREEN_POSITION)";
    // A custom map is either flat or a cube within one program: 1 and 2 are flat in the second sum
    // and cubes in the third, 3 and 4 the other way round.
    const STRING sums[] = {
        "DIFFUSEMAPBIAS(TEXCOORD, 1.0) + SHADOWMAP" + projected + " + SCREENMAP" + projected,
        "CUSTOM1MAP" + flat + " + CUSTOM2MAP" + flat + " + CUSTOM3CUBEMAP" + cube + " + CUSTOM4CUBEMAP" + cube,
        "CUSTOM1CUBEMAP" + cube + " + CUSTOM2CUBEMAP" + cube + " + CUSTOM3MAP" + flat + " + CUSTOM4MAP" + flat,
        "CUSTOM5MAP" + flat + " + CUSTOM6MAP" + flat + " + CUSTOM7MAP" + flat + " + CUSTOM8MAP" + flat,
    };
    for (const STRING& sum : sums)
        EXPECT_TRUE(Link(WithCode(plain, {{kGlowColor, "return " + sum + ";"}})));
    ExpectStrictLinks();
}

TEST_F(ShaderSweep, CustomCodeCanUseTheConvenienceWordsAndItsVariables)
{
    const SShaderInfo lit(0x201, 0, 0x2023, 0, 0, 1);
    SShaderInfo variables = WithCode(lit, {{kInputPosition, "return IN_POSITION * FLOAT(steps) + IN_CUSTOM1;"},
                                           {kGlowColor, "return tints[1] * FLOAT(steps) * TIME;"}});
    // `steps` is read by both bodies, and as an INT it needs the FLOAT() around it, because GLSL
    // ES converts nothing implicitly. The 2 makes `tints` an array, so that tints[1] exists.
    variables.SetVariables({{"INT", "steps", "1", 0}, {"FLOAT4", "tints", "{0,0,0,0}", 2}});
    // SATURATE meets vectors and single numbers here. In the last key the body leaves its own
    // function unclosed, because composition adds the final brace.
    const SShaderInfo keys[] = {
        variables,
        WithCode(lit, {{kAmbientColor, "return FLOAT4(NORMAL, 1.0);"}}),
        WithCode(lit, {{kDiffuseFactor, "return DOT(_NORMAL_IN_PIXEL, _LIGHT_DIRECTION_IN_PIXEL);"}}),
        WithCode(lit, {{kTextureCoord, "return POSITION_IN_VS.xy + OUT_POSITION_IN_VS.xy + NORMAL_IN_VS.xy;"}}),
        WithCode(lit, {{kInputPosition, "return SATURATE(IN_POSITION);"},
                       {kColorAdjust, "return SATURATE(LAST_COLOR) * SATURATE(TIME);"}}),
        // A body can close its brace and go on to define a function of its own.
        WithCode(lit, {{kLightFactor, "return 1.0; }\nFLOAT SATURATE(FLOAT x) { return MIN(x, 1.0);"},
                       {kOpacity, "return SATURATE(TIME);"}}),
    };
    for (const SShaderInfo& key : keys)
        EXPECT_TRUE(Link(key));
    ExpectStrictLinks();
}

} // namespace
} // namespace zarn

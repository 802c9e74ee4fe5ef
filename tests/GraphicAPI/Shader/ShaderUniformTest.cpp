/*
 * Checks how parameter setters bring values, textures and matrices into GL uniforms, and what is
 * stored when a stage runs without a shader. Most tests build a small fragment shader that turns
 * its uniforms into a colour, set parameters by enum or by name, then read a pixel back; a few ask
 * GL for the uniform itself. Register makes a new program at each call, while texture units, flags
 * and stored values belong to a pass that PrepareShader restarts. Expected colours are chosen so
 * that a missing or misplaced value changes a channel.
 */
#include "Main/GraphicAPI/Device/ShaderParam.h"
#include "tests/GraphicAPI/Shader/ShaderTest.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace zarn {
namespace {

using namespace colors;

// Nearest filtering returns one exact texel, so wrapping can be told from the colour alone.
constexpr uint32_t kNearest = TEXTURE_MIN_NEAREST | TEXTURE_MAG_NEAREST;

class ShaderUniforms : public CShaderTest {
protected:
    // Each call links a new program, makes it current and starts its pass. Parameters for an
    // earlier program have to be set before the next call, as the new one takes its place.
    COpenGLES2ShaderData& UseColor(const STRING& uniforms, const STRING& color)
    {
        return Use(Register(uniforms + " void main() { gl_FragColor = " + color + "; }"));
    }

    // The quad covers the whole target and these shaders give it a single colour, so one pixel
    // stands for the result.
    uint32_t DrawnColor()
    {
        DrawQuad();
        return PixelAt(1, 1);
    }

    // The coordinate is a uniform, so the whole quad samples the same spot and u and v may lie
    // outside 0 to 1 to show the wrapping.
    uint32_t Sample(const CGeneralID<1>& texture, uint32_t props, float u, float v)
    {
        CShaderData& program =
            UseColor("uniform sampler2D GLOW_TEXTURE; uniform vec2 uv;", "texture2D(GLOW_TEXTURE, uv)");
        program.SetShaderParam(GLOW_TEXTURE, texture, props, false);
        program.SetShaderParam("uv", CIsotope<float, 2>(u, v));
        return DrawnColor();
    }

    /// What GL holds for a matrix uniform of the current program.
    static CMatrix4 UploadedMatrix(const char* name)
    {
        // The program must be current and the uniform active: the linker drops uniforms that do
        // not affect the output, and those have no location to read.
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        CMatrix4 matrix;
        glGetUniformfv(GLuint(program), glGetUniformLocation(GLuint(program), name), matrix.m);
        return matrix;
    }
};

TEST_F(ShaderUniforms, EveryKindOfValueArrives)
{
    CMatrix4 matrix;
    // Element 13 is the y of the fourth column in GL's column order, which the shaders read as
    // [3].y. A transposed upload would leave that place without the 0.2.
    matrix[13] = 0.2f;
    // Just the last of five elements is set, so an upload that stops early loses it.
    const std::vector<float> array = {0, 0, 0, 0, 0.2f};

    CShaderData& builtIn = UseColor(
        "uniform int MAP_FILTER; uniform bool MAP_ADDRESSU; uniform float ALPHA_TEST; uniform float RESERVED2[5];"
        "uniform vec2 offsetLightmap; uniform vec3 RESERVED3; uniform mat4 RESERVED4;",
        "vec4(float(MAP_FILTER) * ALPHA_TEST, RESERVED2[4] + offsetLightmap.y, RESERVED3.z + RESERVED4[3].y,"
        " MAP_ADDRESSU)");
    builtIn.SetShaderParam(MAP_FILTER, 2);
    builtIn.SetShaderParam(MAP_ADDRESSU, true);
    builtIn.SetShaderParam(ALPHA_TEST, 0.1f);
    builtIn.SetShaderParam(RESERVED2, array);
    builtIn.SetShaderParam(offsetLightmap, CIsotope<float, 2>(0, 0.2f));
    builtIn.SetShaderParam(RESERVED3, CVector3(0, 0, 0.6f));
    builtIn.SetShaderParam(RESERVED4, matrix);
    // Red is 2 * 0.1 = 0.2, green 0.2 + 0.2 = 0.4 and blue 0.6 + 0.2 = 0.8. The boolean supplies
    // the alpha.
    EXPECT_TRUE(IsColor(DrawnColor(), 0xFF3366CC));

    CShaderData& custom = UseColor("uniform bool on; uniform float f; uniform float many[5]; uniform mat4 m;",
                                   "vec4(f, many[4], m[3].y, on)");
    custom.SetShaderParam("on", true);
    custom.SetShaderParam("f", 0.6f);
    custom.SetShaderParam("many", array);
    custom.SetShaderParam("m", matrix);
    // The same kinds set by name: 0.6, 0.2 and 0.2 give 99, 33, 33.
    EXPECT_TRUE(IsColor(DrawnColor(), 0xFF993333));

    // One float is an array of one, three are a vector.
    CShaderData& counted = UseColor("uniform float one; uniform vec3 three;", "vec4(one, three.yz, 1)");
    // The length of the span selects the GL call: the first element goes to a float uniform, all
    // three to a vec3.
    const float values[] = {0.2f, 0.4f, 0.6f};
    EXPECT_EQ(counted.SetShaderParam("one", std::span(values, 1)), RESULT_OK);
    EXPECT_EQ(counted.SetShaderParam("three", std::span(values, 3)), RESULT_OK);
    EXPECT_TRUE(IsColor(DrawnColor(), 0xFF336699));
}

TEST_F(ShaderUniforms, ARepeatedValueArrivesAfterTheUniformWasSetByName)
{
    CShaderData& program = UseColor("uniform vec4 DIFFUSE_COLOR;", "DIFFUSE_COLOR");
    program.SetShaderParam(DIFFUSE_COLOR, CVector4(kRed));
    // Setting by name changes the uniform behind the enum setter. If that setter skipped a value
    // equal to its own last one, the second red would be lost and green would stay.
    program.SetShaderParam("DIFFUSE_COLOR", CVector4(kGreen));
    EXPECT_TRUE(IsColor(DrawnColor(), kGreen));
    program.SetShaderParam(DIFFUSE_COLOR, CVector4(kRed));
    EXPECT_TRUE(IsColor(DrawnColor(), kRed));
}

TEST_F(ShaderUniforms, ASetterReportsOnlyItsOwnFailure)
{
    CShaderData& program = UseColor("uniform vec4 DIFFUSE_COLOR; uniform float maxBone;", "DIFFUSE_COLOR * maxBone");
    // GL_TEXTURE is no capability, so GL records an error that a setter could mistake for its own
    // when it checks.
    glEnable(GL_TEXTURE); // Leaves an error pending.
    EXPECT_EQ(program.SetShaderParam(DIFFUSE_COLOR, CVector4()), RESULT_OK);
    // A single float does not fit a vec4 uniform, so GL rejects the upload. That is a failure,
    // unlike the cases below, where there is nothing to upload to.
    EXPECT_EQ(program.SetShaderParam(DIFFUSE_COLOR, 1.0f), RESULT_FAIL);
    EXPECT_EQ(program.SetShaderParam(AMBIENT_COLOR, CVector4()), RESULT_NOT_HANDLED);
    // The shader does use this uniform. What decides is that the enum value is assigned to no
    // stage; a lookup by name does not depend on that.
    EXPECT_EQ(program.SetShaderParam(maxBone, 1.0f), RESULT_NOT_HANDLED) << "no stage uses it";
    EXPECT_EQ(program.SetShaderParam("missing", 1.0f), RESULT_NOT_HANDLED);
    // A texture needs a sampler, and this uniform is a vec4.
    EXPECT_EQ(program.SetShaderParam("DIFFUSE_COLOR", m_device.GetWhiteTexID(), {}, false), RESULT_FAIL);
}

TEST_F(ShaderUniforms, TheDeviceValuesReachEachProgramOnceAfterTheyChange)
{
    const STRING shows = "uniform vec4 GLOBAL_COLOR; void main() { gl_FragColor = GLOBAL_COLOR; }";
    // Two programs with the same source show that the device tracks separately what each one has
    // received. A single shared mark would leave the second without the change.
    const CGeneralID<1> ids[] = {Register(shows), Register(shows)};
    m_device.SetGlobalColor(CVector4(kRed));
    for (const CGeneralID<1>& id : ids) {
        CShaderData& program = Use(id);
        EXPECT_TRUE(IsColor(DrawnColor(), kRed));
        // Green is written over the device's value as a probe: a needless second upload would turn
        // the pixel red again.
        program.SetShaderParam(GLOBAL_COLOR, CVector4(kGreen));
        EXPECT_EQ(program.SetShaderDefaultMatrices(), RESULT_OK);
        EXPECT_TRUE(IsColor(DrawnColor(), kGreen)) << "nothing changed on the device, so nothing is uploaded again";
    }

    m_device.SetGlobalColor(CVector4(kBlue));
    for (const CGeneralID<1>& id : ids) {
        Use(id);
        EXPECT_TRUE(IsColor(DrawnColor(), kBlue));
    }

    // The probe value is lost with the old program. The new one starts with zeroed uniforms, so
    // the device's blue has to be sent although it has not changed.
    CShaderData& program = Use(ids[0]);
    program.SetShaderParam(GLOBAL_COLOR, CVector4(kGreen));
    LoseDevice();
    Use(ids[0]);
    EXPECT_TRUE(IsColor(DrawnColor(), kBlue)) << "a program that links again receives them again";
}

TEST_F(ShaderUniforms, TexturePropertiesChooseWrappingAndFiltering)
{
    // Row 0 holds red and green, row 1 blue and white. The texture itself asks for clamping and
    // nearest filtering, which serves the case with props 0.
    const CGeneralID<1> texture = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite}, TEXTURE_CLAMP | kNearest);
    // With props 0 the texture's own clamp gives white at 1.4; plain nearest repeats to 0.4 and
    // gives red. Clamp wins over mirror in the third case: u at 2.4 stays in the right column,
    // where mirroring would reach the left one. In the mirror cases 1.9 folds back to 0.1 on one
    // axis and repeats to 0.9 on the other. The last case filters linearly: u at 0.45 lies 0.4 of
    // the way between the texel centres, so it mixes 0.6 red with 0.4 green.
    const struct {
        uint32_t props;
        float u, v;
        uint32_t color;
    } cases[] = {
        {0, 1.4f, 1.4f, kWhite},
        {kNearest, 1.4f, 1.4f, kRed},
        {kNearest | TEXTURE_CLAMP_U | TEXTURE_MIRROR_U, 2.4f, 1.4f, kGreen},
        {kNearest | TEXTURE_CLAMP_V, 1.4f, 2.4f, kBlue},
        {kNearest | TEXTURE_MIRROR_U, 1.9f, 1.9f, kBlue},
        {kNearest | TEXTURE_MIRROR_V, 1.9f, 1.9f, kGreen},
        {TEXTURE_ALPHA, 0.45f, 0.25f, 0xFF996600},
    };
    for (const auto& [props, u, v, color] : cases)
        EXPECT_TRUE(IsColor(Sample(texture, props, u, v), color)) << std::hex << props;
}

TEST_F(ShaderUniforms, AnOddSizedTextureIsClampedOnlyWhereItCannotRepeat)
{
    // The texture is made anew at each call because the first one does not survive LoseDevice. At
    // 1.1 a repeat reaches 0.1, which is red, and a clamp stays on the last texel, blue.
    const auto beyondTheEdge = [&] { return Sample(MakeTexture(3, 1, {kRed, kGreen, kBlue}), kNearest, 1.1f, 0); };
    EXPECT_TRUE(IsColor(beyondTheEdge(), kRed));

    // Mesa leaves later extensions out of a new context's list, GL_OES_texture_npot among them.
    setenv("MESA_EXTENSION_MAX_YEAR", "2004", 1);
    // The variable must be set before this call, since it affects the context created here.
    // Without the extension OpenGL ES 2 cannot repeat a texture of width 3, so clamping has to
    // replace it.
    LoseDevice();
    EXPECT_TRUE(IsColor(beyondTheEdge(), kBlue));
    // Removed again so that later contexts in this process get their full extension list.
    unsetenv("MESA_EXTENSION_MAX_YEAR");
}

TEST_F(ShaderUniforms, SamplersStartOnUnitsInTheirOrderAndAPassTakesUnitsInCallOrder)
{
    // The sum uses each sampler, which keeps them all active and gives each a location to query.
    CShaderData& program = UseColor(
        "uniform sampler2D SHADOW_TEXTURE, NORMAL_TEXTURE, GLOW_TEXTURE, CUSTOM15_TEXTURE, CUSTOM16_TEXTURE;",
        "texture2D(SHADOW_TEXTURE, vec2(0)) + texture2D(NORMAL_TEXTURE, vec2(0)) + texture2D(GLOW_TEXTURE, vec2(0)) +"
        " texture2D(CUSTOM15_TEXTURE, vec2(0)) + 0.5 * texture2D(CUSTOM16_TEXTURE, vec2(0))");
    const auto units = [] {
        std::vector<GLint> found;
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        for (const char* name :
             {"SHADOW_TEXTURE", "NORMAL_TEXTURE", "GLOW_TEXTURE", "CUSTOM15_TEXTURE", "CUSTOM16_TEXTURE"}) {
            // GL leaves the variable alone if the query fails, so -1 would reveal a uniform that
            // is not there.
            GLint unit = -1;
            glGetUniformiv(GLuint(current), glGetUniformLocation(GLuint(current), name), &unit);
            found.push_back(unit);
        }
        return found;
    };
    EXPECT_THAT(units(), testing::ElementsAre(0, 1, 2, 3, 0)) << "the sixteenth custom sampler gets none";

    const CGeneralID<1> red = MakeTexture(1, 1, {kRed});
    const CGeneralID<1> blue = MakeTexture(1, 1, {kBlue});
    // No such sampler exists in the shader, so the call takes no unit and the next one starts at
    // 0.
    EXPECT_EQ(program.SetShaderParam(DIFFUSE_TEXTURE, red, {}, false), RESULT_NOT_HANDLED);
    EXPECT_EQ(program.SetShaderParam(CUSTOM16_TEXTURE, blue, {}, false), RESULT_OK);
    EXPECT_EQ(program.SetShaderParam(GLOW_TEXTURE, red, {}, false), RESULT_OK);
    EXPECT_EQ(program.SetShaderParam(CUSTOM15_TEXTURE, blue, {}, false), RESULT_OK);
    // The null id is accepted and takes the next unit as well. The calls have used 0 for CUSTOM16,
    // 1 for GLOW, 2 for CUSTOM15 and now 3 for GLOW, which does not go back to 1.
    EXPECT_EQ(program.SetShaderParam(GLOW_TEXTURE, CGeneralID<1>(), {}, false), RESULT_OK);
    EXPECT_THAT(units(), testing::ElementsAre(0, 1, 3, 2, 0)) << "a sampler points at the unit of its latest call";

    // A new pass counts from 0 again. Samplers not set in it keep the unit they had before.
    program.PrepareShader();
    program.SetShaderParam(GLOW_TEXTURE, blue, {}, false);
    EXPECT_THAT(units(), testing::ElementsAre(0, 1, 0, 2, 0));
}

TEST_F(ShaderUniforms, EachPassHandsOutUnitsAfreshAndFillsInAMissingDiffuseMap)
{
    CShaderData& program =
        UseColor("uniform sampler2D DIFFUSE_TEXTURE, GLOW_TEXTURE;",
                 "0.8 * texture2D(DIFFUSE_TEXTURE, vec2(0)) + 0.2 * texture2D(GLOW_TEXTURE, vec2(0))");
    const CGeneralID<1> red = MakeTexture(1, 1, {kRed});
    const CGeneralID<1> blue = MakeTexture(1, 1, {kBlue});
    // Two units per pass over 200 passes would exceed the available units if the count were not
    // restarted.
    for (int pass = 0; pass < 200; ++pass) {
        program.PrepareShader();
        program.SetShaderParam(GLOW_TEXTURE, blue, {}, false);
        program.SetShaderParam(DIFFUSE_TEXTURE, red, {}, false);
        program.SetFlag(MATERIAL_DIFFUSE);
        program.ApplyDataToDevice(0);
    }
    // 0.8 of red and 0.2 of blue are CC and 33. Exchanged textures would give 3300CC.
    EXPECT_TRUE(IsColor(DrawnColor(), 0xFFCC0033));

    program.PrepareShader();
    EXPECT_EQ(program.GetFlag(), 0u);
    // The diffuse flag is set but no diffuse texture is given in this pass. ApplyDataToDevice then
    // supplies white: 0.8 in each channel, plus 0.2 of blue from the glow.
    program.SetShaderParam(GLOW_TEXTURE, blue, {}, false);
    program.SetFlag(MATERIAL_DIFFUSE);
    program.ApplyDataToDevice(0);
    EXPECT_TRUE(IsColor(DrawnColor(), 0xFFCCCCFF));
}

TEST_F(ShaderUniforms, ACubeGivenAsTheMirrorReachesTheCubeSampler)
{
    // Faces follow GL's order of +X, -X, +Y, -Y, +Z, -Z. The fourth is the green one, and the
    // direction (0, -1, 0) samples it.
    const CGeneralID<1> cube = MakeTexture(1, 1, {kRed, kRed, kRed, kGreen, kRed, kRed}, TEXTURE_KIND_CUBE);
    CShaderData& flat = UseColor("", "vec4(1)");
    // The program has no sampler for the cube to go to, so the call is not handled.
    EXPECT_EQ(flat.SetShaderParam(MIRROR_TEXTURE, cube, {}, false), RESULT_NOT_HANDLED);

    CShaderData& program = UseColor("uniform samplerCube CUBE_TEXTURE;", "textureCube(CUBE_TEXTURE, vec3(0, -1, 0))");
    EXPECT_EQ(program.SetShaderParam(MIRROR_TEXTURE, cube, {}, false), RESULT_OK);
    EXPECT_TRUE(IsColor(DrawnColor(), kGreen));
}

TEST_F(ShaderUniforms, ShadowPassesGetTheirTextureAndProjection)
{
    // The two maps differ in size because the bias matrices add half a texel, and each expected
    // value below depends on the size of its own map.
    const CGeneralID<1> shadow = MakeTexture(2, 2, {kRed, kRed, kRed, kRed});
    const CGeneralID<1> soft = MakeTexture(4, 1, {kBlue, kBlue, kBlue, kBlue});
    CMatrix4 light = kIdentityMatrix;
    light.Scale(2, 2, 2);
    CMatrix4 world = kIdentityMatrix;
    world.Translate(1, 2, 3);
    m_device.SetTextureRenderTargetMatrix(shadow, &light);
    m_device.SetShadowMap(shadow, nullptr, soft, nullptr);
    m_device.SetWorldMatrix(world);

    // The uniform named never is not set and stays zero. It keeps the matrices active for
    // UploadedMatrix without adding to the colour.
    CShaderData& program = UseColor("uniform sampler2D SHADOW_TEXTURE, SCREEN_TEXTURE; uniform float never;"
                                    "uniform mat4 LIGHT_PROJECTION_MATRIX, LIGHT_PROJECTION_BIAS_MATRIX,"
                                    " SCREEN_PROJECTION_BIAS_MATRIX;",
                                    "texture2D(SHADOW_TEXTURE, vec2(0)) + texture2D(SCREEN_TEXTURE, vec2(0)) + never *"
                                    "(LIGHT_PROJECTION_MATRIX * LIGHT_PROJECTION_BIAS_MATRIX *"
                                    " SCREEN_PROJECTION_BIAS_MATRIX)[0]");
    EXPECT_EQ(program.ApplyDataToDevice(CalcMode::kSoftShadowReceiver | CalcMode::kShadowReceiver), RESULT_OK);
    // The world moves (1, 1, 1) to (2, 3, 4). Halving and adding 0.5 gives 1.5 and 2, and half a
    // texel of the 4 by 1 map adds 0.125 and 0.5. The light matrix takes no part.
    EXPECT_TRUE(IsNear(UploadedMatrix("SCREEN_PROJECTION_BIAS_MATRIX") * kOneVector, {1.625f, 2.5f, 4}));
    EXPECT_EQ(UploadedMatrix("LIGHT_PROJECTION_MATRIX"), kZeroMatrix) << "the soft shadow alone is applied";

    EXPECT_EQ(program.ApplyDataToDevice(CalcMode::kShadowReceiver), RESULT_OK);
    // The light matrix doubles (2, 3, 4).
    EXPECT_TRUE(IsNear(UploadedMatrix("LIGHT_PROJECTION_MATRIX") * kOneVector, {4, 6, 8}));
    // 4 and 6 become 2.5 and 3.5 after the bias, and half a texel of the 2 by 2 map adds 0.25 to
    // both.
    EXPECT_TRUE(IsNear(UploadedMatrix("LIGHT_PROJECTION_BIAS_MATRIX") * kOneVector, {2.75f, 3.75f, 8}));
    // Red comes from the shadow map and blue from the soft map. The latter is still bound from the
    // first call, as both calls belong to the same pass and take different units.
    EXPECT_TRUE(IsColor(DrawnColor(), 0xFFFF00FF));

    CGeneralID<1> deleted = soft;
    m_device.DeleteTexture(deleted);
    EXPECT_EQ(program.ApplyDataToDevice(CalcMode::kSoftShadowReceiver), RESULT_FAIL);
}

TEST_F(ShaderUniforms, AStageWithoutAShaderKeepsItsValues)
{
    COpenGLES2ShaderData& program =
        UseColor("uniform vec4 DIFFUSE_COLOR; uniform float ALPHA_TEST; uniform sampler2D GLOW_TEXTURE;",
                 "DIFFUSE_COLOR + ALPHA_TEST * texture2D(GLOW_TEXTURE, vec2(0))");
    const CGeneralID<1> red = MakeTexture(1, 1, {kRed});
    program.SetShaderParam(GLOW_TEXTURE, red, {}, false);
    // While the pixel shader runs, the texture goes straight to GL and no copy is stored.
    EXPECT_EQ(program.GetParam(GLOW_TEXTURE), nullptr);

    m_device.SetFlag(ENGINE_PIXEL_SHADER_OFF);
    const CVector4 green(0, 1, 0, 1);
    EXPECT_EQ(program.SetShaderParam(DIFFUSE_COLOR, green), RESULT_OK);
    // The later float replaces this integer, type included, as the parameter type checked below
    // shows.
    EXPECT_EQ(program.SetShaderParam(ALPHA_TEST, 7), RESULT_OK);
    EXPECT_EQ(program.SetShaderParam(ALPHA_TEST, 1.0f), RESULT_OK);
    EXPECT_EQ(program.SetShaderParam(GLOW_TEXTURE, red, {}, false), RESULT_OK);
    EXPECT_EQ(program.ApplyDataToDevice(0), RESULT_FAIL);
    // The uniform ALPHA_TEST is still zero in GL. Had the stored 1.0 been uploaded, the red
    // texture would be added and the result would be yellow.
    EXPECT_TRUE(IsColor(DrawnColor(), kGreen)) << "only the colour, which the vertex stage uses too, is uploaded";

    EXPECT_EQ(program.GetTotalDiffuse(), green);
    // Ambient was not set, so white stands in for it. The missing diffuse texture is likewise
    // replaced by the white one, but a missing ambient texture gives the null id.
    EXPECT_EQ(program.GetTotalAmbient(), CVector4(1, 1, 1, 1));
    EXPECT_EQ(program.GetParam(ALPHA_TEST)->GetParamType(), ShaderParamType::Float);
    EXPECT_EQ(program.GetTexture(MATERIAL_GLOW), red);
    EXPECT_EQ(program.GetTexture(MATERIAL_DIFFUSE), m_device.GetWhiteTexID());
    EXPECT_TRUE(program.GetTexture(MATERIAL_AMBIENT).IsNull());

    program.SetShaderParam(DIFFUSE_COLOR, CVector3(0, 0, 0));
    EXPECT_EQ(program.GetTotalDiffuse(), CVector4(1, 1, 1, 1)) << "too few floats for a colour";
    // The flag belongs to the device, so it would also affect the program used next.
    m_device.ResetFlag(ENGINE_PIXEL_SHADER_OFF);

    // The vertex stage's values are kept only while it runs without a shader; bone matrices are never kept.
    COpenGLES2ShaderData& positioned =
        Use(Register("void main() { gl_FragColor = vec4(1); }",
                     "attribute vec3 vPosition; uniform mat4 LIGHT_PROJECTION_MATRIX;"
                     " uniform mat4 BONE_MATRIX[2]; void main() { gl_Position ="
                     " LIGHT_PROJECTION_MATRIX * BONE_MATRIX[1] * vec4(vPosition, 1); }"));
    const CMatrix4 bones[2];
    EXPECT_EQ(positioned.SetShaderParam(LIGHT_PROJECTION_MATRIX, kIdentityMatrix), RESULT_OK);
    EXPECT_EQ(positioned.GetParam(LIGHT_PROJECTION_MATRIX), nullptr);
    m_device.SetFlag(ENGINE_VERTEX_SHADER_OFF);
    EXPECT_EQ(positioned.SetShaderParam(LIGHT_PROJECTION_MATRIX, kIdentityMatrix), RESULT_OK);
    EXPECT_EQ(positioned.GetParam(LIGHT_PROJECTION_MATRIX)->GetParamType(), ShaderParamType::Matrix);
    // With the vertex shader off there is no upload either, so the bone matrices are neither sent
    // nor stored.
    EXPECT_EQ(positioned.SetShaderMatParam(BONE_MATRIX, bones), RESULT_NOT_HANDLED);
    EXPECT_EQ(positioned.GetParam(BONE_MATRIX), nullptr);
    m_device.ResetFlag(ENGINE_VERTEX_SHADER_OFF);
}

TEST_F(ShaderUniforms, TheStoreKeepsNamedValuesUntilTheNextPass)
{
    // A minimal store without a GL program: it supplies the overrides needed to create one, so the
    // calls below show the behaviour of the base class alone.
    struct CStore final : CBasicShaderData {
        explicit CStore(CGraphicAPI* device) : CBasicShaderData(device, "") {}
        ShaderType GetShaderType() const override { return ShaderType::None; }
        Result SetShaderDefaultMatrices() override { return RESULT_OK; }
    } store(&m_device);

    EXPECT_EQ(store.SetShaderParam("v", CVector3(1, 2, 3)), RESULT_OK);
    // The refused empty span must leave the earlier value in place, as the check of 1, 2, 3 shows.
    EXPECT_EQ(store.SetShaderParam("v", std::span<const float>()), RESULT_FAIL);
    EXPECT_EQ(store.SetShaderParam(nullptr, 1), RESULT_FAIL);
    EXPECT_THAT(ShaderParamCast<CShaderFloatArrayParam>(store.GetParam("v"))->GetData(), testing::ElementsAre(1, 2, 3));
    // A null texture id is stored as the white texture, so a reader of the store gets a usable id.
    store.SetShaderParam("t", CGeneralID<1>(), {}, false);
    EXPECT_EQ(ShaderParamCast<CShaderTextureParam>(store.GetParam("t"))->GetData(), m_device.GetWhiteTexID());

    store.SetShaderParam(TIME, 1.0f);
    // Starting a pass drops values stored by name and by enum alike.
    store.PrepareShader();
    EXPECT_EQ(store.GetParam("v"), nullptr);
    EXPECT_EQ(store.GetParam(TIME), nullptr);
}

} // namespace
} // namespace zarn

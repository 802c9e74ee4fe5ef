/*
 * Renders quads with programs that the device composes from shader keys and compares single pixels
 * with colours worked out by hand. A test passes its key to UseKey, which registers it and starts
 * a pass, then sets parameters and device state and calls DrawQuad. The floats given to DrawQuad
 * follow the position in each vertex, so their order has to match the vertex elements named in the
 * key. DrawQuad clears to black first, so black at a sampled point stands for a pixel that was
 * moved away or discarded.
 */
#include "tests/GraphicAPI/Shader/ShaderTest.h"

#include <array>
#include <bit>

namespace zarn {
namespace {

using namespace colors;

class ComposedShader : public CShaderTest {
protected:
    COpenGLES2ShaderData& UseKey(const SShaderInfo& key) { return Use(m_device.RegisterShader(key)); }

    /// The colour at a point of clip space.
    uint32_t At(float x, float y) { return PixelAt(int((1 + x) * kDefaultSide / 2), int((1 - y) * kDefaultSide / 2)); }
};

TEST_F(ComposedShader, LightsPerVertexAndPerPixel)
{
    // The light meets the surface at 60 degrees from its normal, so half of the diffuse colour is added.
    m_device.GetMainLightPropertyForModification()->SetLightDirection({0.0f, -0.8660254f, -0.5f});
    constexpr uint32_t kElements = VERTEX_POSITION | VERTEX_NORMAL;
    for (const uint32_t calcMode : {uint32_t{CalcMode::kLightPerVertex}, 0u}) {
        SCOPED_TRACE(calcMode);
        CShaderData& program = UseKey({MATERIAL_AMBIENT | MATERIAL_DIFFUSE, 0, kElements, 0, calcMode, 1});
        program.SetShaderParam(AMBIENT_COLOR, CVector4(0.2f, 0.0f, 0.4f, 1.0f));
        program.SetShaderParam(DIFFUSE_COLOR, CVector4(0.8f, 0.4f, 0.0f, 1.0f));
        program.SetFlag(MATERIAL_DIFFUSE);
        program.ApplyDataToDevice(calcMode);

        DrawQuad(kElements, {0, 0, 1});
        // Ambient plus half the diffuse: 0.2 + 0.5 * 0.8 = 0.6 red, 0.5 * 0.4 = 0.2 green and 0.4
        // blue, which is 99, 33, 66 in hex.
        EXPECT_TRUE(IsColor(At(0, 0), 0xFF993366));
        DrawQuad(kElements, {0, -1, 0});
        // The cosine is -0.866 for this normal. It has to count as zero, so the ambient colour
        // remains unchanged instead of being darkened.
        EXPECT_TRUE(IsColor(At(0, 0), 0xFF330066)) << "turned away from the light";
    }
}

TEST_F(ComposedShader, AHighlightHasItsColorPerPixelAndIsGreyPerVertex)
{
    // Seen from far along the normal, with the light at 60 degrees and the default power of 2, a quarter is reflected.
    CMatrix4 view = kIdentityMatrix;
    view.Translate(0.0f, 0.0f, -1000.0f);
    m_device.SetViewMatrix(view);
    // The projection is the inverse of the view, so the two cancel and the quad stays in clip
    // space while the eye is 1000 units away. At that distance the direction to the eye is nearly
    // the same over the whole quad.
    m_device.SetProjectionMatrix(view.Invert());
    m_device.GetMainLightPropertyForModification()->SetLightDirection({0.0f, -0.8660254f, -0.5f});

    constexpr uint32_t kElements = VERTEX_POSITION | VERTEX_NORMAL;
    // A quarter of (0.8, 0, 1.6) is (0.2, 0, 0.4), or 330066, per pixel. The per-vertex grey
    // repeats the red result, 0.2 or 33, in all three channels.
    const std::array<uint32_t, 2> cases[] = {{0, 0xFF330066}, {CalcMode::kLightPerVertex, 0xFF333333}};
    for (const auto& [calcMode, color] : cases) {
        CShaderData& program = UseKey({MATERIAL_SPECULAR, MATERIAL_SPECULAR, kElements, 0, calcMode, 1});
        program.SetShaderParam(SPECULAR_COLOR, CVector4(0.8f, 0.0f, 1.6f, 1.0f));
        program.SetShaderParam(SPECULAR_LEVEL_TEXTURE, MakeTexture(1, 1, {kRed}), {}, false);
        DrawQuad(kElements, {0, 0, 1});
        EXPECT_TRUE(IsColor(At(0, 0), color)) << calcMode;
    }
}

TEST_F(ComposedShader, TheLightMapScalesTheMaterialAndGlowIsAdded)
{
    constexpr uint32_t kElements = VERTEX_POSITION | VERTEX_TEXCOORD | VERTEX_TEXCOORD_LIGHTMAP;
    constexpr uint32_t kMaps = MATERIAL_DIFFUSE | MATERIAL_LIGHTMAP | MATERIAL_GLOW;
    // The light texel is 0.8. Scaled by the intensity of 0.5 it leaves 0.4 of the red, or 66; the
    // full lightmap mode ignores the intensity and leaves 0.8, or CC. The glow adds 33 of blue in
    // both cases.
    const std::array<uint32_t, 2> cases[] = {{0, 0xFF660033}, {CalcMode::kFullLightmap, 0xFFCC0033}};
    for (const auto& [calcMode, color] : cases) {
        CShaderData& program = UseKey({kMaps, kMaps, kElements, 0, calcMode, 1});
        program.SetShaderParam(DIFFUSE_TEXTURE, MakeTexture(2, 1, {kRed, kGreen}), {}, false);
        program.SetShaderParam(LIGHT_TEXTURE, MakeTexture(2, 1, {kBlack, 0xFFCCCCCC}), {}, false);
        program.SetShaderParam(GLOW_TEXTURE, MakeTexture(2, 1, {0xFF000033, kWhite}), {}, false);
        program.SetShaderParam(LIGHTMAP_INTENSITY, 0.5f);
        // The first coordinate pair picks the left texel of the diffuse and glow maps, the second
        // the right texel of the light map. Reading a map with the wrong pair would give green,
        // white or black instead.
        DrawQuad(kElements, {0.25f, 0.5f, 0.75f, 0.5f});
        EXPECT_TRUE(IsColor(At(0, 0), color)) << calcMode;
    }
}

TEST_F(ComposedShader, BumpMapTurnsTheNormalOfEachPixel)
{
    m_device.GetMainLightPropertyForModification()->SetLightDirection({-0.6f, 0.0f, -0.8f});
    constexpr uint32_t kElements = VERTEX_POSITION | VERTEX_NORMAL | VERTEX_TEXCOORD | VERTEX_TANGENT;
    CShaderData& program = UseKey({MATERIAL_DIFFUSE | MATERIAL_BUMP, MATERIAL_BUMP, kElements, 0, 0, 1});
    program.SetShaderParam(DIFFUSE_COLOR, CVector4(1, 1, 1, 1));
    // The texels decode to about (0, 0, 1) and (0, 1, 0), since 80 is the middle of the range and
    // stands for zero.
    program.SetShaderParam(NORMAL_TEXTURE, MakeTexture(2, 1, {0xFF8080FF, 0xFF80FF80}), {}, false);
    program.ApplyDataToDevice(0);

    // After the position come the normal, the texture coordinate and a four-float tangent. The
    // direction to the light is (0.6, 0, 0.8), so a normal left along z receives 0.8, or CC.
    DrawQuad(kElements, {0, 0, 1, 0.25f, 0.5f, 1, 0, 0, 1});
    EXPECT_TRUE(IsColor(At(0, 0), 0xFFCCCCCC)) << "along the normal";
    // The right texel has its full value in green, which is expected to follow the tangent (1, 0,
    // 0) and so to receive 0.6, or 99.
    DrawQuad(kElements, {0, 0, 1, 0.75f, 0.5f, 1, 0, 0, 1});
    EXPECT_TRUE(IsColor(At(0, 0), 0xFF999999)) << "along the tangent";
}

TEST_F(ComposedShader, BlendsTwoBonesByWeight)
{
    CMatrix4 right = kIdentityMatrix;
    CMatrix4 up = kIdentityMatrix;
    right.Translate(0.8f, 0.0f, 0.0f);
    up.Translate(0.0f, 0.8f, 0.0f);
    m_device.SetTotalBoneMatrix(3);
    m_device.SetBoneMatrix(0, &kIdentityMatrix);
    m_device.SetBoneMatrix(1, &up);
    m_device.SetBoneMatrix(2, &right);

    constexpr uint32_t kElements = VERTEX_POSITION | VERTEX_WEIGHT | VERTEX_BONE_INDEX;
    UseKey({MATERIAL_AMBIENT, 0, kElements, 2, CalcMode::kUnlit, 1});
    // The four bone indices are bytes that share the space of one float in the vertex. Bone 2
    // comes first and takes the stored weight of 0.75; bone 1 takes the remaining 0.25.
    const float bones = std::bit_cast<float>(std::array<uint8_t, 4>{2, 1, 0, 0});
    DrawQuad(kElements, {0.75f, bones}, 0.1f);
    // The quad moves by 0.75 * 0.8 = 0.6 to the right and 0.25 * 0.8 = 0.2 up. The two black
    // points are where it would be with swapped weights and with no movement.
    EXPECT_TRUE(IsColor(At(0.6f, 0.2f), kWhite));
    EXPECT_TRUE(IsColor(At(0.2f, 0.6f), kBlack));
    EXPECT_TRUE(IsColor(At(0, 0), kBlack));
}

TEST_F(ComposedShader, MorphsFromTheFirstTargetToTheSecond)
{
    constexpr uint32_t kElements = VERTEX_POSITION | VERTEX_MORPH1 | VERTEX_MORPH2;
    CShaderData& program = UseKey({MATERIAL_AMBIENT, 0, kElements, 0, CalcMode::kUnlit, 1});
    EXPECT_EQ(program.SetShaderParam(MORPH_RATIO, 0.25f), RESULT_OK);
    DrawQuad(kElements, {-0.8f, 0, 0, 0, 0.8f, 0}, 0.1f);
    // The offsets blend to 0.75 * -0.8 = -0.6 and 0.25 * 0.8 = 0.2. A reversed ratio would put the
    // quad at (-0.2, 0.6).
    EXPECT_TRUE(IsColor(At(-0.6f, 0.2f), kWhite));
    EXPECT_TRUE(IsColor(At(-0.2f, 0.6f), kBlack));
    EXPECT_TRUE(IsColor(At(0, 0), kBlack));
}

TEST_F(ComposedShader, AlphaTestSeparatesOpaqueFromTranslucentPixels)
{
    constexpr uint32_t kElements = VERTEX_POSITION | VERTEX_TEXCOORD;
    constexpr uint32_t kMaps = MATERIAL_DIFFUSE | MATERIAL_OPACITY;
    const CGeneralID<1> texture = MakeTexture(2, 1, {0xFAFF0000, 0xE000FF00});
    CShaderData& program = UseKey({kMaps, kMaps, kElements, 0, CalcMode::kUnlit | CalcMode::kAlphaTest, 1});
    program.SetShaderParam(DIFFUSE_TEXTURE, texture, {}, false);
    program.SetShaderParam(OPACITY_TEXTURE, texture, {}, false);

    // With keep at 1 the pixel of alpha FA survives and E0 is discarded; with keep at 0 it is the
    // other way round. A discarded pixel shows the black of the clear.
    const struct {
        float keep, u;
        uint32_t color;
    } cases[] = {{1, 0.25f, 0xFAFF0000}, {1, 0.75f, kBlack}, {0, 0.25f, kBlack}, {0, 0.75f, 0xE000FF00}};
    for (const auto& [keep, u, color] : cases) {
        program.SetShaderParam(ALPHA_TEST, keep);
        DrawQuad(kElements, {u, 0.5f});
        EXPECT_TRUE(IsColor(At(0, 0), color)) << keep << " at " << u;
    }
}

TEST_F(ComposedShader, CustomCodeReadsItsVariablesAndTheGlobalColor)
{
    SShaderInfo key;
    key.CopySimpleInfoFrom({MATERIAL_DIFFUSE, 0, VERTEX_POSITION, 0, CalcMode::kUnlit, 1});
    key.SetVariables({{"FLOAT3", "tint", "{0,0,0}"}, {"INT", "divisor", "1"}});
    key.SetCustomShaderCode(SShaderInfo::kDefaultMaterialColor, "return FLOAT4(tint / FLOAT(divisor), 1.0);");
    CShaderData& program = UseKey(key);
    EXPECT_EQ(program.SetShaderParam("tint", CVector3(0.4f, 0.8f, 1.6f)), RESULT_OK);
    EXPECT_EQ(program.SetShaderParam("divisor", 2), RESULT_OK);
    DrawQuad();
    // Dividing the tint by 2 gives (0.2, 0.4, 0.8). The default tint of zero would give black, so
    // this also shows that the variables were uploaded.
    EXPECT_TRUE(IsColor(At(0, 0), 0xFF3366CC));

    m_device.SetGlobalColor({0.0f, 0.5f, 1.0f, 1.0f});
    // DrawQuad has the device values uploaded before it draws, so the new global colour arrives
    // without another Use. It scales the result to (0, 0.2, 0.8).
    DrawQuad();
    EXPECT_TRUE(IsColor(At(0, 0), 0xFF0033CC));
}

} // namespace
} // namespace zarn

/*
 * Builds small materials, draws them over blue and checks the pixel at (16, 16), the result codes,
 * the log and the access counts of images. Elements go in through Add, Finish sets their folder
 * and starts loading, and DrawWhenReady runs frames until Set succeeds before Draw reads the
 * pixel. Materials that use no image files can be drawn without Finish. Time is moved by hand on
 * the engine's clock, so waits of seconds cost none. The last part does the same with a library of
 * materials read from a Lua script.
 */
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/GraphicAPI/Types/VertexElement.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"
#include "Main/ResourceFramework/Assets/Material/MaterialImageParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"
#include "Main/ResourceFramework/Assets/Model/ResourceStatusData.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "tests/Support/Loading/ResourceTest.h"

#include <optional>

namespace zarn {
namespace {

using namespace colors;
using enum ShaderVarNames;

constexpr CVector4 kWhiteColor{1.0f, 1.0f, 1.0f, 1.0f};

class MaterialDrawing : public CResourceTest {
protected:
    // Draw writes ten floats per vertex: three each for position and normal, two for each pair of
    // texture coordinates. A bit added here needs its floats there.
    static constexpr uint32_t kVertexBits =
        VERTEX_POSITION | VERTEX_NORMAL | VERTEX_TEXCOORD | VERTEX_TEXCOORD_LIGHTMAP;

    // Braced lists cannot be deduced for a parameter pack, so callers have to write out
    // CVector4(...) and SImageProp().
    template <class Element, class... Arguments>
    void Add(Arguments&&... arguments)
    {
        m_material.InsertMaterialElementDirectly(std::make_unique<Element>(arguments...));
    }

    /// An image of one colour, in a folder that only the material knows of.
    STRING Image(const char* name, uint32_t color)
    {
        // The file goes into art/ but the caller gets the bare name, so the element relies on
        // Finish to tell it the folder.
        m_engine.folder.Write(std::string("art/") + name, MakeBMP(2, 2, color));
        return name;
    }

    // The path comes first because the elements hold bare file names. Merging comes before loading
    // because it moves the opacity map into the alpha of the diffuse image, which changes what has
    // to be loaded.
    void Finish()
    {
        m_material.SetPath(m_engine.folder.Path("art"));
        m_material.MergeAlphaImages();
        m_material.LoadDataOnDevice(&Resources());
    }

    Result Set(CMaterialData& material, uint32_t drawFlags = 0, SResourceStatusData* status = nullptr)
    {
        const COnRenderingGuard rendering(&Resources());
        return material.SetMaterial(&Resources(), &m_device, MATERIAL_ALL, kVertexBits, drawFlags, 0, status);
    }

    /// Fills the window with a square that faces +z, blended over blue. Nothing when the material is not set.
    std::optional<uint32_t> Draw(CMaterialData& material, uint32_t drawFlags = 0)
    {
        BeginFrame(kBlue);
        const CLightingGuard lighting(&m_device, !(drawFlags & DRAW_UNLIT));
        const CBlendGuard blending(&m_device, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
        // This return comes before the buffers are made, so there is nothing to delete on this
        // path.
        if (IsFailed(Set(material, drawFlags)))
            return std::nullopt;

        // The corners are (-1, -1), (1, -1), (-1, 1) and (1, 1). Both pairs of texture coordinates
        // are 0.5 at each of them, so the whole square samples one point of a map.
        std::vector<float> vertices;
        for (const float y : {-1.0f, 1.0f}) {
            for (const float x : {-1.0f, 1.0f})
                vertices.insert(vertices.end(), {x, y, 0, 0, 0, 1, 0.5f, 0.5f, 0.5f, 0.5f});
        }
        constexpr uint16_t kIndices[] = {0, 1, 2, 2, 1, 3};
        const auto bytes = unsigned(vertices.size() * sizeof(float));
        // Four vertices of 10 floats make 160 bytes, and a quarter of that, 40, is the stride.
        // Another number of corners needs another divisor.
        CGeneralID<1> buffer = m_device.CreateVertexBuffer(bytes / 4, bytes, vertices.data(), 0x212, true);
        CGeneralID<1> indices = m_device.CreateIndexBuffer(4, 2, sizeof kIndices, kIndices, true);
        const CResetFaceCullingGuard bothSides(&m_device, true);
        m_device.SetShaderDefaultMatrices();
        m_device.SetVertexData(0, buffer, false, 0, 0, 0, kVertexBits);
        m_device.BeginShader();
        m_device.Draw(indices);
        m_device.EndShader();
        m_device.DeleteVertexBuffer(buffer);
        m_device.DeleteIndexBuffer(indices);
        return PixelAt(16, 16);
    }

    /// Runs frames until the material is drawn.
    uint32_t DrawWhenReady(CMaterialData& material, uint32_t drawFlags = DRAW_UNLIT)
    {
        // Draw sets the material once more, so a failure at that point ends as 0 and not as access
        // to an empty optional.
        EXPECT_TRUE(m_engine.RunUntil([&] { return IsSucceeded(Set(material, drawFlags)); }));
        return Draw(material, drawFlags).value_or(0);
    }

    void SetCode(SShaderInfo::CustomCode slot, const char* code)
    {
        SShaderInfo description;
        description.SetCustomShaderCode(slot, code);
        m_material.SetShaderInfo(&description, nullptr);
    }

    // The material is a member and outlives TearDown, so its elements have to be dropped here,
    // while the resources and the device they refer to are still there.
    void TearDown() override
    {
        m_material.ResetAllElement();
        CResourceTest::TearDown();
    }

    CMaterialData m_material{"tested"};
};

// The light shines along -z onto a square that faces +z, so the diffuse part counts in full. The
// sum (0.2, 0.6, 0.4) gives 33, 99, 66 in hex. Unlit, the diffuse color is drawn as it is: 1.0,
// 0.8, 0.4 become FF, CC, 66.
TEST_F(MaterialDrawing, ColorsFollowTheMainLight)
{
    CLightProperty& light = *m_device.GetMainLightPropertyForModification();
    light.ambient = {0.5f, 0.5f, 0.0f, 1.0f};
    light.diffuse = {0.0f, 0.5f, 1.0f, 1.0f};
    light.position = {0.0f, 0.0f, 1000.0f};
    light.SetLightDirection(-kAxisZ);
    Add<CMaterialAmbientData>(CVector4(0.4f, 0.4f, 0.4f, 1.0f));
    Add<CMaterialDiffuseData>(nullptr, CVector4(1.0f, 0.8f, 0.4f, 1.0f), "", SImageProp());

    // (0.2, 0.2, 0) from the ambient light and (0, 0.4, 0.4) from the diffuse.
    EXPECT_TRUE(IsColor(*Draw(m_material), 0xFF339966));
    EXPECT_TRUE(IsColor(*Draw(m_material, DRAW_UNLIT), 0xFFFFCC66));
    // No element brings opacity here, so the answer depends on the flags of the last draw. The
    // translucent Draw runs just for that effect.
    EXPECT_FALSE(m_material.HasOpacity());
    Draw(m_material, DRAW_TRANSLUCENT);
    EXPECT_TRUE(m_material.HasOpacity());
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();
}

// The grey map gives an alpha of 0x80 / 255, about 0.502. Red therefore keeps 0x80, and the blue
// below it 255 - 128 = 127, or 0x7F.
TEST_F(MaterialDrawing, MapsAreDrawnAlsoAfterUnloadingAndDeviceLoss)
{
    Add<CMaterialDiffuseData>(nullptr, kWhiteColor, Image("red.bmp", kRed), SImageProp());
    Add<CMaterialOpaData>(nullptr, Image("half.bmp", 0xFF808080), SImageProp());
    Finish();
    EXPECT_TRUE(IsColor(DrawWhenReady(m_material), 0xFF80007F, 2));
    EXPECT_TRUE(m_material.HasOpacity());
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();

    LoseDevice();
    m_material.CheckForDeviceLost();
    EXPECT_FALSE(Draw(m_material, DRAW_UNLIT));
    EXPECT_TRUE(IsColor(DrawWhenReady(m_material), 0xFF80007F, 2));

    // Once built it waits no more, and is set without its idle image until that is back.
    m_engine.RunFrames(60, 130);
    // Sixty frames of 130 ms are 7.8 seconds without use, after which the image is gone. Set
    // succeeds all the same, and the missing diffuse bit shows what was left out.
    EXPECT_EQ(Set(m_material, DRAW_UNLIT), RESULT_OK);
    EXPECT_FALSE(m_material.GetUsedBits() & MATERIAL_DIFFUSE);
    // Set succeeds without the image, so DrawWhenReady would return too early. The color itself
    // has to be polled.
    EXPECT_TRUE(m_engine.RunUntil([&] { return bool(IsColor(*Draw(m_material, DRAW_UNLIT), 0xFF80007F, 2)); }));
}

TEST_F(MaterialDrawing, FirstDrawWaitsForTheDiffuseImageWithoutLimitAndForOthersThreeSeconds)
{
    Add<CMaterialDiffuseData>(nullptr, kWhiteColor, "late.bmp", SImageProp());
    Add<CMaterialGlowData>(nullptr, "never.bmp", SImageProp());
    Finish();
    // Ten steps of 1000 ms go well past three seconds, and Set still fails because the diffuse
    // image is missing.
    for (int second = 0; second < 10; ++second) {
        EXPECT_EQ(Set(m_material, DRAW_UNLIT), RESULT_FAIL);
        m_engine.RunFrames(1, 1000);
    }

    Image("late.bmp", kGreen);
    // Used bits together with a failing Set mean that the diffuse image has arrived and the glow
    // map is still awaited. The three seconds count from here: 2999 ms are too few, and one more
    // is enough.
    ASSERT_TRUE(
        m_engine.RunUntil([&] { return IsFailed(Set(m_material, DRAW_UNLIT)) && m_material.GetUsedBits(); }, 100));
    m_engine.clock.Advance(2999);
    EXPECT_FALSE(Draw(m_material, DRAW_UNLIT));
    m_engine.clock.Advance(1);
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kGreen);
    EXPECT_EQ(m_engine.log.Count("CMaterialData::SetMaterial - not all loaded but build shader [tested]"), 1);
}

// The shadow pass can do without the diffuse image, so Set succeeds there although late.bmp does
// not exist. If that success counted as the first build, the Set after the pass would return
// RESULT_OK and the material would appear without its image.
TEST_F(MaterialDrawing, CastingAShadowDoesNotEndTheWaitForTheDiffuseImage)
{
    Add<CMaterialAmbientData>(kWhiteColor);
    Add<CMaterialDiffuseData>(nullptr, kWhiteColor, "late.bmp", SImageProp());
    Finish();
    m_device.SetFlag(ENGINE_SHADOW_PASS);
    EXPECT_EQ(Set(m_material), RESULT_OK);
    m_device.ResetFlag(ENGINE_SHADOW_PASS);
    EXPECT_EQ(Set(m_material), RESULT_FAIL);
}

// A lightmap known by name alone has no texture, so Set holds back for three seconds and then
// succeeds without it. The status passes on the name and intensity.
TEST_F(MaterialDrawing, ANamedLightmapIsReportedAndThenDrawn)
{
    Add<CMaterialAmbientData>(kWhiteColor);
    Add<CMaterialLightmapData>(STRING("baked"), 0.25f, true);
    EXPECT_EQ(m_material.GetStatusBits(), MATERIAL_AMBIENT | MATERIAL_LIGHTMAP);
    EXPECT_EQ(Set(m_material), RESULT_FAIL);
    m_engine.clock.Advance(3000);

    SResourceStatusData status;
    EXPECT_EQ(Set(m_material, 0, &status), RESULT_OK);
    EXPECT_EQ(status.lightmapName, "baked");
    EXPECT_EQ(status.lightmapIntensity, 0.25f);

    // An intensity of 2 doubles 20, 40, 60 to 40, 80, C0 in hex. DRAW_RAW_COLOR leaves the
    // intensity out.
    m_material.SetLightmap(MakeTexture(1, 1, {0xFF204060}), 2.0f, false);
    EXPECT_TRUE(IsColor(*Draw(m_material), 0xFF4080C0));
    EXPECT_TRUE(IsColor(*Draw(m_material, DRAW_RAW_COLOR), 0xFF204060));
}

// The mirror is red in its left half and green in its right, and the white level map lets its
// color through unchanged. Negating the x axis makes the same pixel read the other half, so green
// shows that the second draw picked up the new matrix.
TEST_F(MaterialDrawing, AMirrorIsProjectedWithItsTargetsMatrix)
{
    const CGeneralID<1> mirror = MakeTexture(4, 1, {kRed, kRed, kGreen, kGreen});
    Add<CMaterialEnvironmentData>(nullptr, Image("level.bmp", kWhite), SImageProp(), mirror,
                                  CMaterialEnvironmentData::ENVIRONMENT_PLANAR);
    Finish();

    // The pixel that is looked at lies left of the middle.
    m_device.SetTextureRenderTargetMatrix(mirror, &kIdentityMatrix);
    EXPECT_EQ(DrawWhenReady(m_material), kRed);
    const CMatrix4 flipped(-kAxisX, kAxisY, kAxisZ);
    m_device.SetTextureRenderTargetMatrix(mirror, &flipped);
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kGreen);
}

TEST_F(MaterialDrawing, NewCustomCodeGetsANewProgramAndNeedNotSampleTheImage)
{
    Add<CMaterialDiffuseData>(nullptr, kWhiteColor, Image("red.bmp", kRed), SImageProp());
    Finish();
    EXPECT_EQ(DrawWhenReady(m_material), kRed);

    SetCode(SShaderInfo::kDefaultMaterialColor, "return FLOAT4(0.0,1.0,0.0,1.0);");
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kGreen);
    // The custom code does not read the image, yet the program still carries the diffuse bit.
    EXPECT_TRUE(m_device.GetCurrentShader()->HasFlag(MATERIAL_DIFFUSE));
    // The material's elements are the same as before and only the code differs, so a program
    // chosen by the material bits alone would still draw green.
    SetCode(SShaderInfo::kDefaultMaterialColor, "return FLOAT4(1.0,1.0,0.0,1.0);");
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kYellow);
    m_material.ResetCustomShader();
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kRed);

    // A program that has gone fails one draw, and is then built again.
    const CGeneralID<1> program = m_device.GetCurrentShader()->GetID();
    m_device.GetShaderManager()->Uninitialize(&m_device);
    EXPECT_FALSE(Draw(m_material, DRAW_UNLIT));
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kRed);
    EXPECT_NE(m_device.GetCurrentShader()->GetID(), program);
}

TEST_F(MaterialDrawing, ShadowPassesLendTheirCodeAndLeaveOutWhatOptsOut)
{
    Add<CMaterialAmbientData>(kWhiteColor);
    m_device.GetMainLightPropertyForModification()->ambient = kWhiteColor;
    // The material gets code of its own that adds nothing to the color, so the code lent by the
    // passes has to work beside it.
    SetCode(SShaderInfo::kGlowColor, "return FLOAT4(0.0,0.0,0.0,0.0);");
    SShaderInfo depth;
    depth.SetCustomShaderCode(SShaderInfo::kDefaultMaterialColor, "return FLOAT4(1.0,0.0,0.0,1.0);");
    SShaderInfo shadowed;
    shadowed.SetCustomShaderCode(SShaderInfo::kLightFactor, "return 0.4;");

    const CGeneralID<1> map = MakeRenderTarget(4, 4);
    m_device.SetTextureRenderTargetMatrix(map, &kIdentityMatrix);
    m_device.SetShadowMap(map, &shadowed, {}, nullptr);
    m_device.SetShadowmapShader(&depth);
    // A light factor of 0.4 turns white into 0.4 * 255 = 102, or 66 in hex. A draw that receives
    // no shadow stays white.
    EXPECT_TRUE(IsColor(*Draw(m_material), 0xFF666666));
    EXPECT_EQ(Draw(m_material, DRAW_NO_SHADOW_RECEIVING), kWhite);

    // In this pass the lent color code draws red in place of the material's white. A material that
    // casts no shadow is not set, so Draw returns nothing.
    m_device.SetFlag(ENGINE_SHADOW_PASS);
    EXPECT_EQ(Draw(m_material), kRed);
    EXPECT_FALSE(Draw(m_material, DRAW_NO_SHADOW_CASTING));
    m_device.ResetFlag(ENGINE_SHADOW_PASS);

    // Here it is the flag for receiving, not the one for casting, that keeps the material from
    // being set.
    m_device.SetFlag(ENGINE_SOFT_SHADOW_PASS);
    EXPECT_TRUE(Draw(m_material));
    EXPECT_FALSE(Draw(m_material, DRAW_NO_SHADOW_RECEIVING));
    EXPECT_EQ(m_material.GetUsedBits(), MATERIAL_AMBIENT);
}

TEST_F(MaterialDrawing, ACopyHoldsItsImageAndAdjustsColorsOnItsOwn)
{
    Add<CMaterialDiffuseData>(nullptr, kWhiteColor, Image("red.bmp", 0xFFC04040), SImageProp());
    Finish();
    auto copy = std::make_unique<CMaterialData>(&Resources(), m_material);
    // This reference points into the copy and must not be used after copy.reset().
    auto& param =
        *copy->GetMaterialElementForModification(MATERIAL_DIFFUSE)->FindParam<CMaterialImageParam>(DIFFUSE_TEXTURE);
    const CGeneralID<2> shared = param.GetTextureProxy().GetImageID();
    EXPECT_EQ(Resources().FindInstance(shared)->GetAccessCount(), 2);

    const CVector3 towardGreen(120.0f, 1.0f, 0.5f);
    // The adjusted color goes into a separate image, otherwise the original would change along
    // with the copy. Passing null further down returns the copy to the shared image.
    EXPECT_EQ(param.SetColorAdjust(&Resources(), &towardGreen, false, {}), RESULT_OK);
    const CGeneralID<2> own = param.GetTextureProxy().GetImageID();
    const uint32_t adjusted = DrawWhenReady(*copy);
    EXPECT_GT(GreenOf(adjusted), RedOf(adjusted));
    EXPECT_EQ(DrawWhenReady(m_material), 0xFFC04040);

    EXPECT_EQ(param.SetColorAdjust(&Resources(), nullptr, false, {}), RESULT_OK);
    EXPECT_EQ(Draw(*copy, DRAW_UNLIT), 0xFFC04040);
    // A proxy that is copied and destroyed at once has to give back what it took. If it did not,
    // the adjusted image would still be held after copy.reset() and survive the collection.
    static_cast<void>(CTextureProxy(param.GetTextureProxy()));
    copy.reset();
    Resources().DoGarbageCollection(0);
    EXPECT_FALSE(Resources().FindInstance(own));
    EXPECT_EQ(Resources().FindInstance(shared)->GetAccessCount(), 1);
}

TEST_F(MaterialDrawing, AProxyKeepsItsImageAndHoldsOnePrivateCopyAtATime)
{
    const STRING red = m_engine.folder.Write("red.bmp", MakeBMP(2, 2, kRed));
    CTextureProxy unnamed(&Resources(), "", SImageProp());
    EXPECT_FALSE(unnamed.IsBound());
    EXPECT_TRUE(unnamed.GetTextureID(&Resources()).IsNull());

    CTextureProxy proxy(&Resources(), red, SImageProp());
    const CGeneralID<2> shared = proxy.GetImageID();
    ASSERT_FALSE(shared.IsNull());
    // A bound proxy reports success here but keeps its file name and image.
    EXPECT_EQ(proxy.SetTextureProxy(&Resources(), m_engine.folder.Write("green.bmp", MakeBMP(2, 2, kGreen)), {}),
              RESULT_OK);
    EXPECT_EQ(proxy.GetFileName(), red);
    EXPECT_EQ(proxy.GetImageID(), shared);

    ASSERT_EQ(proxy.CloneTexture(&Resources(), true), RESULT_OK);
    const CGeneralID<2> own = proxy.GetImageID();
    EXPECT_NE(own, shared);
    // A second request keeps the private copy that is already there. The shared image stays held
    // meanwhile, so that RestoreTexture can go back to it.
    EXPECT_EQ(proxy.CloneTexture(&Resources(), true), RESULT_OK);
    EXPECT_EQ(proxy.GetImageID(), own);
    EXPECT_EQ(Resources().FindInstance(shared)->GetAccessCount(), 1);

    EXPECT_EQ(proxy.RestoreTexture(&Resources()), RESULT_OK);
    EXPECT_EQ(proxy.GetImageID(), shared);
    EXPECT_EQ(proxy.RestoreTexture(&Resources()), RESULT_OK);
    Resources().DoGarbageCollection(0);
    EXPECT_FALSE(Resources().FindInstance(own));
    EXPECT_EQ(Resources().FindInstance(shared)->GetAccessCount(), 1);
}

TEST_F(MaterialDrawing, AProxyThatGoesTakesItsPrivateCopyAlong)
{
    const STRING red = m_engine.folder.Write("red.bmp", MakeBMP(2, 2, kRed));
    CGeneralID<2> shared;
    CGeneralID<2> own;
    {
        CTextureProxy proxy(&Resources(), red, SImageProp());
        shared = proxy.GetImageID();
        ASSERT_EQ(proxy.CloneTexture(&Resources(), true), RESULT_OK);
        own = proxy.GetImageID();
        EXPECT_EQ(Resources().FindInstance(shared)->GetAccessCount(), 1);
    }
    Resources().DoGarbageCollection(0);
    EXPECT_FALSE(Resources().FindInstance(own));
    // The shared image has lost its holder but is still found after the collection, with a count
    // of 0, while the private copy is gone.
    EXPECT_EQ(Resources().FindInstance(shared)->GetAccessCount(), 0);
}

TEST_F(MaterialDrawing, ARenderTargetGoesWithTheParameterThatMadeIt)
{
    auto param = std::make_unique<CMaterialTextureIDParam>(DIFFUSE_TEXTURE, CGeneralID<1>(), false);
    ASSERT_EQ(param->CreateRenderTargetTexture(&Resources(), 8, 4, QUALITY_RGBA8), RESULT_OK);
    const CGeneralID<1> texture = param->GetTextureID();
    EXPECT_EQ(m_device.GetTextureSize(texture), CRect4(0, 0, 8, 4));

    // A clone does not own the texture, so destroying it leaves the texture on the device.
    // Destroying the parameter that created it removes it.
    param->Clone(nullptr).reset();
    EXPECT_TRUE(m_device.FindTexture(texture));
    param.reset();
    EXPECT_FALSE(m_device.FindTexture(texture));
}

TEST_F(MaterialDrawing, AMergedMapIsSetFromTheImageThatCarriesIt)
{
    Add<CMaterialDiffuseData>(nullptr, kWhiteColor, Image("red.bmp", kRed), SImageProp());
    Add<CMaterialOpaData>(nullptr, Image("half.bmp", 0xFF808080), SImageProp());
    Add<CMaterialSpecularData>(nullptr, kWhiteColor, Image("level.bmp", kWhite), SImageProp());
    Finish();
    DrawWhenReady(m_material);

    // Only a program without the diffuse image has a sampler for the opacity map.
    CMaterialData opacityAlone;
    opacityAlone.InsertMaterialElementDirectly(
        std::make_unique<CMaterialOpaData>(&Resources(), m_engine.folder.Path("art/half.bmp"), SImageProp()));
    DrawWhenReady(opacityAlone);

    // These calls use the shader of the last draw, so opacityAlone has to be drawn just before
    // them.
    const auto apply = [&](MaterialBit bit) {
        return m_material.GetMaterialElementForModification(bit)->ApplyLevelmap(
            &Resources(), m_device.GetCurrentShader(), m_material);
    };
    EXPECT_EQ(apply(MATERIAL_OPACITY), RESULT_OK);
    EXPECT_EQ(apply(MATERIAL_SPECULAR), RESULT_EXISTS);
    // The opacity map was carried in the alpha of the diffuse image, so without that element there
    // is nothing to set it from.
    m_material.DeleteMaterialElement(MATERIAL_DIFFUSE);
    EXPECT_EQ(apply(MATERIAL_OPACITY), RESULT_NOT_HANDLED);
}

TEST_F(MaterialDrawing, ATextureGivenByIdIsReplacedOnlyByThatId)
{
    const CGeneralID<1> red = MakeTexture(1, 1, {kRed});
    const CGeneralID<1> green = MakeTexture(1, 1, {kGreen});
    Add<CMaterialDiffuseData>(nullptr, kWhiteColor, "", SImageProp());
    m_material.GetMaterialElementForModification(MATERIAL_DIFFUSE)
        ->InsertParam(std::make_unique<CMaterialTextureIDParam>(DIFFUSE_TEXTURE, red, true));
    // The first argument is the ID to look for. Green is not in use yet, so nothing changes.
    EXPECT_EQ(m_material.ReplaceImage(green, green), RESULT_NOT_HANDLED);
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kRed);
    EXPECT_EQ(m_material.ReplaceImage(red, green), RESULT_OK);
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kGreen);
}

TEST_F(MaterialDrawing, ImagesAreQueuedAgainAndRenamedForAnotherFormat)
{
    Add<CMaterialDiffuseData>(nullptr, kWhiteColor, Image("red.bmp", kRed), SImageProp());
    Add<CMaterialOpaData>(nullptr, Image("solid.bmp", kWhite), SImageProp());
    Finish();
    DrawWhenReady(m_material);
    // Being a reference, this shows what RefreshTexture and Optimize do to the material's own
    // proxy.
    const CTextureProxy& proxy = m_material.GetMaterialElement(MATERIAL_DIFFUSE)
                                     ->FindParam<CMaterialImageParam>(DIFFUSE_TEXTURE)
                                     ->GetTextureProxy();
    m_material.RefreshTexture(&Resources());
    EXPECT_TRUE(proxy.GetImage(&Resources())->HasFlag(FLAG_DEVICE_QUEUED));
    EXPECT_TRUE(m_engine.RunUntil([&] { return !proxy.GetImage(&Resources())->HasFlag(FLAG_DEVICE_QUEUED); }));
    EXPECT_EQ(Draw(m_material, DRAW_UNLIT), kRed);

    // Finish merged the opacity map into the diffuse image, so its name is kept in alphaMapName
    // and has to change its extension too.
    m_material.Optimize(&Resources(), "png");
    EXPECT_EQ(proxy.GetFileName().GetFileName(), "red.png");
    EXPECT_EQ(proxy.GetImageProp().alphaMapName.GetFileName(), "solid.png");
}

// The parameter takes the name red.pvr, while the pixels are written as a PNG under that name with
// .png added.
TEST_F(MaterialDrawing, AnImageIsWrittenOutForTheCompressor)
{
    CMaterialImageParam param(nullptr, DIFFUSE_TEXTURE, Image("red.bmp", kRed), {}, true);
    EXPECT_EQ(param.Optimize(&Resources(), "pvr", m_engine.folder.Path("art") + "/"), RESULT_OK);
    EXPECT_EQ(param.GetTextureProxy().GetFileName(), "red.pvr");
    EXPECT_TRUE(m_engine.folder.Read("art/red.pvr.png").starts_with("\x89PNG"));
}

// Libraries

class MaterialLibraryThread : public MaterialDrawing {
protected:
    // Each record starts with its version. The list gives the order and the keys, which differ
    // from the names inside the records: a and c are both "twice", so the later, yellow one
    // replaces the green. The record broken has an element count of -1 and is left out without
    // harm to the others. custom has no elements and draws its variable tint, where 1, 0, 1, 1 is
    // FFFF00FF.
    static constexpr const char* kLibrary = R"(
        local function Paint(name, red, green)
            return {4, "CMaterialData-v001", name, 1, 0x1, "2", 1, 4, "3", true, 13, red, green, 0, 1}
        end
        paints = {"b", "a", "c", "broken", "textured", "custom",
            a = Paint("twice", 0, 1), b = Paint("first", 1, 0), c = Paint("twice", 1, 1),
            broken = {3, "broken", -1},
            textured = {1, "textured", 1, 1,1,1,1, 1,1,1,1, "green.bmp"},
            custom = {4, "CMaterialData-v001", "tinted", 0, true, "SShaderInfo-v001", 2,
                      1, 4, "tint", 4, 1,0,1,1, 0,   0, 1, 7, "return tint;"}})";

    // The script and its image have to be written before the library is requested. The script may
    // still be being read when this returns.
    void SetUp() override
    {
        MaterialDrawing::SetUp();
        Restart(2);
        m_engine.folder.Write("art/paints.lua", kLibrary);
        Image("green.bmp", kGreen);
        m_id = Resources().GetMaterial("art/paints.lua", REQUEST_LOAD_AT_ONCE)->GetID();
    }

    CMaterialResource& Library() { return *Resources().GetMaterial(m_id); }

    // Gives 0 when the library does not reach the device or has no such material. An empty name
    // selects the first material of the list.
    uint32_t ColorOf(const char* name)
    {
        CMaterialData* material = RunUntilOnDevice(m_id) ? Library().GetMaterialData(name) : nullptr;
        return material ? DrawWhenReady(*material) : 0;
    }

    /// Replaces a material by a plain white one.
    Result Whiten(const char* name)
    {
        // The record consists of version 3, a name and an element count of zero, and a material
        // without elements draws white. It is still found under the name passed in, not under
        // "white".
        CDataStorage change;
        *change.GetData("item", false) << 3 << "white" << 0u;
        return Library().ChangeMaterialData(name, change, false);
    }

    CGeneralID<2> m_id;
};

TEST_F(MaterialLibraryThread, HoldsItsMaterialsByTheNamesInTheirRecords)
{
    EXPECT_EQ(ColorOf(""), kRed);
    EXPECT_EQ(ColorOf("twice"), kYellow);
    EXPECT_EQ(ColorOf("textured"), kGreen);
    EXPECT_FALSE(Library().GetMaterialData("broken"));
    EXPECT_EQ(Library().RegisterMaterial("first", std::make_unique<CMaterialData>(), false), RESULT_EXISTS);

    EXPECT_EQ(ColorOf("tinted"), 0xFFFF00FF);
    const double green[] = {0, 1, 0, 1};
    CMaterialElement* variables = Library().GetMaterialData("tinted")->GetCustomElement();
    variables->GetMaterialParamForModification("tint")->SetUnkownData(4, green);
    EXPECT_EQ(ColorOf("tinted"), kGreen);

    CResourceObject::FileMap files;
    Library().GatherResourceFiles(files);
    const STRING image = m_engine.folder.Path("art/green.bmp");
    EXPECT_EQ(files, (CResourceObject::FileMap{{image, image}}));
}

TEST_F(MaterialLibraryThread, ChangesOutlastTheReadAndReloadsAndABadOneChangesNothing)
{
    // The change below has to arrive during the read. Otherwise white would not show that the read
    // leaves a changed material alone, as the script makes "first" red.
    ASSERT_TRUE(Library().HasFlag(FLAG_FILE_LOADING));
    EXPECT_EQ(Whiten("first"), RESULT_OK);
    EXPECT_EQ(ColorOf("first"), kWhite);

    // The first attempt has no "item" at all, and the second ends before the element count. Both
    // must leave "twice" yellow.
    CDataStorage bad;
    EXPECT_EQ(Library().ChangeMaterialData("twice", bad, false), RESULT_FAIL);
    *bad.GetData("item", false) << 3 << "cut";
    EXPECT_EQ(Library().ChangeMaterialData("twice", bad, false), RESULT_FAIL);
    EXPECT_EQ(Whiten("unknown"), RESULT_NOT_HANDLED);
    EXPECT_EQ(Whiten("textured"), RESULT_OK);
    EXPECT_EQ(ColorOf("twice"), kYellow);

    // ColorOf waits until the library is back from the script, in which "first" is red and
    // "textured" green. White means that both changes were applied again.
    Library().Unload(LOAD_ALL);
    EXPECT_FALSE(Library().GetMaterialData(""));
    EXPECT_EQ(ColorOf("first"), kWhite);
    EXPECT_EQ(ColorOf("textured"), kWhite);
    EXPECT_EQ(ColorOf("twice"), kYellow);
}

// The table is named after the file, so bad.lua has to define bad. One script does not parse, one
// lacks the table and one lists a key without a record. The engine is declared before the library
// and so outlives it.
TEST(MaterialLibrary, SaysWhyAFileIsRefused)
{
    const std::pair<const char*, const char*> cases[] = {
        {"bad = {", "error on RunScriptFile."},
        {"other = {}", "error on StartReadingTable(bad)."},
        {"bad = {'missing'}", "error on materialProp.GetData(materialItem)."},
    };
    for (const auto& [script, complaint] : cases) {
        CLoadingContext engine;
        CMaterialResource library(engine.GetContext(), engine.folder.Write("bad.lua", script));
        EXPECT_EQ(library.Load(LOAD_FILE), RESULT_FAIL);
        EXPECT_TRUE(engine.log.Contains(std::string("CMaterialResource::LoadBody - ") + complaint)) << script;
    }
}

} // namespace
} // namespace zarn

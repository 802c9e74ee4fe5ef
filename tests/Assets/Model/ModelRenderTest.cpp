/*
 * Draws small models into a window and reads the pixels back, so that blending, culling, skinning,
 * morphing and material changes are judged by the picture. A case loads an STestModel, describes
 * the draw with a CHelperForModelRender, whose passes list the material slots for each group, and
 * compares colours in rectangles. One unit spans 32 pixels around the middle at (32, 32). Flags
 * and states set on the device outlast a draw, so tests put them back before drawing on.
 */
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Geometry/PatchDataForRender.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "tests/Support/Assets/ModelTest.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

namespace zarn {
namespace {

const STestMaterial kRedPaint{.name = "red", .diffuse = {1, 0, 0, 1}};
const STestMaterial kGreenPaint{.name = "green", .diffuse = {0, 1, 0, 1}};
// One group, drawn once with slot 0.
const std::vector<int> kFirstSlot[] = {{0}};

CMatrix4 Translation(float x, float y, float z)
{
    CMatrix4 matrix = kIdentityMatrix;
    matrix.Translate(x, y, z);
    return matrix;
}

class ModelRender : public CModelTest {
protected:
    /// A colour in each corner of the quad.
    STestMaterial MakeTextured()
    {
        // Four texels spread over the quad give each quarter 16 by 16 pixels. Nearest filtering
        // keeps the quarters in pure colours, which the exact comparison in ExpectTextured needs.
        m_engine.folder.Write("corners.bmp",
                              MakeBMP(2, 2, {colors::kRed, colors::kGreen, colors::kBlue, colors::kYellow}));
        return {.name = "corners", .texture = "corners.bmp", .textureProps = TEXTURE_MIN_NEAREST | TEXTURE_MAG_NEAREST};
    }

    void ExpectTextured()
    {
        const CPicture picture = ReadWindow();
        EXPECT_TRUE(picture.HasOnlyIn({16, 16, 32, 32}, colors::kRed));
        EXPECT_TRUE(picture.HasOnlyIn({32, 16, 48, 32}, colors::kGreen));
        EXPECT_TRUE(picture.HasOnlyIn({16, 32, 32, 48}, colors::kBlue));
    }

    // Puts the given slot in the first group's pass list, so the same mesh can be drawn with any
    // slot's material.
    void DrawSlot(CModel& model, int slot)
    {
        const std::vector<int> passes[] = {{slot}};
        Draw(model, CHelperForModelRender(passes), DRAW_UNLIT);
    }

    // Replaces the shader description of slot 0. The model must be loaded, because an unloaded one
    // has no current material data to change.
    static void SetCode(CModel& model, SShaderInfo::CustomCode slot, const char* code, uint32_t customMode = 0)
    {
        SShaderInfo description;
        description.SetCustomMode(customMode);
        description.SetCustomShaderCode(slot, code);
        model.GetCurrentMaterialData(0)->SetShaderInfo(&description, nullptr);
    }

    // Packs the material as a version 4 record, with the version number in front, under the key
    // that RegisterMaterialData reads.
    static CDataStorage PropertiesOf(const STestMaterial& material)
    {
        CTaggedWriter record;
        WriteMaterial(record.Int(4), material, 4);
        const CBinarySet set(AsBytes(record.Bytes()), true, false, true);
        CDataStorage properties;
        properties.InsertData("material", &set, true);
        return properties;
    }
};

TEST_F(ModelRender, LightsAModelUnlessItIsUnlit)
{
    CModel& model = Load(MakeQuadModel({.diffuse = {1, 0.5f, 0, 1}}));
    const SResourceStatusData status = Draw(model, DRAW_UNLIT);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, 0xFFFF8000));
    EXPECT_EQ(status.materialBits, MATERIAL_DIFFUSE | MATERIAL_AMBIENT);
    EXPECT_TRUE(status.box.Equal({{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}));

    // 0.2 + 0.5 * 0.8 of the colour.
    CLightProperty& light = *m_device.GetMainLightPropertyForModification();
    light.ambient = {0.2f, 0.2f, 0.2f, 1};
    light.diffuse = {0.5f, 0.5f, 0.5f, 1};
    // Against the quad's normal along z this direction gives a cosine of 0.8, so the factor is
    // 0.6. Red 1 becomes 0x99 (153) and green 0.5 becomes 0x4D (77).
    light.SetLightDirection({0.6f, 0, -0.8f});
    Draw(model, 0);
    EXPECT_TRUE(IsColor(PixelAt(32, 32), 0xFF994D00));
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();
}

TEST_F(ModelRender, BlendsByAnOpacityMap)
{
    m_engine.folder.Write("red.bmp", MakeBMP(2, 2, colors::kRed));
    m_engine.folder.Write("quarter.bmp", MakeBMP(2, 2, 0xFF404040));
    CModel& model = Load(MakeQuadModel({.texture = "red.bmp", .opacityMap = "quarter.bmp"}));
    EXPECT_TRUE(Draw(model, DRAW_UNLIT, colors::kBlue).materialBits & MATERIAL_OPACITY);
    // The map's 0x40 acts as an opacity of about 0.25: red keeps 0x40, and the blue background
    // shows through with the remaining 0xBF.
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, 0xFF4000BF));
}

TEST_F(ModelRender, DrawsMeshesWithColoursAfterTheOthersAndCullsEach)
{
    STestModel file{.materials = {{}, kGreenPaint},
                    .groups = {0, 1},
                    .meshes = {MakeQuadMesh(-1, -1, 0, 1, -0.5f), MakeQuadMesh(-1, -1, 1, 1, 0, 1)}};
    for (STestVertex& vertex : file.meshes[0].vertices)
        vertex.color = {0x80FF00FF};
    CModel& model = Load(file);
    // Until its first draw, any material counts as translucent.
    Draw(model, DRAW_UNLIT);
    Draw(model, DRAW_UNLIT);
    // The coloured mesh is first in the file and nearer. Half magenta over green gives this grey
    // only if the green mesh is drawn before it; in file order the green would not be there to
    // blend with.
    EXPECT_TRUE(IsColor(PixelAt(10, 32), 0xFF807F80));

    const std::vector<int> passes[] = {{0}, {1}};
    // Shifts the culling boxes, not the vertices. The first mesh's box moves to x from -2.5 to
    // -1.5 and is out of view, while the second's reaches -0.5 and stays. The green mesh therefore
    // still fills the window, with no magenta over its left half.
    const CMatrix4 firstOutside = Translation(-1.5f, 0, 0);
    Draw(model, CHelperForModelRender({}, {}, passes, {}, 0, {}, {}, &firstOutside), DRAW_UNLIT);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(GetWindowRect(), colors::kGreen));
}

TEST_F(ModelRender, DrawsEachPassOfAGroupAndNothingOutsideGroups)
{
    CModel& model = Load({.materials = {kRedPaint, kGreenPaint},
                          .meshes = {MakeQuadMesh(-0.5f, -0.5f, 0.5f, 0.5f), MakeQuadMesh(-1, -1, 1, 1, 0, 1)}});
    // Slots 99 and -1 do not exist and must be skipped without ending the list. Slot 1 comes last
    // and covers the red of slot 0. The mesh that fills the window belongs to no group, so nothing
    // may appear outside the quad.
    const std::vector<int> passes[] = {{0, 99, 1, -1}};
    Draw(model, CHelperForModelRender(passes), DRAW_UNLIT);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, colors::kGreen));

    // A special pass draws only the first; the outline draws with the manager's material.
    m_device.SetFlag(ENGINE_AMBIENT_PASS);
    Draw(model, CHelperForModelRender(passes), DRAW_UNLIT);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, colors::kRed));
    m_device.ResetFlag(ENGINE_AMBIENT_PASS);
    // The material of slot 1 stands in for the group's own, which turns the outline green although
    // the quad uses slot 0.
    Resources().SetOverrideMaterial(model.GetCurrentMaterialData(1));
    Draw(model, DRAW_UNLIT | DRAW_SILHOUETTE);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, colors::kGreen));
}

TEST_F(ModelRender, ShowsTheBackOfATwoSidedMaterialOnly)
{
    for (const bool twoSided : {false, true}) {
        STestMaterial material = MakeTextured();
        material.textureProps |= twoSided ? uint32_t{TEXTURE_TWO_SIDED} : 0;
        CModel& model = Load(MakeQuadModel(material), twoSided ? "both.hwm" : "front.hwm");
        Draw(model, DRAW_UNLIT);

        BeginFrame();
        m_device.SetFaceCulling(true);
        // Swaps the winding that counts as front, so the quad shows its back and culling removes
        // it unless the material is two-sided. Such a material has to suspend culling for its own
        // draw and restore it afterwards.
        m_device.SetFrontFace(false);
        const CHelperForModelRender helper(kFirstSlot);
        model.Render(&m_device, &helper, nullptr, DRAW_UNLIT);
        EXPECT_EQ(ReadWindow().Count(colors::kRed) > 0, twoSided);
        EXPECT_TRUE(m_device.HasState(STATE_FACE_CULLING));
        m_device.SetFrontFace(true);
    }
}

TEST_F(ModelRender, SkinsWithThePaletteAndKeepsUnmappedBonesAtRest)
{
    CModel& model = Load(MakeSkinnedStripModel());
    const CMatrix4 palette[] = {Translation(0, 0.75f, 0), Translation(0.5f, 0, 0)};
    const struct {
        std::vector<int16_t> boneMap;
        CRect4 covered;
    } cases[] = {{{-1, -1}, {24, 16, 40, 48}}, {{-1, 0}, {24, 8, 40, 48}}, {{1, -1}, {40, 16, 56, 48}}};
    // The map gives each bone a palette entry, or -1 for none. In the second case the tip's offset
    // of -0.5 applies before the move of 0.75, so the top edge goes from 0.5 to 0.75, which is row
    // 8. In the third the root moves by 0.5, or 16 pixels, and the unmapped tip follows its
    // parent, keeping the strip straight.
    for (const auto& [boneMap, covered] : cases) {
        Draw(model, CHelperForModelRender(boneMap, palette, kFirstSlot), DRAW_UNLIT);
        EXPECT_TRUE(ReadWindow().HasOnlyIn(covered, colors::kWhite));
    }

    // Entry 2 is one past the end of the two matrices.
    const int16_t beyond[] = {0, 2};
    EXPECT_EQ(CHelperForModelRender(beyond, palette, {}).SetBoneMatrix(&m_device, model.GetBoneStructure()),
              RESULT_FAIL);
}

TEST_F(ModelRender, TakesPositionsFromMorphStreamsThatAreLongEnough)
{
    CModel& model = Load(MakeQuadModel());
    // Builds a position stream from the mesh's own corners. A scale of 0 drops them and leaves the
    // bare offset, as a morph target needs.
    const auto shifted = [&](uint32_t count, float scale, float x) {
        auto stream = std::make_unique<CVertexData>(count, FVF_POSITION);
        for (uint32_t i = 0; i < count; ++i)
            stream->SetOnePosition(i, model.GetMesh(0)->GetVertexData()->GetPosition()[i] * scale + CVector3(x, 0, 0));
        stream->LoadDataOnDevice(ModelDevice());
        stream->SetAlreadyDeviceDestroyed(true);
        return stream;
    };
    // An extra stream holds positions, a morph target offsets.
    const auto moved = shifted(4, 1, 0.5f), cut = shifted(3, 1, 0.5f);
    const auto still = shifted(4, 0, 0), offset = shifted(4, 0, 0.5f);

    // The extra stream replaces the positions and moves the quad by 0.5, or 16 pixels. The morph
    // adds a quarter of the way from 0 to 0.5, which is 0.125 or 4 pixels. Streams with three
    // vertices are too short for the quad's four and are ignored, leaving it in place.
    const struct {
        CVertexData *extra, *from, *to;
        int pixels;
    } cases[] = {{moved.get(), nullptr, nullptr, 16},
                 {nullptr, still.get(), offset.get(), 4},
                 {cut.get(), nullptr, nullptr, 0},
                 {nullptr, still.get(), cut.get(), 0}};
    for (const auto& row : cases) {
        Draw(model, CHelperForModelRender({}, {}, kFirstSlot, {&row.extra, 1}, 0.25f, {&row.from, 1}, {&row.to, 1}),
             DRAW_UNLIT);
        EXPECT_TRUE(ReadWindow().HasOnlyIn({16 + row.pixels, 16, 48 + row.pixels, 48}, colors::kWhite)) << row.pixels;
    }
}

TEST_F(ModelRender, APatchFeedsTheProgramUnlessItsVerticesEndTooSoon)
{
    CModel& model = Load(MakeQuadModel());
    // Returns the patch's values as a colour so that they can be read from a pixel: 0x33, 0x66 and
    // 0x99 are 0.2, 0.4 and 0.6. Green is the start point's y and blue the texture scale.
    SetCode(model, SShaderInfo::kDefaultMaterialColor,
            "return FLOAT4(PATCH_MORPH_RATIO.y * PATCH_BODY_MORPH_RATIO, PATCH_START_POINT.y, TEXTURE_SCALE, 1.0);");
    CVertexData heights(7, CVertexData::ConvertMyFVFToDxFVFCode(LAYOUT_TEX0));
    heights.LoadDataOnDevice(ModelDevice());
    const float ratios[] = {0, 0.9f, 0, 0, 0.5f};
    const SPatchDataForRender patch{ratios, &heights, 0, 2, 0.6f, {0, 0.4f}};
    Draw(model, CHelperForModelRender({}, {}, kFirstSlot, {}, 0, {}, {}, nullptr, &patch), DRAW_UNLIT);
    EXPECT_TRUE(IsColor(PixelAt(32, 32), 0xFF336699));

    const SMeshStreams streams{.patch = &patch};
    // The seven heights suffice for the quad's four vertices but not for five, so the fitted copy
    // drops the patch.
    EXPECT_FALSE(streams.FittedTo(5).patch);
    heights.UnloadDataOnDevice(ModelDevice(), true);
}

TEST_F(ModelRender, GlowAndLightmapPassesLeaveOutTheColours)
{
    CModel& model = Load(MakeQuadModel(kRedPaint));
    // Reports whether a single draw with the given flag was ready; 0 sets no flag and serves as
    // the comparison. The glow pass becomes ready once the material has glow code of its own.
    const auto drawsDiffuse = [&](uint32_t pass) {
        m_device.SetFlag(pass);
        const bool ready = DrawOnce(model, CHelperForModelRender(kFirstSlot), DRAW_UNLIT).ready;
        m_device.ResetFlag(pass);
        return ready;
    };
    EXPECT_TRUE(drawsDiffuse(0));
    EXPECT_FALSE(drawsDiffuse(ENGINE_GLOW_PASS));
    EXPECT_FALSE(drawsDiffuse(ENGINE_LIGHTMAP_PASS));
    SetCode(model, SShaderInfo::kGlowColor, "return FLOAT4(0.0,1.0,0.0,1.0);");
    EXPECT_TRUE(drawsDiffuse(ENGINE_GLOW_PASS));
}

TEST_F(ModelRender, AShaderCanAskForTheBackFacesFirst)
{
    // The nearer quad faces the viewer and comes first; the one behind it faces away.
    STestMesh shell = MakeQuadMesh(-0.5f, -0.5f, 0.5f, 0.5f, -0.5f);
    for (const STestVertex& vertex : MakeQuadMesh(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f).vertices)
        shell.vertices.push_back(vertex);
    // Indices 4 to 7 are the appended vertices, listed in reverse order so that these two
    // triangles face away.
    shell.indices.insert(shell.indices.end(), {6, 5, 4, 7, 6, 4});
    CModel& model = Load({.materials = {{}}, .meshes = {shell}});

    // One half-transparent red layer over black gives 0.5, or 0x80. With the back faces drawn
    // first the front blends over them, giving 0.5 + 0.5 * 0.5 = 0.75, about 0xC0. The tolerance
    // of 2 absorbs rounding.
    for (const auto& [mode, color] : {std::pair<uint32_t, uint32_t>{0, 0xFF800000}, {CMesh::kTwoSided, 0xFFC00000}}) {
        SetCode(model, SShaderInfo::kColorAdjust, "return FLOAT4(1.0,0.0,0.0,0.5);", mode);
        Draw(model, DRAW_UNLIT | DRAW_TRANSLUCENT);
        EXPECT_TRUE(IsColor(PixelAt(32, 32), color, 2)) << mode;
    }
}

TEST_F(ModelRender, TheTranslucentPixelsOfAnOutlineHideNothing)
{
    m_engine.folder.Write("red.bmp", MakeBMP(2, 2, colors::kRed));
    m_engine.folder.Write("quarter.bmp", MakeBMP(2, 2, 0xFF404040));
    CModel& outline = Load(MakeQuadModel({.texture = "red.bmp", .opacityMap = "quarter.bmp"}));
    CModel& behind = Load({.materials = {kGreenPaint}, .meshes = {MakeQuadMesh(-1, -1, 1, 1, 0.5f)}}, "behind.hwm");
    Draw(outline, DRAW_UNLIT | DRAW_SILHOUETTE, colors::kBlue);
    EXPECT_TRUE(IsColor(PixelAt(32, 32), 0xFF4000BF));

    const CHelperForModelRender helper(kFirstSlot);
    // Renders into the same frame, with the outline's depth still there. The green quad is farther
    // away, so it would stay hidden if the blended pixels had written their depth.
    behind.Render(&m_device, &helper, nullptr, DRAW_UNLIT);
    EXPECT_EQ(PixelAt(32, 32), colors::kGreen);
}

TEST_F(ModelRender, FindsAndAdjustsTheImageOfASlot)
{
    const std::string file = m_engine.folder.Write("red.bmp", MakeBMP(2, 2, 0xFFC04040));
    CModel& model = Load(MakeQuadModel({.texture = "red.bmp"}));
    CResourceObject::FileMap files;
    model.GatherImageFiles(files);
    EXPECT_EQ(files, (CResourceObject::FileMap{{file, file}}));
    EXPECT_EQ(model.GetImage(0, MATERIAL_DIFFUSE, "DIFFUSE_TEXTURE", nullptr)->GetFullPath(), file);

    const CVector3 towardGreen(120.0f, 1.0f, 0.5f);
    // The adjustment works on images, so a plain colour parameter is not handled. The texture
    // starts out reddish and must end up with more green than red.
    EXPECT_EQ(model.SetColorAdjust(0, MATERIAL_DIFFUSE, "DIFFUSE_COLOR", &towardGreen, false, {}), RESULT_NOT_HANDLED);
    EXPECT_EQ(model.SetColorAdjust(0, MATERIAL_DIFFUSE, "DIFFUSE_TEXTURE", &towardGreen, false, {}), RESULT_OK);
    Draw(model, DRAW_UNLIT);
    EXPECT_GT(GreenOf(PixelAt(32, 32)), RedOf(PixelAt(32, 32)));
}

TEST_F(ModelRender, AddsAMaterialOrReplacesTheOneOfItsName)
{
    CModel& model = Load(MakeQuadModel(kRedPaint));
    CDataStorage green = PropertiesOf(kGreenPaint);
    CDataStorage blueUnderTheSameName = PropertiesOf({.name = "red", .diffuse = {0, 0, 1, 1}});
    EXPECT_EQ(model.CloneMaterial(0), 1);
    EXPECT_EQ(model.RegisterMaterialData(green, true), 2);
    // Without replacement a name already in use still gets a new slot. With it, the first slot of
    // that name changes and its number is returned. The clone in slot 1 keeps its red, so the
    // slots draw blue, red, green and blue.
    EXPECT_EQ(model.RegisterMaterialData(blueUnderTheSameName, false), 3);
    EXPECT_EQ(model.RegisterMaterialData(blueUnderTheSameName, true), 0);

    int slot = 0;
    for (const uint32_t color : {colors::kBlue, colors::kRed, colors::kGreen, colors::kBlue}) {
        DrawSlot(model, slot++);
        EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, color));
    }
    CDataStorage empty;
    EXPECT_EQ(model.RegisterMaterialData(empty, false), CModel::kNoSlot);
    // The library is missing, so registering yields no slot, and cloning that result must yield
    // none as well.
    EXPECT_EQ(model.CloneMaterial(model.RegisterMaterialData("gold", "missing.lua")), CModel::kNoSlot);
}

class ModelRenderOnThreads : public ModelRender, public testing::WithParamInterface<int> {};

TEST_P(ModelRenderOnThreads, DrawsTheSameAfterUnloadingAndAfterADeviceLoss)
{
    Restart(GetParam());
    const std::string library =
        m_engine.folder.Write("paints.lua", WriteMaterialLibrary("paints", {kRedPaint, kGreenPaint}));
    CModel* model = &Load(MakeQuadModel(MakeTextured()));
    const CGeneralID<2> id = model->GetID();
    ASSERT_EQ(model->RegisterMaterialData("green", library), 1);
    ASSERT_EQ(model->CloneMaterial(0), 2);

    const auto expectAllSlots = [&](const char* when) {
        SCOPED_TRACE(when);
        // Registering the same name again must find slot 1, not add a fourth slot, even after the
        // materials have been unloaded and restored.
        EXPECT_EQ(model->RegisterMaterialData("green", library), 1);
        ASSERT_EQ(model->GetMaterialSlots().size(), 3u);
        for (const int textured : {0, 2}) {
            DrawSlot(*model, textured);
            ExpectTextured();
        }
        DrawSlot(*model, 1);
        EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, colors::kGreen));
    };
    expectAllSlots("at first");

    for (int round = 0; round < 2; ++round) {
        // Enough idle time passes for the model to be unloaded. The slot list survives with its
        // three entries, though without material data, and AwaitModel brings the contents back.
        // The second round shows that restored slots survive another unload.
        m_engine.RunFrames(60, 10000);
        ASSERT_FALSE(model->IsFileLoaded());
        EXPECT_EQ(ModelDevice()->GetDeviceMemoryUsed(), 0);
        EXPECT_EQ(model->GetMaterialSlots().size(), 3u);
        EXPECT_EQ(model->GetCurrentMaterialData(0), nullptr);
        model = &AwaitModel(id);
        expectAllSlots("after idling");
    }

    LoseDevice();
    expectAllSlots("after a loss");
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();
}

INSTANTIATE_TEST_SUITE_P(Workers, ModelRenderOnThreads, testing::Values(0, 2));

TEST_F(ModelRender, UploadsAgainWhenADrawFindsItsBuffersGone)
{
    CModel& model = Load(MakeQuadModel(kRedPaint));
    Draw(model, DRAW_UNLIT);
    // Calls the base fixture's version by name, which leaves it to the next draw to notice the
    // lost buffers. That one draw must both upload them again and show the quad.
    CDeviceTest::LoseDevice();
    DrawOnce(model, CHelperForModelRender(kFirstSlot), DRAW_UNLIT);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kQuadRect, colors::kRed));
    EXPECT_EQ(m_engine.log.Count("bufferID is invalid, so reset it."), 2);
}

} // namespace
} // namespace zarn

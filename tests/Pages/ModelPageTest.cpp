/*
 * Follows materials, lightmaps, cube maps, colour adjustments and silhouettes from the script call
 * to the pixel. Most tests put signs with one shared model side by side, change one of them and
 * look at the others too, since a change may belong to an object or to the model. The calls often
 * come before the files have loaded, so they have to wait and take effect later; where no fixed
 * number of frames is enough, RunUntil waits for the result. Several tests also lose the device or
 * unload the model, after which the same colours have to come back.
 */
#include "tests/Pages/ModelPage.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Image/ImageLoader.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "tests/Support/Assets/MoonwickBuilder.h"
#include "tests/Support/Loading/ResourceTest.h"

namespace zarn {
namespace {

using namespace colors;

TEST_F(ModelPage, AMaterialSetBeforeTheModelHasLoadedFadesInOnThatObjectAlone)
{
    OpenStage("");
    // Both materials are asked for before the model is there: the group list is still empty, so
    // select counts 0. The later call has to win for the same group and pass.
    Execute(R"(
        left, right = Sign(-2), Sign(2)
        Listen(left.graphic, MSG_RENDERED, "drawn")
        G.SetMaterial(left, 0, "face", "paints.mat", "blue", 0)
        G.SetMaterialWithProperty(left, 0, "face", Paint("lime", 0, 1, 0), false, 0)
        Report(select("#", G.GetTotalMaterialGroupList(left, 0)))
    )");
    ASSERT_TRUE(RunUntilReport("drawn"));
    EXPECT_EQ(TakeReports(), (Texts{"0", "drawn"}));

    // Three alphas a second: half way after 160 ms.
    RunFor(140);
    // At three alphas a second, the tolerance of 24 is worth 24 / 255 / 3, or about 31 ms, which
    // leaves room for the length of a frame.
    EXPECT_TRUE(Shows(kLeft, 0xFF008000, 24));
    Settle();
    EXPECT_TRUE(Shows(kLeft, kGreen));
    EXPECT_TRUE(Shows(kRight, kRed));
    EXPECT_EQ(ModelOf("left").GetMaterialSlots().size(), 2u) << "the superseded call was made too";
}

TEST_F(ModelPage, PassesDrawOverEachOtherAndResetOneByOne)
{
    OpenStage(R"( sign = Sign(0)  G.SetMaterial(sign, 0, 0, "paints.mat", "green", 0) )");
    EXPECT_TRUE(Shows(kCentre, kGreen));

    // The highest pass is drawn last and is the one that shows. Blue in pass 2 also brings pass 1
    // into being; once pass 2 is reset, pass 1 covers the green of pass 0 with the file's red.
    // Resetting pass 1 uncovers the green, and resetting pass 0 leaves the file's material.
    const std::pair<const char*, uint32_t> steps[] = {
        {R"(G.SetMaterial(sign, 0, 0, "paints.mat", "blue", 2))", kBlue},
        {"G.ResetMaterial(sign, 0, 0, 2)", kRed}, // The pass that was skipped draws the file's first material.
        {"G.ResetMaterial(sign, 0, 'face', 1)", kGreen},
        {"G.ResetMaterial(sign, 0, 0, 0)", kRed},
    };
    for (const auto& [code, color] : steps) {
        Change(code);
        EXPECT_TRUE(Shows(kCentre, color)) << code;
    }

    // The arguments are the group, the library, the material and the pass. The sign has a single
    // group, so index 1 is one too many. Each call must leave its own log line, and the log is
    // cleared so that a line cannot serve two cases.
    const std::pair<const char*, const char*> refusals[] = {
        {"0, 'paints.mat', 'blue', -1", "not verified"},
        {"0, 'paints.mat', 'blue', 0x8000", "not verified"},
        {"1, 'paints.mat', 'blue', 0", "CModelProxy::SetMaterial - material group is out of range.1"},
        {"'back', 'paints.mat', 'blue', 0", "CModelProxy::SetMaterial - materialGroupName is not found."},
        {"'', 'paints.mat', 'blue', 0", "GlueSetMaterial - material group is wrong."},
    };
    for (const auto& [arguments, line] : refusals) {
        Execute(std::string("G.SetMaterial(sign, 0, ") + arguments + ")");
        EXPECT_TRUE(m_log.Contains(line)) << arguments;
        m_log.Clear();
    }
    EXPECT_TRUE(Shows(kCentre, kRed));
}

TEST_F(ModelPage, MaterialsChangedOnALoadedModelStayOnThatObject)
{
    OpenStage(R"( left, right = Sign(-2), Sign(2) )");
    EXPECT_TRUE(Shows(kLeft, kRed));

    // Blue in pass 1 hides the green in pass 0, which returns when pass 1 is reset. The last step
    // leaves the left sign blue on purpose, for the checks on later objects.
    const std::pair<const char*, uint32_t> steps[] = {
        {R"(G.SetMaterial(left, 0, 0, "paints.mat", "green", 0))", kGreen},
        {R"(G.SetMaterial(left, 0, "face", "paints.mat", "blue", 1))", kBlue},
        {"G.ResetMaterial(left, 0, 0, 1)", kGreen},
        {"G.ResetMaterial(left, 0, 0, 0)", kRed},
        {R"(G.SetMaterial(left, 0, 0, "paints.mat", "blue", 0))", kBlue},
    };
    for (const auto& [code, color] : steps) {
        Change(code);
        EXPECT_TRUE(Shows(kLeft, color)) << code;
        EXPECT_TRUE(Shows(kRight, kRed)) << code;
    }

    // This sign is made while the shared model already carries changes for the left one, and it
    // must not pick them up.
    Change("Sign(0)");
    EXPECT_TRUE(Shows(kCentre, kRed)) << "an object that comes later draws the file's material";
    Change(R"(G.SetMaterial(right, 0, 0, "paints.mat", "green", 0))");
    EXPECT_TRUE(Shows(kLeft, kBlue));
    EXPECT_TRUE(Shows(kRight, kGreen));
    EXPECT_TRUE(Shows(kCentre, kRed));
}

TEST_F(ModelPage, ANameFindsItsGroupWhateverTheOrderOfTheFile)
{
    // The groups {1, 0} run against the order of the materials, so the position of a name among
    // the materials is not its group number. The quads reach from -1 to 0 and from 0 to 1; at a
    // scale of three they cover both kLeft and kRight.
    WriteHwm("pair.hwm", {.materials = {{.name = "west"}, {.name = "east"}},
                          .groups = {1, 0},
                          .meshes = {MakeQuadMesh(-1, -1, 0, 1, 0, 0), MakeQuadMesh(0, -1, 1, 1, 0, 1)}});
    OpenStage(R"( pair = Sign(0, "pair.hwm")  G.SetMaterial(pair, 0, "west", "paints.mat", "green", 0) )");
    EXPECT_TRUE(Shows(kLeft, kGreen));
    EXPECT_TRUE(Shows(kRight, kWhite));
    EXPECT_EQ(Eval("G.GetTotalMaterialGroupList(pair, 0)"), "0 1");
    // The answer lists the kinds of data in use as bits: 0x1, and 0x200, which is 512.
    EXPECT_EQ(Eval("G.GetUsedMaterialBitList(pair, 0, 1)"), "1 512");
    EXPECT_EQ(EvalNumbers("G.GetMaterialData(pair, 0, 1, 0x200)").at(0), 0);
    // The box is in the model's own units, without the object's scale of three.
    EXPECT_EQ(Eval("G.GetModelBoundingBox(pair, 0)"), "-1 -1 0 1 1 0");
}

TEST_F(ModelPage, AModelThatIsPutBackKeepsItsMaterials)
{
    OpenStage(R"( sign = Sign(0)  G.SetMaterial(sign, 0, 0, "paints.mat", "green", 0) )");
    Change("G.ShowModel(sign, 0, false)");
    EXPECT_TRUE(Shows(kCentre, kBlack));

    // The model leaves slot 0 and comes back in slot 7 within one script, and its green material
    // comes along. The folder in a name makes no difference to G.HasModel.
    Change("G.ResetModel(sign, 0)  G.SetModel(sign, 7, 'sign.hwm')");
    EXPECT_TRUE(Shows(kCentre, kGreen));
    EXPECT_EQ(Eval("G.HasModel(sign, 'elsewhere/sign.hwm'), G.HasModel(sign, 'sign.hwm', 0)"), "true false");

    // The collector has room for only one of a name, and keeps that for three minutes.
    Change("G.SetModel(sign, -3, 'sign.hwm')");
    // Slots may be negative, and the list is in ascending order whatever the order of the calls.
    EXPECT_EQ(Eval("G.GetModelSlotList(sign)"), "-3 7");
    Change("G.ResetModel(sign, 7)  G.ResetModel(sign, -3)");
    // The clock jumps by 200 seconds, past the three minutes. The model that is set next comes
    // without the green material, so it was the kept model that carried it.
    m_clock.Advance(200'000);
    RunFrames(2);
    Change("G.SetModel(sign, 0, 'sign.hwm')");
    EXPECT_TRUE(Shows(kCentre, kRed));
}

TEST_F(ModelPage, AMaterialWaitsForAMoonwickFileAndThenForItsCompanion)
{
    using namespace moonwick;
    // The part "trunk" has two variants: "shirt" brings its square along, while "coat" has none
    // here and finds it in coat.bin. The texture is called Red.tga and its pixels lie in red.bin.
    Write("hero.bin", BuildMain({.bones = {{"root"}},
                                 .sequences = {{.name = "stand"}},
                                 .textures = {"Red.tga"},
                                 .bodyParts = {{"trunk", {{"shirt", {Square(0, 1)}}, {"coat"}}}},
                                 .skinGroups = {0}})
                          .bytes);
    Write("coat.bin", BuildBody({Square(0, 1)}, {"root"}).bytes);
    Write("red.bin", BuildImage(MakeBMP(2, 2, kRed)));
    // The right object asks for variant 1, the coat, and for a material on it in the same breath.
    // Its group can be painted only after hero.bin and then coat.bin have been read, so the call
    // must be kept until then.
    OpenStage(R"(
        left, right = Sign(-2, "hero.bin"), Stand(2)
        G.SetModel(right, 0, "hero.bin", 1)
        G.SetMaterial(right, 0, 0, "paints.mat", "green", 0)
    )");
    EXPECT_TRUE(Shows(kLeft, kRed));
    EXPECT_TRUE(Shows(kRight, kGreen));
    // Both objects use hero.bin, but with a third argument of 0 just the left one matches, which
    // was set without a variant.
    EXPECT_EQ(Eval("G.HasModel(left, 'hero.bin', 0), G.HasModel(right, 'hero.bin', 0)"), "true false");
}

TEST_F(ModelPage, TheModelsSetTheRenderOrderAndTheBounds)
{
    Write("half.bmp", MakeBMP(4, 4, 0xFF808080));
    Write("white.bmp", MakeBMP(4, 4, kWhite));
    // The glass is blue, and its opacity map of 0x80 lets about half through. Its quad is half as
    // wide as the sign's and lies at a height of 0.5, nearer to the camera.
    STestModel glass = MakeQuadModel({.diffuse = {0, 0, 1, 1}, .texture = "white.bmp", .opacityMap = "half.bmp"});
    glass.meshes = {MakeQuadMesh(-0.25f, -0.25f, 0.25f, 0.25f, 0.5f)};
    WriteHwm("glass.hwm", glass);
    OpenStage(R"(
        case = Sign(0, "glass.hwm", { CBoundingInterface = { "CBoundingInterface-2", 0, 0, 1, 1, 0, false, 0x10 } })
        G.SetModel(case, 1, "sign.hwm")
        late = Sign(3, "glass.hwm", { CGraphicObject = { "CGraphicObject-2", FOID_BOUNDING_BOX, FOID_RENDER_RESOURCE, 30, 0 } })
    )");
    // An alpha of 128 / 255 leaves 127 of the red behind and adds 128 of blue, which makes 7F0080.
    // Drawn in the order of the slots, the glass would be blended before the sign was there.
    EXPECT_TRUE(Shows(kCentre, 0xFF7F0080, 2)) << "the glass in slot 0 is drawn after what lies behind it";
    EXPECT_EQ(OrderOf("case"), RENDER_ORDER_TRANSLUCENT);
    // An order of 30 set in the properties wins over the one that the glass would call for.
    EXPECT_EQ(OrderOf("late"), 30);
    // The sign gives the box its width and the glass its upper bound of 0.5.
    EXPECT_EQ(Eval("G.GetBoundingArea(case, true)"), "-0.5 -0.5 0 0.5 0.5 0.5");

    // Without the glass nothing translucent is shown, and the order falls back. Once the sign is
    // hidden too, the box stays that of the sign and does not collapse to nothing.
    Change("G.ShowModel(case, 0, false)");
    EXPECT_EQ(OrderOf("case"), RENDER_ORDER_DEFAULT);
    Change("G.ShowModel(case, 1, false)");
    EXPECT_EQ(Eval("G.GetBoundingArea(case, true)"), "-0.5 -0.5 0 0.5 0.5 0");
}

TEST_F(ModelPage, OldPropertiesLoadAndACopyTakesModelsAndMatrix)
{
    // The old format holds the model in slot 5 and a matrix that shifts it by -2 / 3. The scale of
    // three turns this into -2 units, so the sign of an object at x = 0 shows at kLeft.
    OpenStage(R"(
        old = Stand(0, { CRenderResource = { "1", true, 0, 1, 5, "sign.hwm", 0,
                                             true, false, -2 / 3, 0, 0, 0, 0, 0, 1, 1, 1 } })
        other = Make(FOID_3D_OBJECT, space, At(4, 0, 0, { 90, 0, 0 }, { 3, 3, 3 }), Kinds(FOID_BOUNDING_BOX, 0))
    )");
    EXPECT_TRUE(Shows(kLeft, kRed));
    EXPECT_TRUE(Shows(kRight, kBlack));

    // The copy is registered on an object at x = 4. The copied matrix moves it by -2 as well, and
    // 4 - 2 = 2 is kRight; had the matrix been lost, the sign would be elsewhere.
    ASSERT_TRUE(
        ObjectOf("other")->RegisterFunctionObject(FOID_RENDER_OBJECT, RenderOf(ObjectOf("old"))->Clone().Get()));
    Change("");
    EXPECT_EQ(Eval("G.GetModelSlotList(other)"), "5");
    EXPECT_TRUE(Shows(kRight, kRed));

    // The table names a huge number of models and holds the entry for one, in slot 2. Loading has
    // to stop at the end of the table.
    Execute(R"( liar = Stand(0, { CBody = { "1", 0x7FFFFFFF, 2, "sign.hwm", 0x7FFFFFFF } }) )");
    EXPECT_EQ(Eval("G.GetModelSlotList(liar)"), "2");
}

TEST_F(ModelPage, ALightmapLightsOneObjectOfTheModel)
{
    Write("white.bmp", MakeBMP(4, 4, kWhite));
    WriteHwm("wall.hwm", MakeQuadModel({.texture = "white.bmp"}));
    // The second set of coordinates is looked for under the model's file name with "73.uv" added.
    // Its side of 8 matches the side of the baked image.
    WriteLightmapCoordinates("wall.hwm73.uv", 8);
    Write("baked.bmp", MakeBMP(8, 8, 0xFF204060));
    OpenStage(R"( left, right = Sign(-2, "wall.hwm"), Sign(2, "wall.hwm")  G.SetLightmap(left, "baked.bmp", 1.5) )");
    Change("");

    // The intensity of 1.5 multiplies every channel of 204060: 32 becomes 48, 64 becomes 96 and 96
    // becomes 144, which is 306090. The other wall shares the model and stays white.
    EXPECT_TRUE(Shows(kLeft, 0xFF306090));
    EXPECT_TRUE(Shows(kRight, kWhite));
    EXPECT_FALSE(ModelOf("left").HasFlag(FLAG_PINNED));

    // The lightmap and the coordinates both have to return to the device, and again for the left
    // wall alone.
    LoseDevice();
    Change("");
    EXPECT_TRUE(Shows(kLeft, 0xFF306090));
    EXPECT_TRUE(Shows(kRight, kWhite));
}

// The ".uv" file's resource hands its meshes to the model, which alone takes them off the device.
TEST_F(ModelPage, ALightmappedModelThatNobodyHoldsLeavesNoBuffersOnTheDevice)
{
    Write("white.bmp", MakeBMP(4, 4, kWhite));
    WriteHwm("wall.hwm", MakeQuadModel({.texture = "white.bmp"}));
    WriteLightmapCoordinates("wall.hwm73.uv", 8);
    Write("baked.bmp", MakeBMP(8, 8, 0xFF204060));
    OpenStage("");
    const CGraphicAPI& device = *GetGraphicAPI(Context());
    // Measured on a stage without models, so that whatever the wall adds can be told apart.
    const size_t before = device.GetUsedMemorySize(MEMORY_BUFFERS);

    // The second round unloads the model and loses the device while the wall is in use. Buffers
    // are then made anew, and an older set that nobody took off would show as a higher figure at
    // the end.
    for (const bool disturbed : {false, true}) {
        SCOPED_TRACE(disturbed ? "read again and restored after a device loss" : "as first loaded");
        Change("wall = Sign(-2, 'wall.hwm')  G.SetLightmap(wall, 'baked.bmp', 1.5)");
        EXPECT_TRUE(Shows(kLeft, 0xFF306090));
        if (disturbed) {
            ModelOf("wall").Unload(LOAD_ALL);
            EXPECT_TRUE(RunUntil([&] { return bool(Shows(kLeft, 0xFF306090)); }));
            LoseDevice();
            Change("");
            EXPECT_TRUE(Shows(kLeft, 0xFF306090));
        }
        Change("Delete(wall)  G.DoResourceGarbageCollection()");
        // The memory is compared after the manager has let go of the model. Before that the
        // buffers are rightly still in use, hence the ASSERT.
        ASSERT_TRUE(RunUntil([&] { return !FindResourceManager(Context())->FindByName(m_folder.Path("wall.hwm")); }));
        EXPECT_EQ(device.GetUsedMemorySize(MEMORY_BUFFERS), before);
    }
}

TEST_F(ModelPage, TheLightmapFlagFindsTheFileByNamesAndPositionOrElseTheDefault)
{
    Write("white.bmp", MakeBMP(4, 4, kWhite));
    WriteHwm("wall.hwm", MakeQuadModel({.texture = "white.bmp"}));
    WriteLightmapCoordinates("wall.hwm73.uv", 8);
    // This name joins the class of the space, the instance name, the position and the model. The x
    // of -2.4 appears in it as -200, so the fraction is gone before the number is multiplied by a
    // hundred.
    Write("temp/hall_desk_-200_0_wall732.bmp", MakeBMP(8, 8, kGreen));
    Write("wall.hwm73_sd.bmp", MakeBMP(8, 8, kBlue));
    WriteClass("hall", "");
    OpenStage(R"(
        space = Logic(false, "hall.lua", "", SPACE_OBJECT)
        View(nil, 0, 0, 128, 128, Camera(space, { 0, -10, 0 }))
        desk, stranger = Sign(-2.4, "wall.hwm"), Sign(2, "wall.hwm")
    )");
    // The instance name is part of the file name, so it is set before the flag that starts the
    // search. The stranger has no name or file of its own and falls back on the blue default.
    ObjectOf("desk")->SetInstanceName({"desk", true});
    Execute("G.SetRenderObjectFlag(desk, true, 8)  G.SetRenderObjectFlag(stranger, true, 8)");

    EXPECT_TRUE(RunUntil([&] { return Shows(kLeft, kGreen) && Shows(kRight, kBlue); }));
}

TEST_F(ModelPage, AMaterialThatNamesItsLightmapGivesEveryObjectItsIntensity)
{
    Write("white.bmp", MakeBMP(4, 4, kWhite));
    Write("baked.bmp", MakeBMP(8, 8, 0xFF204060));
    WriteLightmapCoordinates("sign.hwm73.uv", 8);
    // The table holds an ambient colour, a white texture and the lightmap, with an intensity of 2
    // just before "baked.bmp". The true after the table puts the material on the shared model; the
    // other tests pass false to keep it to one object.
    OpenStage(R"(
        local lit = { 4, "CMaterialData-v001", "face", 3,
            0x200, "2", 1, 4, "3", true, 12, 1, 1, 1, 1,
            0x1, "2", 2,   4, "3", true, 13, 1, 1, 1, 1,  5, "3", true, 20, "white.bmp", 0, "", 1, 1, 1, 1, false, false,
            0x80, "2", 2,  6, "3", true, 26,  1, "3", true, 39, 2,  "baked.bmp", false }
        G.SetMaterialWithProperty(Sign(-2), 0, 0, { "face", face = lit }, true, 0)
    )");
    // Doubling 204060 gives 4080C0.
    EXPECT_TRUE(RunUntil([&] { return bool(Shows(kLeft, 0xFF4080C0)); }));
    // The second sign is made afterwards and asks for nothing, yet shows the same, since the
    // material now belongs to the model.
    Change("Sign(2)");
    EXPECT_TRUE(Shows(kRight, 0xFF4080C0));
}

TEST_F(ModelPage, AModelIsPinnedOnlyWhileALightmapIsOnItsWay)
{
    Write("baked.bmp", MakeBMP(8, 8, kWhite));
    OpenStage("left, right = Sign(-2), Sign(2)");

    // A lightmap that cannot be loaded must release its pin too, or the model could not be
    // collected any more.
    Execute("G.SetLightmap(left, 'missing.bmp', 1)");
    EXPECT_TRUE(RunUntil([&] { return !ModelOf("left").HasFlag(FLAG_PINNED); }));

    // Without a ".uv" file, these two wait for good.
    Execute("G.SetLightmap(left, 'baked.bmp', 1)  G.SetLightmap(right, 'baked.bmp', 1)");
    // Both signs hold a pin on the one model. After the left reset the right one is still waiting
    // and the flag stays; it goes with the last of them.
    BodyOf(ObjectOf("left"))->GetModelProxy(0)->ResetLightmapData();
    EXPECT_TRUE(ModelOf("left").HasFlag(FLAG_PINNED));
    BodyOf(ObjectOf("right"))->GetModelProxy(0)->ResetLightmapData();
    EXPECT_FALSE(ModelOf("left").HasFlag(FLAG_PINNED));
    m_log.Clear();
}

TEST_F(ModelPage, ACubeMapShowsOnTheObjectThatAskedForIt)
{
    Write("white.bmp", MakeBMP(4, 4, kWhite));
    Write("sky.dds", MakeCubeDDS());
    // The true in the material call gives both signs the chrome, whose reflection is white.bmp.
    // The cube map is set on the left object alone, so the right one goes on reflecting white.
    OpenStage(R"(
        local chrome = { 4, "CMaterialData-v001", "face", 3,
            0x200, "2", 1, 4, "3", true, 12, 1, 1, 1, 1,
            0x1, "2", 2,   4, "3", true, 13, 1, 1, 1, 1,  5, "3", true, 20, "white.bmp", 0, "", 1, 1, 1, 1, false, false,
            0x10, "2", 2,  5, "3", true, 22, "white.bmp", 0, "", 1, 1, 1, 1, false, false,  6, "3", true, 21,  2, false }
        left, right = Sign(-2), Sign(2)
        G.SetMaterialWithProperty(left, 0, 0, { "face", face = chrome }, true, 0)
        G.SetCubeMap(left, "sky.dds")
    )");
    Change("");
    EXPECT_TRUE(Shows(kLeft, kRed));
    EXPECT_TRUE(Shows(kRight, kWhite));

    // Taking the cube map off brings back the material's own reflection, not a missing one.
    Change("G.SetCubeMap(left, '')");
    EXPECT_TRUE(Shows(kLeft, kWhite));
}

TEST_F(ModelPage, AColourAdjustmentWaitsForModelAndMaskAndCanBeTakenOff)
{
    WriteRedFlagAndMask();
    // A hue shift of 1 / 3 turns red into green. The call comes before the model, its texture and
    // the mask are there, and has to wait for all three.
    OpenStage(R"(
        left, right = Sign(-2, "flag.hwm"), Sign(2, "flag.hwm")
        G.SetColorAdjust(left, 0, 0, true, 1 / 3, 1, 0.5, false, "mask.bmp")
    )");
    Change("");
    // A sign reaches 23 pixels to either side of its centre, so 12 to the left lies well inside
    // the white half of the mask and 12 to the right inside the black half. Pure red has an
    // intensity of 255 / 3 = 85, from which 85 * (1 - 2 / 3) = 28 and 85 * (1 + 4 / 3) = 198, or
    // 1C and C6.
    const CPoint2 masked{kLeft.x - 12, kLeft.y};
    // At an intensity of 85 the saturation stops at 2/3: 85 * (1 - s) and 85 * (1 + 2 s).
    EXPECT_TRUE(Shows(masked, 0xFF1CC61C));
    EXPECT_TRUE(Shows({kLeft.x + 12, kLeft.y}, kRed));
    EXPECT_TRUE(Shows({kRight.x - 12, kRight.y}, kRed));

    Change("G.SetColorAdjust(left, 0, 0, false)");
    EXPECT_TRUE(Shows(masked, kRed));
}

TEST_F(ModelPage, AMaterialFollowsEveryKindOfChangeBetweenFrames)
{
    WriteRedFlagAndMask();
    OpenStage("sign = Sign(0, 'flag.hwm')");
    Change("");
    ASSERT_TRUE(Shows(kCentre, kRed));

    const CPoint2 masked{kCentre.x - 12, kCentre.y};
    const CPoint2 unmasked{kCentre.x + 12, kCentre.y};
    struct SStep {
        const char* code;
        bool losesDevice;
        CPoint2 point;
        uint32_t color;
    };
    // The steps build on one another and their order matters: each starts from what the one before
    // has left. A second Light takes the place of the first, or the stage's own white would still
    // light the sign. A step with empty code looks at another pixel of the same state.
    const SStep steps[] = {
        // The light: without an ambient part nothing lights the sign.
        {"Light(space, { 0, -500, 500 }, BLACK, BLACK)", false, kCentre, kBlack},
        {"Light(space, { 0, -500, 500 }, WHITE, BLACK)", false, kCentre, kRed},
        // The image: it leaves the device, and comes back adjusted where the mask is white.
        {"G.SetColorAdjust(sign, 0, 0, true, 1 / 3, 1, 0.5, false, 'mask.bmp')", false, masked, 0xFF1CC61C},
        {"", false, unmasked, kRed},
        {"G.SetColorAdjust(sign, 0, 0, false)", false, masked, kRed},
        // The device.
        {"", true, kCentre, kRed},
        // The material itself, from properties and from a file.
        {"G.SetMaterialWithProperty(sign, 0, 0, Paint('lime', 0, 1, 0), false, 0)", false, kCentre, kGreen},
        {"G.SetMaterial(sign, 0, 0, 'paints.mat', 'blue', 0)", false, kCentre, kBlue},
        {"G.ResetMaterial(sign, 0, 0, 0)", false, kCentre, kRed},
    };
    for (const SStep& step : steps) {
        // The loss comes before the code of the step, so the sign is drawn again from what was on
        // the old device.
        if (step.losesDevice)
            LoseDevice();
        Change(step.code);
        EXPECT_TRUE(Shows(step.point, step.color)) << step.code << (step.losesDevice ? " after a device loss" : "");
    }
}

TEST_F(ModelPage, ASilhouetteDrawsARingAroundAModelThatItsOwnMatrixHasMoved)
{
    // The matrix shifts the model by 1 / 3, which the scale of three makes one unit.
    OpenStage(R"(
        sign = Sign(0, nil, { CRenderResource = { "CRenderResource-4", false, true, 1,
                                                  true, false, 1 / 3, 0, 0, 0, 0, 0, 1, 1, 1 } })
    )");
    const CRect4 inside = Picture().BoundsOf(kRed);
    // The shader enlarges the model's own coordinates, before the matrix is applied. Were it the
    // other way round, the ring would be centred on x = 1.5 instead of 1.
    Change(R"(G.SetSilhouette(sign, true, Paint("ring", 1, 1, 1, "SShaderInfo-v001", 2, 0, 0, 2,
                                                9, "return IN_POSITION * 1.5;", 7, "return FLOAT4(1.0, 1.0, 0.0, 1.0);")))");

    // The sign reaches 1.5 from x = 1, and the ring 2.25.
    const CPicture picture = Picture();
    EXPECT_TRUE(picture.HasOnlyIn(inside, kRed));
    // The ring runs from 1 - 2.25 to 1 + 2.25 units: 64 - 1.25 * 15.45 is about 45, and 64 + 3.25
    // * 15.45 about 114. Upwards and downwards, 2.25 * 15.45 gives 29 and 99.
    EXPECT_EQ(picture.BoundsOf(kYellow), CRect4(45, 29, 114, 99));

    Change("G.SetSilhouette(sign, false)");
    EXPECT_EQ(Picture().Count(kYellow), 0);
}

TEST_F(ModelPage, AShaderVariableTakesExactlyItsNumbers)
{
    // The pixel shader returns the variable tint as it is, so the sign's colour shows the three
    // numbers that the variable holds, at first 0, 0, 1.
    OpenStage(R"(
        sign = Sign(0)
        G.SetMaterialWithProperty(sign, 0, 0, Paint("tinted", 1, 1, 1, "SShaderInfo-v001", 2,
                                  1, 3, "tint", 3, 0, 0, 1, 1, 0, 1, 7, "return FLOAT4(tint, 1.0);"), false, 0)
    )");
    EXPECT_TRUE(Shows(kCentre, kBlue));
    // The count must agree with the numbers that follow. A huge count with three numbers is
    // answered with false, and an unknown variable with nothing and a log line; the yellow at the
    // end shows that neither has touched tint.
    EXPECT_EQ(Eval("G.SetCustomShaderVariable(sign, 0, 'face', 'tint', 3, 1, 1, 0)"), "true");
    EXPECT_EQ(Eval("G.SetCustomShaderVariable(sign, 0, 0, 'tint', 0x7FFFFFFF, 0, 0, 0)"), "false");
    EXPECT_EQ(Eval("G.SetCustomShaderVariable(sign, 0, 0, 'shade', 1, 0)"), "");
    EXPECT_TRUE(m_log.Contains("GlueSetCustomShaderVariable - no material param."));
    EXPECT_TRUE(Shows(kCentre, kYellow));
}

TEST_F(ModelPage, AFrameShowsUprightOnEveryModelThatHasItAlsoAfterADeviceLoss)
{
    // The frame has no parent and is seen on the signs alone. Its panel fills the upper left
    // quarter, 30 by 20 of 60 by 40.
    OpenStage(R"(
        frame = Make(FOID_FRAME, false, Area(0, 0, 60, 40), Filled(BLUE),
                     { CFrameBase = { "CFrameBase-v001", true, 0xFF, BLACK, 0, 0, 0, 0 } })
        corner = Panel(frame, 0, 0, 30, 20, GREEN)
        left, right = Sign(-2), Sign(2)
        G.SetMaterialWithProperty(left, 0, 0, Paint("screen", 1, 1, 1), false, 0, frame)
        G.SetMaterialWithProperty(right, 0, 0, Paint("screen", 1, 1, 1), false, 0, frame)
    )");
    // Three corners are enough: a picture that is upside down would put the panel's colour at the
    // lower left, and a mirrored one at the upper right.
    const auto expectUpright = [&](uint32_t corner, const char* moment) {
        for (const CPoint2& centre : {kLeft, kRight}) {
            EXPECT_TRUE(Shows({centre.x - 12, centre.y - 12}, corner)) << moment;
            EXPECT_TRUE(Shows({centre.x + 12, centre.y - 12}, kBlue)) << moment;
            EXPECT_TRUE(Shows({centre.x - 12, centre.y + 12}, kBlue)) << moment;
        }
    };
    expectUpright(kGreen, "at first");

    LoseDevice();
    Change("");
    expectUpright(kGreen, "after the loss");

    // The frame changes after the materials have been set, and both signs must show the new panel
    // without another call.
    Change("Panel(frame, 0, 0, 30, 20, 0xFFFFFF00)");
    expectUpright(kYellow, "after a change");

    Change("other = Sign(0)  Delete(left)  Delete(right)  G.SetMaterialWithProperty(other, 0, 0, Paint('w', 1, 1, 1), "
           "false, 0)");
    // The signs that used the frame are gone, and the frame still serves a new object. This call
    // puts it on a material that was set without one.
    Change("G.SetMaterialWithRedirection(other, 0, 'face', frame.graphic)");
    EXPECT_TRUE(Shows({kCentre.x - 12, kCentre.y - 12}, kYellow));
}

TEST_F(ModelPage, ChangeImageResizesIntoANewFolder)
{
    Write("big.bmp", MakeBMP(16, 8, kGreen));
    // The folder "new" does not exist yet and has to be made on the way. The size and the format
    // both change, from 16 by 8 as a bitmap to 6 by 3 as a PNG.
    Open("G.ChangeImage('" + m_folder.Path("big.bmp") + "', 6, 3, '" + m_folder.Path("new/small.png") + "')");

    const auto image = CImageLoader(nullptr).LoadImage(m_folder.Path("new/small.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(CPoint2(int(image->width), int(image->height)), CPoint2(6, 3));
    // Looks at the first pixel, which takes four bytes. The source is one even green, so scaling
    // must not alter it.
    EXPECT_EQ(std::vector(image->pixels.get(), image->pixels.get() + 4), ToPixels({kGreen}));
}

} // namespace
} // namespace zarn

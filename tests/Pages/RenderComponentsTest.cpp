// What render components do beyond drawing their files: saving, messages, and resources that go away under them.

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Rendering/Animation/AnimationPlayer.h"
#include "Main/GraphicFramework/Rendering/Components/RenderRedirectObject.h"
#include "Main/GraphicFramework/Rendering/Model/LightmapObject.h"
#include "Main/GraphicFramework/Rendering/Model/MorphingData.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "tests/Pages/ModelPage.h"
#include "tests/Support/Assets/AnimationFiles.h"
#include "tests/Support/Loading/ResourceTest.h"

namespace zarn {
namespace {

using namespace colors;
using testing::ElementsAre;

// A fixture for what a model page does with saved sections, messages and vanished resources. The
// write helpers return the name that `Write` gave, which is also what a component saves, so a test
// can compare the two directly.
class RenderComponents : public ModelPage {
protected:
    /// In its three frames the quad's right edge is at 0.5, 0.75 and 1.25.
    STRING WriteWideMorph()
    {
        // Only the right edge differs between the frames, so the right bound of the drawn colour
        // tells which frame is on screen.
        std::vector<std::vector<STestVertex>> frames;
        for (const float right : {0.5f, 0.75f, 1.25f})
            frames.push_back(MakeQuadMesh(-0.5f, -0.5f, right, 0.5f).vertices);
        return STRING(Write("wide.morph", WriteMorph(frames, 1, false).Bytes()));
    }

    /// It takes the bone "root" to x = 2.
    STRING WriteSlide()
    {
        return STRING(
            Write("slide.hwa", WriteAnimation({{"root"}}, {{{{0, 0, 0}}}, {{{2, 0, 0}}}}, 25, false).Bytes()));
    }

    /// The component saves a section that has just these values, of just these types.
    template <class... Values>
    void ExpectSaved(const char* object, const char* section, const char* version, const Values&... values)
    {
        // One test calls this helper several times, so a failure has to name the object and the
        // section. An `ASSERT` here leaves only the helper, and the calling test goes on.
        SCOPED_TRACE(std::string(object) + " " + section);
        CDataStorage storage(Context());
        ASSERT_EQ(RenderOf(ObjectOf(object))->SaveProperty(&storage), RESULT_OK);
        STRING savedVersion;
        // The version comes back apart from the values, so it is compared by itself and is not one
        // of `values`.
        CParamSet* saved = storage.ReadSection(section, &savedVersion);
        ASSERT_TRUE(saved);
        // The values are read after this from left to right, each in the type of its argument. The
        // literals at the call therefore matter: `1` reads an int and `1.0f` a float.
        EXPECT_EQ(savedVersion, version);
        ([&] { EXPECT_EQ(saved->Read<Values>(), values); }(), ...);
        // A section that holds more values than were expected fails here, even if all those
        // compared were equal.
        EXPECT_TRUE(saved->IsAllRead() && !saved->IsWrongFormat());
    }

    /// A new object, at the place of `Stand(x)`, gets a copy of the render component.
    void Copy(const char* object, int x)
    {
        // `copy` is a global of the script, so that `ObjectOf` and later scripts can find it. It
        // is made with 0 in place of a render kind, because its render component is the clone
        // registered next.
        Execute("copy = Stand(" + std::to_string(x) + ", Kinds(FOID_BOUNDING_BOX, 0))");
        ASSERT_TRUE(
            ObjectOf("copy")->RegisterFunctionObject(FOID_RENDER_OBJECT, RenderOf(ObjectOf(object))->Clone().Get()));
    }
};

TEST_F(RenderComponents, ARedirectionDrawsItsTargetWhileThereIsOne)
{
    // The panel is not drawn on its own, as the first count of zero shows. Any red pixel later
    // must have come through the redirection.
    Open(R"(
        panel = Panel(false, 10, 10, 20, 20, RED)
        stand = Make(FOID_GUI_OBJECT, nil, Area(0, 0, 64, 64), Kinds(FOID_BOUNDING_INTERFACE, FOID_RENDER_REDIRECT_OBJECT))
        Listen(stand.graphic, MSG_RENDERED, "drawn")
    )");
    EXPECT_EQ(Picture().Count(kRed), 0);
    EXPECT_EQ(TakeReports(), Texts{});

    // The target is named by its ID and not held by a pointer, and the cast throws if the
    // component is of another type.
    dynamic_cast<CRenderRedirectObject&>(*RenderOf(ObjectOf("stand"))).SetTarget(ObjectOf("panel")->GetID());
    Change("");
    // All 400 pixels of the panel are there, and the rendering was reported once, where without a
    // target there was no report at all.
    EXPECT_EQ(Picture().Count(kRed), 20 * 20);
    EXPECT_EQ(TakeReports(), Texts{"drawn"});

    // The redirection still names the panel when it is gone, and must then draw nothing.
    Change("Delete(panel)");
    EXPECT_EQ(Picture().Count(kRed), 0);
}

TEST_F(RenderComponents, AModelSavesItsAnimationsAndMorphsAndACopyPlaysThem)
{
    const STRING morph = WriteWideMorph();
    const STRING slide = WriteSlide();
    OpenStage(R"(
        sign = Stand(-2, { CRenderResource = { "CRenderResource-4", true, true, 1.5, false } })
        G.SetModel(sign, 4, "sign.hwm")
    )");
    Change(R"(
        G.SetAnimation(sign, 2, "slide.hwa", 12.5, true)
        G.SetMorphing(sign, "sign.hwm", "wave", "wide.morph", true, 50, false)
        G.SetMorphing(sign, "sign.hwm", "shape", "wide.morph", false)
    )");

    // This section comes out just as `Stand` was given it. The animation and the morphs go into
    // sections of their own.
    ExpectSaved("sign", "CRenderResource", "CRenderResource-4", true, true, 1.5f, false);
    // The 2, the path and the 12.5 are those passed to `SetAnimation`.
    ExpectSaved("sign", "CAnimationPlayer", "CAnimationPlayer-v001", 1, 2, 1, slide, 1.0f, true, 12.5f, true);
    // "shape" is saved ahead of "wave" although it was set after it, so the order of the calls is
    // not the order in the section. "wave" keeps its 50, while "shape", which was given no number,
    // is saved with 1.
    ExpectSaved("sign", "CBody", "1", 1, 4, STRING(m_folder.Path("sign.hwm")), 2, STRING("shape"), morph, 1.0f, false,
                false, STRING("wave"), morph, 50.0f, false, true);

    // The original must go before the picture is taken, or its own red could be mistaken for that
    // of the copy.
    Copy("sign", -1);
    Change("Delete(sign)");
    // The 1.25 is the edge in the last frame of the morph, so the copy has not only kept the morph
    // but played it to its end.
    EXPECT_EQ(Picture().BoundsOf(kRed).right, 106); // x = -1 + 3 * 1.25
    // `select(2, ...)` drops the first of the two results, so only the second is compared.
    EXPECT_EQ(Eval("select(2, G.GetCurrentAnimationFrameTime(copy, 2))"), "2");
}

TEST_F(RenderComponents, OldPropertiesBringAnimationsAndMorphs)
{
    WriteWideMorph();
    WriteSlide();
    // This older section carries in one list what is now saved in three: the animation in slot 3,
    // the model, and the morph "wave". The script therefore calls neither `SetModel`,
    // `SetAnimation` nor `SetMorphing`.
    OpenStage(R"(
        old = Stand(-1, { CRenderResource = { "CRenderResource-2", true, 1, 3, "slide.hwa", 25, false, 1, 0, "sign.hwm",
                                              1, "sign.hwm", "wave", "wide.morph", 50, false, true, false } })
    )");
    Change("");
    // The copy in the test above ends at the same pixel, as it stands at the same x with the same
    // last frame.
    EXPECT_EQ(Picture().BoundsOf(kRed).right, 106);
    EXPECT_EQ(Eval("G.GetCurrentAnimationFrameTime(old, 3)"), "1 2");
}

TEST_F(RenderComponents, LinesAndGridsSaveWhatTheyRead)
{
    // Two of the sections have the old version "1", and all four must be saved as v001. `a` and
    // `b` are there to lend their IDs to `tie`.
    OpenStage(R"(
        local function Thing(kind, sections) return Stand(0, Kinds(FOID_BOUNDING_BOX, kind), sections) end
        a, b = Stand(1), Stand(2)
        segments = Thing(FOID_RENDER_LINE, { CRenderLine = { "CRenderLine-v001", RED, 2, true, 1, 2, 3, 4, 5, 6 } })
        tie = Thing(FOID_RENDER_LINE, { CRenderLine = { "1", BLUE, 2, a.id, a.contextId, b.id, b.contextId } })
        lines = Thing(FOID_GRID_OBJECT, { CGridObject = { "1", 0.5, GREEN } })
        tiles = Thing(FOID_GRID_OBJECT, { CGridObject = { "CGridObject-v001", 2, 3, RED, false } })
        G.SetMaterial(tiles, 0, 0, "paints.mat", "blue", 0)
    )");
    // The IDs are cast to int because `ExpectSaved` reads each value in the type of its argument.
    const auto number = [&](const char* name) { return int(EvalNumber(name)); };
    ExpectSaved("segments", "CRenderLine", "CRenderLine-v001", ULong(kRed), 2, true, CVector3(1, 2, 3),
                CVector3(4, 5, 6));
    // The old form has no flag before the IDs. It is saved with false there, where `segments` has
    // true and two points.
    ExpectSaved("tie", "CRenderLine", "CRenderLine-v001", ULong(kBlue), 2, false, number("a.id"), number("a.contextId"),
                number("b.id"), number("b.contextId"));
    // The single size of the old form becomes both sizes of the new one, so 0.5 is saved twice.
    ExpectSaved("lines", "CGridObject", "CGridObject-v001", 0.5f, 0.5f, ULong(kGreen), false);
    // The section was read with false, but the material set afterwards turns it to true and adds
    // its file and name.
    ExpectSaved("tiles", "CGridObject", "CGridObject-v001", 2.0f, 3.0f, ULong(kRed), true,
                STRING(m_folder.Path("paints.mat")), STRING("blue"));
}

TEST_F(RenderComponents, AMorphOutlivesTheVerticesThatItWasMadeFrom)
{
    WriteWideMorph();
    Write("white.bmp", MakeBMP(4, 4, kWhite));
    WriteHwm("wall.hwm", MakeQuadModel({.texture = "white.bmp"}));
    WriteLightmapCoordinates("wall.hwm73.uv", 2);
    // Each row is green and then blue, so the left half of the wall turns green and the right half
    // blue once the lightmap is on.
    Write("baked.bmp", MakeBMP(2, 2, {kGreen, kBlue, kGreen, kBlue}));

    // On the processor the shape reaches 0.5 further than its neutral frame; on the device, 0.75 further than the
    // first.
    const std::pair<const char*, int> cases[] = {{"false", 95}, {"true, 50, false", 106}};
    // The last frame has its edge at 1.25. Measured from the neutral frame at 0.75 that adds 0.5,
    // and from the first frame at 0.5 it adds 0.75, so the same frame ends at 95 or at 106.
    for (const auto& [settings, right] : cases) {
        SCOPED_TRACE(settings);
        // Each case opens the stage anew, so it does not start with the lightmap of the one
        // before.
        OpenStage("wall = Sign(-1, 'wall.hwm')");
        Execute(std::string("G.SetMorphing(wall, 'wall.hwm', 'a', 'wide.morph', ") + settings + ")");
        Change("G.SetMorphingFrame(wall, 'wall.hwm', 'a', 2)");
        EXPECT_EQ(Picture().BoundsOf(kWhite).right, right);

        // The morph's file is unloaded first and the model's after it, so neither source of the
        // vertices is left while the wall is still on the page.
        BodyOf(ObjectOf("wall"))
            ->GetMorphingData("wall.hwm", false)
            ->GetParts()
            .at("a")
            ->GetLoadedMorphing()
            ->Unload(LOAD_ALL);
        ModelOf("wall").Unload(LOAD_ALL);
        // The files come back over some frames, so the edge is waited for and not checked at once.
        EXPECT_TRUE(RunUntil([&, edge = right] { return Picture().BoundsOf(kWhite).right == edge; })) << "reloaded";

        LoseDevice();
        Change("");
        EXPECT_EQ(Picture().BoundsOf(kWhite).right, right) << "after a device loss";

        // The lightmap's coordinates come with new meshes.
        Change("G.SetLightmap(wall, 'baked.bmp', 1)");
        Change("");
        // Green on the left shows that the lightmap is drawn. The blue half must end where the
        // white wall did, which shows that the morph was carried over to the new meshes.
        EXPECT_TRUE(Shows({28, 64}, kGreen));
        EXPECT_EQ(Picture().BoundsOf(kBlue).right, right);
    }
}

TEST_F(RenderComponents, APlayerThatIsAComponentOfItsOwnRunsFromTheIdleLoop)
{
    WriteSlide();
    OpenStage("dancer, marker = Stand(0, Kinds(0, 0)), Stand(0, Kinds(0, 0))");
    // The dancer has no render component that could drive the animation, so the player is
    // registered directly.
    ASSERT_TRUE(ObjectOf("dancer")->RegisterFunctionObject(FOID_ANIMATION_PLAYER,
                                                           MakeReference<CAnimationPlayer>(Context()).Get()));
    // The listener comes before the animation, so that its end cannot be missed. The marker
    // follows the bone "root" with zero offsets and unit scales, and so makes the movement
    // readable without a model.
    Execute(R"(
        Listen(dancer.graphic, MSG_ANIMATION_FINISHED, "end")
        G.SetAnimation(dancer.graphic, 1, "slide.hwa")
        G.SetMoveTarget(dancer.graphic, marker, "root", 0,0,0, 0,0,0, 1,1,1, 0,0,0, 0,0,0, 1,1,1)
    )");
    ASSERT_TRUE(RunUntilReport("end"));
    EXPECT_TRUE(IsNear(EvalVector("G.GetMotionData(marker, 0)"), {2, 0, 0}));
}

TEST_F(RenderComponents, AModelTellsItsFilesAndWhetherItCanBeBaked)
{
    Write("red.bmp", MakeBMP(4, 4, kRed));
    WriteHwm("flag.hwm", MakeQuadModel({.texture = "red.bmp"}));
    // Only `still` can be baked: `exempt` is ruled out by its flag and `moving` by its section.
    OpenStage(R"(
        still, exempt = Sign(0, "flag.hwm"), Sign(0)
        moving = Sign(0, nil, { CRenderResource = { "CRenderResource-4", true, true, 1, false } })
        G.SetRenderObjectFlag(exempt, true, 4)
    )");

    CTemplateMessageData<CModelProxy::FileMap> files({});
    EXPECT_EQ(ObjectOf("still")->MessageProc({}, MSG_GATHER_RESOURCE_FILES, &files), RESULT_OK);
    // The texture is named only inside the model file, so finding it shows that the model passes
    // on the files it uses. `ElementsAre` also fixes the order.
    EXPECT_THAT(*PayloadOf<CModelProxy::FileMap>(&files), ElementsAre(testing::Key(STRING(m_folder.Path("flag.hwm"))),
                                                                      testing::Key(STRING(m_folder.Path("red.bmp")))));

    // The message carries a pointer, so all three objects answer into this one selection.
    CSelectionBase selection;
    CTemplateMessageData<CSelectionBase*> gathering(&selection);
    for (const char* name : {"still", "exempt", "moving"})
        ObjectOf(name)->MessageProc({}, MSG_GATHER_LIGHTMAP_OBJECTS, &gathering);
    EXPECT_EQ(selection.GetTotal(), 1);
    EXPECT_TRUE(selection.IsIn(ObjectOf("still")->GetID()));

    CTemplateMessageData<STRING> request("true|4|1024|5.5|0.5|maps/a");
    EXPECT_EQ(ObjectOf("still")->MessageProc({}, MSG_GENERATE_LIGHTMAP, &request), RESULT_OK);
    // The refusal is looked for in the log, and the result of the call is not compared.
    ObjectOf("moving")->MessageProc({}, MSG_GENERATE_LIGHTMAP, &request);
    EXPECT_TRUE(m_log.Contains("CRenderResource::GenerateLightmap - this is an animation object."));
    m_log.Clear();

    // The same request is parsed on its own, to show that the fields between the bars arrive in
    // order and in their types.
    SLightmapParameters read;
    CLightmapObject::GetLightmapParameterFromMessageData(&request, read);
    EXPECT_THAT(read, testing::FieldsAre(true, 4, 1024u, 5.5f, 0.5f, STRING("maps/a")));
}

TEST_F(RenderComponents, InputReachesTheFrameWhereAModelWasHit)
{
    OpenStage(R"(
        frame = Make(FOID_FRAME, false, Area(0, 0, 60, 40), Filled(BLUE))
        sign = Sign(0)
        G.SetMaterialWithProperty(sign, 0, 0, Paint("screen", 1, 1, 1), false, 0, frame)
    )");
    std::vector<CPoint2> heard;
    // Both kinds of input are recorded in one list, so the order in which they arrive is checked
    // too.
    for (const int message : {MSG_REDIRECTED_LBUTTON_UP, MSG_REDIRECTED_KEY_UP}) {
        ObjectOf("frame")->RegisterMessageProc(message, MakeHandler([&](CMessageData* data) {
                                                   heard.push_back(
                                                       dynamic_cast<CWindowMessageData&>(*data).GetMousePoint());
                                                   return RESULT_OK;
                                               }),
                                               NewHandlerKey());
    }
    CBase* sign = ObjectOf("sign");
    CWindowMessageData input(nullptr, 0, CWindowMessageData::PackPoint({1, 2}));
    // No hit has been recorded for the sign yet, so the click must not get through to the frame.
    sign->MessageProc({}, MSG_LBUTTON_UP, &input);
    EXPECT_THAT(heard, ElementsAre());

    // No pick names a mesh, so the hit is made by hand.
    SCheckCollisionWithLine hit;
    hit.hitModel = ModelOf("sign").GetID();
    hit.hitIndices[1] = 0;
    hit.hitValues[0] = 0.25f;
    hit.hitValues[1] = 0.75f;
    // The hit is kept by the window manager under the ID of the sign, which is where the sign
    // finds it when the same message is sent again.
    GetWindowManager(Context())->SetCurrentMousePosInfo({}, {}, sign->GetID(), hit);
    sign->MessageProc({}, MSG_LBUTTON_UP, &input);
    RenderResourceOf(sign)->KeyEvent({}, MSG_KEY_UP, &input);
    // The click is moved to the place of the hit: 0.25 * 64 = 16 and 0.75 * 64 = 48. The key event
    // keeps the point it came with.
    EXPECT_THAT(heard, ElementsAre(CPoint2(16, 48), CPoint2(1, 2))) << "the frame fills a texture of 64 by 64";
}

using DeviceFunctions = CPageTest;

TEST_F(DeviceFunctions, OptionsAreAddedReplacedAndCleared)
{
    Open("");
    const CGraphicAPI& device = *GetGraphicAPI(Context());
    // Each step builds on the one before. A last argument of true replaces the word, so it is 0x30
    // whatever it was. Then 0x30 | 0x101 = 0x131, and taking away 0x11 leaves 0x120.
    const std::pair<const char*, uint32_t> steps[] = {
        {"true, 0x30, true", 0x30}, {"true, 0x101, false", 0x131}, {"false, 0x11", 0x120}};
    for (const auto& [arguments, word] : steps) {
        Execute(std::string("G.SetMaterialMask(") + arguments + ")");
        EXPECT_EQ(device.GetMaterialMask(), word) << arguments;
    }
    for (const auto& [arguments, word] : steps) {
        Execute(std::string("G.SetGraphicOption(") + arguments + ")");
        EXPECT_EQ(device.GetEngineOptions(), word) << arguments;
    }

    // Of 7 only the 1 is kept. Clearing 6 leaves that bit alone, clearing 1 removes it, and adding
    // 6 sets nothing.
    const std::pair<const char*, unsigned> onlyTheFirstBit[] = {
        {"true, 7, true", 1}, {"false, 6", 1}, {"false, 1", 0}, {"true, 6, false", 0}};
    for (const auto& [arguments, word] : onlyTheFirstBit) {
        Execute(std::string("G.SetETCOption(") + arguments + ")");
        EXPECT_EQ(FindResourceManager(Context())->GetETCOption(), word) << arguments;
    }
}

TEST_F(DeviceFunctions, VertexShadersGoOffOnlyOnADeviceThatAllowsIt)
{
    Open("");
    CGraphicAPI& device = *GetGraphicAPI(Context());
    // The mask keeps two bits: 0x10, which goes with the first argument, and 0x4, which goes with
    // the second. A set bit means off.
    const auto offAfter = [&](const char* code) {
        Execute(code);
        return device.GetEngineFlags() & 0x14;
    };
    // Both are asked to go off, but 0x10 stays clear because the device does not have flag 0x80
    // yet.
    EXPECT_EQ(offAfter("G.SetShaderFlag(false, false)"), 0x4u);
    device.SetFlag(0x80);
    EXPECT_EQ(offAfter("G.SetShaderFlag(false, true)"), 0x10u);
    EXPECT_EQ(offAfter("G.SetShaderFlag(true, true)"), 0u);
}

TEST_F(DeviceFunctions, ATextureIsReservedInTheQualityOfItsPass)
{
    Open("G.ReserveTexture(16, 8, 0x1000C)  G.ReserveTexture(32, 32, 0x1000D)");
    Execute("G.ReserveTexture(64, 64, 0x10012)");
    EXPECT_TRUE(m_log.Contains("GlueReserveTexture - this foID is not supported now."));
    m_log.Clear();

    // The lookup must match in size and quality, and gives a null reference if nothing of that
    // kind was reserved.
    const auto isReserved = [&](unsigned width, unsigned height, TextureQuality quality) {
        return !GetGraphicAPI(Context())
                    ->GetReservedTexture(quality, width, height, quality, {}, TEX_USAGE_RENDERTARGET)
                    .IsNull();
    };
    EXPECT_TRUE(isReserved(16, 8, QUALITY_RGBA8));
    EXPECT_TRUE(isReserved(32, 32, QUALITY_DEPTH));
    // The refused call must leave nothing behind besides its message.
    EXPECT_FALSE(isReserved(64, 64, QUALITY_RGBA8));
}

} // namespace
} // namespace zarn

/*
 * Draws small scenes through a scripted page and reads the pixels back to test post effects,
 * shadow maps, mirrors and fog. OpenScene loads the script library, its helpers and the test's own
 * body as one page, and later Execute calls work on the globals that this leaves behind. PixelOf
 * repeats the camera's projection, so that a test can name a point in space and ask for its
 * colour. Many tests keep a picture, change one thing and compare. Others look at the render
 * targets or count the extra views, which shows when a pass draws and what it keeps. Frames
 * matter: a pass shows its result, and may create its texture, when a frame is drawn.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/TextureManager.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "tests/Support/Assets/ModelFiles.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/BaseLibrary/WholeFile.h"
#include "tests/Support/Bridge/PageTest.h"
#include "tests/Support/Loading/ResourceTest.h"

#include <cmath>

namespace zarn {
namespace {

using namespace colors;

// White less red, which is what INVERT makes of red.
constexpr uint32_t kCyan = 0xFF00FFFF;

/// Pages with the library's Effects.lua, and with `space`, `camera` and `view` for a scene seen from kEye.
class CEffectTest : public CPageTest {
protected:
    // Must agree with the numbers in the Scene call of OpenScene, because PixelOf computes from
    // this constant.
    static constexpr CVector3 kEye{0, -12, 9};

    void OpenScene(const std::string& body, const std::string& properties = {})
    {
        // Library, helpers and body form one script, so the body can call Solid and PostEffect,
        // and whatever is not declared local stays for later Execute calls. The name lens stands
        // for the camera's graphic object, the one that carries the passes.
        Open(ReadWholeFile(SourcePath("content/Library/Effects.lua")) + R"(
            space, camera, view = Scene({ 0, -12, 9 })
            lens = camera.graphic
            function Solid(file, x, y, z, ...)
                local object = Make(FOID_3D_OBJECT, space, At(x, y, z, ...),
                    Kinds(FOID_BOUNDING_BOX, FOID_RENDER_RESOURCE),
                    { CRenderResource = { "CRenderResource-4", false, true, 1, false } })
                G.SetModel(object, 0, file)
                return object
            end
            function PostEffect(...) return Effects.SetPostEffect(camera, { ... }) end
            INVERT = "return FLOAT4(1.0 - LAST_SCREEN(TEXCOORD).rgb, 1.0);"
        )" + body,
             properties);
        RunFrames(3);
    }

    /// The pixel that shows a point, for a camera that looks at the origin and sees 45 degrees.
    static CPoint2 PixelOf(const CVector3& point)
    {
        // For this eye, forward is (0, 12, -9) / 15 = (0, 0.8, -0.6) and up is (0, 0.6, 0.8). The
        // camera is not turned sideways, so the x axis itself serves as its right.
        const CVector3 forward = (-kEye).Normalized();
        const CVector3 up = kAxisX.CrossProduct(forward);
        const CVector3 way = point - kEye;
        const float half = kDefaultSide / 2.0f;
        // Half of 45 degrees has the tangent sqrt(2) - 1, about 0.414. The origin lies 15 deep, so
        // half the picture covers about 6.2 units there. The depth must be positive: a point
        // beside or behind the eye gives no usable pixel.
        const float scale = half / (way.DotProduct(forward) * (std::sqrt(2.0f) - 1.0f));
        return {int(half + way.x * scale), int(half - way.DotProduct(up) * scale)};
    }

    uint32_t ColorAt(const CVector3& point)
    {
        const CPoint2 pixel = PixelOf(point);
        return PixelAt(pixel.x, pixel.y);
    }

    /// Near the target, where the two eyes agree.
    uint32_t StereoColorAt(int half, const CVector3& point)
    {
        const CPoint2 pixel = PixelOf(point);
        // The halves lie side by side, each squeezed to half the width. The middle column lands at
        // a quarter of the window for half 0 and at three quarters for half 1, while the row stays
        // the same.
        return PixelAt((half * kDefaultSide + pixel.x) / 2, pixel.y);
    }

    CBase* Find(const char* name)
    {
        // The name may be any script expression that yields the two numbers of an id. With fewer
        // than two, at() throws.
        const std::vector<double> id = EvalNumbers(name);
        return FindObject(Context(), {int32_t(id.at(0)), int32_t(id.at(1))});
    }

    /// Takes a pass of the camera through two rounds of saving and loading.
    void ReplaceByClone(int kind)
    {
        CBase* camera = Find("lens");
        // The second clone is made from what the first one took in, so a value lost on the way
        // shows up in the tests. The old pass has to be unregistered first, as both have the same
        // kind.
        const auto copy = camera->GetFO(kind)->Clone()->Clone();
        camera->UnregisterFunctionObject(kind);
        camera->RegisterFunctionObject(kind, copy.Get());
    }

    /// The render targets. No id is ever used twice.
    std::vector<CGeneralID<1>> Targets() const
    {
        std::vector<CGeneralID<1>> targets;
        GetGraphicAPI(Context())->GetTextureManager()->ForEachInstance([&](const CTextureData* texture) {
            if (texture->framebuffer != 0)
                targets.push_back(texture->GetID());
        });
        return targets;
    }

    /// The views that cameras draw in one frame, beyond the visible one.
    int CountPassViews()
    {
        int views = 0;
        // A key of its own lets the handler be removed without touching others. It must go before
        // this method returns, because it holds a reference to the local counter.
        const HandlerKey key = NewHandlerKey();
        const HandlerRef counter = MakeHandler([&] {
            ++views;
            return RESULT_OK;
        });
        Find("space")->RegisterMessageProc(MSG_BEFORE_VIEW, counter, key);
        RunFrames();
        Find("space")->UnregisterAllProcByKey(key);
        return views - 1;
    }

    /// A square floor around the origin.
    void WriteFloor(const char* file, const STestMaterial& material = {})
    {
        Write(file, WriteModel({.materials = {material}, .meshes = {MakeQuadMesh(-5, -5, 5, 5)}}).Bytes());
    }

    void WriteCube(const char* file, const std::vector<float>& color)
    {
        Write(file, WriteModel(MakeCubeModel({.diffuse = color}, 1)).Bytes());
    }
};

// Post effects

using PostEffect = CEffectTest;

TEST_F(PostEffect, InvertsTheViewUprightWhileItIsEnabled)
{
    // The box lies off the centre both sideways and upwards, so a picture flipped either way would
    // move its bounds.
    OpenScene("Box(space, -2, 0, 2, RED)");
    const CPicture plain = Picture();
    Execute("PostEffect({ INVERT })");
    const CPicture inverted = Picture();
    ASSERT_GT(plain.Count(kRed), 100);
    EXPECT_EQ(inverted.BoundsOf(kCyan), plain.BoundsOf(kRed));
    EXPECT_EQ(inverted.Count(kWhite), plain.Count(kBlack));

    // The effect starts enabled and the values alternate, so each message has to change the
    // picture.
    const std::pair<std::string, bool> switches[] = {{"no", false}, {"TRUE", true}, {"0", false}, {"1", true}};
    for (const auto& [value, enabled] : switches) {
        Execute("G.SendStringMessage(page, lens, 'Enable', '" + value + "', 0)");
        RunFrames();
        EXPECT_TRUE(Picture() == (enabled ? inverted : plain)) << value;
    }
}

TEST_F(PostEffect, KeepsTwoPassObjectsAndTheGUIOfTheSceneWhereTheyWereInAMovedView)
{
    // The view is moved off the window's corner, so a pass that ignored its offset would shift the
    // picture. The panel hangs on a box in the scene and covers 6 * 6 = 36 pixels, which the check
    // below counts.
    OpenScene(R"(
        Delete(view)
        View(nil, 30, 20, 90, 100, camera)
        Panel(Box(space, 0, -2, 0, RED), 0, 0, 6, 6, GREEN)
        late = Box(space, 1, 0, 0, BLUE)
    )");
    GraphicOf(Find("late"))->SetRenderOrder(RENDER_ORDER_TWO_PASS, 0, false);
    const CPicture plain = Picture();
    ASSERT_EQ(plain.Count(kGreen), 36);
    ASSERT_GT(plain.Count(kBlue), 36);
    Execute("PostEffect({})");
    EXPECT_TRUE(Picture() == plain);
}

TEST_F(PostEffect, ShowsInBothStereoHalves)
{
    OpenScene("Box(space, -2, 0, 0, RED)  PostEffect({ INVERT })");
    Notify("_SET_REAL_3D", "true");
    RunFrames(2);
    for (const int half : {0, 1}) {
        EXPECT_TRUE(IsColor(StereoColorAt(half, {-2, 0, 0}), kCyan));
        EXPECT_TRUE(IsColor(StereoColorAt(half, {2, 0, 0}), kWhite));
    }
}

TEST_F(PostEffect, ReturnsAfterADeviceLossAndAResize)
{
    OpenScene("Box(space, -2, 0, 2, RED)  PostEffect({ INVERT, flags = Effects.HISTORY })");
    const CPicture before = Picture();
    LoseDevice();
    Settle();
    EXPECT_TRUE(Picture() == before);

    Resize(200, 90);
    Execute("G.SetProperty(view, FOID_BOUNDING_INTERFACE, Area(0, 0, 200, 90))");
    RunFrames(2);
    const CPicture inverted = Picture();
    Execute("PostEffect()");
    const CPicture plain = Picture();
    EXPECT_EQ(inverted.BoundsOf(kCyan), plain.BoundsOf(kRed));
    // White and cyan together must fill the window, 18000 pixels, so no strip is left over from
    // the old size.
    EXPECT_EQ(inverted.Count(kWhite) + inverted.Count(kCyan), 200 * 90);
}

TEST_F(PostEffect, StagesChainThroughTheirNamedInputsAndTakeVariables)
{
    // The first stage gives 0.25, the second doubles it to 0.5, the empty third copies, and the
    // last puts one input into each channel. On the red box that makes red 0xFF from the original,
    // green 0x40 from STAGE1 and blue 0x80 from the last stage. STAGE1 is the first stage,
    // although the variable call below counts stages from 0.
    OpenScene(R"(
        Box(space, 0, 0, 0, RED)
        local MIX = 'FLOAT4(ORIGINAL_SCREEN(TEXCOORD).r, STAGE1_SCREEN(TEXCOORD).r, LAST_SCREEN(TEXCOORD).r, 1.0)'
        PostEffect({ "return FLOAT4(level);", variables = { { "level", 0.25 } }, width = 4, height = 4 },
                   { "return LAST_SCREEN(TEXCOORD) + LAST_SCREEN(TEXCOORD);" },
                   {},
                   { "return " .. MIX .. ";" })
    )");
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 0}), 0xFFFF4080));
    EXPECT_TRUE(IsColor(PixelAt(2, 2), 0xFF004080));

    EXPECT_EQ(Eval("G.SetCustomShaderVariable(lens, 0, 0, 'level', 1, 0.125)"), "true");
    EXPECT_TRUE(IsColor(PixelAt(2, 2), 0xFF002040));
}

TEST_F(PostEffect, AVariableIsFoundByTheStageNumberOfTheCamerasEffect)
{
    OpenScene(R"(
        other = Camera(space, { 0, 5, 0 })
        PostEffect({ "return FLOAT4(level);", variables = { { "level", 0.25 } } }, {})
    )");
    // The third argument is the stage and the fifth the number of values. The first two rows fail
    // on an empty name and a zero count, the next two on a camera without an effect and on an
    // object that is no camera, the rest on the stage or the variable. Stage 2 is one past the
    // end.
    const struct {
        const char* arguments;
        const char* logged;
    } refusals[] = {
        {"lens, 0, 0, '', 1, 0.5", "(varName or totalVar) is not valid."},
        {"lens, 0, 0, 'level', 0", "(varName or totalVar) is not valid."},
        {"other, 0, 0, 'level', 1, 0.5", "no target.1"},
        {"space, 0, 0, 'level', 1, 0.5", "no target.2"},
        {"lens, 0, 1, 'level', 1, 0.5", "no material."}, // The second stage copies, and has no material.
        {"lens, 0, 2, 'level', 1, 0.5", "no material."},
        {"lens, 0, 0, 'gain', 1, 0.5", "no material param."},
    };
    for (const auto& [arguments, logged] : refusals) {
        EXPECT_EQ(Eval(std::string("G.SetCustomShaderVariable(") + arguments + ")"), "") << arguments;
        EXPECT_TRUE(m_log.Contains(std::string("GlueSetCustomShaderVariable - ") + logged)) << arguments;
        // Cleared for each row, so that a message logged for an earlier one cannot satisfy the
        // next check.
        m_log.Clear();
    }
    EXPECT_TRUE(IsColor(PixelAt(2, 2), 0xFF404040));

    // The logic object stands for its camera.
    EXPECT_EQ(Eval("G.SetCustomShaderVariable(camera, 0, 0, 'level', 1, 0.5)"), "true");
    RunFrames();
    EXPECT_TRUE(IsColor(PixelAt(2, 2), 0xFF808080));
}

TEST_F(PostEffect, AStageWithHistoryReadsItsOwnLastPicture)
{
    OpenScene("REDDEN = 'return PREVIOUS_SCREEN(TEXCOORD) + FLOAT4(0.2, 0.0, 0.0, 1.0);'");
    // Set after OpenScene, whose frames would already have added to the history.
    Execute("PostEffect({ REDDEN, flags = Effects.HISTORY })");
    // Each reading must draw exactly one frame, which adds 0.2 * 255 = 51 = 0x33 to red.
    for (const uint32_t color : {0xFF330000, 0xFF660000, 0xFF990000})
        EXPECT_TRUE(IsColor(PixelAt(2, 2), color));
}

TEST_F(PostEffect, ASceneStageDrawsItsOwnPassOnItsOwnBackground)
{
    WriteCube("cube.hwm", {1, 0, 0, 1});
    OpenScene("Solid('cube.hwm', 0, 0, 0)");
    Settle();
    const struct {
        const char* flags;
        uint32_t cube;
        uint32_t background;
    } cases[] = {
        {"0x8", kBlack, kBlack},  // It does not glow.
        {"0x80", kWhite, kWhite}, // It has no silhouette.
        {"0x10", kRed, kBlack},   // No scene stage: a copy in wider colours.
    };
    for (const auto& [flags, cube, background] : cases) {
        Execute(std::string("PostEffect({ flags = ") + flags +
                " }, { 'return FLOAT4(LAST_SCREEN(TEXCOORD).rgb, 1.0);' })");
        EXPECT_TRUE(IsColor(ColorAt({0, 0, 0}), cube)) << flags;
        EXPECT_TRUE(IsColor(PixelAt(2, 2), background)) << flags;
    }
}

TEST_F(PostEffect, IsSavedInTheFormThatItReads)
{
    // The first stage is 64 wide, so its coarser pixels would change if the width were lost in the
    // copy.
    OpenScene("Box(space, -2, 0, 2, RED)  PostEffect({ INVERT, width = 64 }, {})");
    const CPicture before = Picture();
    ReplaceByClone(FOID_POST_EFFECTOR);
    EXPECT_TRUE(Picture() == before);
}

TEST_F(PostEffect, TakesFourteenStagesAndNoMore)
{
    OpenScene(R"(
        function Inverters(count)
            local stages = { { INVERT } }
            for i = 2, count do stages[i] = {} end
            PostEffect(table.unpack(stages))
        end
        Inverters(14)
    )");
    EXPECT_TRUE(IsColor(PixelAt(2, 2), kWhite));
    // One stage too many leaves the camera without an effect, not with the previous one: the
    // corner goes back from white to the scene's black.
    Execute("Inverters(15)");
    EXPECT_TRUE(IsColor(PixelAt(2, 2), kBlack));
    EXPECT_TRUE(m_log.Contains("CPostEffector::LoadProperty - invalid total effect."));
    m_log.Clear();
}

// Shadows

class Shadow : public CEffectTest {
protected:
    /// A cube whose centre is 3 above a white floor.
    void OpenUnder(const std::string& light, const std::string& softness = "nil")
    {
        WriteFloor("floor.hwm");
        WriteCube("cube.hwm", {1, 0, 0, 1});
        // The scene box holds both the floor at z = 0 and the cube, which reaches from z = 2 to 4.
        // The softness is put into the script as text, so the default passes nil and gives a hard
        // edge.
        OpenScene("Light(space, " + light + R"(, 0xFF202020, WHITE)
            floor, cube = Solid("floor.hwm", 0, 0, 0), Solid("cube.hwm", 0, 0, 3)
            Effects.SetShadows(camera, { -6, -6, -1, 6, 6, 5 }, 512, )" +
                  softness + ")");
    }

    // In the shade the white floor keeps just the ambient 0x20, below the threshold of 0x40. The
    // red cube has no blue either and would pass as shade, so the point must not be hidden behind
    // it.
    bool IsShaded(float x, float y) { return (ColorAt({x, y, 0}) & 0xFF) < 0x40; }

    /// The pixels of the floor, along a row through that point, that are neither fully lit nor fully shaded.
    int CountHalfShade(const CVector3& point)
    {
        const int lit = int(ColorAt({-3, 0, 0}) & 0xFF);
        const int shaded = int(ColorAt(point) & 0xFF);
        const CPicture picture = Picture();
        int count = 0;
        // Walks from a lit place at x = -3 to the given point, which must lie to the right of it.
        // The margin of 8 on both sides keeps small rounding differences out of the count.
        for (int x = PixelOf({-3, 0, 0}).x; x < PixelOf(point).x; ++x) {
            const int blue = int(picture.At(x, PixelOf(point).y) & 0xFF);
            count += blue > shaded + 8 && blue < lit - 8;
        }
        return count;
    }
};

TEST_F(Shadow, LiesWhereTheLightsRayThroughTheCubeLands)
{
    // At 45 degrees, the cube's edges throw it from x = 1 to 5.
    OpenUnder("{ -10, 0, 10 }");
    // The light's position gives a direction, the same for the whole scene: a ray moves as far in
    // x as it falls in z. The lower left edge, x = -1 and z = 2, lands at 1, and the upper right
    // one, x = 1 and z = 4, at 5. In y the shadow keeps the cube's width, from -1 to 1.
    for (const auto& [x, y] : {std::pair{1.3f, 0.0f}, {3, 0.7f}, {3, -0.7f}, {4.7f, 0}})
        EXPECT_TRUE(IsShaded(x, y)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{0.7f, 0.0f}, {3, 1.4f}, {3, -1.4f}, {-3, 0}, {0, -4}, {-4, 4}})
        EXPECT_FALSE(IsShaded(x, y)) << x << ", " << y;

    const CPicture before = Picture();
    LoseDevice();
    Settle();
    EXPECT_TRUE(Picture() == before);
}

TEST_F(Shadow, KeepsItsPlaceInBothStereoHalves)
{
    OpenUnder("{ -10, 0, 10 }");
    Notify("_SET_REAL_3D", "true");
    RunFrames(2);
    for (const int half : {0, 1}) {
        EXPECT_LT(StereoColorAt(half, {3, 0, 0}) & 0xFF, 0x40u);
        EXPECT_GT(StereoColorAt(half, {3, -2, 0}) & 0xFF, 0x40u);
    }
}

TEST_F(Shadow, FallsStraightDown)
{
    // Here the light's direction is parallel to the z axis, where a view built with z as its up
    // vector would have no defined sides. The shadow is the cube's own outline, from -1 to 1.
    OpenUnder("{ 0, 0, 10 }");
    EXPECT_TRUE(IsShaded(0.7f, -0.7f));
    EXPECT_FALSE(IsShaded(1.3f, 0));
    EXPECT_FALSE(IsShaded(0, -1.3f));
}

TEST_F(Shadow, FallsAlongTheViewToo)
{
    // In the middle of the view a cube hides its own shadow.
    OpenUnder("{ 0, -12, 9 }");
    // The light shines in the camera's direction, 12 along y for 9 down. The centre at y = -4 and
    // z = 3 therefore lands at y = -4 + 3 * 12 / 9 = 0, with x from 2 to 4. The eye sees the cube
    // itself farther right, so the shadow's left edge stays visible.
    Execute("Delete(cube)  Solid('cube.hwm', 3, -4, 3)");
    Settle();
    EXPECT_TRUE(IsShaded(2.4f, 0));
    EXPECT_FALSE(IsShaded(1.6f, 0));
    EXPECT_FALSE(IsShaded(-2.4f, 0));
}

TEST_F(Shadow, ObeysTheRenderFlagsAndTheSceneBox)
{
    OpenUnder("{ -10, 0, 10 }");
    // The setting is a script assignment to two globals, which the later call that clears the flag
    // uses again. Flagging the cube or the floor must each be enough to remove the shadow.
    for (const std::string setting : {"object, flag = cube, 0x10", "object, flag = floor, 0x8000"}) {
        Execute(setting + "  G.SetRenderObjectFlag(object, true, flag)");
        EXPECT_FALSE(IsShaded(3, 0)) << setting;
        Execute("G.SetRenderObjectFlag(object, false, flag)");
        EXPECT_TRUE(IsShaded(3, 0)) << setting;
    }
    // This scene box lies far from both cube and floor, so the map holds nothing that could shade
    // the point.
    Execute("Effects.SetShadows(camera, { 0, -90, 0, 1, -80, 1 }, 512)");
    EXPECT_FALSE(IsShaded(3, 0));
}

TEST_F(Shadow, IsReadAsItWasWritten)
{
    OpenUnder("{ -10, 0, 10 }");
    EXPECT_EQ(CountPassViews(), 1);

    // An older layout ends after the size, which is taken as it is even when it is not square.
    Execute("G.SetProperty(lens, FOID_SHADOW_MAP_MANAGER, Props({ CShadowMapManager = { 'CShadowMapManager-v000', "
            "true, 256, 128, 'not read' } }), true)");
    EXPECT_EQ(m_log.FailedChecks(), 1);
    RunFrames();
    ASSERT_EQ(Targets().size(), 1u);
    EXPECT_EQ(GetGraphicAPI(Context())->GetTextureSize(Targets().front()), CRect4(0, 0, 256, 128));
    m_log.Clear();

    // Switched off, it reads no further and draws no map.
    Execute("G.SetProperty(lens, FOID_SHADOW_MAP_MANAGER, Props({ CShadowMapManager = { 'CShadowMapManager-v001', "
            "false, 'not read' } }), true)");
    EXPECT_EQ(CountPassViews(), 0);
    EXPECT_FALSE(IsShaded(3, 0));
}

TEST_F(Shadow, ACloneDrawsAMapOfTheSameSizeButHasNoShaderToShowIt)
{
    OpenUnder("{ -10, 0, 10 }");
    ReplaceByClone(FOID_SHADOW_MAP_MANAGER);
    // Must come before any frame is drawn: the old pass has taken its target with it, and the
    // clone makes its own when it first draws. Reading the pixel on the next line draws that
    // frame.
    EXPECT_THAT(Targets(), testing::IsEmpty());
    EXPECT_FALSE(IsShaded(3, 0));
    ASSERT_EQ(Targets().size(), 1u);
    EXPECT_EQ(GetGraphicAPI(Context())->GetTextureSize(Targets().front()), CRect4(0, 0, 512, 512));
}

TEST_F(Shadow, ASoftOneHasABlurredEdgeAlsoUnderAPostEffect)
{
    OpenUnder("{ -10, 0, 10 }");
    // A hard edge may still leave one pixel in between, whereas the soft one below has to spread
    // over at least four.
    EXPECT_LE(CountHalfShade({3, 0, 0}), 1);

    OpenUnder("{ -10, 0, 10 }", "0.06");
    EXPECT_TRUE(IsShaded(3, 0));
    EXPECT_GE(CountHalfShade({3, 0, 0}), 4);

    const CPicture soft = Picture();
    Execute("PostEffect({})");
    RunFrames(2);
    EXPECT_TRUE(Picture() == soft);
}

// Mirrors

class Mirror : public CEffectTest {
protected:
    /// The function MirrorAt makes a mirror of 10 by 10. Cubes have their own colour on all sides.
    void OpenMirrors(const std::string& body, const std::string& properties = {})
    {
        WriteFloor("floor.hwm");
        WriteCube("red.hwm", {1, 0, 0, 1});
        Write("level.bmp", MakeBMP(2, 2, kWhite));
        // The light has white as its ambient part and black as its directed part, the reverse of a
        // shaded scene, so faces do not darken with their angle. MirrorAt builds on Solid from
        // OpenScene.
        OpenScene(R"(
            Light(space, { 0, 0, 10 }, WHITE, BLACK)
            Effects.SetMirrors(camera, 256)
            function MirrorAt(...)
                local floor = Solid("floor.hwm", ...)
                local material = Effects.MirrorMaterial("mirror", { 1, 1, 1 }, "level.bmp")
                G.SetMaterialWithProperty(floor, 0, 0, material, true, 0, NOBODY)
                return floor
            end
        )" + body,
                  properties);
        Settle();
    }
};

TEST_F(Mirror, ShowsWhatIsAboveItAtTheMirroredPlaceAndNothingBelow)
{
    // One unanimated model, with a green mesh above the floor and a blue one below. Both face the eye.
    STestModel signs{
        .materials = {{.name = "green", .diffuse = {0, 1, 0, 1}}, {.name = "blue", .diffuse = {0, 0, 1, 1}}},
        .groups = {0, 1},
        .meshes = {MakeQuadMesh(-1, 0.5f, 1, 2, 0, 0), MakeQuadMesh(-2.2f, -1.5f, -1.2f, -0.3f, 0, 1)}};
    Write("signs.hwm", WriteModel(signs).Bytes());
    // Turning the signs by 90 degrees makes their y into height: green stands from z = 0.5 to 2,
    // blue from -1.5 to -0.3. The yellow box lies below the floor, like the blue mesh.
    OpenMirrors(R"(
        MirrorAt(0, 0, 0)
        Solid("red.hwm", 2, 2, 2.5)
        Solid("signs.hwm", -2, 1, 0, { 90, 0, 0 })
        Box(space, 0, 0, -2, YELLOW)
    )");
    // In a floor at z = 0, a point appears where its counterpart at -z would be seen, so the cube
    // at 2.5 shows at -2.5 and the middle of the green mesh, 1.25, at -1.25. At -3 the green has
    // ended. Blue and yellow are covered by the floor and must not enter the reflection either,
    // though blue belongs to the same model as green.
    const auto check = [&] {
        EXPECT_TRUE(IsColor(ColorAt({2, 2, -2.5f}), kRed));
        EXPECT_TRUE(IsColor(ColorAt({-2, 1, -1.25f}), kGreen));
        EXPECT_TRUE(IsColor(ColorAt({-2, 1, -3}), kBlack));
        EXPECT_EQ(Picture().Count(kBlue) + Picture().Count(kYellow), 0);
    };
    check();
    LoseDevice();
    Settle();
    check();
}

TEST_F(Mirror, StandingUpItClipsWhatLiesBehindIt)
{
    // A wall at y = 2 that faces the eye, with a red cube before it and a yellow one behind it.
    OpenMirrors(R"(
        MirrorAt(0, 2, 0, { 90, 0, 0 })
        Solid("red.hwm", 0, -1, 2)
        Box(space, 3, 4, 2, YELLOW)
    )");
    // A wall at y = 2 maps y to 4 - y, so the red cube at -1 shows at 5. The yellow box at 4 would
    // appear at 0, in front of the wall, if the mirror's view did not clip it.
    EXPECT_TRUE(IsColor(ColorAt({0, 5, 2}), kRed));
    EXPECT_TRUE(IsColor(ColorAt({3, 0, 2}), kBlack));
    EXPECT_EQ(Picture().Count(kYellow), 0);
}

TEST_F(Mirror, HasItsOwnBackgroundAndSoHasItsClone)
{
    OpenMirrors(R"(
        MirrorAt(0, 0, 0)
        G.SetProperty(lens, FOID_ENVIRONMENT_MAP_MANAGER,
            Props({ CEnvironmentMapManager = { "CEnvironmentMapManager-2", true, GREEN, 64 } }))
    )");
    const CPicture before = Picture();
    // The mirror shows its own green where it reflects nothing, while the camera's background
    // beside it stays black.
    EXPECT_TRUE(IsColor(ColorAt({0, 0, 0}), kGreen));
    EXPECT_TRUE(IsColor(PixelAt(2, 2), kBlack));

    ReplaceByClone(FOID_ENVIRONMENT_MAP_MANAGER);
    RunFrames(2);
    EXPECT_TRUE(Picture() == before);
}

TEST_F(Mirror, LeavesTheWindowItsOwnColour)
{
    OpenMirrors("Delete(view)  View(nil, 0, 0, 64, 64, camera)  MirrorAt(0, 0, 0)", "windowColorB = 255");
    // The first pixel lies outside the 64 by 64 view and must keep the window's blue. The second
    // lies inside it.
    EXPECT_EQ(PixelAt(100, 100), kBlue);
    EXPECT_EQ(PixelAt(2, 2), kBlack);
}

TEST_F(Mirror, TakesItsTextureSizeOnlyFromTheNewerLayout)
{
    // An older layout keeps the size that the mirrors had.
    const std::pair<const char*, int> layouts[] = {{"CEnvironmentMapManager-2", 64}, {"CEnvironmentMapManager-1", 256}};
    for (const auto& [version, side] : layouts) {
        // SetMirrors has already chosen 256 in OpenMirrors. Both layouts take over the green, but
        // just the newer one also takes the 64.
        OpenMirrors("MirrorAt(0, 0, 0)  G.SetProperty(lens, FOID_ENVIRONMENT_MAP_MANAGER, Props({ "
                    "CEnvironmentMapManager = { '" +
                    std::string(version) + "', true, GREEN, 64 } }), true)");
        RunFrames(2);
        EXPECT_TRUE(IsColor(ColorAt({0, 0, 0}), kGreen)) << version;
        ASSERT_EQ(Targets().size(), 1u) << version;
        EXPECT_EQ(GetGraphicAPI(Context())->GetTextureSize(Targets().front()), CRect4(0, 0, side, side)) << version;
    }
}

TEST_F(Mirror, CostsOneViewForEachPlaneThatFacesTheEye)
{
    // Two floors side by side share the plane z = 0, and so one mirrored view serves both.
    OpenMirrors("MirrorAt(-5, 0, 0)  MirrorAt(5, 0, 0)");
    EXPECT_EQ(CountPassViews(), 1);
    // Turned by -90 degrees, the wall faces away from the eye and costs nothing. The one at +90
    // faces it and adds a second view.
    Execute("MirrorAt(0, 3, 0, { -90, 0, 0 })");
    Settle();
    EXPECT_EQ(CountPassViews(), 1);
    Execute("MirrorAt(0, 2, 0, { 90, 0, 0 })");
    Settle();
    EXPECT_EQ(CountPassViews(), 2);
}

TEST_F(Mirror, KeepsItsPlaceInBothStereoHalves)
{
    OpenMirrors(R"(
        MirrorAt(0, 0, 0)
        Solid("red.hwm", 2, 2, 2.5)
    )");
    Notify("_SET_REAL_3D", "true");
    RunFrames(2);
    for (const int half : {0, 1}) {
        EXPECT_TRUE(IsColor(StereoColorAt(half, {2, 2, -2.5f}), kRed));
        // This point lies beside the reflected cube, so red here would mean a shifted or widened
        // reflection in that half.
        EXPECT_TRUE(IsColor(StereoColorAt(half, {-0.5f, 2, -2.5f}), kBlack));
    }
}

TEST_F(Mirror, AllPassesKeepTheirTexturesUntilThePageGoes)
{
    Open("");
    const size_t empty = Targets().size();
    OpenMirrors(R"(
        MirrorAt(0, 0, 0)
        Effects.SetShadows(camera, { -6, -6, -1, 6, 6, 5 }, 256, 0.05)
        PostEffect({ INVERT, flags = Effects.HISTORY }, { INVERT })
    )");
    // Comparing ids shows more than comparing counts: a target that was released and made again
    // would come back with a new id.
    const auto steady = Targets();
    EXPECT_GT(steady.size(), empty);
    RunFrames(5);
    EXPECT_TRUE(Targets() == steady);

    // Opening another page must release the targets of every pass, back to the count taken at the
    // start.
    Open("");
    EXPECT_EQ(Targets().size(), empty);
}

using Fog = CEffectTest;

TEST_F(Fog, IsAcceptedAndChangesNoPixel)
{
    OpenScene("Box(space, 0, 0, 0, RED)");
    const CPicture clear = Picture();
    // The call reports success, yet the picture must stay equal pixel for pixel.
    EXPECT_EQ(Eval("G.SetProperty(space, FOID_FOG_OBJECT, Props({ CFogObject = { '1', 2, BLUE, 0.9 } }), true)"),
              "true");

    EXPECT_TRUE(Picture() == clear);
}

} // namespace
} // namespace zarn

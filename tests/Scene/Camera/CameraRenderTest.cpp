/*
 * Draws small scenes with a camera and checks the order of drawing, the pixels, the log and the
 * files saved as screenshots. Each watched box adds its letter to a text when it is drawn, and may
 * run a handler at that moment, which lets a test look at the camera or disturb it in the middle
 * of a frame. The eye is at -10 on the x axis and looks towards +x into a window of 64 by 64
 * pixels. At a distance d the view reaches d units to each side, so one unit covers 32 / d pixels.
 */
#include "Main/GraphicAPI/Image/ImageLoader.h"
#include "Main/GraphicFramework/Scene/Host/CameraPasses.h"
#include "Main/GraphicFramework/Scene/Host/TestImageRenderManager.h"
#include "Main/GraphicFramework/Scene/World/CameraGuards.h"
#include "Main/ResourceFramework/Assets/InstallAssets.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "tests/Scene/Camera/CameraTest.h"
#include "tests/Support/Assets/ModelFiles.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zarn {
namespace {

using namespace colors;

using CameraRender = CCameraTest;

TEST_F(CameraRender, DrawsWhatIsAheadOnceAndNothingBehind)
{
    // The origin is a corner of eight blocks. The front face is 9 away, so it reaches 3.6 pixels from the centre.
    AddWatchedBox('a', kZeroVector, kRed);
    // Box b is behind the eye. Box c is 10 units ahead of it, where the view reaches 10 units
    // sideways, and c lies 30 away.
    AddWatchedBox('b', {-20, 0, 0}, kGreen);
    AddWatchedBox('c', {0, 30, 0}, kGreen);

    EXPECT_EQ(Draw(), "a");
    EXPECT_TRUE(ReadWindow().HasOnlyIn({28, 28, 36, 36}, kRed));
    EXPECT_EQ(m_scene.log.FailedChecks(), 0) << m_scene.log.Text();
}

TEST_F(CameraRender, DrawsTheSkyThenByOrderThenNearerFirst)
{
    const struct {
        char name;
        float x;
        RenderOrder type;
        uint16_t number;
        float alpha;
    } boxes[] = {
        {'h', 1, RENDER_ORDER_TWO_PASS, 0, 0.5f}, {'g', 6, RENDER_ORDER_DEFAULT, 0, 0.5f},
        {'f', 2, RENDER_ORDER_TRANSLUCENT, 0, 1}, {'e', 0, RENDER_ORDER_DEFAULT, 1, 1},
        {'c', 9, RENDER_ORDER_DEFAULT, 0, 1},     {'d', 9, RENDER_ORDER_DEFAULT, 0, 1},
        {'b', 3, RENDER_ORDER_DEFAULT, 0, 1},     {'a', 50, RENDER_ORDER_TOP_MOST, 0, 1},
        {'S', 60, RENDER_ORDER_SKY, 0, 1},
    };
    // The boxes are added in nearly the reverse of the expected order, so the order of adding
    // cannot give the right answer by luck. Only c and d, at the same distance, keep it.
    for (const auto& box : boxes) {
        C3DObject* object = AddWatchedBox(box.name, {box.x, 0, 0});
        object->SetRenderOrder(box.type, box.number, true);
        object->GetRenderObject()->SetEffectMotion(EffectMotionType::Current, {1, 1, 1, box.alpha});
    }
    // The order wins over the distance: a is at 50 and still comes before b at 3. Box g has the
    // default order, but its alpha of 0.5 moves it behind e and f.
    EXPECT_EQ(Draw(), "Sabcdefgh");
}

TEST_F(CameraRender, ALongListIsDrawnByOrderThenNearerFirstThenInTheOrderOfCulling)
{
    // Made in a shuffled order of distances, each distance twice, under four render orders.
    constexpr int kBoxes = 90;
    constexpr int kDistances = kBoxes / 2;
    const std::pair<RenderOrder, uint16_t> orders[] = {{RENDER_ORDER_DEFAULT, 1},
                                                       {RENDER_ORDER_TOP_MOST, 0},
                                                       {RENDER_ORDER_TRANSLUCENT, 0},
                                                       {RENDER_ORDER_DEFAULT, 0}};
    struct SBox {
        char name;
        uint32_t order;
        float x;
    };
    std::vector<SBox> boxes;
    for (int index = 0; index < kBoxes; ++index) {
        const auto [type, number] = orders[index % 3 == 0 ? 0 : index % 4];
        // Since 17 and 45 share no factor, index * 17 % 45 takes each value once in every 45
        // boxes. Boxes 3 and 48 both get 6, which is x = 3.5, and the same order, so the culling
        // order must decide between them. The letters run from '!' to 'z' and are all printable.
        const SBox box{static_cast<char>('!' + index), MakeRenderOrder(type, number),
                       2.0f + static_cast<float>(index * 17 % kDistances) * 0.25f};
        AddWatchedBox(box.name, {box.x, 0, 0})->SetRenderOrder(type, number, true);
        boxes.push_back(box);
    }

    // A stable sort keeps boxes with equal keys in the order they were added, which is what the
    // camera is expected to do.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const SBox& a, const SBox& b) { return a.order != b.order ? a.order < b.order : a.x < b.x; });
    std::string expected;
    for (const SBox& box : boxes)
        expected += box.name;
    EXPECT_EQ(Draw(), expected);
    // The second frame must not be affected by the order that the first one left behind.
    EXPECT_EQ(Draw(), expected);
}

TEST_F(CameraRender, TheSkyHasItsOwnPlanesAndHidesNothing)
{
    // The far plane is at 12, so a sky drawn with the planes of the scene would be cut away.
    m_camera->SetProjectionInfo(ProjectionInfo::NearAndFar, std::array{1.0f, 12.0f});
    // Seen from the origin, its front face is 16 away and reaches 4 units: 8 pixels.
    m_scene.AddBox(m_world, {20, 0, 0}, kBlue, 4.0f)->SetRenderOrder(RENDER_ORDER_SKY, 0, true);
    m_scene.AddBox(m_world, kZeroVector, kRed);
    Draw();
    // Measured from the eye itself the face would be 26 away and reach about 5 pixels. The 8
    // pixels found here show that the sky ignores where the camera stands.
    EXPECT_EQ(ReadWindow().BoundsOf(kBlue), CRect4(24, 24, 40, 40));
    EXPECT_TRUE(ReadWindow().HasOnlyIn({28, 28, 36, 36}, kRed));
}

TEST_F(CameraRender, TellsAnObjectThatCrossesTheClipVolume)
{
    // Inside, across the left edge, and across the near plane.
    const std::pair<CVector3, bool> cases[] = {{kZeroVector, false}, {{0, 10, 0}, true}, {{-8.9f, 0, 0}, true}};
    for (const auto& [position, crosses] : cases) {
        // Starts with the wrong answer, so the test also fails if the handler never runs.
        bool told = !crosses;
        // The flag is read while the box is drawn, because it is cleared again by the end of the
        // frame.
        C3DObject* box = AddWatchedBox('a', position, kRed,
                                       [&] { told = box->GetBoundingInterface()->HasFlag(BOUNDING_PARTLY_VISIBLE); });
        // Scaled to 0.2, the third box spans 0.9 to 1.3 from the eye, on both sides of the near
        // plane at 1. The second has its centre right on the left edge.
        box->GetPositionObject()->SetMotionData(MotionType::Scale, kOneVector * 0.2f);
        EXPECT_EQ(Draw(), "a");
        EXPECT_EQ(told, crosses) << position;
        EXPECT_FALSE(box->GetBoundingInterface()->HasFlag(BOUNDING_PARTLY_VISIBLE));
        box->SendToSelf(MSG_DELETE);
    }
}

TEST_F(CameraRender, GoesOnWhenHandlersDeleteObjectsAndTheCamera)
{
    C3DObject* sibling = AddWatchedBox('x', {2, 0, 0});
    // The handler captures the variable by reference, as the box does not exist yet when the
    // lambda is made. It runs later, during Draw.
    C3DObject* first = AddWatchedBox('a', kZeroVector, kRed, [&] {
        first->Delete(false);
        sibling->Delete(false);
        m_camera->Delete(false);
    });
    AddWatchedBox('b', {4, 0, 0});
    // Box x would come between a and b. It is deleted before its turn and must be skipped, while b
    // is still drawn although the camera has been deleted.
    EXPECT_EQ(Draw(), "ab");
}

TEST_F(CameraRender, GoesOnWhenAHandlerDeletesObjectsWhileTheyAreSorted)
{
    // An object with a GUI below it is told its rectangle during the sorting.
    C3DObject* earlier = AddWatchedBox('x', {1, 0, 0});
    C3DObject* labelled = AddWatchedBox('y', {2, 0, 0});
    C3DObject* later = AddWatchedBox('z', {3, 0, 0});
    AddWatchedBox('a', {4, 0, 0});
    m_scene.MakeGUIObject({0, 0, 4, 4}, labelled);
    // The objects deleted here are the one being told, one nearer and one farther, so the sorting
    // has to cope with losing entries on both sides of its current place.
    const auto deleteAll = [&] {
        for (C3DObject* object : {earlier, labelled, later})
            object->Delete(false);
        return RESULT_OK;
    };
    labelled->RegisterMessageProc(MSG_VIEW_RECT_CHANGED, MakeHandler(deleteAll));
    EXPECT_EQ(Draw(), "a");
}

TEST_F(CameraRender, KeepsAFixedSizeOnScreenAtAnyDistance)
{
    C3DObject* box = m_scene.AddBox(m_world, kZeroVector, kRed);
    box->GetBoundingInterface()->SetFlag(BOUNDING_FIXED_SCALE);
    for (const float distance : {10.0f, 40.0f}) {
        box->GetPositionObject()->SetMotionData(MotionType::Position, kEye + kAxisX * distance);
        // Half of 50 pixels is 25, so the scale has to be 25 * 10 / 32 = 7.8125 at a distance of
        // 10 and four times that at 40.
        Draw();
        // Its two units span the default 50 pixels.
        EXPECT_NEAR(box->GetPositionObject()->GetMotionData(MotionType::Scale).y * 32.0f / distance, 25.0f, 0.01f);
    }
}

TEST_F(CameraRender, StereoEyesLieANearDistanceApartButNotForAPrivateCamera)
{
    CVector3 eye;
    // The inverse of the view matrix holds the position that the device really draws from, which
    // may differ from the camera's own.
    AddWatchedBox('a', kZeroVector, kRed, [&] { eye = m_device.GetViewMatrix().Invert().GetPosition(); });
    Host().SetReal3D(true);
    for (const bool left : {true, false}) {
        Host().SetFirstStereoPass(left);
        Draw();
        // The near distance is 1, so each eye moves half a unit to its side. Left is +y when
        // looking towards +x.
        EXPECT_TRUE(IsNear(eye, {-10, left ? 0.5f : -0.5f, 0}));
    }
    // Stereo is still switched on here, so the flag alone has to bring the eye back to the middle.
    m_camera->SetFlag(CAMERA_PRIVATE);
    Draw();
    EXPECT_TRUE(IsNear(eye, kEye));
}

TEST_F(CameraRender, AnObliquePlaneCutsExactlyAtThePlane)
{
    m_scene.AddBox(m_world, {-2, 3, 0}, kGreen);
    m_scene.AddBox(m_world, {2, -3, 0}, kRed);
    // The plane x = 0 is moved into clip space with the camera's current matrices. The green box
    // ends at x = -1 and the red one starts at x = 1, so the plane runs between them.
    const CPlane beyondOrigin =
        CPlane(kAxisX, kZeroVector).Transform(m_camera->GetCurrentMatrix(MatrixType::ViewProjection));
    Draw();
    const CPicture whole = ReadWindow();
    {
        const CCameraNearClippingPlaneGuard clipping(m_camera, &beyondOrigin);
        Draw();
        EXPECT_EQ(ReadWindow().Count(kGreen), 0);
        EXPECT_EQ(ReadWindow().Count(kRed), whole.Count(kRed));
    }
    Draw();
    EXPECT_GT(whole.Count(kGreen), 0);
    // The guard has ended, and the picture must be the same to the last pixel, so nothing of the
    // changed projection may remain.
    EXPECT_EQ(ReadWindow(), whole);
}

TEST_F(CameraRender, CustomMatricesReplaceTheViewAndTheFrustum)
{
    AddWatchedBox('a', kZeroVector);
    AddWatchedBox('b', {-50, 0, 0}, kRed);
    CMatrix4 projection, view;
    projection.Orthographic(-4, 4, -4, 4, 1, 20, true);
    view.Lookat({-50, 0, 10}, {-50, 0, 0}, kAxisY);
    // The given bounds hold both boxes, yet box a is not drawn: it lies 50 units to the side of a
    // view that is 8 units wide. Those 8 units fill 64 pixels, so the two units of box b cover 24
    // to 40.
    m_camera->SetCustomProjViewMatrix(projection, view, {{-60, -5, -5}, {5, 5, 5}});
    EXPECT_EQ(Draw(), "b");
    EXPECT_TRUE(ReadWindow().HasOnlyIn({24, 24, 40, 40}, kRed));

    m_camera->ResetCustomProjViewMatrix();
    // The projection is calculated again after the reset, before the usual view is drawn.
    m_camera->CalcProjectionMatrix();
    EXPECT_EQ(Draw(), "a");
}

// An effect that is switched on from the start but has a picture only when a test gives it one.
// This lets a test step through both states without any real effect being computed.
class CFixedPostEffect final : public CPostEffectPass {
public:
    CFixedPostEffect() : CPostEffectPass(FOID_POST_EFFECTOR) {}

    int GetFOID() const override { return FOID_POST_EFFECTOR; }
    bool IsFOMember(int kind) const override { return kind == FOID_POST_EFFECTOR; }
    bool IsEnabled() const override { return true; }
    CGeneralID<1> GetScreenTexID() const override { return picture; }
    CReferenceGuard<CFunctionObject> CloneBody() const override { return nullptr; }

    CGeneralID<1> picture;
};

TEST_F(CameraRender, APostEffectTakesOverTheViewAndTheTwoPassObjects)
{
    AddWatchedBox('a', kZeroVector);
    AddWatchedBox('b', kZeroVector)->SetRenderOrder(RENDER_ORDER_TWO_PASS, 0, true);
    C3DObject* doomed = AddWatchedBox('x', kZeroVector);
    doomed->SetRenderOrder(RENDER_ORDER_TWO_PASS, 0, true);
    const auto effect = MakeReference<CFixedPostEffect>();
    m_camera->RegisterFunctionObject(FOID_POST_EFFECTOR, effect.Get());
    // With an effect registered, the two-pass boxes are held back even though there is no picture
    // yet.
    EXPECT_EQ(Draw(), "a");

    // A render target's first row is its bottom one.
    effect->picture = MakeTexture(1, 2, {kBlue, kGreen});
    // Once there is a picture it fills the window and no object is drawn. The texture's second
    // row, green, appears in the upper half.
    EXPECT_EQ(Draw(), "");
    EXPECT_TRUE(ReadWindow().HasOnlyIn({0, 0, 64, 32}, kGreen));
    {
        // While the scene for the effect is being made, the ordinary objects are drawn again in
        // spite of the picture.
        const CCameraFlagGuard scene(m_camera, CAMERA_POST_EFFECT_SCENE);
        EXPECT_EQ(Draw(), "a");
    }
    // Box x is deleted after it was held back and before the redraw, which must leave it out and
    // draw b alone.
    doomed->Delete(false);
    const CCameraFlagGuard redraw(m_camera, CAMERA_POST_EFFECT_REDRAW);
    EXPECT_EQ(Draw(), "b");
}

TEST_F(CameraRender, GUIBelowAnObjectIsDrawnAtItsCornerAndTakesInputFirst)
{
    C3DObject* box = m_scene.AddBox(m_world, kZeroVector, kRed);
    CGraphicObject* label = m_scene.MakeGUIObject({2, 2, 12, 6}, box, kGreen);
    int clicks = 0;
    label->RegisterMessageProc(MSG_LBUTTON_DOWN, MakeHandler([&] { return ++clicks, RESULT_OK; }));
    // The handlers add 1 and 10, so the sum tells who was called. A click that went through the
    // label to the box would give 11 at once.
    box->RegisterMessageProc(MSG_LBUTTON_DOWN, MakeHandler([&] { return clicks += 10, RESULT_OK; }));

    Draw();
    // The label's own rectangle starts at 2, 2 and shows up at 30, 30, because it is counted from
    // the corner of the box on the screen at 28, 28.
    EXPECT_TRUE(ReadWindow().HasOnlyIn({30, 30, 40, 34}, kGreen));
    Pointer(MSG_LBUTTON_DOWN, {32, 32});
    EXPECT_EQ(clicks, 1);
    // This point is on the box but above the label, so the box gets the click.
    Pointer(MSG_LBUTTON_DOWN, {32, 29});
    EXPECT_EQ(clicks, 11);
}

TEST_F(CameraRender, TestImagesAreDrawnByNameEachInItsOwnPass)
{
    CTestImageRenderManager& images = *m_camera->GetTestImageRenderManager();
    images.RegisterTestImage("b", {0, 0, 8, 8}, MakeTexture(1, 1, {kYellow}));
    // Registering a name again replaces its picture, so the yellow one must not be seen.
    images.RegisterTestImage("b", {0, 0, 8, 8}, MakeTexture(1, 1, {kRed}));
    images.RegisterTestImage("a", {0, 0, 16, 8}, MakeTexture(1, 1, {kGreen}));
    images.RegisterTestImage("c", {{{5, 3, 3}, {5, 3, -3}, {5, -3, 3}, {5, -3, -3}}}, MakeTexture(1, 1, {kBlue}), {});
    m_scene.AddBox(m_world, kZeroVector);
    Draw();
    // Image a covers this corner as well. Drawing by name puts b on top of it, although a was
    // registered later.
    EXPECT_TRUE(ReadWindow().HasOnlyIn({0, 0, 8, 8}, kRed));
    EXPECT_TRUE(ReadWindow().HasOnlyIn({8, 0, 16, 8}, kGreen));
    // The quad stands at x = 5, behind the box, and is still visible: test images are drawn over
    // the scene.
    EXPECT_TRUE(IsColor(PixelAt(32, 32), kBlue));
}

// The GL device draws no triangles, so only the log shows whether the face was found.
TEST_F(CameraRender, ATestTriangleNeedsAFaceThatTheModelHas)
{
    m_scene.GetContext()->StartResources(0);
    CResourceManager& resources = *m_scene.GetContext()->GetService<CResourceManager>(GLOBAL_RESOURCE_MANAGER);
    InstallAssets(resources);
    const STRING path = m_scene.folder.Write("quad.hwm", WriteModel(MakeQuadModel()).Bytes());
    const CGeneralID<2> quad = resources.GetModel(path, REQUEST_LOAD_AT_ONCE)->GetID();

    const auto mark = [&](int mesh, int face) {
        m_scene.log.Clear();
        m_camera->GetTestImageRenderManager()->RegisterTestTriangle("face", m_scene.GetContext(), m_world->GetID(),
                                                                    quad, mesh, face, kRed);
    };
    // A quad has two triangles, 0 and 1, so face 1 is the last that can be found and face 2 is the
    // first that cannot.
    mark(0, 1);
    EXPECT_EQ(m_scene.log.Text(), "");
    mark(0, 2);
    EXPECT_TRUE(m_scene.log.Contains("can not get vertex indices."));
    mark(-1, 0);
    EXPECT_TRUE(m_scene.log.Contains("CMesh is null."));
}

/// A red box above the centre and a blue one below it, on green.
class ScreenShot : public CCameraTest {
protected:
    void SetUp() override
    {
        CCameraTest::SetUp();
        // The handler calls through the member, so a test can set what happens during drawing
        // after the box has been made.
        AddWatchedBox('r', {0, 0, 5}, kRed, [this] { m_whileDrawing(); });
        AddWatchedBox('b', {1, 0, -5}, kBlue);
    }

    STRING Path() const { return JoinPath(m_scene.folder.Path(), "shot.png"); }

    // Reads the saved file back through the image loader, so that the format on disk is checked
    // too and not just the pixels in memory.
    CPicture Load() const
    {
        const SLoadedImage image = CImageLoader(nullptr).LoadImage(Path()).value();
        const uint8_t* bytes = &image.pixels[0];
        return {static_cast<int>(image.width), static_cast<int>(image.height), {bytes, bytes + image.byteSize}};
    }

    void ExpectWholeView(int width, int height) const
    {
        const CPicture shot = Load();
        ASSERT_EQ(std::pair(shot.GetWidth(), shot.GetHeight()), std::pair(width, height));
        // Red must be in the upper quarter and blue in the lower one, so a picture saved upside
        // down fails here. The positions are fractions of the size, which makes the check work for
        // any shape of shot.
        EXPECT_TRUE(IsColor(shot.At(width / 2, height / 4), kRed));
        EXPECT_TRUE(IsColor(shot.At(width / 2, height * 3 / 4), kBlue));
        EXPECT_TRUE(IsColor(shot.At(1, 1), kGreen));
    }

    std::function<void()> m_whileDrawing = [] {};
};

TEST_F(ScreenShot, HasTheSizeAskedForAndIsUpright)
{
    Draw(kGreen);
    // Drawing leaves the canvas open. It is closed here so that the shot is taken between frames
    // and not within one.
    m_device.CloseCanvas();
    ASSERT_EQ(m_camera->SaveScreenShot(Path(), 100, 40), RESULT_OK);
    ExpectWholeView(100, 40);
    ASSERT_EQ(C3DCamera::SaveWindowShot(m_scene.GetContext(), Path(), 64, 64), RESULT_OK);
    ExpectWholeView(64, 64);
    EXPECT_EQ(m_camera->SaveScreenShot(Path(), -1, 40), RESULT_FAIL);
}

TEST_F(ScreenShot, ARegionIsCutFromTheView)
{
    Draw(kGreen);
    m_device.CloseCanvas();
    ASSERT_EQ(m_camera->SaveScreenShot(Path(), 4, 2, true, 30, 15), RESULT_OK);
    // The region of 4 by 2 pixels lies fully inside the red box, so its 8 pixels must all be red.
    EXPECT_EQ(Load().Count(kRed), 8);
    ASSERT_EQ(C3DCamera::SaveWindowShot(m_scene.GetContext(), Path(), 4, 2, true, 30, 46), RESULT_OK);
    EXPECT_EQ(Load().Count(kBlue), 8);
    // The window is 64 pixels wide, so a region that starts at 500 has nothing to cut out.
    EXPECT_EQ(m_camera->SaveScreenShot(Path(), 4, 2, true, 500, 0), RESULT_FAIL);
}

TEST_F(ScreenShot, BlurSoftensTheEdgesAlone)
{
    Draw(kGreen);
    m_device.CloseCanvas();
    const int sharpGreen = ReadWindow().Count(kGreen);
    ASSERT_EQ(m_camera->SaveScreenShot(Path(), 64, 64, false, 0, 0, 2), RESULT_OK);
    ExpectWholeView(64, 64);
    // Blurred edges mix green with the colours of the boxes, so fewer pixels stay pure green,
    // while the points checked above keep their colour.
    EXPECT_LT(Load().Count(kGreen), sharpGreen);
}

TEST_F(ScreenShot, FromAHandlerLeavesTheFrameAlone)
{
    Draw(kGreen);
    const CPicture undisturbed = ReadWindow();
    // The handler runs for the shot as well, and asks again.
    m_whileDrawing = [this] { m_camera->SaveScreenShot(Path(), 48, 48); };

    // The frame draws r, whose handler takes a shot that draws r and b, and then the frame goes on
    // with b. The shot's own r asks for another shot, which must draw nothing, or there would be
    // more letters.
    EXPECT_EQ(Draw(kGreen), "rrbb");
    EXPECT_TRUE(m_device.HasState(STATE_CANVAS_OPEN));
    EXPECT_EQ(ReadWindow(), undisturbed);
    ExpectWholeView(48, 48);
    // The point 32, 48 is on the blue box in the window but outside a picture of 48 by 48, so
    // picking must still work with the size of the window.
    EXPECT_NE(m_camera->Pickup({32, 48}), nullptr);
}

TEST_F(ScreenShot, WithoutAnExtensionGoesToTheHostAsABoundedText)
{
    struct : CBrowserNotifier {
        int NotifyToBrowser(const STRING& name, const char* value) override { return heard = name + '=' + value, 0; }
        STRING heard;
    } host;
    m_scene.GetContext()->SetData(GLOBAL_APPLICATION, static_cast<CBrowserNotifier*>(&host));
    // The colour's bytes are alpha 0x44, red 0x41, green 0x42 and blue 0x43. Written as red,
    // green, blue, alpha they read "ABCD", so two pixels give 8 letters. Pixels have no zero at
    // their end, so the text has to be ended by its length.
    Draw(0x44414243);
    EXPECT_EQ(m_camera->SaveScreenShot("shot", 2, 1, true, 0, 0), RESULT_OK);
    EXPECT_EQ(host.heard, "shot=ABCDABCD");
}

} // namespace
} // namespace zarn

/*
 * Calls the script functions for cameras, picking, screenshots and lights, and compares the
 * numbers they return with ones worked out from the geometry. In these scenes z points up and the
 * camera looks along y, mostly from 10 units away. Where a call should find nothing, the tests
 * expect an empty result or an owner of "0 0".
 */
#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using CameraFunctions = CPageTest;

/// Half the height that a camera sees at a distance of 1: tan 22.5 degrees.
constexpr double kHalfHeight = 0.414214;

auto AreNear(const std::vector<double>& expected, double tolerance = 1e-3)
{
    // Pointwise also requires equal lengths, so a call that returns too few values or none fails
    // as well.
    return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

TEST_F(CameraFunctions, AViewShowsWhatItsCameraIsPointedAt)
{
    Open("space, camera, view = Scene()  Box(space, 0, 0, 0, RED)  green = Box(space, 0, 0, 30, GREEN)");
    EXPECT_EQ(PixelAt(64, 64), colors::kRed);
    EXPECT_EQ(Eval("G.GetCurrentCameraView()"), Eval("camera.graphic, view.graphic"));

    Execute("G.SetCameraVector(camera, 8, 0, 30, 0, 0, 30, 0, 1, 0)");
    EXPECT_EQ(PixelAt(64, 64), colors::kGreen);
    EXPECT_THAT(EvalNumbers("G.GetCameraVector(camera, 0)"), AreNear({8, 0, 30}));
    EXPECT_THAT(EvalNumbers("G.GetCameraVector(camera, 1)"), AreNear({0, 0, 30}));
    EXPECT_THAT(EvalNumbers("G.GetCameraVector(camera, 2)"), AreNear({0, 1, 0}));

    // The camera is placed at an offset from the green box: 30 - 30 = 0 in z, which brings the red
    // box at the origin back into the middle.
    Execute("G.SetFollowCamera(camera, green, 0, 0, -30)");
    RunFrames();
    EXPECT_EQ(PixelAt(64, 64), colors::kRed);

    Execute("G.AttachCamera(view, NOBODY)");
    EXPECT_EQ(PixelAt(64, 64), colors::kBlack);
}

TEST_F(CameraFunctions, AreaBoxesHoldTheEye)
{
    Open(R"(
        space, camera = Scene()
        function BackAway()
            G.SetCameraVector(camera, 0, -50, 0, 0, 0, 0, 0, 0, 1)
            return G.GetCameraVector(camera, 0)
        end
        G.SetAreaBox(camera, -5, -20, -5, 5, 5, 5))");
    // The script asks for y = -50, but the box ends at -20 and the eye is held there. BackAway
    // sets the vector anew on each call, so the second one shows the limit gone.
    EXPECT_THAT(EvalNumbers("BackAway()"), AreNear({0, -20, 0}, 0.1));
    Execute("G.ClearAreaBox(camera)");
    EXPECT_THAT(EvalNumbers("BackAway()"), AreNear({0, -50, 0}));
}

TEST_F(CameraFunctions, GivesItsProjectionAndAnObjectsFullMatrix)
{
    Open("space, camera = Scene()  box = Box(space, 2, 0, 1, RED)");
    EXPECT_THAT(EvalNumbers("G.GetProjectionInfo(camera, 1), G.GetProjectionInfo(camera, 8)"), AreNear({1000, 1}));

    const std::vector<double> matrix = EvalNumbers("G.GetFullMatrix(camera, box)");
    ASSERT_EQ(matrix.size(), 16u);
    // These entries belong to the row that moves the box's origin. Its x of 2 and z of 1 are
    // divided by the half height, giving about 4.83 and 2.41, and the last entry is the distance
    // of 10.
    EXPECT_THAT((std::vector{matrix[12], matrix[13], matrix[15]}), AreNear({2 / kHalfHeight, 1 / kHalfHeight, 10}));

    for (const char* call :
         {"GetProjectionInfo(camera, 9)", "GetProjectionInfo(camera, -1)", "GetProjectionInfo(box, 0)",
          "GetCameraVector(camera, 3)", "GetFullMatrix(box, box)", "GetLightColor(camera, 0)"}) {
        EXPECT_EQ(Eval(std::string("G.") + call), "") << call;
        EXPECT_EQ(m_log.FailedChecks(), 1) << call;
        m_log.Clear();
    }
}

TEST_F(CameraFunctions, PicksGiveTheOwnerAndThePointThatWasHit)
{
    Open(R"(
        space = Space()
        camera = Camera(space, { 0, -10, 0 })
        view = View(nil, 20, 10, 100, 100, camera)
        box = Box(space, 0, 0, 0, RED))");
    const std::vector<double> box = EvalNumbers("box");
    // The view starts at (20, 10), so the window's (70, 60) is (50, 50) within it, its middle. The
    // ray meets the box's near face at y = -1. The last two numbers are the owner's id, which
    // select(6, ...) picks out further down.
    EXPECT_THAT(EvalNumbers("G.GetPickupDataFromView(view, 70, 60, true, false)"),
                AreNear({50, 50, 0, -1, 0, box[0], box[1]}, 0.1));
    EXPECT_THAT(EvalNumbers("G.GetPickupDataWith3DLine(camera, 5, 0.5, 0, -5, 0.5, 0, false, true)"),
                AreNear({1, 0.5, 0, box[0], box[1], -1, -1, -1, 0, 0, 0, 0}));
    EXPECT_EQ(Eval("select(6, G.GetPickupDataFromView(view, 25, 15, true, true))"), "0 0");

    MoveTo({70, 60});
    RunFrames();
    EXPECT_EQ(Eval("select(6, G.GetPickupData(false, false))"), Eval("box"));
    // The plane is 2y - 6 = 0, so y is 3; its normal need not have length 1. With no point given,
    // the pointer's place is used.
    EXPECT_THAT(EvalNumbers("G.PickupPositionOnPlane(camera, 0, 2, 0, -6)"), AreNear({0, 3, 0}, 0.1));
    // The point (95, 35) is 25 pixels right of the view's middle and 25 above it, half of the 50
    // to the edge. At 10 units that is half of 10 * kHalfHeight each way.
    EXPECT_THAT(EvalNumbers("G.PickupPositionOnPlane(camera, 0, 1, 0, 0, 95, 35)"),
                AreNear({5 * kHalfHeight, 0, 5 * kHalfHeight}, 0.1));
    // This plane lies at y = -20, behind the eye at -10, so there is no point to give.
    EXPECT_EQ(Eval("G.PickupPositionOnPlane(camera, 0, 1, 0, 20, 70, 60)"), "");

    // The flag is set twice and cleared once, and picking works again, so the calls are not
    // counted.
    Execute("G.SetCameraFlag(camera, true, 0x10)  G.SetCameraFlag(camera, true, 0x10)");
    EXPECT_EQ(Eval("select(6, G.GetPickupDataFromView(view, 70, 60))"), "0 0");
    Execute("G.SetCameraFlag(camera, false, 0x10)");
    EXPECT_EQ(Eval("select(6, G.GetPickupDataFromView(view, 70, 60))"), Eval("box"));
}

TEST_F(CameraFunctions, ScreenshotsAreSavedBesideTheScript)
{
    Write("shots/Saver.lua", R"(
        function Saver_ClassDefinition()
            Saver = {}
            function Saver:Save()
                Report(G.SaveScreen(camera, "view.png", 32, 16), G.SaveScreen(NOBODY, "corner.png", 8, 4, 100, 0))
            end
        end)");
    Open(R"(
        space, camera = Scene()
        Box(space, 0, 0, 0, RED)
        Panel(nil, 100, 0, 20, 20, GREEN)
        saver = Logic(false, "shots/Saver.lua")
        G.RegisterStringMessage(saver, saver, "save", "Save", false))");
    // A file of the same name elsewhere in the content is left alone.
    Write("view.png", "kept");
    // The message makes Saver's own method do the saving, which is why the bare file names lead to
    // its folder, shots. The second picture is taken from the window at (100, 0), where the green
    // panel is.
    Execute("G.SendStringMessage(NOBODY, saver, 'save', '', 0)");
    EXPECT_EQ(TakeReports(), Texts{"true true"});
    EXPECT_TRUE(m_folder.Exists("shots/view.png") && m_folder.Exists("shots/corner.png"));
    EXPECT_EQ(m_folder.Read("view.png"), "kept");

    Execute("Image(nil, 0, 0, 32, 16, 'shots/view.png')  Image(nil, 0, 20, 8, 4, 'shots/corner.png')");
    Settle();
    EXPECT_EQ(Eval("G.GetImageSize('shots/view.png')"), "32 16 32 16");
    EXPECT_EQ(PixelAt(16, 8), colors::kRed);
    EXPECT_EQ(PixelAt(4, 22), colors::kGreen);
}

TEST_F(CameraFunctions, ALightGivesItsColoursConesAndVectors)
{
    Open(R"(
        local spot = { "C3DLight-5", 0, 0, 0, 1, 0x80FF4020, 0xFF010203, BLACK, 40, 5, 1.0001, 0.5, false }
        light = Light(Space(), { 0, 0, 9 }, nil, nil, { C3DLight = spot })
        G.SetLightVector(light, 4, 0, 2, 1, 0, 2, 0, 0, 1))");
    EXPECT_EQ(Eval("G.GetLightColor(light, 0)"), "255 64 32");
    EXPECT_EQ(Eval("G.GetLightColor(light, 1)"), "1 2 3");
    // The cones are stored as cosines and given in degrees: 0.5 becomes 60. The 1.0001 is more
    // than a cosine can be and has to come out as 0 degrees.
    EXPECT_THAT(EvalNumbers("G.GetLightProperties(light)"), AreNear({1, 5, 40, 0, 60}));
    EXPECT_THAT(EvalNumbers("G.GetLightVector(light, 0)"), AreNear({4, 0, 2}));
    EXPECT_THAT(EvalNumbers("G.GetLightVector(light, 1)"), AreNear({1, 0, 2}));

    // The parentheses cut each call down to one value, so a call that returns nothing shows as
    // nil.
    EXPECT_EQ(Eval("(G.GetLightVector(light, 3)), (G.GetLightColor(light, -1))"), "nil nil");
    m_log.Clear();
}

} // namespace
} // namespace zarn

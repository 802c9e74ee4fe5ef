/*
 * Drives a controller with pointer and wheel messages and checks where the camera, or the object
 * it turns, ends up. Settings are written to a property section and loaded from it, so the tests
 * that use Control also cover that round trip. Input passes from the view to the camera and on to
 * its controller, which moves the eye and the target; a fling goes on in later frames. OnOrbit
 * gives the expected places.
 */
#include "Main/GraphicFramework/Scene/World/BaseController.h"
#include "tests/Scene/Camera/CameraTest.h"

#include <cmath>

namespace zarn {
namespace {

// The button bits that Windows sends with mouse messages, which can be combined, as in kRight |
// kMiddle.
constexpr uintptr_t kLeft = 0x1;
constexpr uintptr_t kRight = 0x2;
constexpr uintptr_t kMiddle = 0x10;

// A point around the origin, from angles in degrees: OnOrbit(180, 0) is the fixture's eye, (-10,
// 0, 0), and a positive pitch lifts it.
CVector3 OnOrbit(float heading, float pitch, float distance = 10.0f)
{
    heading *= kDegreesToRadians;
    pitch *= kDegreesToRadians;
    return CVector3(std::cos(heading) * std::cos(pitch), std::sin(heading) * std::cos(pitch), std::sin(pitch)) *
           distance;
}

/// The camera starts at the heading 180°.
class Controller : public CCameraTest {
protected:
    /// The left button turns by half a degree for each pixel, and pitches from -30° to 60°. The right one pans by a
    /// quarter of a unit, and the wheel zooms by a tenth.
    static SControllerSettings Orbit(uint32_t options = 0)
    {
        SControllerSettings settings;
        settings.options = options;
        settings.CodesOf(ControllerInput::Rotate) = {CODE_LEFT_DRAG};
        settings.CodesOf(ControllerInput::ViewPanning) = {CODE_RIGHT_DRAG};
        settings.CodesOf(ControllerInput::Zoom) = {CODE_WHEEL};
        settings.head.speed = 0.5f;
        // The order is lowest, highest, speed, as it is for the head and the zoom.
        settings.pitch = {-30.0f, 60.0f, 0.5f};
        settings.panningSpeed = 0.25f;
        return settings;
    }

    static CBaseController& Control(C3DObject* object, const SControllerSettings& settings)
    {
        CDataStorage properties;
        settings.Write(properties.WriteSection("CBaseController", SControllerSettings::kVersion));
        object->SetController(true, &properties);
        return *object->GetController();
    }

    void Drag(uintptr_t buttons, int dx, int dy, uint32_t milliseconds = 10)
    {
        // The first move with the button down sets the point from which the drag is measured, so
        // dx and dy are its whole length. The frame between the moves supplies the time from which
        // a fling gets its speed.
        Pointer(MSG_MOUSE_MOVE, {0, 0}, buttons);
        m_scene.RunFrames(1, milliseconds);
        Pointer(MSG_MOUSE_MOVE, {dx, dy}, buttons);
        EXPECT_EQ(Pointer(MSG_LBUTTON_UP, {dx, dy}), RESULT_NOT_HANDLED);
    }

    // A notch is 120 units in the high word. The cast to 16 bits keeps the sign out of the bits
    // above: five notches back are -600, stored as 64936.
    Result Wheel(int notches) { return Pointer(MSG_MOUSE_WHEEL, {5, 5}, uintptr_t{uint16_t(notches * 120)} << 16); }
};

TEST_F(Controller, ADragOrbitsWithinTheLimits)
{
    SControllerSettings settings = Orbit();
    settings.head = {100.0f, 200.0f, 0.5f};
    Control(m_camera, settings);
    const struct {
        int dx, dy;
        float heading, pitch;
    } steps[] = {{60, 0, 150, 0}, {0, 40, 150, 20}, {-20, 500, 160, 60}, {-200, -500, 200, -30}, {250, 60, 100, 0}};
    // Each drag starts where the last one ended. Sixty pixels to the right take 30° off the
    // heading, from 180° to 150°. In the fourth step the pitch stops at -30°, and the excess is
    // not remembered: 60 pixels down then bring it straight back to 0°.
    for (const auto& step : steps) {
        Drag(kLeft, step.dx, step.dy);
        EXPECT_TRUE(IsNear(Eye(), OnOrbit(step.heading, step.pitch), 0.01f)) << step.dx << ", " << step.dy;
        EXPECT_TRUE(IsNear(Target(), kZeroVector, 0.01f));
    }
}

TEST_F(Controller, TellsTheViewThatItHasTakenADragAndThenGetsItPastTheObjects)
{
    Control(m_camera, Orbit());
    int started = 0;
    m_view->RegisterMessageProc(MSG_START_CONTROL, MakeHandler([&] { return ++started, RESULT_OK; }));
    // The box accepts each move, so a drag sent by the usual way would end at the box.
    m_scene.AddBox(m_world, kZeroVector)->RegisterMessageProc(MSG_MOUSE_MOVE, MakeHandler([] { return RESULT_OK; }));
    Draw();
    Pointer(MSG_MOUSE_MOVE, {2, 32}, kLeft);
    EXPECT_EQ(started, 1);

    CWindowMessageData overTheBox(nullptr, kLeft, CWindowMessageData::PackPoint({32, 32}));
    // Under control, the view wraps the original message and its data in another, which goes to
    // the controller and not to the box. The pointer has gone from x = 2 to x = 32, and 30 pixels
    // are 15°.
    CTemplateMessageData2<int, CMessageData*> input(MSG_MOUSE_MOVE, &overTheBox);
    EXPECT_EQ(FromView(MSG_UNDER_CONTROL, &input), RESULT_OK);
    EXPECT_TRUE(IsNear(Eye(), OnOrbit(165, 0), 0.01f));
}

TEST_F(Controller, LookingAroundAndPanningMoveTheTarget)
{
    Control(m_camera, Orbit(CONTROLLER_LOOK_AROUND));
    // Eight pixels right and four down, at a quarter of a unit each, shift eye and target by two
    // to the left and one up, as if the scene were dragged along.
    Drag(kRight, 8, 4);
    EXPECT_TRUE(IsNear(Target(), {0, 2, 1}));
    // Turns by 90° to the right, but about the eye: the eye stays and the target swings around it,
    // where an orbit would do the opposite.
    Drag(kLeft, 180, 0);
    EXPECT_TRUE(IsNear(Eye(), {-10, 2, 1}));
    EXPECT_TRUE(IsNear(Target(), {-10, -8, 1}, 0.01f));
}

TEST_F(Controller, TheWheelZoomsWithinTheLimitsAndNeverThroughTheTarget)
{
    SControllerSettings limited = Orbit(), confined = Orbit();
    // Twelve notches would pass the target, so the limited zoom stops at 8.5 and the unlimited one
    // leaves the distance at 10. Notches add up without compounding: five back give 10 + 5 = 15,
    // which the limit cuts to 12.
    limited.zoomLimited = true;
    limited.zoom = {8.5f, 12.0f, 0.1f};
    // The box keeps the eye from going beyond x = -11, so the zoom out to 15 stops at 11.
    confined.range = CBox({-11, -1, -1}, kOneVector);
    const struct {
        SControllerSettings settings;
        int notches;
        float distance;
    } cases[] = {{Orbit(), 1, 9},     {Orbit(), -5, 15}, {Orbit(), 12, 10},
                 {limited, 12, 8.5f}, {limited, -5, 12}, {confined, -5, 11}};
    for (const auto& [settings, notches, distance] : cases) {
        // The cases share one camera, so each begins again from the distance 10.
        m_camera->SetCamVector(kEye, kZeroVector, kAxisZ);
        Control(m_camera, settings);
        EXPECT_EQ(Wheel(notches), RESULT_OK);
        EXPECT_TRUE(IsNear(Eye(), {-distance, 0, 0})) << notches;
    }
}

TEST_F(Controller, ZoomScalesAnOrthographicWindowAndCanAimAtTheGround)
{
    m_camera->SetProjectionInfo(ProjectionInfo::Bounds, std::array{-400.0f, 300.0f, 400.0f, -300.0f});
    m_camera->SetProjectionInfo(ProjectionInfo::Mode, 0.0f);
    Control(m_camera, Orbit());
    Wheel(5);
    // Five notches of a tenth halve the window, from 300 to 150.
    EXPECT_FLOAT_EQ(m_camera->GetProjectionInfo(ProjectionInfo::Top), 150.0f);

    // The line of sight falls at 45° and meets the ground at the origin, far beyond the target.
    // The ground zoom halves the way to that point and makes it the target; a plain zoom would
    // have closed in on (-9, 0, 9).
    m_camera->SetCamVector({-10, 0, 10}, {-9, 0, 9}, kAxisZ);
    Control(m_camera, Orbit(CONTROLLER_GROUND_ZOOM));
    Wheel(5);
    EXPECT_TRUE(IsNear(Eye(), {-5, 0, 5}, 0.01f));
    EXPECT_TRUE(IsNear(Target(), kZeroVector, 0.01f));
}

TEST_F(Controller, AFlingGoesOnAndDiesAway)
{
    CBaseController& controller = Control(m_camera, Orbit(CONTROLLER_INERTIA));
    Drag(kLeft, 20, 0, 50);
    EXPECT_FALSE(m_camera->IsInRunMap()) << "too short";

    // 50° in a fifth of a second, of which four fifths are left in the next frame.
    Drag(kLeft, 100, 0, 200);
    // The drag's speed is 250° a second. Four fifths of it, for a tenth of a second, make the last
    // 20° of the sum below.
    controller.Run(0.1f);
    EXPECT_TRUE(IsNear(Eye(), OnOrbit(180 - 10 - 50 - 20, 0), 0.01f));
    m_scene.RunFrames(2);
    EXPECT_TRUE(m_camera->IsInRunMap());
    // While the heading falls from 180° toward 0°, x grows, so this shows that the turn has gone
    // past 99°.
    EXPECT_GT(Eye().x, OnOrbit(99, 0).x);
    m_scene.RunFrames(80);
    EXPECT_FALSE(m_camera->IsInRunMap());
}

TEST_F(Controller, TurnsAnObjectAboutItsPivotAsTheCameraSeesIt)
{
    // The controller knows the sender of a message by its ID and asks that view which camera it
    // shows, since the box has no line of sight of its own.
    struct CShowingView : CGraphicObject {
        using CGraphicObject::CGraphicObject;
        CGeneralID<1000> GetShownCamera() const override { return camera; }
        CGeneralID<1000> camera;
    } view(m_scene.GetContext());
    view.camera = m_camera->GetID();

    C3DObject* box = m_scene.AddBox(m_world, kZeroVector);
    SControllerSettings settings = Orbit(CONTROLLER_OBJECT_ROTATION);
    settings.pivot = kAxisZ;
    CBaseController& controller = Control(box, settings);
    // The first point starts the drag. The second asks for a turn of 90° and a pitch of 200°,
    // which the limit cuts to 60°, so the upright axis ends 30° above the horizontal.
    for (const CPoint2 point : {CPoint2(0, 0), CPoint2(180, 400)}) {
        CWindowMessageData input(nullptr, kLeft, CWindowMessageData::PackPoint(point));
        controller.MessageProc(view.GetID(), MSG_MOUSE_MOVE, &input);
    }

    // The side that faced the camera has gone to the right, and the top leans toward the camera as far as it may.
    const CMatrix4& world = box->GetPositionObject()->GetWorldMatrix();
    EXPECT_TRUE(IsNear(world.TransformDirection(-kAxisX), -kAxisY, 0.01f));
    EXPECT_TRUE(IsNear(world.TransformDirection(kAxisZ), OnOrbit(180, 30, 1), 0.01f));
    // The pivot must not move, although the box's origin does.
    EXPECT_TRUE(IsNear(world * kAxisZ, kAxisZ, 0.01f));
}

TEST_F(Controller, IsSwitchedByMessageUntilItIsDeleted)
{
    // The switch arrives as text, and both a number and a word are understood.
    CTemplateMessageData<STRING> off("0"), on("true");
    Control(m_camera, Orbit());
    m_camera->SendToSelf(MSG_CONTROLLER_ENABLE, &off);
    EXPECT_EQ(Wheel(1), RESULT_NOT_HANDLED);
    m_camera->SendToSelf(MSG_CONTROLLER_ENABLE, &on);
    EXPECT_EQ(Wheel(1), RESULT_OK);
    m_camera->SetController(false);
    EXPECT_EQ(m_camera->SendToSelf(MSG_CONTROLLER_ENABLE, &on), RESULT_NOT_HANDLED);
}

TEST_F(Controller, ReadsAnOldSectionWithSwitchesAndAVerticalModifier)
{
    CDataStorage properties;
    // The head's limits are stored highest first here and must come out in order, while the pitch
    // of -89 and the zoom of 0.1 are raised to the least values allowed, -75 and 1. Separate
    // switches become option bits.
    properties.WriteSection("CBaseController", "CBaseController-5")
        << 1 << true << 1 << true << 90.0f << -90.0f << 0.2f << true << -89.0f << 10.0f << 0.3f << true // rotation
        << 1 << 4 << 2 << true << 9.0f << 1.0f << 0.5f                                                  // panning
        << 1 << 0xFFFF << true << 0.1f << 20.0f << 0.25f                                                // zoom
        << true << 2.0f << 4 << 0;                                                                      // moving
    m_camera->SetController(true, &properties);

    const SControllerSettings& settings = m_camera->GetController()->GetSettings();
    EXPECT_EQ(settings.options, CONTROLLER_LOOK_AROUND | CONTROLLER_INERTIA);
    EXPECT_EQ(std::pair(settings.head.min, settings.head.max), std::pair(-90.0f, 90.0f));
    EXPECT_EQ(std::pair(settings.pitch.min, settings.zoom.min), std::pair(-75.0f, 1.0f));
    // With both buttons down the drag is vertical: six pixels at half a unit lift the eye by 3,
    // and the six sideways are ignored.
    Drag(kRight | kMiddle, 6, 6);
    EXPECT_TRUE(IsNear(Eye(), {-10, 0, 3}));
    // The middle button alone raises the eye by 2 in a single message.
    Pointer(MSG_MOUSE_MOVE, {0, 0}, kMiddle);
    EXPECT_TRUE(IsNear(Eye(), {-10, 0, 5}));
}

TEST_F(Controller, ReadsTheLatestSectionAndStopsACountAtItsEnd)
{
    CDataStorage properties;
    // The count claims INT32_MAX codes, but one follows. The reader must stop at the end of the
    // section and keep that one, without trusting the count.
    properties.WriteSection("CBaseController", "CBaseController-v009")
        << 0x8 << true << -kOneVector << kOneVector << 0 << true << 0 << INT32_MAX << 0xFFFF;
    m_camera->SetController(true, &properties);

    const SControllerSettings& settings = m_camera->GetController()->GetSettings();
    EXPECT_EQ(settings.options, CONTROLLER_GROUND_ZOOM);
    EXPECT_TRUE(IsNear(settings.range.value(), kUnitBox));
    EXPECT_EQ(settings.CodesOf(ControllerInput::Zoom), std::vector<int32_t>{CODE_WHEEL});
}

} // namespace
} // namespace zarn

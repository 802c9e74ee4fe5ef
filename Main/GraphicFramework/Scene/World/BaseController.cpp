/*
 * Turns mouse messages into orbiting, panning and zooming of the object that the controller
 * belongs to. MessageProc matches a message against the codes in the settings, and ApplyInput
 * scales the pointer's movement and passes it to a turn, a pan or a zoom. Those read eye, target
 * and up from the object's position, compute new ones and write them back through the range check;
 * with CONTROLLER_OBJECT_ROTATION, turning rotates the object itself as a camera sees it. The
 * gesture state links the messages: PressStart notes where a drag began, PressEnd may turn it into
 * a velocity, and Run spends that frame by frame until CheckRun cancels the run request.
 */
#include "Main/GraphicFramework/Scene/World/BaseController.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CBaseController";

// The first parameter of a pointer message: the buttons that are down, and above them the turn of the wheel.
constexpr uintptr_t kLeftButton = 0x1;
constexpr uintptr_t kRightButton = 0x2;
constexpr uintptr_t kMiddleButton = 0x10;

/// A drag that is no longer than this leaves no inertia.
constexpr uint32_t kShortestFlingMs = 50;
/// For each frame, however long that is.
constexpr float kInertiaDecay = 0.8f;

// The button bits count for a move message alone, so a drag code and the wheel code can't both
// match one message. An unknown code matches nothing.
bool MatchesCode(int32_t code, int message, uintptr_t wParam)
{
    const uintptr_t dragged = message == MSG_MOUSE_MOVE ? wParam : 0;
    switch (code) {
    case CODE_LEFT_DRAG:
        return dragged & kLeftButton;
    case CODE_RIGHT_DRAG:
        return dragged & kRightButton;
    case CODE_MIDDLE_DRAG:
        return dragged & kMiddleButton;
    case CODE_WHEEL:
        return message == MSG_MOUSE_WHEEL;
    default:
        return false;
    }
}

CQuaternion MakeRotation(const CVector3& axis, float degrees)
{
    CQuaternion rotation = kIdentityQuaternion;
    rotation.SetQuaternion(axis, degrees * kDegreesToRadians);
    return rotation;
}

// Gives both outcomes of one turn: the target swung about the old eye, and the eye swung about the
// old target. The caller uses one of them. With the eye at (0, 0, 0), the target at (10, 0, 0) and
// a turn that takes the sight to (0, 10, 0), the target lands on (0, 10, 0) or the eye on (10,
// -10, 0).
void TurnAboutEachOther(const CVector3& eye, const CVector3& target, const CQuaternion& rotation, CVector3& outEye,
                        CVector3& outTarget)
{
    const CVector3 sight = rotation.MulVec(target - eye);
    const CVector3 turnedEye = target - sight;
    outTarget = eye + sight;
    outEye = turnedEye;
}

/// The turn, or else the one that ends on the nearer limit. The limits are an arc of the circle.
float LimitHeadTurn(float heading, float degrees, float min, float max)
{
    constexpr float kFullCircle = 360.0f;
    // Measured from the middle of the arc and wrapped to -180..180, so that limits may span the
    // 180 degree seam. With limits 150 and 210, heading -170 and a turn of 30, this is 40, beyond
    // the half width of 30; the result is then 20, which ends on 210.
    const float fromMiddle = std::remainder(heading + degrees - 0.5f * (min + max), kFullCircle);
    if (std::fabs(fromMiddle) <= 0.5f * (max - min))
        return degrees;
    return std::remainder((fromMiddle > 0.0f ? max : min) - heading, kFullCircle);
}

/// Moves an object back, after a scope, so that one of its points is where it was. Either may be absent.
class [[nodiscard]] CPivotGuard {
public:
    // Without a pivot the position is dropped too, and both ends of the guard do nothing.
    CPivotGuard(CPositionObject* position, const std::optional<CVector3>& pivot)
        : m_position(pivot ? position : nullptr), m_pivot(pivot.value_or(kZeroVector))
    {
        // Where the pivot is in the world before the scope changes anything, so the guard must be
        // made ahead of the change.
        if (m_position)
            m_anchor = m_position->GetWorldMatrix() * m_pivot;
    }

    ~CPivotGuard()
    {
        if (m_position) {
            // The pivot turned and scaled but not moved. With the anchor at (5, 0, 0) and an arm
            // that is now (0, 1, 0), the object goes to (5, -1, 0), and the pivot is back on the
            // anchor.
            const CVector3 arm = m_position->GetWorldMatrix().TransformDirection(m_pivot);
            m_position->SetMotionData(MotionType::WorldPosition, m_anchor - arm);
        }
    }

private:
    CDeletionPin m_pin;
    CPositionObject* const m_position;
    const CVector3 m_pivot;
    CVector3 m_anchor;
};

} // namespace

// The id is kept beside the pointer so that the destructor can find out whether the object still
// exists without touching the pointer.
CBaseController::CBaseController(CGlobalData* context, CDataStorage* properties, CGraphicBase* object)
    : CCommon(context), m_object(object), m_objectID(object ? object->GetID() : CGeneralID<1000>())
{
    LoadProperty(properties);
    if (m_object)
        m_object->RegisterMessageProc(MSG_CONTROLLER_ENABLE, this, &CBaseController::EnableHandler, m_key);
}

CBaseController::~CBaseController()
{
    // The deletion pin can make a controller outlast its object.
    if (CBase* object = FindObject(GetGlobalData(), m_objectID)) {
        object->UnregisterMessageProc(MSG_CONTROLLER_ENABLE, m_key);
        // Cancels a pending run, which needs the object, and so happens only while that can still
        // be found.
        StopSmoothMoving();
    }
}

// Settings

void CBaseController::Reset()
{
    // Must come before the gesture is cleared: it brings the velocities to zero through CheckRun,
    // which withdraws the run request.
    StopSmoothMoving();
    m_settings = {};
    m_gesture = {};
    m_rotationCamera = {};
    m_enabled = true;
}

Result CBaseController::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    if (!section)
        return storage->GetData(kSection, true) ? RESULT_NO_DATA : RESULT_NOT_HANDLED;
    // Not before the section is found, so a failed load keeps the present settings. A successful
    // one also enables the controller and forgets the rotation camera.
    Reset();
    m_settings = SControllerSettings::Read(*section, version);
    return RESULT_OK;
}

Result CBaseController::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    m_settings.Write(storage->WriteSection(kSection, SControllerSettings::kVersion));
    return RESULT_OK;
}

Result CBaseController::EnableHandler(CMessageData* data)
{
    const STRING* text = PayloadOf<STRING>(data);
    if (!Verify(text))
        return RESULT_INVALID_CALL;
    // Any other text disables the controller.
    m_enabled = *text == "true" || *text == "1";
    return RESULT_OK;
}

// Input

Result CBaseController::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const auto* event = dynamic_cast<CWindowMessageData*>(data);
    if (!event || !m_object || !GetTimeManager())
        return RESULT_INVALID_CALL;
    if (!m_enabled)
        return RESULT_NOT_HANDLED;
    // The camera shown by the first sender is kept until Reset, and later input turns the object
    // relative to it, whichever view sends that.
    if (m_settings.HasOption(CONTROLLER_OBJECT_ROTATION) && m_rotationCamera.IsNull()) {
        const CGraphicObject* view = GraphicOf(FindObject(GetGlobalData(), sender));
        if (!view)
            return RESULT_NOT_HANDLED;
        m_rotationCamera = view->GetShownCamera();
    }

    // A key message has no point.
    const CPoint2 point = GetMessageGroup(message) == MSG_GROUP_MOUSE ? event->GetMousePoint() : m_gesture.lastPoint;
    const InputType input = MatchInput(message, event->wparam);
    // Another kind of input starts a new gesture at the present point, so its first drag delta is
    // zero instead of a jump.
    if (std::exchange(m_gesture.lastInput, input) != input)
        m_gesture.pressed = false;
    if (input == InputType::None) {
        // A move without the right buttons, or their release, ends up here, and this is where a
        // drag passes into inertia.
        PressEnd(point);
        m_gesture.lastPoint = point;
        return RESULT_NOT_HANDLED;
    }

    if (!m_gesture.pressed)
        PressStart(input, point);
    CVector3 delta = point - m_gesture.lastPoint;
    // A wheel message has a turn instead of a path: one notch forward gives -1. It doesn't mark
    // the gesture as pressed, so the next wheel message starts afresh.
    if (message == MSG_MOUSE_WHEEL)
        delta.x = delta.y = static_cast<float>(event->GetWheelTurn()) / -CWindowMessageData::kWheelNotch;
    else
        m_gesture.pressed = true;

    const Result result = ApplyInput(input, delta.x, delta.y);
    m_gesture.lastPoint = point;
    return result;
}

bool CBaseController::CheckKeyInput(InputType input, int message, uintptr_t wParam) const
{
    const SControllerSettings::Codes& codes = m_settings.CodesOf(input);
    // All codes of an input must match together. The test for empty is needed because all_of is
    // true for an empty list, and an input without codes would then match every message.
    return !codes.empty() &&
           std::all_of(codes.begin(), codes.end(), [&](int32_t code) { return MatchesCode(code, message, wParam); });
}

CBaseController::InputType CBaseController::MatchInput(int message, uintptr_t wParam) const
{
    // The first match wins, and extra buttons don't prevent one. If one input asks for the left
    // button and another for left and right, the lower index gets the drag while both are down.
    // The codes must be stored in the order of InputType.
    for (size_t index = 0; index < m_settings.codes.size(); ++index) {
        if (CheckKeyInput(static_cast<InputType>(index), message, wParam))
            return static_cast<InputType>(index);
    }
    return InputType::None;
}

// RESULT_OK says that the input was consumed; the result of the movement itself is dropped.
Result CBaseController::ApplyInput(InputType input, float dx, float dy)
{
    switch (input) {
    case InputType::Rotate:
        // At a speed of 0.5, a drag of 10 pixels to the right turns the head by -5 degrees.
        Rotate(-dx * m_settings.head.speed, dy * m_settings.pitch.speed);
        return RESULT_OK;
    case InputType::VerticalPanning:
        Panning(0.0f, 0.0f, dy * m_settings.panningSpeed);
        return RESULT_OK;
    case InputType::ViewPanning:
        ViewPanning(dx * m_settings.panningSpeed, dy * m_settings.panningSpeed);
        return RESULT_OK;
    case InputType::Zoom:
        Zoom(dy * m_settings.zoom.speed);
        return RESULT_OK;
    case InputType::MoveUp:
    case InputType::MoveDown:
        // These leave the input to others as well.
        MoveEye(input == InputType::MoveUp ? m_settings.moveStep : -m_settings.moveStep);
        break;
    case InputType::None:
        break;
    }
    return RESULT_NOT_HANDLED;
}

void CBaseController::ResetMouseData(CMessageData* data)
{
    const auto* event = dynamic_cast<CWindowMessageData*>(data);
    if (!event || !m_object || !GetTimeManager() || !m_enabled)
        return;
    const CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    // The message may carry no useful pointer position, so the window's current point is
    // preferred.
    PressEnd(manager ? manager->GetCurrentPoint(event->window) : event->GetMousePoint());
}

// Inertia

void CBaseController::PressStart(InputType input, const CPoint2& point)
{
    StopSmoothMoving();
    m_gesture.lastPoint = point;
    m_gesture.press.reset();
    // No other input records a press, so PressEnd finds nothing to turn into inertia after a pan
    // or a zoom.
    if (input == InputType::Rotate && m_settings.HasOption(CONTROLLER_INERTIA))
        m_gesture.press = {point, GetTimeManager()->GetCurrentTime()};
}

void CBaseController::PressEnd(const CPoint2& point)
{
    m_gesture.pressed = false;
    // The press is taken out, so it can't fling twice. Without one the duration is 0 and the
    // function returns early, which lets running inertia go on while the mouse moves with no
    // button held.
    const std::optional<SPress> press = std::exchange(m_gesture.press, std::nullopt);
    const uint32_t duration = press ? GetTimeManager()->GetCurrentTime() - press->time : 0;
    if (duration <= kShortestFlingMs)
        return;

    // The average over the whole drag. 100 pixels to the right in 500 ms are 200 pixels per
    // second, and at a speed of 0.5 the head velocity is -100 degrees per second, with the same
    // signs as in ApplyInput.
    const CVector3 pixelsPerSecond = CVector3(point - press->point) * (1000.0f / static_cast<float>(duration));
    m_gesture.headVelocity = -pixelsPerSecond.x * m_settings.head.speed;
    m_gesture.pitchVelocity = pixelsPerSecond.y * m_settings.pitch.speed;
    CheckRun();
}

void CBaseController::Run(float seconds)
{
    // The decay comes before the turn: from -100 degrees per second, a frame of 0.02 s continues
    // at -80 and turns by -1.6 degrees.
    m_gesture.headVelocity *= kInertiaDecay;
    m_gesture.pitchVelocity *= kInertiaDecay;
    Rotate(m_gesture.headVelocity * seconds, m_gesture.pitchVelocity * seconds);
    CheckRun();
}

void CBaseController::StopSmoothMoving()
{
    m_gesture.headVelocity = m_gesture.pitchVelocity = 0.0f;
    CheckRun();
}

void CBaseController::CheckRun()
{
    const bool moving = !IsNearZero(m_gesture.headVelocity) || !IsNearZero(m_gesture.pitchVelocity);
    // The request is sent on a change alone, so starting and stopping alternate however often this
    // is called.
    if (std::exchange(m_smoothMoving, moving) != moving)
        RequestRun(m_object, RUN_CONTROLLER, moving, this);
}

// Turning

void CBaseController::CalcHead(const CVector3& eye, const CVector3& target, const CVector3& up, CVector3& outEye,
                               CVector3& outTarget, float degrees, float min, float max)
{
    // The heading is that of the eye as seen from the target, in the ground plane: an eye at (0,
    // -5) from the target has -90 degrees.
    const CVector3 back = eye - target;
    const float heading = std::atan2(back.y, back.x) * kRadiansToDegrees;
    TurnAboutEachOther(eye, target, MakeRotation(up, LimitHeadTurn(heading, degrees, min, max)), outEye, outTarget);
}

void CBaseController::CalcPitch(const CVector3& eye, const CVector3& target, const CVector3& up, CVector3& outEye,
                                CVector3& outTarget, float degrees, float min, float max)
{
    const CVector3 sight = target - eye;
    // Positive when the sight goes down, as z points up.
    const float pitch = std::atan2(-sight.z, sight.Length(false)) * kRadiansToDegrees;
    // What the limits leave of the turn: at a pitch of 75 with a maximum of 80, a turn of 10
    // becomes 5.
    const float turn = SControlledRange{min, max, 0.0f}.Limit(pitch + degrees) - pitch;
    TurnAboutEachOther(eye, target, MakeRotation(up.CrossProduct(sight), turn), outEye, outTarget);
}

void CBaseController::Rotate(float headDegrees, float pitchDegrees)
{
    if (m_settings.HasOption(CONTROLLER_OBJECT_ROTATION)) {
        RotateForObject(headDegrees, pitchDegrees);
    } else {
        // Each turn reads the position anew, so the pitch builds on the head turn that has just
        // been written.
        RotateHead(headDegrees);
        RotatePitch(pitchDegrees);
    }
}

Result CBaseController::RotateHead(float degrees)
{
    return Turn(CalcHead, degrees, m_settings.head);
}

Result CBaseController::RotatePitch(float degrees)
{
    return Turn(CalcPitch, degrees, m_settings.pitch);
}

Result CBaseController::Turn(decltype(CalcHead)* calculate, float degrees, const SControlledRange& limits)
{
    CVector3 eye, target, up;
    if (const Result result = GetEyeTargetUp(eye, target, up); IsFailed(result))
        return result;
    CVector3 turnedEye, turnedTarget;
    calculate(eye, target, up, turnedEye, turnedTarget, degrees, limits.min, limits.max);
    // Looking around keeps the eye and moves the target; otherwise the eye orbits a fixed target.
    return m_settings.HasOption(CONTROLLER_LOOK_AROUND)
               ? SetEyeTargetUpWithCheckingRangeConstraint(eye, turnedTarget, up)
               : SetEyeTargetUpWithCheckingRangeConstraint(turnedEye, target, up);
}

Result CBaseController::RotateForObject(float headDegrees, float pitchDegrees)
{
    if (IsNearZero(headDegrees) && IsNearZero(pitchDegrees))
        return RESULT_OK;
    if (!m_object || m_rotationCamera.IsNull())
        return RESULT_FAIL;
    const auto* camera = dynamic_cast<C3DCamera*>(GraphicOf(FindObject(GetGlobalData(), m_rotationCamera)));
    CPositionObject* position = m_object->GetPositionObject();
    if (!Verify(camera && position))
        return RESULT_FAIL;

    // The pitch is how far the object's top leans toward the camera.
    const CMatrix4 cameraAxes = camera->GetCurrentMatrix(MatrixType::View).Invert();
    const CVector3 top = position->GetWorldMatrix().GetColumn(2).Normalized();
    // Rounding can take the product of two unit vectors slightly past 1, where asin has no result.
    // A lean of 0.5 is a pitch of 30 degrees.
    const float lean = std::clamp(top.DotProduct(cameraAxes.GetColumn(2).Normalized()), -1.0f, 1.0f);
    const float pitch = std::asin(lean) * kRadiansToDegrees;
    const CQuaternion tilt =
        MakeRotation(cameraAxes.GetColumn(0), m_settings.pitch.Limit(pitch + pitchDegrees) - pitch);

    CVector3 angles = position->GetMotionData(MotionType::WorldRotation);
    // The head turn goes into the object's own z angle, while the tilt is about the camera's
    // horizontal axis.
    angles.z += LimitHeadTurn(angles.z, headDegrees, m_settings.head.min, m_settings.head.max);
    CMatrix4 turned = kIdentityMatrix;
    turned.Rotate(angles);

    const CPivotGuard pivot(position, m_settings.pivot);
    // The right factor acts first: the object spins, then is tilted in world space. The guard
    // above then moves the pivot back.
    position->SetMotionData(MotionType::WorldRotation, (tilt.ConvertToMatrix() * turned).GetRotation());
    return RESULT_OK;
}

// Zooming and panning

Result CBaseController::Zoom(float amount)
{
    CVector3 eye, target, up;
    if (const Result result = GetEyeTargetUp(eye, target, up); IsFailed(result))
        return result;
    // The target is chosen again only after the pointer has moved, so repeated notches at one
    // point keep approaching the same spot.
    if (m_settings.HasOption(CONTROLLER_GROUND_ZOOM) && m_gesture.zoomPoint != m_gesture.lastPoint) {
        m_gesture.zoomPoint = m_gesture.lastPoint;
        target = AimAtGround(eye, target);
    }

    CVector3 back = eye - target;
    // Normalize answers the former length and leaves a unit vector. A distance of 10 and an amount
    // of -0.1 give 9; an amount of -1 or less would reach or pass the target.
    float distance = back.Normalize() * (1.0f + amount);
    if (m_settings.zoomLimited)
        distance = m_settings.zoom.Limit(distance);
    // The eye would go through the target, and look the other way.
    if (!(distance > 0.0f))
        return RESULT_OK;
    return ZoomBody(distance, target + back * distance, target, up);
}

/// Where a camera looks at the ground, at most half way to its far plane. Failing that, the target that there is.
CVector3 CBaseController::AimAtGround(const CVector3& eye, const CVector3& target) const
{
    // Zoom gets here only after GetEyeTargetUp has succeeded, so the object isn't null.
    const auto* camera = m_object->GetFO<C3DCamera>(FOID_3D_CAMERA);
    if (!camera)
        return target;
    const CMatrix4 toWorld = camera->GetCurrentMatrix(MatrixType::ViewProjection).Invert();
    CVector3 ground;
    // The line runs through the centre of the view, from depth 0 to depth 1, and not through the
    // pointer.
    if (!kGroundPlane.GetContactPoint(toWorld * kZeroVector, toWorld * kAxisZ, ground))
        return target;
    CVector3 sight = ground - eye;
    const float distance = sight.Normalize();
    // With the ground 900 away and the far plane at 1000, the target is set 500 away.
    return eye + sight * std::min(distance, 0.5f * camera->GetProjectionInfo(ProjectionInfo::Far));
}

Result CBaseController::ZoomBody(float, const CVector3& eye, const CVector3& target, const CVector3& up)
{
    return SetEyeTargetUpWithCheckingRangeConstraint(eye, target, up);
}

Result CBaseController::Panning(float dx, float dy, float dz)
{
    CVector3 eye, target, up;
    if (const Result result = GetEyeTargetUp(eye, target, up); IsFailed(result))
        return result;
    const CVector3 offset(dx, dy, dz);
    // Eye and target get the same offset, which keeps the direction of sight unless the range cuts
    // one of them off.
    return SetEyeTargetUpWithCheckingRangeConstraint(eye + offset, target + offset, up);
}

Result CBaseController::ViewPanning(float dx, float dy)
{
    CVector3 eye, target, up;
    if (const Result result = GetEyeTargetUp(eye, target, up); IsFailed(result))
        return result;
    // With the sight along (0, 1, 0) and up (0, 0, 1), right is (1, 0, 0) and upward (0, 0, 1).
    const CVector3 right = (target - eye).CrossProduct(up).Normalized();
    CVector3 upward = right.CrossProduct(target - eye);
    // Where height has an input of its own, this one slides over the ground.
    if (!m_settings.CodesOf(InputType::VerticalPanning).empty())
        upward.z = 0.0f;
    // Normalizing after the height is removed keeps the speed independent of the pitch. The camera
    // goes against dx, so the scene follows the pointer.
    const CVector3 offset = upward.Normalized() * dy - right * dx;
    return Panning(offset.x, offset.y, offset.z);
}

Result CBaseController::MoveEye(float dz)
{
    // The target moves along with the eye. A null object fails the cast as well.
    return dynamic_cast<C3DObject*>(m_object) ? Panning(0.0f, 0.0f, dz) : RESULT_INVALID_CALL;
}

// The object

Result CBaseController::SetEyeTargetUpWithCheckingRangeConstraint(CVector3 eye, CVector3 target, const CVector3& up)
{
    if (const std::optional<CBox>& range = m_settings.range) {
        // Each point is clamped by itself, component by component, so at the edge of the box their
        // distance and direction can change.
        eye = ComponentMin(ComponentMax(eye, range->min), range->max);
        target = ComponentMin(ComponentMax(target, range->min), range->max);
    }
    // Lives until the call in the return statement is done, and then puts the pivot back.
    const CPivotGuard pivot(m_object ? m_object->GetPositionObject() : nullptr, m_settings.pivot);
    return SetEyeTargetUp(eye, target, up);
}

CPositionObject* CBaseController::FindPosition() const
{
    return m_object && Verify(m_object->GetPositionObject()) ? m_object->GetPositionObject() : nullptr;
}

// On failure the three vectors are left unset, so callers must check the result before they use
// them.
Result CBaseController::GetEyeTargetUp(CVector3& eye, CVector3& target, CVector3& up)
{
    const CPositionObject* position = FindPosition();
    if (!position)
        return RESULT_INVALID_CALL;
    position->GetEyeTargetUp(eye, target, up, true);
    return RESULT_OK;
}

Result CBaseController::SetEyeTargetUp(const CVector3& eye, const CVector3& target, const CVector3& up)
{
    CPositionObject* position = FindPosition();
    return position ? position->SetEyeTargetUp(eye, target, up, false) : RESULT_INVALID_CALL;
}

} // namespace zarn

/*
 * Advances an object's position, rotation and scale by their speeds, steers them toward a target
 * and sends notices when movement starts, continues or stops. Run drives each step:
 * AdjustMotionDataWithDestination aims the speeds once per target, then RunPosition, RunRotation
 * and RunScale move the channels whose bits are set in m_runningChannels, and IsRealMoving decides
 * from those bits and the forces whether the object still moves. Halt ends one channel, Stop ends
 * them all. SendMovingMsg can run handlers that call back into this object, so state is written
 * before a notice goes out and read again afterwards.
 */
#include "Main/GraphicFramework/Scene/Spatial/MotionObject.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Math/Statistics.h"
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zarn {
namespace {

constexpr char kSection[] = "CMotionObject";
constexpr char kVersion[] = "1";

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr uint32_t kAveragedSteps = 30;

constexpr MotionType kSpeedTypes[] = {
    MotionType::Velocity,         MotionType::Acceleration,
    MotionType::RotationVelocity, MotionType::RotationAcceleration,
    MotionType::ScaleVelocity,    MotionType::ScaleAcceleration,
};

/// The length, negative unless the components add up to more than 0.
float GetSignedLength(const CVector3& v)
{
    // (3, -4, 0) adds up to -1, so its length of 5 comes back as -5, and TurnTo then points the
    // acceleration against the direction.
    return v.x + v.y + v.z > 0.0f ? v.Length() : -v.Length();
}

/// Whether a step has gone as far as was wanted, or the wrong way.
bool HasArrived(const CVector3& moved, const CVector3& wanted)
{
    if (moved.SquaredLength() >= wanted.SquaredLength())
        return true;
    const bool opposite = moved.DotProduct(wanted) < 0.0f;
    if (opposite)
        LogDebug("CMotionObject - stop by opposite direction");
    return opposite;
}

} // namespace

// 725 within 0 to 360 loses ceil(365 / 360) = 2 turns and becomes 5. The bounds must lie at least
// a full turn apart, or the second step could drop the angle below `min`.
float ArrangeAngle(float angle, float min, float max)
{
    if (angle < min)
        angle += std::ceil((min - angle) / kFullTurn) * kFullTurn;
    if (angle > max)
        angle -= std::ceil((angle - max) / kFullTurn) * kFullTurn;
    return angle;
}

CMotionObject::CMotionObject(CPositionObject& position) : m_position(position) {}

CMotionObject::~CMotionObject() = default;

// Properties

Result CMotionObject::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;

    const auto isSet = [this](MotionType type) { return !GetMotionData(type).Equal(kZeroVector); };
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    // The count comes first because only speeds that are not zero are written, each behind its
    // type. LoadProperty relies on this order, and on the mode bits to know which collision values
    // follow.
    section << static_cast<int32_t>(std::ranges::count_if(kSpeedTypes, isSet));
    for (const MotionType type : kSpeedTypes) {
        if (isSet(type))
            section << static_cast<int32_t>(type) << GetMotionData(type);
    }

    section << static_cast<int32_t>(m_collisionCheckMode);
    if (m_collisionCheckMode & COLLISION_KNEE_HEIGHT)
        section << m_kneeHeight;
    if (m_collisionCheckMode & COLLISION_BASE_ALTITUDE)
        section << m_baseAltitude;
    if (m_collisionCheckMode & COLLISION_GRAVITY)
        section << m_gravity;
    section << (m_stepTimes != nullptr);
    return RESULT_OK;
}

Result CMotionObject::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet* section = storage->ReadSection(kSection);
    if (!section)
        return storage->GetData(kSection, true) ? RESULT_NO_DATA : RESULT_NOT_HANDLED;

    for (int32_t count = section->Read<int32_t>(); count > 0; --count) {
        const auto type = static_cast<MotionType>(section->Read<int32_t>());
        const auto vector = section->Read<CVector3>();
        // A damaged section could hold a huge count, so the first bad read ends the loop.
        if (section->IsWrongFormat())
            break;
        SetMotionData(type, vector);
    }

    m_collisionCheckMode = static_cast<uint32_t>(section->Read(static_cast<int32_t>(m_collisionCheckMode)));
    if (m_collisionCheckMode & COLLISION_KNEE_HEIGHT)
        *section >> m_kneeHeight;
    if (m_collisionCheckMode & COLLISION_BASE_ALTITUDE)
        *section >> m_baseAltitude;
    if (m_collisionCheckMode & COLLISION_GRAVITY)
        *section >> m_gravity;

    m_stepTimes = section->Read(m_stepTimes != nullptr) ? std::make_unique<CStatistics>() : nullptr;
    if (m_stepTimes)
        m_stepTimes->SetMaxCount(kAveragedSteps);
    return RESULT_OK;
}

// Speeds and forces

void CMotionObject::SetMotionData(MotionType type, const CVector3& vector)
{
    const auto set = [&](CVector3& speed, uint32_t channel) {
        speed = vector;
        // A zero vector does not clear the bit: the channel goes on running until something else
        // clears it, such as Halt or Stop.
        if (!vector.Equal(kZeroVector))
            m_runningChannels |= channel;
    };

    switch (type) {
    case MotionType::TotalVelocity:
        // Dropping the gravity part makes the total equal to the vector now given.
        m_baseVelocity = kZeroVector;
        [[fallthrough]];
    case MotionType::Velocity:
        set(m_translation.velocity, DESTINATION_POSITION);
        break;
    case MotionType::Acceleration:
        set(m_translation.acceleration, DESTINATION_POSITION);
        break;
    case MotionType::RotationVelocity:
        set(m_rotation.velocity, DESTINATION_ROTATION);
        break;
    case MotionType::RotationAcceleration:
        set(m_rotation.acceleration, DESTINATION_ROTATION);
        break;
    case MotionType::ScaleVelocity:
        set(m_scale.velocity, DESTINATION_SCALE);
        break;
    case MotionType::ScaleAcceleration:
        set(m_scale.acceleration, DESTINATION_SCALE);
        break;
    default:
        Verify(false);
    }
    m_isMoving = IsRealMoving();
}

CVector3 CMotionObject::GetMotionData(MotionType type) const
{
    switch (type) {
    case MotionType::TotalVelocity:
        return m_translation.velocity + m_baseVelocity;
    case MotionType::Velocity:
        return m_translation.velocity;
    case MotionType::Acceleration:
        return m_translation.acceleration;
    case MotionType::RotationVelocity:
        return m_rotation.velocity;
    case MotionType::RotationAcceleration:
        return m_rotation.acceleration;
    case MotionType::ScaleVelocity:
        return m_scale.velocity;
    case MotionType::ScaleAcceleration:
        return m_scale.acceleration;
    default:
        Verify(false);
        return kZeroVector;
    }
}

void CMotionObject::CopyData(const CMotionObject& source)
{
    for (const MotionType type : kSpeedTypes)
        SetMotionData(type, source.GetMotionData(type));
    // Forces under ids that the source does not have stay in place.
    for (const auto& [id, force] : source.m_forces)
        SetForce(id, force);
}

void CMotionObject::SetForce(const CGeneralID<1000>& id, const CForceInfo& force)
{
    m_forces[id] = force;
    m_isMoving = true;
}

void CMotionObject::ResetForce(const CGeneralID<1000>& id)
{
    m_forces.erase(id);
    m_isMoving = true; // The next step finds out.
}

// Starting and stopping

/// Under gravity it also settles whether the position runs.
bool CMotionObject::IsRealMoving()
{
    // Gravity can pull an object whose own speed is zero, so the accumulated velocity switches the
    // channel on. It is switched off here only when that and the object's own motion are both
    // gone.
    if (m_collisionCheckMode & COLLISION_GRAVITY) {
        if (!m_baseVelocity.Equal(kZeroVector))
            m_runningChannels |= DESTINATION_POSITION;
        else if (m_translation.IsAtRest())
            m_runningChannels &= ~DESTINATION_POSITION;
    }
    // With a target only the steered channels count, so a movement to a position ends on arrival
    // even if the object is still rotating.
    const uint32_t awaited = m_target ? m_runningChannels & m_destinationMode : m_runningChannels;
    return awaited != 0 || !m_forces.empty();
}

void CMotionObject::SendMovingMsg(uint32_t milliseconds)
{
    const CBase* owner = m_position.GetOwner();
    CMainManager* manager = owner ? owner->GetMainManager() : nullptr;
    if (!manager)
        return;

    const CGeneralID<1000> id = owner->GetID();
    // The flag is exchanged before sending, so a nested call from a handler does not send the same
    // notice again.
    if (std::exchange(m_movingStartedSent, m_isMoving) != m_isMoving)
        manager->SendMessage(id, id, m_isMoving ? MSG_MOVING_STARTED : MSG_MOVING_STOPPED);

    if (!m_isMoving || m_movingInterval == 0)
        return;
    m_movingElapsed += milliseconds;
    if (m_movingElapsed >= m_movingInterval) {
        manager->PostMessage(id, id, MSG_MOVING);
        // The rest is dropped: with an interval of 100 and steps of 30, the notice goes out at 120
        // and the count starts again from 0.
        m_movingElapsed = 0;
    }
}

void CMotionObject::Stop(bool reset)
{
    const CDeletionPin pin;
    ResetDestination();
    // Tells a RunPosition further up the call stack not to write its result over the place where a
    // handler stopped the object.
    m_skipPositionUpdate = true;
    m_runningChannels = 0;
    m_baseVelocity = kZeroVector;
    if (reset)
        m_translation = m_rotation = m_scale = {};
    // Without `reset` the object counts as stopped even with forces left; with it, a remaining
    // force keeps it moving.
    m_isMoving = reset && IsRealMoving();
    SendMovingMsg(0);
}

// m_baseVelocity stays, so under gravity IsRealMoving can set the position channel again.
void CMotionObject::Halt(SChannel& speeds, uint32_t channel)
{
    speeds = {};
    m_runningChannels &= ~channel;
}

// The destination

void CMotionObject::SetDestination(CPositionObject& target, uint32_t mode, float easeTime)
{
    // The target may be the one that m_target already holds, so the new reference is taken before
    // the old one is released.
    auto reference = ShareReference(&target);
    ResetDestination();
    m_target = std::move(reference);
    m_destinationMode = mode;
    m_ease.accelTime = easeTime;
}

void CMotionObject::ResetDestination()
{
    m_target.Reset();
    m_destinationPrepared = false;
    m_ease = {};
}

CVector3 CMotionObject::GetDestination(MotionType type) const
{
    return m_target ? m_target->GetMotionData(type) : kZeroVector;
}

void CMotionObject::SChannel::TurnTo(const CVector3& direction)
{
    velocity = direction * velocity.Length();
    acceleration = direction * GetSignedLength(acceleration);
}

void CMotionObject::AdjustMotionDataWithDestination()
{
    if (!m_target || m_destinationPrepared)
        return;

    const bool wasMoving = IsRealMoving();
    const uint32_t steered = m_runningChannels & m_destinationMode;
    // Set before any notice goes out: a handler that sets another destination clears it, and Run
    // then leaves the step.
    m_destinationPrepared = true;
    if (steered & DESTINATION_POSITION)
        AimPosition();
    if (steered & DESTINATION_ROTATION)
        AimRotation();
    if (steered & DESTINATION_SCALE)
        AimScale();

    // An object that is there already still reports a start, and then the stop.
    if (wasMoving && !IsRealMoving())
        SendMovingMsg(0);
    // m_isMoving still holds the old value up to here, which lets the call above announce a start
    // before the one below announces the stop.
    m_isMoving = IsRealMoving();
    SendMovingMsg(0);
}

void CMotionObject::AimPosition()
{
    const CVector3 current = m_position.GetMotionData(MotionType::Position);
    CVector3 direction = GetDestination(MotionType::Position) - current;
    const float distance = direction.Normalize();
    m_translation.TurnTo(direction);
    // A channel without speed or acceleration must not keep the movement open.
    if (m_translation.IsAtRest())
        m_runningChannels &= ~DESTINATION_POSITION;
    else if (m_destinationMode & DESTINATION_EASE)
        m_ease.Start(distance, m_translation.velocity, m_translation.acceleration);
}

/// Every axis that has to turn does so at the full speed, the shorter way round.
void CMotionObject::AimRotation()
{
    const CVector3 own = m_position.GetMotionData(MotionType::Rotation);
    const CVector3 goal = GetDestination(MotionType::Rotation);
    // The direction only tells which axes have to turn; unlike in AimPosition, the speed is not
    // shared out among them.
    const CVector3 direction = (goal - own).Normalized();
    const float speed = m_rotation.velocity.Length();
    const float acceleration = GetSignedLength(m_rotation.acceleration);

    m_rotation = {};
    m_remainingRotation = kZeroVector;
    for (size_t axis = 0; axis < 3; ++axis) {
        if (IsNearZero(direction[axis]))
            continue;
        // From 350 to 10 the turn is -340, which is 20 within 0 to 360, so the sign is 1 and 20
        // degrees remain. From 10 to 350 it is 340, so the sign is -1, again with 20 to go.
        const float turn = ArrangeAngle(goal[axis], 0.0f, kFullTurn) - ArrangeAngle(own[axis], 0.0f, kFullTurn);
        const float sign = ArrangeAngle(turn, 0.0f, kFullTurn) > kHalfTurn ? -1.0f : 1.0f;
        m_rotation.velocity[axis] = sign * speed;
        m_rotation.acceleration[axis] = sign * acceleration;
        m_remainingRotation[axis] = std::fabs(ArrangeAngle(turn, -kHalfTurn, kHalfTurn));
    }
    if (m_rotation.IsAtRest())
        m_runningChannels &= ~DESTINATION_ROTATION;
}

void CMotionObject::AimScale()
{
    m_scale.TurnTo((GetDestination(MotionType::Scale) - m_position.GetMotionData(MotionType::Scale)).Normalized());
    if (m_scale.IsAtRest())
        m_runningChannels &= ~DESTINATION_SCALE;
}

// The step

void CMotionObject::Run(uint32_t milliseconds)
{
    if (!m_isMoving && !(m_collisionCheckMode & COLLISION_STATIC))
        return;

    const CDeletionPin pin;
    m_skipPositionUpdate = false;
    if (m_collisionCheckMode & COLLISION_STATIC) {
        CVector3 current = m_position.GetWorldPosition();
        const CVector3 previous = std::exchange(m_previousWorldPosition, current);
        // While the object moves, only the position is recorded here; RunPosition makes its own
        // check.
        if (!m_isMoving) {
            CheckCollision(previous, current, true);
            return;
        }
    }

    AdjustMotionDataWithDestination();
    if (m_target && !m_destinationPrepared)
        return; // A handler has set another.

    float seconds = static_cast<float>(milliseconds) * kSecondsPerMillisecond;
    if (m_stepTimes) {
        m_stepTimes->Insert(seconds);
        seconds = static_cast<float>(m_stepTimes->GetAverage());
    }
    // The bits are tested anew before each channel, since a handler called from the one before may
    // have stopped the object.
    if (m_runningChannels & DESTINATION_POSITION)
        RunPosition(seconds);
    if (m_runningChannels & DESTINATION_ROTATION)
        RunRotation(seconds);
    if (m_runningChannels & DESTINATION_SCALE)
        RunScale(seconds);

    // Without a destination the end of a movement is not reported until somebody calls Stop.
    m_isMoving = IsRealMoving();
    if (m_isMoving)
        SendMovingMsg(milliseconds);
    else if (m_target)
        Stop(false);
}

void CMotionObject::RunPosition(float seconds)
{
    const CVector3 current = m_position.GetMotionData(MotionType::Position);
    const CVector3 goal = GetDestination(MotionType::Position);
    auto& [velocity, acceleration] = m_translation;

    m_ease.Advance(seconds, goal - current, velocity, acceleration);
    // The velocity changes first and then moves the object: from rest, with acceleration 10 and
    // 0.1 seconds, it becomes 1 and the object moves 0.1.
    velocity += acceleration * seconds;
    if (m_collisionCheckMode & COLLISION_GRAVITY)
        m_baseVelocity += m_gravity * seconds;
    CVector3 next = current + (velocity + m_baseVelocity) * seconds;

    // For an object that walks, the ground decides the height.
    const bool walks = m_collisionCheckMode & COLLISION_KNEE_HEIGHT;
    const auto wayTo = [&](const CVector3& end) { return CVector3(end.x, end.y, walks ? current.z : end.z) - current; };

    // The check can change `next`, and a hit leaves out the arrival test, so the object does not
    // snap to a goal behind an obstacle.
    if (CheckCollision(current, next, false)) {
        Halt(m_translation, DESTINATION_POSITION);
        m_ease = {};
    } else if (IsSteered(DESTINATION_POSITION) && HasArrived(wayTo(next), wayTo(goal))) {
        if (walks)
            next = {goal.x, goal.y, next.z};
        else if (!(m_destinationMode & DESTINATION_NO_SNAP))
            next = goal;
        Halt(m_translation, DESTINATION_POSITION);
        m_ease = {};
    }

    if (!m_skipPositionUpdate)
        Place(MotionType::Position, current, next);
}

void CMotionObject::RunRotation(float seconds)
{
    const CVector3 current = m_position.GetMotionData(MotionType::Rotation);
    m_rotation.velocity += m_rotation.acceleration * seconds;
    const CVector3 step = m_rotation.velocity * seconds;
    CVector3 next = current + step;

    if (IsSteered(DESTINATION_ROTATION)) {
        // With DESTINATION_NO_SNAP this is a copy of `next`, so the assignments below change
        // nothing.
        const CVector3 end = m_destinationMode & DESTINATION_NO_SNAP ? next : GetDestination(MotionType::Rotation);
        bool turning = false;
        for (size_t axis = 0; axis < 3; ++axis) {
            if (IsNearZero(m_rotation.velocity[axis]))
                continue;
            m_remainingRotation[axis] -= std::fabs(step[axis]);
            if (m_remainingRotation[axis] > 0.0f) {
                turning = true;
            } else {
                // One axis can finish before the others: with turns of 90 and 45 at speed 90, the
                // second stops after half a second and the first goes on.
                m_rotation.velocity[axis] = 0.0f;
                // An overshoot vanishes here: from 350 to 10, a step of 25 leads to 375, but the
                // goal gives 10.
                next[axis] = end[axis];
            }
        }
        if (!turning) {
            next = end;
            m_remainingRotation = kZeroVector;
            Halt(m_rotation, DESTINATION_ROTATION);
        }
    }
    Place(MotionType::Rotation, current, next);
}

void CMotionObject::RunScale(float seconds)
{
    const CVector3 current = m_position.GetMotionData(MotionType::Scale);
    const CVector3 goal = GetDestination(MotionType::Scale);
    m_scale.velocity += m_scale.acceleration * seconds;
    CVector3 next = current + m_scale.velocity * seconds;

    // Both vectors start at `current`, so going past the goal counts as arrival: from 1 to 2 on
    // each axis, a step of 1.5 reaches 2.5 and is set back to 2.
    if (IsSteered(DESTINATION_SCALE) && HasArrived(next - current, goal - current)) {
        if (!(m_destinationMode & DESTINATION_NO_SNAP))
            next = goal;
        Halt(m_scale, DESTINATION_SCALE);
    }
    Place(MotionType::Scale, current, next);
}

/// Steps too small to count as changes add up, so the matrices have to follow those as well.
void CMotionObject::Place(MotionType type, const CVector3& current, const CVector3& next)
{
    // SetMotionData stands on the left so that it runs in every case; the exact comparison then
    // catches changes that it reports as none.
    if (m_position.SetMotionData(type, next, false) || next != current)
        m_position.RecalcMatrix();
}

} // namespace zarn

/*
 * Plans an eased move in Start and switches its phases in Advance, which changes the caller's
 * velocity and acceleration only at those switches and while cruising. The caller integrates them.
 */
#include "Main/GraphicFramework/Scene/Spatial/EaseData.h"

#include <algorithm>

namespace zarn {
namespace {

/// Steps do not add up to the planned distance. So this last share of the braking time aims straight at the target.
constexpr float kFinalShare = 0.3f;
constexpr float kLeastFinalTime = 0.05f;

} // namespace

void SEaseData::Start(float distance, CVector3& velocity, CVector3& acceleration)
{
    if (velocity.Equal(kZeroVector) || !(accelTime > 0.0f))
        return;

    // Both ramps average half speed, so together they cost one extra accelTime. Distance 10 at
    // speed 5 with accelTime 1 takes 2 s at full speed, hence 1 s of cruising and 3 s in all.
    const float timeAtFullSpeed = distance / velocity.Length();
    if (timeAtFullSpeed < 2.0f * accelTime)
        accelTime = timeAtFullSpeed;
    cruiseTime = timeAtFullSpeed - accelTime;
    cruiseVelocity = velocity;
    phase = Phase::BeforeBraking;

    acceleration = cruiseVelocity / accelTime;
    velocity = kZeroVector;
}

void SEaseData::Advance(float seconds, const CVector3& remaining, CVector3& velocity, CVector3& acceleration)
{
    elapsed += seconds;
    if (phase == Phase::BeforeBraking && elapsed >= accelTime + cruiseTime) {
        acceleration = -velocity / accelTime;
        phase = Phase::Braking;
    } else if (phase == Phase::BeforeBraking && elapsed >= accelTime) {
        acceleration = kZeroVector;
        // Replaces the summed-up velocity by the exact one.
        velocity = cruiseVelocity;
    } else if (const float timeLeft = 2.0f * accelTime + cruiseTime - elapsed;
               phase == Phase::Braking && timeLeft <= kFinalShare * accelTime) {
        acceleration = kZeroVector;
        // The lower bound keeps a late step from dividing by zero or a negative time.
        velocity = remaining / std::max(timeLeft, kLeastFinalTime);
        phase = Phase::FinalApproach;
    }
}

} // namespace zarn

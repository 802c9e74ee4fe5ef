#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"

#include <cstdint>

namespace zarn {

/// The schedule of an eased move: it accelerates, cruises, and decelerates for as long as it accelerated.
/// Times are in seconds.
struct SEaseData {
    enum class Phase : uint8_t { Off, BeforeBraking, Braking, FinalApproach };

    /// Plans a move over `distance` that cruises at `velocity`, and gives the two vectors their starting values.
    /// Without a speed, or without time to reach it, there is no easing and they stay.
    void Start(float distance, CVector3& velocity, CVector3& acceleration);
    /// Sets the two vectors for the next `seconds`. `remaining` is the way still to go.
    void Advance(float seconds, const CVector3& remaining, CVector3& velocity, CVector3& acceleration);

    float accelTime = 1.0f;
    float cruiseTime = 0.0f;
    float elapsed = 0.0f;
    CVector3 cruiseVelocity;
    Phase phase = Phase::Off;
};

} // namespace zarn

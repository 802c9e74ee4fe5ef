#pragma once

#include <cstdint>

namespace zarn {

/// Selects a vector of an object's place or of its motion. Scripts and saved properties use these numbers.
/// Rotations are Euler angles in degrees, and speeds are per second.
enum class MotionType : int32_t {
    Position = 0, ///< Relative to the parent, after the layout.
    Rotation = 1,
    Scale = 2,
    WorldPosition = 3,
    WorldRotation = 4,
    WorldScale = 5,
    All = 6,            ///< Position, rotation and scale in a row. Write only.
    WorldAll = 7,       ///< Likewise.
    StoredPosition = 8, ///< Before the layout.
    Velocity = 9,
    Acceleration = 10,
    RotationVelocity = 11,
    RotationAcceleration = 12,
    ScaleVelocity = 13,
    ScaleAcceleration = 14,
    PositionRotation = 15,      ///< Two vectors in a row. Write only.
    WorldPositionRotation = 16, ///< Likewise.
    TotalVelocity = 17,         ///< With what gravity has added, which a write takes away.
};

// How an object approaches its destination.
constexpr uint32_t DESTINATION_POSITION = 0x1;
constexpr uint32_t DESTINATION_ROTATION = 0x2;
constexpr uint32_t DESTINATION_SCALE = 0x4;
constexpr uint32_t DESTINATION_NO_SNAP = 0x8; ///< On arrival it stays where the last step took it.
constexpr uint32_t DESTINATION_EASE = 0x10;   ///< The position accelerates, cruises and decelerates.

} // namespace zarn

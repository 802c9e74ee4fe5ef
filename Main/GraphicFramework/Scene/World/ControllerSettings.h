#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zarn {

class CParamSet;
class STRING;

/// What an input does. Where the codes of several match, the first wins.
enum class ControllerInput { Rotate, VerticalPanning, ViewPanning, Zoom, MoveUp, MoveDown, None };

/// What an input must be: a turn of the wheel, or a move of the pointer with a button down.
enum ControllerCode : int32_t {
    CODE_LEFT_DRAG = 1,
    CODE_RIGHT_DRAG = 2,
    CODE_MIDDLE_DRAG = 4,
    CODE_WHEEL = 0xFFFF,
};

enum ControllerOption : uint32_t {
    CONTROLLER_LOOK_AROUND = 0x1,     ///< The target turns about the eye, not the eye about the target.
    CONTROLLER_OBJECT_ROTATION = 0x2, ///< The object turns on the spot, as a camera sees it.
    CONTROLLER_INERTIA = 0x4,
    CONTROLLER_GROUND_ZOOM = 0x8, ///< A camera zooms toward where it looks at the plane z = 0.
};

/// The limits of a quantity, and its change for each pixel of a drag or notch of the wheel.
struct SControlledRange {
    float min;
    float max;
    float speed;

    /// Unlike std::clamp, takes limits that a page gave in the wrong order.
    constexpr float Limit(float value) const { return value < min ? min : value > max ? max : value; }
};

/// What a page can say about a controller. Angles are in degrees.
struct SControllerSettings {
    static constexpr const char* kVersion = "CBaseController-v009";
    /// Their limits are also the widest that a page can set.
    static constexpr SControlledRange kDefaultPitch{-75.0f, 75.0f, 0.4f};
    static constexpr SControlledRange kDefaultZoom{1.0f, 1000.0f, 0.1f};

    using Codes = std::vector<int32_t>;

    Codes& CodesOf(ControllerInput input) { return codes[static_cast<size_t>(input)]; }
    const Codes& CodesOf(ControllerInput input) const { return codes[static_cast<size_t>(input)]; }
    bool HasOption(ControllerOption option) const { return (options & option) != 0; }

    /// What a section holds after its version; the defaults for whatever it lacks.
    static SControllerSettings Read(CParamSet& section, const STRING& version);
    /// In the layout of kVersion, without the codes of vertical panning and of moving.
    void Write(CParamSet& section) const;

    std::array<Codes, static_cast<size_t>(ControllerInput::None)> codes; ///< An input must match all of its codes.
    uint32_t options = 0;
    SControlledRange head{-100000.0f, 100000.0f, 0.4f};
    SControlledRange pitch = kDefaultPitch;
    SControlledRange zoom = kDefaultZoom; ///< Of the distance from the eye to the target.
    bool zoomLimited = false;
    float panningSpeed = 0.3f;
    float moveStep = 0.1f;
    std::optional<CBox> range;     ///< Holds the eye and the target.
    std::optional<CVector3> pivot; ///< A point of the object that stays in place.
};

} // namespace zarn

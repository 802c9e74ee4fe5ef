#pragma once

#include <cstdint>

namespace zarn {

/// The length of a frame in milliseconds.
struct SRunTimeData {
    uint32_t raw = 0;
    uint32_t scaled = 0; ///< Multiplied by the contents-time factor.
};

/// The order in which the main manager runs objects each frame.
enum class RunOrder : uint8_t { ResourceManager = 0, Object = 1, WindowManager = 2 };

} // namespace zarn

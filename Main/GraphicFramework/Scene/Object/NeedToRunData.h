#pragma once

#include "Include/Result.h"

#include <cstdint>

namespace zarn {

class CBase;

/// Frame times are in milliseconds, and speeds per second.
constexpr float kSecondsPerMillisecond = 0.001f;

/// Why a graphic object is run every frame.
enum RunBit : uint32_t {
    RUN_RENDER_EFFECT = 0x1, ///< A colour motion or a fade-in.
    RUN_MODEL = 0x2,
    RUN_MOTION = 0x4,
    RUN_LOOK_AT = 0x8,
    RUN_CONTROLLER = 0x10,
    RUN_ANIMATION = 0x20,
};

/// The payload of MSG_NEED_TO_RUN. An object runs for as long as any requester has any bit on.
struct SNeedToRunData {
    uint32_t bits = 0;
    bool on = false;
    const void* key = nullptr; ///< Tells the requesters apart, and is never followed.
};

/// Sends MSG_NEED_TO_RUN to an object, which may be null.
Result RequestRun(CBase* object, uint32_t bits, bool on, const void* key);

} // namespace zarn

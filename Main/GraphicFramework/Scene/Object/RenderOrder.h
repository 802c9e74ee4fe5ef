#pragma once

#include <cstdint>

namespace zarn {

/// The type of a render order. Cameras draw by ascending type, and within one by ascending number.
/// Every value below RENDER_ORDER_COUNT is a type; these have a meaning.
enum RenderOrder : uint16_t {
    RENDER_ORDER_SKY = 0,
    RENDER_ORDER_TOP_MOST = 5, ///< The last of the types that a translucent model keeps.
    RENDER_ORDER_DEFAULT = 10,
    RENDER_ORDER_TRANSLUCENT = 20,
    RENDER_ORDER_TWO_PASS = 40, ///< Drawn after the camera's post effect.
    RENDER_ORDER_COUNT = 41,
};

constexpr uint32_t MakeRenderOrder(RenderOrder type, uint16_t number)
{
    return uint32_t{type} << 16 | number;
}

constexpr RenderOrder GetRenderOrderType(uint32_t order)
{
    return static_cast<RenderOrder>(order >> 16);
}

constexpr uint16_t GetRenderOrderNumber(uint32_t order)
{
    return static_cast<uint16_t>(order);
}

} // namespace zarn

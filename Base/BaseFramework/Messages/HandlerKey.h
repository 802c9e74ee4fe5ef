#pragma once

#include <cstdint>

namespace zarn {

/// Says whose a registered handler is, so that its owner can take it back. Keyed handlers run in key order.
/// Engine objects have GetHandlerKey and components GetComponentKey; anything else keeps a NewHandlerKey.
using HandlerKey = uint64_t;

/// Under this key a handler is the one main handler of its message.
constexpr HandlerKey kMainHandlerKey = 0;

/// A key that was never given out before, greater than all earlier ones. Any thread.
HandlerKey NewHandlerKey();

/// The key of something that has none of its own, where neither the order of keys nor the reuse of an address shows.
inline HandlerKey AddressKey(const void* address)
{
    return reinterpret_cast<uintptr_t>(address);
}

} // namespace zarn

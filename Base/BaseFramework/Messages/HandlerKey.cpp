#include "Base/BaseFramework/Messages/HandlerKey.h"

#include <atomic>

namespace zarn {

HandlerKey NewHandlerKey()
{
    // No address lies up here, so these never meet an AddressKey.
    constexpr HandlerKey kFirstSerialKey = HandlerKey{1} << 62;
    static std::atomic<HandlerKey> next = kFirstSerialKey;
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace zarn

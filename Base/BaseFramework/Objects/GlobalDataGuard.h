#pragma once

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Include/FlagGuard.h"

namespace zarn {

/// Bits of a context's counted flag word. The engine gives none of them a meaning.
using GlobalFlag = unsigned;

/// Sets flag bits on a context for a scope, if `active`.
class [[nodiscard]] CGlobalDataGuard : private CFlagGuard<CGlobalData> {
public:
    CGlobalDataGuard(CGlobalData* context, GlobalFlag bits, bool active = true)
        : CFlagGuard(active ? context : nullptr, bits)
    {}
};

} // namespace zarn

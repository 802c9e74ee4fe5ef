#pragma once

#include "Base/BaseFramework/Messages/MessageID.h"

namespace zarn {

/// Whether an engine message comes from the pointer, the keyboard or a touch.
constexpr bool IsInputMessage(int message)
{
    const int group = GetMessageGroup(message);
    return group == MSG_GROUP_MOUSE || group == MSG_GROUP_KEY || group == MSG_GROUP_TOUCH;
}

} // namespace zarn

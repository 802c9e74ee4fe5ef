/*
 * Pairs the input messages an object receives with those sent on to the frame it shows. A search
 * gives the paired number, or nothing for an unlisted message, which callers can then leave alone.
 * The two-argument search stays within one table; the other tries the keys first, then the
 * pointer.
 */
#pragma once

// What happens to an object that shows a frame, and what that frame is told.

#include "Base/BaseFramework/Messages/MessageID.h"

#include <optional>
#include <span>

namespace zarn {

struct SRedirectedMessage {
    int received;
    int redirected;
};

inline constexpr SRedirectedMessage kRedirectedPointerMessages[] = {
    {MSG_LBUTTON_DOWN, MSG_REDIRECTED_LBUTTON_DOWN},   {MSG_LBUTTON_UP, MSG_REDIRECTED_LBUTTON_UP},
    {MSG_LBUTTON_CLICK, MSG_REDIRECTED_LBUTTON_CLICK}, {MSG_LBUTTON_DBLCLK, MSG_REDIRECTED_LBUTTON_DBLCLK},
    {MSG_MOUSE_MOVE, MSG_REDIRECTED_MOUSE_MOVE},       {MSG_MOUSE_WHEEL, MSG_REDIRECTED_MOUSE_WHEEL},
};

inline constexpr SRedirectedMessage kRedirectedKeyMessages[] = {
    {MSG_KEY_DOWN, MSG_REDIRECTED_KEY_DOWN},
    {MSG_KEY_UP, MSG_REDIRECTED_KEY_UP},
    {MSG_IME_CHAR, MSG_REDIRECTED_IME_CHAR},
};

inline std::optional<int> FindRedirected(std::span<const SRedirectedMessage> table, int message)
{
    for (const auto& [received, redirected] : table) {
        if (received == message)
            return redirected;
    }
    return std::nullopt;
}

/// For a key or a pointer message.
inline std::optional<int> FindRedirected(int message)
{
    const std::optional<int> key = FindRedirected(kRedirectedKeyMessages, message);
    // This tests for a value, not for a number other than zero.
    return key ? key : FindRedirected(kRedirectedPointerMessages, message);
}

} // namespace zarn

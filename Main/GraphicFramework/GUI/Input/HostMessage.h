#pragma once

#include "Include/Result.h"

namespace zarn {

/// The window messages of the host, numbered as Windows numbers them.
enum HostMessage : unsigned {
    HOST_DESTROY = 0x2,
    HOST_SIZE = 0x5, ///< lparam: the width below, the height above.
    HOST_ERASE_BACKGROUND = 0x14,
    HOST_SET_CURSOR = 0x20,

    HOST_KEY_DOWN = 0x100, ///< wparam: the virtual key.
    HOST_KEY_UP = 0x101,
    HOST_CHAR = 0x102, ///< wparam: one byte of text.
    HOST_KEY_LAST = 0x108,
    HOST_IME_END_COMPOSITION = 0x10E,
    HOST_IME_COMPOSITION = 0x10F, ///< wparam: the address of a text.

    HOST_MOUSE_MOVE = 0x200, ///< lparam: x below, y above.
    HOST_LBUTTON_DOWN = 0x201,
    HOST_LBUTTON_UP = 0x202,
    HOST_LBUTTON_DBLCLK = 0x203,
    HOST_RBUTTON_DOWN = 0x204,
    HOST_RBUTTON_UP = 0x205,
    HOST_RBUTTON_DBLCLK = 0x206,
    HOST_MBUTTON_DOWN = 0x207,
    HOST_MBUTTON_UP = 0x208,
    HOST_MOUSE_WHEEL = 0x20A,

    HOST_DROP_FILES = 0x233,
    HOST_IME_CHAR = 0x286,

    HOST_TOUCH_BEGIN = 0x401, ///< wparam: the finger. lparam: x below, y above.
    HOST_TOUCH_MOVE = 0x402,
    HOST_TOUCH_END = 0x403,
};

constexpr bool IsHostKeyMessage(unsigned message)
{
    return message >= HOST_KEY_DOWN && message <= HOST_KEY_LAST;
}

constexpr bool IsHostPointerMessage(unsigned message)
{
    return message >= HOST_MOUSE_MOVE && message <= HOST_MOUSE_WHEEL;
}

constexpr bool IsHostTouchMessage(unsigned message)
{
    return message >= HOST_TOUCH_BEGIN && message <= HOST_TOUCH_END;
}

/// Handled, and the host may still do what it does by default.
constexpr Result RESULT_INPUT_SEEN = MakeResult(2, 2);
/// Handled, and the host is told to do no more with it.
constexpr Result RESULT_INPUT_CONSUMED = MakeResult(2, 3);

} // namespace zarn

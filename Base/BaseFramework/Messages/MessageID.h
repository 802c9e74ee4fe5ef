/*
 * Numbers the messages that engine objects exchange. Each number is a group key in the bits from
 * 16 up plus a position in the low 16 bits, so the group can be worked out from the message
 * without a table. CBase::MessageProc relies on this: it looks for handlers under the full number
 * first, then under the group key when those give no answer or when the class wants both. A new
 * message therefore has to take a free position under the group whose handlers should also see it.
 */
#pragma once

// Scripts use these numbers, so none may change. docs/reference/messages.md gives the meaning and payload of each.

namespace zarn {

/// The key of a message's group. A handler under it receives those messages of the group that have none of their own.
constexpr int GetMessageGroup(int message)
{
    // Clears the low 16 bits: 0x10003 and 0x10015 both give 0x10000, and 0x4005F gives 0x40000. A
    // group key gives itself, and a number from 0 to 0xFFFF gives 0, which is none of the groups
    // here. Positions can run to 0xFFFF; one more would carry into the next key.
    return message & ~0xFFFF;
}

// clang-format off

// Pointer and window input
constexpr int MSG_GROUP_MOUSE               = 0x10000;
constexpr int MSG_LBUTTON_DOWN              = 0x10001;
constexpr int MSG_LBUTTON_UP                = 0x10002;
constexpr int MSG_LBUTTON_CLICK             = 0x10003;
constexpr int MSG_LBUTTON_DBLCLK            = 0x10004;
constexpr int MSG_RBUTTON_DOWN              = 0x10005;
constexpr int MSG_RBUTTON_UP                = 0x10006;
constexpr int MSG_RBUTTON_CLICK             = 0x10007;
constexpr int MSG_RBUTTON_DBLCLK            = 0x10008;
constexpr int MSG_MOUSE_MOVE                = 0x10009;
constexpr int MSG_MOUSE_OVER                = 0x1000A;
constexpr int MSG_MOUSE_LEAVE               = 0x1000B;
// CWindowMessageData::GetWheelTurn reads the turn from bits 16 to 31 of wparam as a signed value,
// so two notches away from the user give 240 and one towards the user gives -120.
constexpr int MSG_MOUSE_WHEEL               = 0x1000C;
// The redirected messages stay in the mouse group: 0x10010 has the key 0x10000, so a handler for
// the group can get them as well as the direct ones and has to tell them apart by number.
constexpr int MSG_REDIRECTED_LBUTTON_DOWN   = 0x10010;
constexpr int MSG_REDIRECTED_LBUTTON_UP     = 0x10011;
constexpr int MSG_REDIRECTED_MOUSE_MOVE     = 0x10012;
constexpr int MSG_REDIRECTED_MOUSE_WHEEL    = 0x10013;
constexpr int MSG_REDIRECTED_LBUTTON_CLICK  = 0x10014;
constexpr int MSG_REDIRECTED_LBUTTON_DBLCLK = 0x10015;
constexpr int MSG_DROP_FILES                = 0x10016;

// Keyboard and IME input
constexpr int MSG_GROUP_KEY                 = 0x20000;
constexpr int MSG_KEY_DOWN                  = 0x20001;
constexpr int MSG_KEY_UP                    = 0x20002;
constexpr int MSG_KEY_CHAR                  = 0x20003;
constexpr int MSG_IME_CHAR                  = 0x20004;
// Redirected keys have numbers of their own: a handler under MSG_KEY_DOWN is not called for this
// one, while one under MSG_GROUP_KEY can be.
constexpr int MSG_REDIRECTED_KEY_DOWN       = 0x20005;
constexpr int MSG_REDIRECTED_KEY_UP         = 0x20006;
constexpr int MSG_REDIRECTED_IME_CHAR       = 0x20007;

// Object life and structure
constexpr int MSG_GROUP_OBJECT              = 0x30000;
// CBase posts this to itself when it takes its id. MessageProc runs Init before it looks for
// handlers, so a handler that Initialize registers for this message can be called by the same
// message.
constexpr int MSG_INITIALIZE                = 0x30001;
constexpr int MSG_TIMER                     = 0x30002;
constexpr int MSG_BEFORE_RELEASE            = 0x30004;
constexpr int MSG_FLAG_CHANGED              = 0x30005;
constexpr int MSG_CLONE                     = 0x30006;
// CBase::MessageProc answers this at once by giving up the id, so neither a handler under this
// number nor one for the group is called there.
constexpr int MSG_RELEASE_ID                = 0x30008;
// Handlers come first: CBase::MessageProc queues the object for deletion only when neither chain
// has settled the message, so a handler can keep the object by answering.
constexpr int MSG_DELETE                    = 0x30009;
constexpr int MSG_SET_TRANSMITTER           = 0x3000A;
constexpr int MSG_RESET_TRANSMITTER         = 0x3000B;
constexpr int MSG_CHILD_ADDED               = 0x3000C;
constexpr int MSG_CHILD_REMOVED             = 0x3000D;
// CBase::MessageProc sends this to the string map, where the first string of the payload picks the
// chain. Handlers in the numbered map, the group's included, do not see it there.
constexpr int MSG_STRING                    = 0x3000E;
constexpr int MSG_RELOAD_SCRIPT             = 0x3000F;

// Graphics, scene and GUI
constexpr int MSG_GROUP_GRAPHIC             = 0x40000;
constexpr int MSG_BEFORE_RENDER             = 0x40002;
constexpr int MSG_RENDER                    = 0x40003;
constexpr int MSG_AFTER_RENDER              = 0x40004;
constexpr int MSG_RUN                       = 0x40005;
constexpr int MSG_CALC_WORLD_MATRIX         = 0x40006;
constexpr int MSG_RENDER_VIEW               = 0x40007;
constexpr int MSG_CAMERA_ATTACH             = 0x40008;
constexpr int MSG_CAMERA_DETACH             = 0x40009;
constexpr int MSG_CULLING                   = 0x4000A;
constexpr int MSG_SET_CURSOR                = 0x4000B;
constexpr int MSG_ATTACH_CAMERA             = 0x4000C;
constexpr int MSG_REDRAW                    = 0x4000D;
constexpr int MSG_SET_TEXT                  = 0x4000E;
constexpr int MSG_TO_OWNER                  = 0x40010;
constexpr int MSG_PICKUP                    = 0x4001E;
constexpr int MSG_SELECT                    = 0x4001F;
constexpr int MSG_DESELECT                  = 0x40020;
constexpr int MSG_BLOCK_ORIGIN_CHANGED      = 0x40022;
constexpr int MSG_SET_OWNER_DATA            = 0x40023;
constexpr int MSG_MOVING_STARTED            = 0x40024;
constexpr int MSG_MOVING                    = 0x40025;
constexpr int MSG_MOVING_STOPPED            = 0x40026;
constexpr int MSG_COLLIDED                  = 0x40027;
constexpr int MSG_CAN_RENDER                = 0x40028;
constexpr int MSG_RECALC_BLOCK              = 0x4002B;
constexpr int MSG_VIEW_RECT_CHANGED         = 0x4002C;
constexpr int MSG_ENVMAP_OBJECT             = 0x4002D;
constexpr int MSG_PRE_RENDER_ENVMAP         = 0x4002E;
constexpr int MSG_COPY_CAMERA_INFO          = 0x4002F;
constexpr int MSG_PRE_RENDER_SHADOW         = 0x40030;
constexpr int MSG_ANIMATION_FINISHED        = 0x40031;
constexpr int MSG_CHECK_LINE_COLLISION      = 0x40032;
constexpr int MSG_LIST_RENDER_ITEM          = 0x40034;
constexpr int MSG_LIST_ITEM_SELECTED        = 0x40035;
constexpr int MSG_LIST_ITEM_DESELECTED      = 0x40036;
constexpr int MSG_LIST_PICKUP_CHANGING      = 0x40037;
constexpr int MSG_LIST_PICKUP_CHANGED       = 0x40038;
constexpr int MSG_LIST_ITEM_CLICK           = 0x40039;
constexpr int MSG_LIST_ITEM_CLICK_DEFAULT   = 0x4003A;
constexpr int MSG_BOUNDING                  = 0x4003B;
constexpr int MSG_BEFORE_VIEW               = 0x4003D;
constexpr int MSG_AFTER_VIEW                = 0x4003E;
constexpr int MSG_SCROLL_POINT              = 0x4003F;
constexpr int MSG_SET_FOCUSED               = 0x40040;
constexpr int MSG_RESET_FOCUSED             = 0x40041;
constexpr int MSG_LIST_ITEM_RCLICK          = 0x40043;
constexpr int MSG_EDIT_ENTER                = 0x40044;
constexpr int MSG_RECALC_BOUNDING_RECT      = 0x40045;
constexpr int MSG_LIST_SWAP                 = 0x40046;
constexpr int MSG_SET_FOCUS                 = 0x40047;
constexpr int MSG_RESET_FOCUS               = 0x40048;
constexpr int MSG_PARENT_FLAG_CHANGED       = 0x40049;
constexpr int MSG_SCROLL                    = 0x4004A;
constexpr int MSG_GENERATE_LIGHTMAP         = 0x4004B;
constexpr int MSG_FIND_LIGHT                = 0x4004C;
constexpr int MSG_GATHER_RESOURCE_FILES     = 0x4004F;
constexpr int MSG_RECALC_REGION             = 0x40050;
constexpr int MSG_SCROLL_POSITION           = 0x40051;
constexpr int MSG_CONTROLLER_ENABLE         = 0x40052;
constexpr int MSG_MOVE_SCROLLBAR            = 0x40053;
constexpr int MSG_LIST_SELECT_QUERY         = 0x40054;
constexpr int MSG_LIST_DESELECT_QUERY       = 0x40055;
constexpr int MSG_PRE_RENDER_POSTEFFECT     = 0x40056;
constexpr int MSG_RENDER_STOPPED            = 0x40057;
constexpr int MSG_CHECK_OBB_COLLISION       = 0x40058;
// A separate number from MSG_COLLIDED, so a handler under 0x40027 is not called for it; the two
// meet only in the group's chain under 0x40000.
constexpr int MSG_COLLIDED_2                = 0x40059;
constexpr int MSG_GATHER_LIGHTMAP_OBJECTS   = 0x4005A;
constexpr int MSG_SET_CUBE_MAP              = 0x4005B;
constexpr int MSG_REDIRECTION_RENDER        = 0x4005C;
constexpr int MSG_MOUSE_OUTSIDE             = 0x4005D;
constexpr int MSG_RENDERED                  = 0x4005E;
constexpr int MSG_NEED_TO_RUN               = 0x4005F;
constexpr int MSG_PRE_RENDER_TARGET         = 0x40060;
constexpr int MSG_START_CONTROL             = 0x40061;
constexpr int MSG_UNDER_CONTROL             = 0x40062;
constexpr int MSG_ANIMATION_NOTIFY          = 0x40064;

// Logic objects and spaces
constexpr int MSG_GROUP_LOGIC               = 0x50000;
constexpr int MSG_CAN_LAY                   = 0x50001;
constexpr int MSG_CAN_UNLAY                 = 0x50002;
constexpr int MSG_FIND                      = 0x5000A;
constexpr int MSG_SET_BLOCK_SIZE            = 0x5000B;

// Network requests
constexpr int MSG_GROUP_NETWORK             = 0x60000;
constexpr int MSG_SEND_PACKET               = 0x60003;
constexpr int MSG_RESPONSE                  = 0x60005;
constexpr int MSG_QUERY_STRING_PACKET       = 0x60006;
constexpr int MSG_REQUEST_FAILED            = 0x60007;
constexpr int MSG_QUERY_PACKET_FLAGS        = 0x60008;
constexpr int MSG_SET_CRYPTOR_KEY           = 0x60009;
constexpr int MSG_RECEIVE_PACKET            = 0x6000B;

// Downloads and file checks
constexpr int MSG_GROUP_DOWNLOAD            = 0xA0000;
constexpr int MSG_DOWNLOAD_OK               = 0xA0001;
constexpr int MSG_DOWNLOAD_FAILED           = 0xA0002;
constexpr int MSG_CHECK_LOCAL_DONE          = 0xA0003;

// Touch input
constexpr int MSG_GROUP_TOUCH               = 0xB0000;
// Touches have their own group, so a handler under MSG_GROUP_MOUSE does not receive them.
// CTouchesMessageData carries the touches and the box around them, along with the window fields of
// the pointer messages.
constexpr int MSG_TOUCH_BEGIN               = 0xB0001;
constexpr int MSG_TOUCH_MOVE                = 0xB0002;
constexpr int MSG_TOUCH_END                 = 0xB0003;

// clang-format on

} // namespace zarn

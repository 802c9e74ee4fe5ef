/*
 * Gives each component kind a fixed number, used both as the kind and as the role under which a
 * component is registered. The upper 16 bits part the layers: 0 for the framework, 1 for graphics,
 * 2 for logic. FOID_FRAME, for example, is 0x10010, entry 0x10 of layer 1. The numbers have gaps,
 * so they cannot index a dense table.
 */
#pragma once

// The component kinds of all layers. Scripts and saved properties use these numbers, so none may change.

namespace zarn {

// clang-format off

// The framework
constexpr int FOID_DATA_STORAGE            = 0x2;
// Kinds and roles must be above zero, which CreateFunctionObject verifies; a component built from
// a null source has role 0, which matches nothing here.
constexpr int FOID_NODE_OBJECT             = 0x3;
constexpr int FOID_NOTIFIER_SET            = 0x4;

// Graphics
constexpr int FOID_POSITION_OBJECT         = 0x10001;
constexpr int FOID_BOUNDING_INTERFACE      = 0x10002;
// 0x10003 is skipped, so a position in this list says nothing about the number.
constexpr int FOID_BOUNDING_SPHERE         = 0x10004;
constexpr int FOID_BOUNDING_BOX            = 0x10005;
constexpr int FOID_BLOCK_OBJECT            = 0x10006;
constexpr int FOID_GRAPHIC_NODE_OBJECT     = 0x10007;
constexpr int FOID_RENDER_OBJECT           = 0x10008;
constexpr int FOID_RENDER_2D               = 0x10009;
constexpr int FOID_RENDER_3D               = 0x1000A;
constexpr int FOID_RENDER_RESOURCE         = 0x1000B;
constexpr int FOID_ENVIRONMENT_MAP_MANAGER = 0x1000C;
constexpr int FOID_SHADOW_MAP_MANAGER      = 0x1000D;
constexpr int FOID_3D_OBJECT               = 0x1000F;
constexpr int FOID_FRAME                   = 0x10010;
constexpr int FOID_FRAME_BASE              = 0x10011;
constexpr int FOID_GRAPHIC_OBJECT          = 0x10012;
constexpr int FOID_GUI_OBJECT              = 0x10013;
constexpr int FOID_VIEW                    = 0x10014;
constexpr int FOID_3D_CAMERA               = 0x10015;
constexpr int FOID_3D_LIGHT                = 0x10016;
constexpr int FOID_WINDOW                  = 0x10017;
constexpr int FOID_SUB_WINDOW              = 0x10018;
constexpr int FOID_MOVE_HEADER             = 0x10019;
constexpr int FOID_LIST_BOX                = 0x1001A;
constexpr int FOID_FOG_OBJECT              = 0x1001B;
constexpr int FOID_SCROLL_BAR              = 0x1001C;
constexpr int FOID_BUTTON                  = 0x1001D;
constexpr int FOID_EDIT_BOX                = 0x1001F;
constexpr int FOID_RENDER_REDIRECT_OBJECT  = 0x10020;
constexpr int FOID_RENDER_LINE             = 0x10021;
constexpr int FOID_GRID_OBJECT             = 0x10022;
constexpr int FOID_SCRIPT_LOADER           = 0x10023;
// The numbers 0x10024, 0x10025 and 0x10027 to 0x10029 have no name here.
constexpr int FOID_POST_EFFECTOR           = 0x10026;
constexpr int FOID_ANIMATION_PLAYER        = 0x1002A;
constexpr int FOID_CUBE_MAP_MANAGER        = 0x1002B; ///< Cameras look for it; no factory makes it.
constexpr int FOID_SECOND_ENVIRONMENT_MAP  = 0x1002C; ///< Counts as an environment map; no factory makes it.

// Logic
constexpr int FOID_LOGIC_INFO              = 0x20001;
constexpr int FOID_LOGIC_NODE_OBJECT       = 0x20002;

// clang-format on

} // namespace zarn

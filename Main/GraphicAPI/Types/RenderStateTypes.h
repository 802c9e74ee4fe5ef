#pragma once

#include <cstdint>

namespace zarn {

enum EngineType : uint32_t {
    ENGINE_OPENGLES2 = 4,
};

enum BlendFunction : uint32_t {
    BLEND_ZERO,
    BLEND_ONE,
    BLEND_SRC_COLOR,
    BLEND_ONE_MINUS_SRC_COLOR,
    BLEND_SRC_ALPHA,
    BLEND_ONE_MINUS_SRC_ALPHA,
};

/// The comparison of the alpha, depth and stencil tests.
enum AlphaFunction : uint32_t {
    COMPARE_NEVER,
    COMPARE_LESS,
    COMPARE_EQUAL,
    COMPARE_LESS_EQUAL,
    COMPARE_GREATER,
    COMPARE_NOT_EQUAL,
    COMPARE_GREATER_EQUAL,
    COMPARE_ALWAYS,
};

enum StencilOperation : uint32_t {
    STENCIL_KEEP,
    STENCIL_ZERO,
    STENCIL_REPLACE,
    STENCIL_INCREMENT,
    STENCIL_DECREMENT,
    STENCIL_INCREMENT_WRAP, ///< Not supported.
    STENCIL_DECREMENT_WRAP, ///< Not supported.
    STENCIL_INVERT,
};

/// The kind of fog that a page asks for. No device draws fog, so the number is only passed along.
enum FogMode : uint32_t {};

/// The switches in the device's state word.
enum RenderStateBit : uint32_t {
    STATE_INITIALIZED = 0x1,
    STATE_CANVAS_OPEN = 0x2,
    STATE_LIGHTING = 0x8,
    STATE_BLENDING = 0x10,
    STATE_ALPHA_TEST = 0x20,
    STATE_DEPTH_MASK = 0x40,
    STATE_FACE_CULLING = 0x80,
    STATE_FRONT_FACE_CCW = 0x100,
    STATE_DEPTH_TEST = 0x200,
    STATE_FOG = 0x400,
    STATE_STENCIL = 0x800,
};

/// The device's engine flags: what the device can do, and which special pass is being drawn.
enum EngineFlag : uint32_t {
    ENGINE_SHADOW_PASS = 0x2,
    ENGINE_PIXEL_SHADER_OFF = 0x4,
    ENGINE_VERTEX_SHADER_OFF = 0x10,
    ENGINE_VERTEX_SHADER_UNSUPPORTED = 0x20,
    ENGINE_PIXEL_SHADER_UNSUPPORTED = 0x40,
    ENGINE_VERTEX_SHADER_SWITCHABLE = 0x80,
    ENGINE_AMBIENT_PASS = 0x100,
    ENGINE_HOST_DATA = 0x200, ///< The device was constructed with the engine data 1.
    ENGINE_GLOW_PASS = 0x400,
    ENGINE_LIGHTMAP_PASS = 0x800,
    ENGINE_SOFT_SHADOW_PASS = 0x1000,
    ENGINE_SILHOUETTE_PASS = 0x2000,
    ENGINE_VIEW_WITHOUT_SILHOUETTE = 0x4000, ///< A later post-effect stage draws the silhouettes.

    ENGINE_NO_PIXEL_SHADER = ENGINE_PIXEL_SHADER_OFF | ENGINE_PIXEL_SHADER_UNSUPPORTED,
    ENGINE_NO_VERTEX_SHADER = ENGINE_VERTEX_SHADER_OFF | ENGINE_VERTEX_SHADER_UNSUPPORTED,
    ENGINE_SPECIAL_PASSES = ENGINE_SHADOW_PASS | ENGINE_AMBIENT_PASS | ENGINE_GLOW_PASS | ENGINE_LIGHTMAP_PASS |
                            ENGINE_SOFT_SHADOW_PASS | ENGINE_SILHOUETTE_PASS,
};

/// The groups of state that PushAttribute saves and PopAttribute restores.
enum PushBit : uint32_t {
    PUSH_PROJECTION = 0x1, ///< With the viewport matrix.
    PUSH_VIEW = 0x2,
    PUSH_VIEWPORT = 0x4,   ///< With the clip rectangle.
    PUSH_SWAP_CHAIN = 0x8, ///< Implies PUSH_VIEWPORT.
    PUSH_CLEAR_COLOR = 0x10,
    PUSH_WORLD = 0x20,
    PUSH_RENDER_TARGET = 0x40,
    PUSH_DEPTH_BUFFER = 0x80,

    PUSH_MATRICES = PUSH_PROJECTION | PUSH_VIEW | PUSH_WORLD,
};

enum ClearBit : uint32_t {
    CLEAR_COLOR = 0x1,
    CLEAR_DEPTH = 0x2,
    CLEAR_STENCIL = 0x4,
    CLEAR_ALL = 0xFF,
};

/// What GetUsedMemorySize counts.
enum MemoryKind : uint32_t {
    MEMORY_TEXTURES = 0x1,
    MEMORY_BUFFERS = 0x2,
};

} // namespace zarn

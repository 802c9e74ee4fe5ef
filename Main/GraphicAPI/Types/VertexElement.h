#pragma once

#include <cstdint>

namespace zarn {

/// One element of a vertex. Or-ed together, the bits tell which arrays a vertex set has, what an interleaved vertex
/// holds, and which attributes a shader key asks for.
enum VertexData : uint32_t {
    VERTEX_POSITION = 0x1,
    VERTEX_NORMAL = 0x2,
    VERTEX_COLOR = 0x4,
    VERTEX_BONE_INDEX = 0x8,
    VERTEX_WEIGHT = 0x10,
    VERTEX_TEXCOORD = 0x20,
    VERTEX_TANGENT = 0x40,
    VERTEX_TEXCOORD_LIGHTMAP = 0x80,
    VERTEX_MORPH1 = 0x100,
    VERTEX_MORPH2 = 0x200,
    VERTEX_TEXCOORD_THIRD = 0x400, ///< Stored and streamed; no shader attribute receives it.

    // A custom element has four bits, of which one is set: the lowest for one float, the highest for four.
    VERTEX_CUSTOM1_FLOAT1 = 0x800,
    VERTEX_CUSTOM1_FLOAT2 = 0x1000,
    VERTEX_CUSTOM1_FLOAT3 = 0x2000,
    VERTEX_CUSTOM1_FLOAT4 = 0x4000,
    VERTEX_CUSTOM2_FLOAT1 = 0x8000,
    VERTEX_CUSTOM2_FLOAT2 = 0x10000,
    VERTEX_CUSTOM2_FLOAT3 = 0x20000,
    VERTEX_CUSTOM2_FLOAT4 = 0x40000,
    VERTEX_CUSTOM3_FLOAT1 = 0x80000,
    VERTEX_CUSTOM3_FLOAT2 = 0x100000,
    VERTEX_CUSTOM3_FLOAT3 = 0x200000,
    VERTEX_CUSTOM3_FLOAT4 = 0x400000,
    VERTEX_CUSTOM1_MASK = 0x7800,
    VERTEX_CUSTOM2_MASK = 0x78000,
    VERTEX_CUSTOM3_MASK = 0x780000,
};

} // namespace zarn

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zarn {

/// Triangles as one strip, whose parts are joined by degenerate triangles, and a list of those left over.
struct STriangleStrips {
    std::vector<uint16_t> strip;
    std::vector<uint16_t> list;
};

/// For fewer than 65535 faces, of three 16-bit indices each. Every face keeps its winding.
STriangleStrips MakeTriangleStrips(std::span<const uint32_t> indices);

/// For a square of that many quads to a side, a multiple of 4, whose vertices are numbered row by row.
STriangleStrips MakeGridStrip(unsigned quads);

} // namespace zarn

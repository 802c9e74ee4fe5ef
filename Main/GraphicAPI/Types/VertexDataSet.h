#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Main/GraphicAPI/Types/VertexElement.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zarn {

/// The vertices of a mesh, as one array for each element. An empty array is an element that the vertices lack; every
/// other one has entries for `totalVertex` vertices.
struct SVertexDataSetForInterface {
    using VertexData = zarn::VertexData;

    /// An element with the same number of floats for each vertex.
    struct SFloats {
        std::vector<float> values;
        uint8_t perVertex = 0;
    };

    static constexpr unsigned kMaxWeights = 3;
    static constexpr unsigned kMaxCustomFloats = 4;

    uint32_t totalVertex = 0;
    uint32_t elements = 0; ///< The VertexData bits of the arrays that are present.

    std::vector<CVector3> positions;
    std::vector<CVector3> normals;
    std::vector<CVector4> tangents; ///< With the handedness in w.
    std::vector<CIsotope<float, 2>> texCoords;
    std::vector<CIsotope<float, 2>> lightmapTexCoords;
    std::vector<CIsotope<float, 2>> thirdTexCoords;
    std::vector<uint32_t> boneIndices; ///< Four indices of one byte each.
    SFloats weights;
    std::vector<uint32_t> colors;
    std::array<SFloats, 3> custom;
};

} // namespace zarn

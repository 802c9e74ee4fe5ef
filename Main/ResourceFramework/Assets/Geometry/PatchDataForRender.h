#pragma once

#include "Base/BaseLibrary/Math/Isotope.h"

namespace zarn {

class CVertexData;

/// What one patch of a terrain adds to a draw. All pointers are borrowed.
struct SPatchDataForRender {
    const float* morphRatios = nullptr; ///< Five: those of the four edges, then that of the body.
    CVertexData* vertexData = nullptr;
    int byteOffset = 0; ///< Where the patch starts in its vertex data, and how many vertices apart its own lie.
    int spacing = 1;
    float textureScale = 1.0f;
    CIsotope<float, 2> startPoint;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/GeneralID.h"

#include <array>
#include <cstdint>

namespace zarn {

class CFrustum;

/// The question of what a segment hits, and the best answer so far: the payload of MSG_CHECK_LINE_COLLISION.
/// Without either of the first two flags, the first hit ends the search.
struct SCheckCollisionWithLine {
    static constexpr uint32_t kNearest = 0x2;     ///< Only a hit closer than `hitRatio` counts, and lowers it.
    static constexpr uint32_t kKeepTesting = 0x4; ///< Further objects are tested after a hit.
    static constexpr uint32_t kRayCast = 0x12;    ///< What picks and occlusion tests ask for.

    SCheckCollisionWithLine() = default;
    SCheckCollisionWithLine(const CVector3& worldStart, const CVector3& worldEnd, uint32_t queryFlags,
                            const CFrustum* queryFrustum = nullptr, const CGeneralID<2>& model = {},
                            int32_t filterA = -1, int32_t filterB = -1);

    /// Forgets the settings and the answer. The points and the screen matrix stay.
    void Reset();
    /// Whether the search goes on after a hit.
    bool CheckNext() const { return (flags & (kNearest | kKeepTesting)) != 0; }

    // The question

    CVector3 start;
    CVector3 end;
    CVector3 localStart; ///< In the space of the object under test, which sets both before its test.
    CVector3 localEnd;
    uint32_t flags = 0;
    CVector4 color{1.0f, 1.0f, 1.0f, 1.0f}; ///< Carried along; no test reads it.
    const CFrustum* frustum = nullptr;
    CGeneralID<2> filterModel; ///< A slot that holds this model passes `filterValues` to its test.
    std::array<int32_t, 2> filterValues{-1, -1};

    // For thin lines, which are tested on the screen

    CMatrix4 screenMatrix; ///< The camera's view and projection.
    CVector3 screenPoint;
    float screenTolerance = 0.0f; ///< In projection units; 0 switches these tests off.

    // The answer

    float hitRatio = 1.0f; ///< The nearest hit as a fraction of the segment.
    CGeneralID<2> hitModel;
    std::array<int32_t, 3> hitIndices{-1, -1, -1}; ///< The model slot, then two indices inside the model.
    std::array<float, 4> hitValues{};
    CGeneralID<1000> hitObject;
};

} // namespace zarn

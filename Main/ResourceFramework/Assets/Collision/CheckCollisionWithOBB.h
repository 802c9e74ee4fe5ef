#pragma once

#include "Base/BaseLibrary/Geometry/ClientOBBox.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/GeneralID.h"

#include <array>
#include <cstdint>

namespace zarn {

class CMatrix4;

/// The question of what a moving box runs into, and the best answer so far: the payload of MSG_CHECK_OBB_COLLISION.
struct SCheckCollisionWithOBB {
    static constexpr uint32_t kOverlapOnly = 0x1; ///< Overlap suffices: the box is not swept.
    static constexpr uint32_t kKeepTesting = 0x2; ///< Further objects are tested after a hit.

    SCheckCollisionWithOBB() = default;
    SCheckCollisionWithOBB(const COBBox& worldBox, const CVector3& worldMove, uint32_t queryFlags)
        : box(worldBox), move(worldMove), flags(queryFlags)
    {}

    /// Forgets the flags and the answer. The boxes, the moves and the normal stay.
    void Reset();
    /// Whether the search goes on after a hit.
    bool CheckNext() const { return (flags & kKeepTesting) != 0; }

    /// Brings the question into the space of the object under test.
    void SetLocalData(const CMatrix4& toLocal);
    /// Brings the normal back from there.
    void ConvertResultToWorldData(const CMatrix4& toWorld);

    // The question

    COBBox box;
    CVector3 move;
    COBBox localBox;
    CVector3 localMove;
    uint32_t flags = 0;

    // The answer

    float contactTime = 1.0f;         ///< The fraction of the move at the first contact; 1 when there is none.
    float secondContactValue = -1.0f; ///< The greatest such fraction that the sweep found.
    CGeneralID<2> hitModel;
    std::array<int32_t, 3> hitIndices{-1, -1, -1}; ///< The model slot, then two indices inside the model.
    CVector3 normal;
};

} // namespace zarn

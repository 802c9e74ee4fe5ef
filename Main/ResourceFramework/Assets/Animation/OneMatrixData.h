#pragma once

#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include <memory>

namespace zarn {

/// A key: one bone's local transform in one frame, composed once, with the parts that blending needs.
struct SOneMatrixData {
    /// `scaleMatrix` may be null.
    SOneMatrixData(const CVector3& position, const CQuaternion& keyRotation, const CMatrix4* scaleMatrix);
    /// A negative `factor` mirrors.
    SOneMatrixData(const CVector3& position, const CQuaternion& keyRotation, const CQuaternion& scaleOrientation,
                   const CVector3& scaleFactors, float factor);

    CMatrix4 Lerp(const SOneMatrixData& other, float t) const;

    CMatrix4 matrix; ///< Scale, then rotation, then translation.
    CQuaternion rotation;
    std::shared_ptr<const CMatrix4> scale; ///< Null for no scale, as most keys have. Copies of a key share it.
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include <cstdint>

namespace zarn {

/// A bone's place in its skeleton.
using BoneIndex = int16_t;
constexpr BoneIndex kNoBone = -1;

struct CBone {
    BoneIndex parent = kNoBone;
    STRING name;
    CMatrix4 defaultMatrix = kIdentityMatrix; ///< The pose relative to the parent, where no animation sets one.
    CMatrix4 offsetMatrix = kIdentityMatrix;  ///< From the model's space into the bone's, at the bind pose.
};

} // namespace zarn

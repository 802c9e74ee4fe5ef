#pragma once

#include "tests/Support/Assets/ModelFiles.h"

// The files of small bone and morph animations, written without the engine's help.

namespace zarn {

/// One bone in one frame, from its parent.
struct STestKey {
    std::array<float, 3> position = {};
    float degrees = 0; ///< About z.
};

/// An "hwa" file. Each frame has a key for each bone.
CTaggedWriter WriteAnimation(const std::vector<STestBone>& bones, const std::vector<std::vector<STestKey>>& frames,
                             float fps, bool looping);
/// A morph of a model with one mesh. Each frame has all its vertices.
CTaggedWriter WriteMorph(const std::vector<std::vector<STestVertex>>& frames, float fps, bool looping);

} // namespace zarn

#pragma once

#include "tests/Support/Assets/TaggedWriter.h"

#include <array>
#include <optional>
#include <vector>

/// One small animation and one morph in every layout that their files can have, written without the engine's help.
namespace zarn::animation {

/// One bone in one frame.
struct SKey {
    float x = 0;
    float y = 0;
    float degrees = 0; ///< About z.
    float scale = 1;
    std::optional<int> sameAs = {}; ///< Makes it a reference.
};

using Frames = std::vector<std::array<SKey, 2>>;

inline SKey SameAs(int frame)
{
    return {.sameAs = frame};
}

/// The upper bone moves 8 to the right and back, while the lower one, 16 further on, bends by 120 degrees.
inline const Frames kBend = {{{{8, 32}, {16}}}, {{{16, 32}, {16, 0, 120}}}, {{{8, 32}, {16}}}};

/// For the bones "upper" and "lower".
CTaggedWriter AnimationFile(const Frames& frames, int version = 4, const char* layout = "2", int lowerParent = 0);

/// A square from (8, 8) to (16, 16), whose right edge is at x = 24 in frame 1 and at x = 40 in frame 2.
CTaggedWriter MorphFile(int version = 4, bool asOffsets = false);

} // namespace zarn::animation

/*
 * Checks how a playback position becomes two frames, the fraction between them and a flag for
 * having reached the end. One table holds settings, position and expected blend, and a single loop
 * passes each row to Locate with 11 frames.
 */
#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace zarn {
namespace {

TEST(AniInfo, FindsTheFramesOfAPosition)
{
    // At 10.5 the full loop is already back at 0.5, while the loop over frames 4 and 5 still
    // blends from 5 to 4 at 5.5 and goes back only later, 6.5 giving 4.5.
    const SAniInfo loop{1, true, 0, 10, 11}, loopBack{-1, true, 0, 10, 11};
    const SAniInfo once{1, false, 2, 10, 11}, onceBack{-1, false, 2, 10, 11};
    const struct {
        SAniInfo info;
        float position;
        SFrameBlend expected;
    } cases[] = {
        {loop, 9.5f, {9.5f, 9, 10, 0.5f, false}},
        {loop, 10.5f, {0.5f, 0, 1, 0.5f, true}},
        {loop, 13.25f, {2.25f, 2, 3, 0.25f, true}},
        {loopBack, -0.25f, {9.75f, 9, 10, 0.75f, true}},
        {loopBack, -21.5f, {8.5f, 8, 9, 0.5f, true}},
        {{1, true, 4, 5, 11}, 5.5f, {5.5f, 5, 4, 0.5f, false}},
        {{1, true, 4, 5, 11}, 6.5f, {4.5f, 4, 5, 0.5f, true}},
        {once, 9.5f, {9.5f, 9, 10, 0.5f, false}},
        {once, 9.9995f, {10, 10, 10, 0, true}},
        {onceBack, 10, {10, 10, 10, 0, false}},
        {onceBack, 1.5f, {2, 2, 2, 0, true}},
        {{1, true, 3, 3, 11}, 7.5f, {3, 3, 3, 0, true}},
        {{}, 7.5f, {0, 0, 0, 0, true}},
        // Settings that claim frames which are not there, and positions that are no numbers.
        {{1, false, 0, 99, 100}, 50.5f, {50.5f, 10, 10, 0.5f, false}},
        {{1, true, INT_MIN, INT_MAX, 1}, -3.5f, {-3.5f, 0, 0, 0.5f, false}},
        {once, 1e30f, {10, 10, 10, 0, true}},
        {loop, NAN, {0, 0, 1, 0, false}},
    };
    // A tuple lets one expectation compare all five fields exactly.
    const auto fields = [](const SFrameBlend& b) {
        return std::tuple(b.position, b.first, b.second, b.fraction, b.reached);
    };
    for (const auto& [info, position, expected] : cases)
        EXPECT_EQ(fields(info.Locate(position, 11)), fields(expected)) << position;
}

} // namespace
} // namespace zarn

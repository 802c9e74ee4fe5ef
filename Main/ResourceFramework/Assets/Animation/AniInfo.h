#pragma once

namespace zarn {

/// Where a play position falls among the frames.
struct SFrameBlend {
    float position = 0.0f; ///< Wrapped or stopped at the end: the caller plays on from here.
    int first = 0;
    int second = 0;
    float fraction = 0.0f; ///< The weight of the second frame.
    bool reached = false;  ///< The end was reached, or a loop passed it.
};

/// How a bone or morph animation is played. In a loop of three frames or more, the last one stands for the first.
struct SAniInfo {
    float fps = 1.0f; ///< Negative plays backwards.
    bool looping = false;
    int startFrame = 0;
    int endFrame = -1;
    int frameCount = -1;

    /// Takes an animation's frame count, and brings the range in order and within it.
    void FitTo(int existingFrames);

    /// Answers the position to play on from, and gives the two frames to blend.
    float GetFrameData(float position, int& first, int& second, bool& reached) const;
    /// The same for an animation that has `existingFrames`, at least one, whatever the settings claim.
    SFrameBlend Locate(float position, int existingFrames) const;
};

} // namespace zarn

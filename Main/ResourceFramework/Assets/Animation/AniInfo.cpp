/*
 * Turns a play position into two frames to blend, a weight and a position to continue from. FitTo
 * first brings the range within the real frame count; GetFrameData and Locate then both rely on
 * FindFrames, which wraps a loop or stops at an end.
 */
#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"

#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <cmath>

namespace zarn {
namespace {

/// This close to the last frame, an animation that does not loop has ended.
constexpr double kEndTolerance = 0.001;

SFrameBlend StopAt(int frame)
{
    return {static_cast<float>(frame), frame, frame, 0.0f, true};
}

/// In doubles, because a script's position and range may be anything.
SFrameBlend FindFrames(const SAniInfo& info, double position)
{
    if (!Verify(info.frameCount > 0))
        return StopAt(0);
    // A range of one frame has nothing to blend, and would make the division below one by zero.
    if (info.endFrame <= info.startFrame)
        return StopAt(info.startFrame);

    const double start = info.startFrame;
    const double end = info.endFrame;
    const double length = end - start + 1;
    bool reached = false;
    if (!Verify(std::isfinite(position)))
        position = start;
    if (position < start) {
        // Moves the position up by whole spans: in frames 0 to 4, -4.5 moves up by 8 to 3.5. The
        // clamp absorbs rounding errors.
        position = std::clamp(position + (end - start) * std::ceil((start - position) / (end - start)), start, end);
        reached = info.fps < 0;
    }

    double first = std::floor(position);
    double second = first + 1;
    const double fraction = position - first;
    if (info.looping) {
        reached |= info.fps > 0 && first > end;
        first = start + std::fmod(first - start, length);
        second = start + std::fmod(first + 1 - start, length);
        // In frames 0 to 4, position 4.25 becomes 0.25, between frames 0 and 1. A range of two
        // keeps both frames, so in 0 to 1, position 1.5 blends frame 1 into frame 0.
        if (length != 2 && first == end) {
            first = start;
            second = start + 1;
            reached |= info.fps > 0;
        }
        position = first + fraction;
    } else if (reached) {
        return StopAt(info.startFrame);
    } else if (info.fps >= 0 && position > end - kEndTolerance) {
        return StopAt(info.endFrame);
    }

    Verify(second <= end);
    return {static_cast<float>(position), static_cast<int>(std::min(first, end)),
            static_cast<int>(std::min(second, end)), static_cast<float>(fraction), reached};
}

} // namespace

void SAniInfo::FitTo(int existingFrames)
{
    frameCount = existingFrames;
    // The default end of -1 selects the last frame: 9 of 10.
    if (endFrame < 0 || endFrame >= frameCount)
        endFrame = frameCount - 1;
    if (startFrame < 0 || startFrame >= frameCount)
        startFrame = 0;
    if (endFrame < startFrame)
        std::swap(startFrame, endFrame);
}

float SAniInfo::GetFrameData(float position, int& first, int& second, bool& reached) const
{
    const SFrameBlend blend = FindFrames(*this, position);
    first = blend.first;
    second = blend.second;
    reached = blend.reached;
    return blend.position;
}

SFrameBlend SAniInfo::Locate(float position, int existingFrames) const
{
    SFrameBlend blend = FindFrames(*this, position);
    for (int* frame : {&blend.first, &blend.second}) {
        // If the settings claim 30 frames but 10 exist, frame 12 becomes 9. The position is left
        // as it is.
        if (!Verify(*frame >= 0 && *frame < existingFrames))
            *frame = *frame < 0 ? 0 : existingFrames - 1;
    }
    return blend;
}

} // namespace zarn

/*
 * Writes bone and morph animations field by field in one fixed version, taking skeletons and
 * vertices from the model writers. Both kinds end with the frame rate and the loop flag.
 */
#include "tests/Support/Assets/AnimationFiles.h"

#include <cmath>
#include <numbers>

namespace zarn {
namespace {

// Also passed to the shared writers, whose layout depends on it, so header and contents agree.
constexpr int kVersion = 4;

} // namespace

CTaggedWriter WriteAnimation(const std::vector<STestBone>& bones, const std::vector<std::vector<STestKey>>& frames,
                             float fps, bool looping)
{
    CTaggedWriter out;
    WriteSkeleton(out.Int(kVersion).Text("1"), bones, kVersion);
    out.Int(static_cast<int32_t>(frames.size()));
    for (int time = 0; const std::vector<STestKey>& keys : frames) {
        out.Text("2").Int(time++);
        // Keys carry no bone number of their own: their place in the frame decides it, so they
        // must follow the order of the bones.
        for (int16_t bone = 0; const auto& [position, degrees] : keys) {
            // A quaternion takes half the angle: 90 degrees give sin and cos of 45, about 0.707
            // each.
            const float half = degrees * std::numbers::pi_v<float> / 360;
            out.Short(bone++).Bool(true).Floats({position[0], position[1], position[2]});
            out.Floats({0, 0, std::sin(half), std::cos(half)}).Bool(true);
        }
    }
    return out.Float(fps).Bool(looping);
}

CTaggedWriter WriteMorph(const std::vector<std::vector<STestVertex>>& frames, float fps, bool looping)
{
    CTaggedWriter out;
    out.Int(kVersion).Text("1").UInt(1).UInt(static_cast<uint32_t>(frames.size()));
    for (int time = 0; const std::vector<STestVertex>& vertices : frames)
        WriteVertices(out.Int(time++), vertices, kVersion);
    return out.Float(fps).Bool(looping);
}

} // namespace zarn

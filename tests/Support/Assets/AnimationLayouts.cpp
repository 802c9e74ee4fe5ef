/*
 * Writes one two-bone animation and one square morph in the layouts of several file versions. The
 * version decides which tags appear, and for newer animations the layout tag also decides how each
 * key is written. The values stay the same, so files in different layouts can be compared.
 */
#include "tests/Support/Assets/AnimationLayouts.h"

#include <cmath>
#include <numbers>

namespace zarn::animation {
namespace {

constexpr int32_t kPositionsOnly = 0x1;

// A reference ends after the frame number. A full key starts with position and quaternion; 120
// degrees give sin and cos of 60, about 0.866 and 0.5.
void WriteKey(CTaggedWriter& file, const SKey& key, bool decomposed)
{
    if (!decomposed)
        file.Bool(!key.sameAs);
    if (key.sameAs) {
        file.Int(*key.sameAs);
        return;
    }
    const float half = key.degrees * std::numbers::pi_v<float> / 360;
    file.Floats({key.x, key.y, 0, 0, 0, std::sin(half), std::cos(half)});
    // The decomposed form always adds a second, unturned quaternion and three scales. The other
    // form writes a flag in either case, and a scale matrix of 16 numbers only if the scale is not
    // 1.
    if (decomposed)
        file.Floats({0, 0, 0, 1, key.scale, key.scale, key.scale});
    else if (file.Bool(key.scale == 1); key.scale != 1)
        file.Floats({key.scale, 0, 0, 0, 0, key.scale, 0, 0, 0, 0, key.scale, 0, 0, 0, 0, 1});
}

} // namespace

CTaggedWriter AnimationFile(const Frames& frames, int version, const char* layout, int lowerParent)
{
    CTaggedWriter file;
    file.Int(version);
    if (version > 3)
        file.Text("1");
    if (version == 4)
        file.Text("1");
    file.Int(2);
    for (const int bone : {0, 1}) {
        file.Short(bone).Text(bone ? "lower" : "upper").Short(bone ? lowerParent : -1);
        // The second translation undoes the first, so the lower bone has 16 and -16.
        file.Translation(16.0f * bone, 0, 0).Translation(-16.0f * bone, 0, 0);
    }

    file.Int(frames.size());
    for (int time = 0; const auto& keys : frames) {
        if (version > 3)
            file.Text(layout);
        file.Int(time++);
        // Files up to version 3 carry no layout tag and always use the decomposed form.
        for (const int bone : {0, 1})
            WriteKey(file.Short(bone), keys[bone], version <= 3 || layout[0] == '1');
    }
    return file.Float(24).Bool(true);
}

CTaggedWriter MorphFile(int version, bool asOffsets)
{
    CTaggedWriter file;
    file.Int(version);
    if (version > 3)
        file.Text("1");
    file.UInt(1).UInt(3);
    for (int time = 0; const float right : {16, 24, 40}) {
        file.Int(time++);
        if (version > 3)
            file.Text("1");
        file.Int(kPositionsOnly).UInt(4);
        // Offsets count from the square of frame 0, so only the two right corners move: by 0, 8
        // and 24, which takes x = 16 to 16, 24 and 40.
        if (asOffsets)
            file.Floats({0, 0, 0, right - 16, 0, 0, right - 16, 0, 0, 0, 0, 0});
        else
            file.Floats({8, 8, 0, right, 8, 0, right, 16, 0, 8, 16, 0});
    }
    return file.Float(5).Bool(true);
}

} // namespace zarn::animation

/*
 * Unpacks the run-length packed channels of a sequence, one frame for each call. The constructor
 * puts a cursor at the start of each channel; DecodeNextFrame moves every cursor that has values
 * on by one frame, scales what it gets and adds it to the bone's defaults. Frames therefore come
 * in order only, and going back takes a new decoder. The reader and the bones must outlive it.
 */
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickPoseDecoder.h"

#include "Main/ResourceFramework/Assets/Moonwick/MoonwickLayout.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickReader.h"

namespace zarn {
namespace {

/// A run stores `valid` values behind this, and repeats the last of them until it has covered `total` frames.
struct SRunHeader {
    uint8_t valid;
    uint8_t total;
};

constexpr int64_t kUnitSize = sizeof(int16_t);

} // namespace

CMoonwickPoseDecoder::CMoonwickPoseDecoder(CMoonwickReader& reader, std::span<const SMoonwickBone> bones,
                                           int64_t channels)
    : m_reader(reader), m_bones(bones), m_cursors(bones.size()), m_positions(bones.size()), m_rotations(bones.size())
{
    // No channel changes the scale, so it is set once for all frames.
    for (const SMoonwickBone& bone : bones)
        m_scales.push_back(bone.mirrored ? -kOneVector : kOneVector);
    if (channels == Moonwick::kExternal)
        return;

    for (auto& cursors : m_cursors) {
        const auto offsets = reader.Read<SMoonwickBoneChannels>(channels);
        // Offsets count from the bone's own record. With the data at 1000, the second bone's
        // record is at 1012, and an offset of 60 there leads to 1072.
        for (size_t channel = 0; channel < offsets.size(); ++channel)
            cursors[channel].next = offsets[channel] ? channels + offsets[channel] : 0;
        channels += sizeof(SMoonwickBoneChannels);
    }
}

bool CMoonwickPoseDecoder::DecodeNextFrame()
{
    for (size_t bone = 0; bone < m_bones.size(); ++bone) {
        SMoonwickBone::Channels values = m_bones[bone].defaults;
        for (size_t channel = 0; channel < values.size(); ++channel) {
            if (SCursor& cursor = m_cursors[bone][channel]; cursor.next != 0)
                values[channel] += Advance(cursor) * m_bones[bone].scales[channel];
        }
        m_positions[bone] = {values[0], values[1], values[2]};
        m_rotations[bone].ConvertRadianToQuaternion({values[3], values[4], values[5]});
    }
    return !m_reader.HasFailed();
}

/// Reads nothing beyond the frame asked for: the last run may end with the file.
int16_t CMoonwickPoseDecoder::Advance(SCursor& cursor)
{
    // A header of 2 valid and 4 total, followed by 5 and 7, gives 5, 7, 7, 7. If a run has more
    // values than frames, the rest must be skipped to find the next header: 3 valid and 1 total
    // leaves 2 values, or 4 bytes.
    if (cursor.framesLeft == 0) {
        const int64_t run = cursor.next + cursor.valuesLeft * kUnitSize;
        const auto header = m_reader.Read<SRunHeader>(run);
        // A total of 0 would wrap framesLeft round to 255 in the decrement below.
        if (!m_reader.Require(header.valid > 0 && header.total > 0))
            return 0;
        cursor = {run + kUnitSize, header.valid, header.total, 0};
    }

    --cursor.framesLeft;
    if (cursor.valuesLeft > 0) {
        --cursor.valuesLeft;
        cursor.value = m_reader.Read<int16_t>(cursor.next);
        cursor.next += kUnitSize;
    }
    return cursor.value;
}

} // namespace zarn

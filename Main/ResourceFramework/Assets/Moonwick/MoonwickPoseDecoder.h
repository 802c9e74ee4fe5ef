#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Math/ClientQuaternion.h"

#include <array>
#include <span>
#include <vector>

namespace zarn {

class CMoonwickReader;

/// A bone record. Its channels are the position's x, y and z, then the rotation's, in radians.
struct SMoonwickBone {
    static constexpr size_t kChannelCount = 6;
    using Channels = std::array<float, kChannelCount>;

    STRING name;
    int32_t parent = -1;
    bool mirrored = false;
    Channels defaults = {};
    Channels scales = {}; ///< What one unit of a stored value is worth.
};

/// Where each channel's values start, counted from this record; 0 for a channel that keeps its default.
using SMoonwickBoneChannels = std::array<uint16_t, SMoonwickBone::kChannelCount>;

/// Unpacks a sequence frame after frame. Every channel keeps its place, so the whole takes linear time.
/// It borrows the reader and the bones.
class CMoonwickPoseDecoder {
public:
    /// `channels` is the offset of the sequence's data. Without any, every frame has the bones' defaults.
    CMoonwickPoseDecoder(CMoonwickReader& reader, std::span<const SMoonwickBone> bones, int64_t channels);

    /// False when the data is bad or ends before this frame.
    bool DecodeNextFrame();

    /// The local transform of each bone in the last frame decoded.
    const std::vector<CVector3>& GetPositions() const { return m_positions; }
    const std::vector<CQuaternion>& GetRotations() const { return m_rotations; }
    const std::vector<CVector3>& GetScales() const { return m_scales; }

private:
    struct SCursor {
        int64_t next = 0; ///< The next unit to read; 0 for a channel without values.
        uint8_t valuesLeft = 0;
        uint8_t framesLeft = 0;
        int16_t value = 0;
    };

    int16_t Advance(SCursor& cursor);

    CMoonwickReader& m_reader;
    std::span<const SMoonwickBone> m_bones;
    std::vector<std::array<SCursor, SMoonwickBone::kChannelCount>> m_cursors;
    std::vector<CVector3> m_positions;
    std::vector<CQuaternion> m_rotations;
    std::vector<CVector3> m_scales;
};

} // namespace zarn

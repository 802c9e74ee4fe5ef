#pragma once

namespace zarn {

/// The numbers in the head of a model stream. The latest layout is not the one with the highest number.
enum FormatVersion : int {
    DEF_FORMAT_OF_3D_RESOURCE = 1,
    FORMAT_OF_2008_09_16_FIRST = 2, ///< Differs from the next in its materials only.
    FORMAT_OF_2008_09_16 = 3,
    FORMAT_OF_2009_08_28 = 4,
    FORMAT_OF_2009_08_14 = 5,
};

/// Whether meshes, vertices and faces are stored without a version text of their own.
constexpr bool HasBareGeometry(int version)
{
    return version >= DEF_FORMAT_OF_3D_RESOURCE && version <= FORMAT_OF_2008_09_16;
}

} // namespace zarn

#pragma once

#include "Main/ResourceFramework/Assets/Geometry/FormatVersion.h"

// What the streams of bone and morph animations have in common.

namespace zarn {

class CParamSet;
struct SAniInfo;

/// Animation records got their version texts in the same format as geometry.
constexpr bool IsUnversionedAnimationFormat(int formatVersion)
{
    return HasBareGeometry(formatVersion);
}

/// The version text in front of the body, where the format has one. No reader depends on its value.
void SkipBodyVersion(int formatVersion, CParamSet& set);
void WriteBodyVersion(int formatVersion, CParamSet& set);

/// The speed and the looping behind the last frame. What a short stream leaves out stays as it is.
void ReadPlayDefaults(CParamSet& set, SAniInfo& info);
void WritePlayDefaults(CParamSet& set, const SAniInfo& info);

} // namespace zarn

#pragma once

// What the streams of bone and morph animations have in common.

namespace zarn {

class CParamSet;
struct SAniInfo;

/// Format versions 1 to 3, whose animation records do not start with a version text.
constexpr bool IsUnversionedAnimationFormat(int formatVersion)
{
    return formatVersion >= 1 && formatVersion <= 3;
}

/// The version text in front of the body, where the format has one. No reader depends on its value.
void SkipBodyVersion(int formatVersion, CParamSet& set);
void WriteBodyVersion(int formatVersion, CParamSet& set);

/// The speed and the looping behind the last frame. What a short stream leaves out stays as it is.
void ReadPlayDefaults(CParamSet& set, SAniInfo& info);
void WritePlayDefaults(CParamSet& set, const SAniInfo& info);

} // namespace zarn

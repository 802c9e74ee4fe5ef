/*
 * Reads and writes what surrounds an animation's body: a version text in front of it, whose value
 * is dropped on reading, and the default speed and looping behind it, which both directions handle
 * in the same order.
 */
#include "Main/ResourceFramework/Assets/Animation/AnimationStream.h"

#include "Include/ParamSet.h"
#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"

namespace zarn {

void SkipBodyVersion(int formatVersion, CParamSet& set)
{
    if (!IsUnversionedAnimationFormat(formatVersion))
        set.Read<STRING>();
}

void WriteBodyVersion(int formatVersion, CParamSet& set)
{
    if (!IsUnversionedAnimationFormat(formatVersion))
        set << "1";
}

void ReadPlayDefaults(CParamSet& set, SAniInfo& info)
{
    set >> info.fps >> info.looping;
}

void WritePlayDefaults(CParamSet& set, const SAniInfo& info)
{
    set.WriteTag("end");
    set.WriteTag("defaultFPS");
    set << info.fps;
    set.WriteTag("");
    set.WriteTag("defaultLooping");
    set << info.looping;
    set.WriteTag("");
}

} // namespace zarn

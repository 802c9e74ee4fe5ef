// Lights: see docs/reference/cameras-and-lights.md.

#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Base/BaseLibrary/Math/Scalar.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/World/3DLight.h"

#include <algorithm>
#include <cmath>

namespace zarn {
namespace {

// The object is followed by three vectors of three numbers each, which is why they start at
// arguments 3, 6 and 9.
int GlueSetLightVector(CGlueCall& call)
{
    const CDeletionPin pin;
    if (auto* light = FindGraphic<C3DLight>(call, 1, kChecked))
        light->SetLightVector(call.GetVector3Argument(3), call.GetVector3Argument(6), call.GetVector3Argument(9));
    return 0;
}

int GlueGetLightVector(CGlueCall& call)
{
    const auto* light = FindGraphic<C3DLight>(call, 1, kChecked);
    const unsigned index = call.GetUnsignedArgument(3);
    // The index is checked before the cast, so the enum never holds a value at or past the count.
    // On failure the script gets no value at all.
    if (!light || !Verify(index < kLightVectorCount))
        return 0;
    return call.Return(light->GetLightVector(static_cast<LightVector>(index)));
}

int GlueGetLightColor(CGlueCall& call)
{
    const auto* light = FindGraphic<C3DLight>(call, 1, kChecked);
    const unsigned index = call.GetUnsignedArgument(3);
    if (!light || !Verify(index < kLightColorCount))
        return 0;
    const uint32_t color = light->GetLightColor(static_cast<LightColor>(index));
    // The packed colour goes back as three separate values, red, green and blue.
    return call.Return(RedOf(color), GreenOf(color), BlueOf(color));
}

float DegreesOf(float cosine)
{
    // Rounding can push a cosine slightly past 1, where acos gives NaN, so it is clamped first. A
    // cosine of 0.5 gives 60 degrees.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kRadiansToDegrees;
}

int GlueGetLightProperties(CGlueCall& call)
{
    const auto* light = FindGraphic<C3DLight>(call, 1, kChecked);
    if (!light)
        return 0;
    // Scripts receive five values in this order. The light keeps its cone as cosines, and they are
    // turned into degrees here.
    return call.Return(static_cast<int>(light->GetLightType()), light->GetAttenuationStart(),
                       light->GetAttenuationEnd(), DegreesOf(light->GetInnerCosine()),
                       DegreesOf(light->GetOuterCosine()));
}

// A function has to have a row here to be registered under its name.
constexpr SGlueFunction kFunctions[] = {
    {"SetLightVector", GlueSetLightVector},
    {"GetLightVector", GlueGetLightVector},
    {"GetLightColor", GlueGetLightColor},
    {"GetLightProperties", GlueGetLightProperties},
};

} // namespace

void AddLightFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

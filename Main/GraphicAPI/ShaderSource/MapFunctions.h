#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>

namespace zarn {

struct SShaderInfo;

/// GLSL for the used MapFunction bits: the samplers that they read, then their definitions.
/// A map whose texture the key lacks returns a neutral value, so the same pixel code serves with and without it.
STRING MakeMapFunctions(const SShaderInfo& key, uint32_t usedMaps);

} // namespace zarn

#pragma once

#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"

#include <initializer_list>
#include <utility>

namespace zarn {

constexpr int kTestBoneLimit = 27;

/// A full key with the six fields of `simple` and some custom code.
inline SShaderInfo WithCode(const SShaderInfo& simple,
                            std::initializer_list<std::pair<SShaderInfo::CustomCode, STRING>> codes)
{
    SShaderInfo key;
    key.CopySimpleInfoFrom(simple);
    for (const auto& [slot, code] : codes)
        key.SetCustomShaderCode(slot, code);
    return key;
}

} // namespace zarn

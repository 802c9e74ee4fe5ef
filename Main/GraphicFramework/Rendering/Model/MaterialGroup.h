#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <utility>

namespace zarn {

/// Names one material group of a model: by its number, or by the name of its material in the model's file.
struct SMaterialGroup {
    static constexpr int kNone = -1;

    SMaterialGroup(int groupIndex) : index(groupIndex) {}
    SMaterialGroup(STRING materialName) : name(std::move(materialName)) {}

    bool IsByName() const { return !name.empty(); }
    bool IsValid() const { return IsByName() || index != kNone; }

    int index = kNone;
    STRING name;
};

} // namespace zarn

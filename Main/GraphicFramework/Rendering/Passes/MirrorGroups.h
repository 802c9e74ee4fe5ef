#pragma once

#include "Base/BaseLibrary/Geometry/ClientPlane.h"

#include <cstddef>
#include <span>
#include <vector>

namespace zarn {

/// The mirrors that can share one reflection, by index; that of the first is drawn.
using MirrorGroup = std::vector<size_t>;

/// Groups the planes that face nearly the same way and lie nearer than `tolerance` to a group's first.
/// A plane may be in several groups, but leads one only if no earlier one has it.
std::vector<MirrorGroup> GroupMirrors(std::span<const CPlane> planes, float tolerance);

} // namespace zarn

#pragma once

#include "Include/EnumFlag.h"

#include <cstdint>

namespace zarn {

/// One action, which is done at each node, and any of the bits that steer the walk.
enum TraverseMode : uint32_t {
    TRAVERSE_DOWN = 0,             ///< The node's handler, then its children.
    TRAVERSE_DOWN_CHILD_FIRST = 1, ///< The children, then the node's handler.
    TRAVERSE_UP = 2,               ///< The node's handler, then its ancestors'.
    TRAVERSE_UP_ROOT_FIRST = 3,    ///< From the root down to the node.
    TRAVERSE_RELEASE = 4,          ///< Deletes the subtree. Goes with TRAVERSE_REVERSE.
    TRAVERSE_COLLECT = 5,          ///< Puts the subtree's owners into the CSelectionBase* of the payload.
    TRAVERSE_SET_FLAG = 6,         ///< Changes the subtree's flags by a (TraverseSetFlagMode, unsigned) payload.
    TRAVERSE_FIRST_DERIVED = 7,    ///< Derived node classes number their own actions from here.

    TRAVERSE_WITH_NEXT = 0x10000,       ///< After the start node, its following siblings.
    TRAVERSE_REVERSE = 0x20000,         ///< Siblings last first, and the start node's following ones before it.
    TRAVERSE_STOP_ON_SUCCESS = 0x40000, ///< Ends at the first action that succeeds.
    TRAVERSE_STOP_ON_FOUND = 0x80000,   ///< Ends at the first action that answers RESULT_STOP_TRAVERSAL.
};

/// GetValue is the action.
using CTraverseMode = CEnumFlag<TraverseMode, 0xFFFF>;

} // namespace zarn

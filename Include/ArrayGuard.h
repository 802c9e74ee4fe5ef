#pragma once

#include <memory>

namespace zarn {

/// Owns an array made by `new T[]`.
template <class T>
using CArrayGuard = std::unique_ptr<T[]>;

} // namespace zarn

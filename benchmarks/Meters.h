#pragma once

#include <cstddef>

// What the benchmarks measure beside time.

namespace zarn {

/// The calls of operator new that this thread has made so far. Lua, GL and the JVM allocate by other means.
size_t CountAllocations();
/// Those of them that operator delete has not given back.
size_t CountHeldAllocations();
/// The calls of glDrawArrays and glDrawElements so far.
size_t CountDraws();

/// The bytes that the process has taken from malloc and not given back.
double GetHeapInUse();
/// The bytes of the process that are in memory, once malloc has returned its free pages.
double GetResidentMemory();

} // namespace zarn

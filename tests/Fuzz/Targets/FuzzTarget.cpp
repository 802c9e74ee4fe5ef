/*
 * Ends the process on a broken promise, and lists the targets by name, each with the function that
 * makes it.
 */
#include "tests/Fuzz/Targets/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

namespace zarn::fuzz {

void Demand(bool condition, const char* promise)
{
    if (!condition) {
        std::fprintf(stderr, "Broken promise: %s\n", promise);
        std::abort();
    }
}

std::span<const STargetKind> GetTargetKinds()
{
    // The span that is returned owns nothing, so the table has to be static to outlive the call.
    static constexpr STargetKind kKinds[] = {
        {"Models", MakeModelTarget},         {"Moonwick", MakeMoonwickTarget}, {"Materials", MakeMaterialTarget},
        {"Animations", MakeAnimationTarget}, {"Images", MakeImageTarget},      {"Cabinets", MakeCabinetTarget},
        {"Streams", MakeStreamTarget},       {"Literals", MakeLiteralTarget},  {"Tokens", MakeTokenTarget},
    };
    return kKinds;
}

} // namespace zarn::fuzz

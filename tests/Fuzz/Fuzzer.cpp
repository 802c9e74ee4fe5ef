// The program that scripts/fuzz drives. ZARN_FUZZ_TARGET names the target; without it, the names are listed.
// With ZARN_FUZZ_SEEDS, the target's seeds are written into that folder, and nothing more is done.

#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <cstdlib>
#include <iostream>

namespace zarn::fuzz {
namespace {

// Never destroyed: libFuzzer ends the process while the target is in use.
CTarget* g_target = nullptr;

CTarget* MakeTarget(const char* name)
{
    for (const STargetKind& kind : GetTargetKinds()) {
        if (name && kind.name == name)
            return kind.make().release();
    }
    for (const STargetKind& kind : GetTargetKinds())
        std::cout << kind.name << '\n';
    std::exit(name ? EXIT_FAILURE : EXIT_SUCCESS);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_target = MakeTarget(std::getenv("ZARN_FUZZ_TARGET"));
    if (const char* folder = std::getenv("ZARN_FUZZ_SEEDS")) {
        for (int number = 0; const CTarget::SSeed& seed : g_target->MakeSeeds())
            WriteWholeFile(folder + ("/seed" + std::to_string(number++)), seed.GetInput());
        std::exit(EXIT_SUCCESS);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    g_target->Run({reinterpret_cast<const char*>(bytes), size});
    return 0;
}

} // namespace zarn::fuzz

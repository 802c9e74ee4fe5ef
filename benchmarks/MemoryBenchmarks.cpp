// These are run for their counters, and not for their time.

#include "benchmarks/BenchmarkPage.h"
#include "benchmarks/Meters.h"

#include <benchmark/benchmark.h>

namespace zarn {
namespace {

// One pass raises `changes` to 50, takes readings, and goes on from there to 500, so the second
// readings follow 500 changes in all and not 550.
void PageChanges(benchmark::State& state)
{
    CBenchmarkPage& page = CBenchmarkPage::Showing("");
    const std::string pages[] = {page.WriteScene("Gallery", "Gallery()"), page.WriteScene("Menu", "Menu()")};

    int changes = 0;
    for (auto _ : state) {
        for (const int goal : {50, 500}) {
            for (; changes < goal; ++changes) {
                // Even counts go to Gallery and odd ones to Menu, so each change leaves for a
                // different page.
                page.ChangeTo(pages[changes % 2]);
                EXPECT_GT(page.RunFrame(), 1u);
            }
            state.counters["resident" + std::to_string(goal)] = GetResidentMemory();
            state.counters["heap" + std::to_string(goal)] = GetHeapInUse();
        }
    }
}
// `changes` is not reset between passes: a second one would change no page and only overwrite the
// counters.
BENCHMARK(PageChanges)->Iterations(1)->Repetitions(1);

void CubeMemory(benchmark::State& state)
{
    constexpr int kCount = 10'000;

    CBenchmarkPage& page = CBenchmarkPage::Showing("Cubes(1)");
    for (auto _ : state) {
        // Script garbage is collected before both readings, so that the difference tells of the
        // cubes and not of leftovers.
        page.Execute("collectgarbage()");
        const double before = GetHeapInUse();
        const size_t allocationsBefore = CountAllocations();
        const size_t heldBefore = CountHeldAllocations();
        page.Execute("AddCubes(" + std::to_string(kCount) + ") collectgarbage()");
        page.Settle();
        // The scene's own cube and the 10,000 added ones, a draw for each.
        EXPECT_EQ(page.RunFrame(), size_t(1 + kCount));
        state.counters["bytes"] = (GetHeapInUse() - before) / kCount;
        state.counters["allocations"] = double(CountAllocations() - allocationsBefore) / kCount;
        state.counters["held"] = (double(CountHeldAllocations()) - double(heldBefore)) / kCount;
    }
}
BENCHMARK(CubeMemory)->Iterations(1)->Repetitions(1);

} // namespace
} // namespace zarn

// Whole frames of settled pages.

#include "benchmarks/BenchmarkPage.h"

#include <benchmark/benchmark.h>

namespace zarn {
namespace {

std::string SceneOf(const char* function, const benchmark::State& state)
{
    return function + ("(" + std::to_string(state.range(0)) + ")");
}

/// Times frames in which the value of a script expression must change.
void TimeChangingFrames(benchmark::State& state, const char* function, const char* expression)
{
    CBenchmarkPage& page = CBenchmarkPage::Showing(SceneOf(function, state));
    const std::string before = page.Eval(expression);
    page.RunFrame();
    EXPECT_NE(page.Eval(expression), before) << function;
    page.TimeFrames(state, state.range(0), state.range(0));
}

void Cubes(benchmark::State& state)
{
    CBenchmarkPage::Showing(SceneOf("Cubes", state)).TimeFrames(state, state.range(0), state.range(0));
}
BENCHMARK(Cubes)->Arg(10'000)->Arg(1'000);

void CubesAmongFarOnes(benchmark::State& state)
{
    CBenchmarkPage::Showing("CubesAmong(1000, 100000)").TimeFrames(state, 1'000, 1'000);
}
BENCHMARK(CubesAmongFarOnes);

void MovingCubes(benchmark::State& state)
{
    TimeChangingFrames(state, "MovingCubes", "G.GetMotionData(watched, 0)");
}
BENCHMARK(MovingCubes)->Arg(10'000)->Arg(1'000);

void SkinnedModels(benchmark::State& state)
{
    TimeChangingFrames(state, "Worms", "G.GetCurrentAnimationFrameTime(watched, 1)");
}
BENCHMARK(SkinnedModels)->Arg(200);

void ScrollingList(benchmark::State& state)
{
    constexpr int kFramesToAndFro = 440;

    CBenchmarkPage& page = CBenchmarkPage::Showing(SceneOf("ScrollingList", state));
    // The host draws each label when it first shows.
    for (int frame = 0; frame < kFramesToAndFro; ++frame)
        page.RunFrame();
    EXPECT_EQ(page.Eval("select(2, G.GetBoundingArea(lastInReach, false)) > 0"), "true") << "the list stands still";
    // The background, and the four to six labels that touch the list.
    page.TimeFrames(state, 5, 7);
}
BENCHMARK(ScrollingList)->Arg(10'000)->Arg(100);

} // namespace
} // namespace zarn

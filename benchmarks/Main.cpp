// Runs the benchmarks, and then prints the table of docs/performance.md.

#include "benchmarks/BenchmarkPage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace zarn {
namespace {

struct SUnit {
    const char* name;
    double perBaseUnit; ///< The base units are seconds and bytes.
};

constexpr SUnit kMilliseconds{" ms", 1e3};
constexpr SUnit kNanoseconds{" ns", 1e9};
constexpr SUnit kMegabytes{" MB", 1e-6};
constexpr SUnit kKilobytes{" kB", 1e-3};
constexpr SUnit kTimes{"", 1};

/// A figure is named for its benchmark, which means the processor time, or for that and one of its counters.
struct SRow {
    const char* work;
    const char* figure;
    SUnit unit;
    const char* against = nullptr;
    const char* baseline = nullptr;
    double limit = 0; ///< Of the ratio.
};

// clang-format off
constexpr SRow kRows[] = {
    {"a frame of 10,000 lit cubes", "Cubes/10000", kMilliseconds, "a bare GL loop", "BareLoop/10000", 4},
    {"the same frame", "Cubes/10000", kMilliseconds, "1,000 cubes", "Cubes/1000", 11},
    {"1,000 cubes among 100,000 in far blocks", "CubesAmongFarOnes", kMilliseconds, "those alone", "Cubes/1000", 1.5},
    {"a frame of 10,000 moving cubes", "MovingCubes/10000", kMilliseconds, "1,000", "MovingCubes/1000", 11},
    {"creating and deleting 10,000 objects", "CreateAndDelete/10000", kMilliseconds,
     "1,000", "CreateAndDelete/1000", 11},
    {"a frame of a scrolling list of 10,000", "ScrollingList/10000", kMilliseconds, "100", "ScrollingList/100", 2},
    {"a call of `ZARNGLUE.GetMotionData`", "GetMotionData", kNanoseconds, "an empty C function", "EmptyFunction", 4},
    {"reading a model of 600,000 vertices", "ReadModel/600000", kMilliseconds, "60,000", "ReadModel/60000", 12},
    {"allocations in a frame of 10,000 cubes", "Cubes/10000 allocations", kTimes, "1,000", "Cubes/1000 allocations", 1},
    {"resident memory after 500 page changes", "PageChanges resident500", kMegabytes,
     "after 50", "PageChanges resident50", 1.05},
    {"heap in use after 500 page changes", "PageChanges heap500", kMegabytes, "after 50", "PageChanges heap50", 1.05},
    {"a frame of 200 animated models of 20 bones", "SkinnedModels/200", kMilliseconds},
    {"memory for each cube", "CubeMemory bytes", kKilobytes},
    {"allocations that each cube holds", "CubeMemory held", kTimes},
    {"allocations made for each cube", "CubeMemory allocations", kTimes},
};
// clang-format on

/// Keeps the least value of each figure over the repetitions: whatever else the machine does can only add to it.
class CTableReporter final : public benchmark::ConsoleReporter {
public:
    CTableReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                Record(run);
        }
    }

    void Finalize() override
    {
        std::puts("\n| Work | Measured | Against | Measured | Ratio | At most |\n|---|--:|---|--:|--:|--:|");
        for (const SRow& row : kRows) {
            if (m_figures.contains(row.figure) && (!row.baseline || m_figures.contains(row.baseline)))
                Print(row);
        }
    }

private:
    void Record(const Run& run)
    {
        ConsoleReporter::ReportRuns({run});
        if (run.iterations == 0)
            return;
        const std::string name =
            run.run_name.function_name + (run.run_name.args.empty() ? "" : "/") + run.run_name.args;
        KeepLeast(name, run.cpu_accumulated_time / double(run.iterations));
        for (const auto& [counter, value] : run.counters)
            KeepLeast(name + " " + counter, value);
    }

    void KeepLeast(const std::string& figure, double value)
    {
        double& least = m_figures.try_emplace(figure, value).first->second;
        least = std::min(least, value);
    }

    void Print(const SRow& row) const
    {
        const double value = m_figures.at(row.figure) * row.unit.perBaseUnit;
        std::printf("| %s | %.3g%s |", row.work, value, row.unit.name);
        if (!row.baseline) {
            std::puts(" | | | |");
            return;
        }
        const double baseline = m_figures.at(row.baseline) * row.unit.perBaseUnit;
        const double ratio = value == baseline ? 1 : value / baseline; // Both may be 0.
        std::printf(" %s | %.3g%s | %.2f | %g%s |\n", row.against, baseline, row.unit.name, ratio, row.limit,
                    ratio > row.limit ? " **missed**" : "");
    }

    std::map<std::string, double> m_figures;
};

} // namespace
} // namespace zarn

int main(int argc, char** argv)
{
    // Mesa then checks every call and tracks its state, but rasterises nothing.
    setenv("GALLIUM_NOOP", "1", 0);
    // Its driver thread would copy the uniforms of every draw into fresh pages, which costs more than all the rest.
    setenv("GALLIUM_THREAD", "0", 0);

    // Resident memory is to tell of the engine, and not of how far the JVM has got through its heap.
    setenv("JAVA_TOOL_OPTIONS", "-Xms16m -Xmn4m -XX:+AlwaysPreTouch", 0);

    testing::InitGoogleTest(&argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    zarn::CTableReporter reporter;
    const size_t benchmarkCount = benchmark::RunSpecifiedBenchmarks(&reporter);
    zarn::CBenchmarkPage::Close();
    benchmark::Shutdown();
    return benchmarkCount > 0 && testing::UnitTest::GetInstance()->Passed() ? EXIT_SUCCESS : EXIT_FAILURE;
}

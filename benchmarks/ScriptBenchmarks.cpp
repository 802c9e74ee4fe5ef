// Work that a script asks for.

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "benchmarks/BenchmarkPage.h"
#include "benchmarks/Meters.h"
#include "tests/Support/Assets/ModelFiles.h"

#include <benchmark/benchmark.h>
#include <lua.h>

namespace zarn {
namespace {

// The scene stores the count in a script global, so the timed code is the same text for either
// size. The frame is part of the timed work, and its one draw shows that only the scene's cube is
// left.
void CreateAndDelete(benchmark::State& state)
{
    CBenchmarkPage& page = CBenchmarkPage::Showing("OneCube() count = " + std::to_string(state.range(0)));
    for (auto _ : state) {
        page.Execute("CreateAndDelete(count)");
        // This is where they are freed.
        EXPECT_EQ(page.RunFrame(), 1u);
    }
}
BENCHMARK(CreateAndDelete)->Arg(10'000)->Arg(1'000);

// Times a function by the batch. One Eval asks for 100,000 calls, so the cost of entering the
// script is spread thin, and KeepRunningBatch counts them as 100,000 iterations, which makes the
// reported time that of one call. The answer is compared once for each batch.
void TimeCalls(benchmark::State& state, CBenchmarkPage& page, const std::string& function, const char* answer)
{
    constexpr int kBatch = 100'000;

    const std::string code = "CallOften('" + function + "', " + std::to_string(kBatch) + ")";
    const size_t before = CountAllocations();
    while (state.KeepRunningBatch(kBatch))
        EXPECT_EQ(page.Eval(code), answer);
    // Divided by the iterations, which are calls here: 200,000 allocations in 100,000 calls show
    // as 2.
    state.counters["allocations"] =
        benchmark::Counter(double(CountAllocations() - before), benchmark::Counter::kAvgIterations);
}

void GetMotionData(benchmark::State& state)
{
    TimeCalls(state, CBenchmarkPage::Showing("OneCube()"), "GetMotionData", "1 2 3");
}
BENCHMARK(GetMotionData);

void EmptyFunction(benchmark::State& state)
{
    CBenchmarkPage& page = CBenchmarkPage::Showing("OneCube()");
    lua_State* lua = static_cast<CLuaScriptManager*>(page.Context()->GetScriptManager())->GetState();
    // It reads no argument and pushes no result, so what is timed is little more than the way from
    // the script into C and back.
    lua_register(lua, "Empty", [](lua_State*) { return 0; });
    // Where the read-only ZARNGLUE keeps the engine's functions, so that both are found alike.
    page.Execute("getmetatable(ZARNGLUE).__index.Empty = Empty");
    TimeCalls(state, page, "Empty", "");
}
BENCHMARK(EmptyFunction);

/// Ten meshes, each a strip with a triangle for every vertex.
STestModel MakeLargeModel(size_t vertexCount)
{
    // The indices have 16 bits, so a mesh may have at most 65,536 vertices. With ten meshes,
    // 600,000 vertices make 60,000 in each. A remainder of the division by ten is dropped.
    constexpr size_t kMeshCount = 10;

    STestMesh mesh;
    for (size_t vertex = 0; vertex < vertexCount / kMeshCount; ++vertex) {
        // The vertices zigzag between two rows: number 4 is at (2, 0) and number 5 at (2, 1). From
        // the third on, each closes a triangle with the two before it.
        mesh.vertices.push_back({{float(vertex / 2), float(vertex % 2), 0}, {0, 0, 1}, {0, 0}});
        if (vertex >= 2)
            mesh.indices.insert(mesh.indices.end(), {uint16_t(vertex - 2), uint16_t(vertex - 1), uint16_t(vertex)});
    }
    return {.materials = {STestMaterial()}, .meshes = std::vector(kMeshCount, mesh)};
}

void ReadModel(benchmark::State& state)
{
    // Position, normal and texture coordinates, 3 + 3 + 2 floats, as MakeLargeModel fills them.
    constexpr double kVertexSize = 8 * sizeof(float);

    const std::string count = std::to_string(state.range(0));
    CBenchmarkPage& page = CBenchmarkPage::Showing("file = 'large" + count + ".hwm'");
    // The library may call this function several times for one size. The flag is a script global
    // of the page, which Showing keeps for the same scene, so the file is written once.
    if (page.Eval("written") != "true") {
        page.Write("large" + count + ".hwm", WriteModel(MakeLargeModel(state.range(0))).Bytes());
        page.Execute("written = true");
    }

    for (auto _ : state) {
        page.Execute("ReadModel(file)");
        // Releasing and checking are not timed. The release lets each pass begin without the
        // model, and the heap must shrink by more than the bare vertices, 19,200,000 bytes for
        // 600,000 of them.
        state.PauseTiming();
        const double loaded = GetHeapInUse();
        page.Execute("ReleaseModel(file)");
        EXPECT_GT(loaded - GetHeapInUse(), kVertexSize * double(state.range(0)))
            << "no vertices were read and released";
        state.ResumeTiming();
    }
}
BENCHMARK(ReadModel)->Arg(600'000)->Arg(60'000);

} // namespace
} // namespace zarn

/*
 * Keeps one page with a running engine between benchmarks, and times its frames. Showing reuses
 * the page while the scene text stays the same; otherwise it ends the old one and builds another,
 * which writes its assets, starts the engine and opens the scene. RunFrame then advances the test
 * clock by a fixed step and counts the draws, and TimeFrames repeats that under the benchmark's
 * timer.
 */
#include "benchmarks/BenchmarkPage.h"

#include "benchmarks/Meters.h"
#include "tests/Support/Assets/AnimationFiles.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/Loading/ResourceTest.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace zarn {
namespace {

constexpr uint32_t kSixtiethOfASecond = 16;

std::unique_ptr<CBenchmarkPage> g_page;

/// An upright ribbon, one unit long, with a bone at each row of vertices.
STestModel MakeWorm()
{
    constexpr uint8_t kBoneCount = 20;
    constexpr float kBoneLength = 1.0f / kBoneCount;

    STestModel worm{.materials = {STestMaterial()}, .meshes = {STestMesh()}};
    STestMesh& mesh = worm.meshes[0];
    for (uint8_t bone = 0; bone < kBoneCount; ++bone) {
        const uint8_t below = bone > 0 ? bone - 1 : 0;
        worm.bones.push_back({"bone" + std::to_string(bone), int16_t(bone - 1), {0, 0, kBoneLength}});
        // Each vertex hangs on its own row's bone and the one below, so the ribbon bends smoothly.
        // In the first row both are bone 0.
        for (const float x : {-0.25f, 0.25f})
            mesh.vertices.push_back({{x, 0, bone * kBoneLength}, {0, -1, 0}, {0, 0}, {bone, below}, {0.5f}});
        // Row r holds the vertices 2r and 2r + 1. Bone 3 joins rows 2 and 3 with the triangles 4,
        // 5, 7 and 4, 7, 6; bone 0 has no row below and adds none.
        for (const int corner : {0, 1, 3, 0, 3, 2}) {
            if (bone > 0)
                mesh.indices.push_back(uint16_t(2 * below + corner));
        }
    }
    return worm;
}

/// A second in which every bone turns to and fro, for ever.
CTaggedWriter WriteWriggle(const std::vector<STestBone>& bones)
{
    constexpr int kFrameCount = 30;

    std::vector<std::vector<STestKey>> frames;
    // The turn falls from 15 at frame 0 to 0 at frame 15 and climbs to 14 at frame 29, so the loop
    // closes without a jump. All bones take the first one's position, which suits the worm, whose
    // bones share it. The list must not be empty.
    for (int frame = 0; frame < kFrameCount; ++frame)
        frames.emplace_back(bones.size(), STestKey{bones[0].position, std::abs(float(frame - kFrameCount / 2))});
    return WriteAnimation(bones, frames, kFrameCount, true);
}

} // namespace

CBenchmarkPage& CBenchmarkPage::Showing(const std::string& scene)
{
    if (!g_page || g_page->m_scene != scene) {
        // Without this, reset would get its new page built before the old one is destroyed, and
        // two engines would exist at once.
        Close();
        g_page.reset(new CBenchmarkPage(scene));
    }
    return *g_page;
}

void CBenchmarkPage::Close()
{
    g_page.reset();
}

CBenchmarkPage::CBenchmarkPage(const std::string& scene) : CPageTest(kSide, kSide), m_scene(scene)
{
    const STestModel worm = MakeWorm();
    Write("worm.hwm", WriteModel(worm).Bytes());
    Write("wriggle.hwa", WriteWriggle(worm.bones).Bytes());
    Write("cube.hwm", WriteModel(MakeCubeModel({.texture = "crate.bmp"})).Bytes());
    Write("crate.bmp", MakeBMP(16, 16, colors::kYellow));

    StartEngine();
    Notify("_SET_LIMIT_FPS", "0");
    ChangeTo(WriteScene("Scene", scene));
}

CBenchmarkPage::~CBenchmarkPage()
{
    // No test runner looks after a page that is made by hand, so it tears itself down.
    TearDown();
}

std::string CBenchmarkPage::WriteScene(const std::string& name, const std::string& scene)
{
    // The long brackets make Lua take the path literally, backslashes included. The outer quotes
    // mark the page in the navigation text.
    return '"' + WritePage(name, "dofile([[" + SourcePath("benchmarks/Scenes.lua") + "]]) " + scene) + '"';
}

void CBenchmarkPage::ChangeTo(const std::string& page)
{
    GoTo(page);
    Settle();
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
    // Emptied after the check, so that the next change answers only for its own failures.
    m_log.Clear();
    m_browser.TakeCalls();
}

size_t CBenchmarkPage::RunFrame()
{
    const size_t before = CountDraws();
    m_clock.Advance(kSixtiethOfASecond);
    m_browser.Run(m_handle);
    return CountDraws() - before;
}

void CBenchmarkPage::TimeFrames(benchmark::State& state, size_t leastDraws, size_t mostDraws)
{
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = CountAllocations();
        const size_t draws = RunFrame();
        // Read before the draws are checked, so that the text of a failure is not counted.
        allocations += CountAllocations() - before;
        if (draws < leastDraws || draws > mostDraws) {
            ADD_FAILURE() << m_scene << " makes " << draws << " draws";
            state.SkipWithError("not the expected draws");
            // SkipWithError does not end a range-based loop by itself.
            break;
        }
    }
    // Rounded down: the queues of recent frame times take a new block once in some dozen frames, whatever is drawn.
    state.counters["allocations"] = double(allocations / state.max_iterations);
}

} // namespace zarn

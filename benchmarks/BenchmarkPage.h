#pragma once

#include "tests/Support/Bridge/PageTest.h"

#include <cstddef>
#include <string>

namespace benchmark {
class State;
}

namespace zarn {

/// The engine of the page tests, on a small surface and without a frame limit. There is one at a time.
/// A failed expectation, a GL error or a fault in the log fails the whole run.
class CBenchmarkPage final : public CPageTest {
public:
    static constexpr int kSide = 64;

    /// The engine on a page that has run `scene`, a call of a function in Scenes.lua, and has settled.
    /// It lives until another scene is asked for, so the repetitions of a benchmark build theirs once.
    static CBenchmarkPage& Showing(const std::string& scene);
    static void Close();

    ~CBenchmarkPage() override;

    using CPageTest::Context;
    using CPageTest::Eval;
    using CPageTest::Execute;
    using CPageTest::Settle;
    using CPageTest::Write;

    /// Writes a page that runs `scene`, and answers what ChangeTo takes.
    std::string WriteScene(const std::string& name, const std::string& scene);
    /// Goes there and settles. What the fixture has recorded meanwhile is checked and dropped.
    void ChangeTo(const std::string& page);

    /// Runs a frame of 16 ms, and answers its number of draws.
    size_t RunFrame();
    /// Times frames, each of which must make between so many draws. Sets the counter "allocations", for one frame.
    void TimeFrames(benchmark::State& state, size_t leastDraws, size_t mostDraws);

private:
    explicit CBenchmarkPage(const std::string& scene);
    void TestBody() override {}

    std::string m_scene;
};

} // namespace zarn

// Whatever a page passes to the engine, there is no crash, no hang, no Lua error and no sanitizer report.

#include "tests/Support/Assets/AnimationFiles.h"
#include "tests/Support/Assets/ModelFiles.h"
#include "tests/Support/Assets/MoonwickBuilder.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/BaseLibrary/WholeFile.h"
#include "tests/Support/Bridge/PageTest.h"
#include "tests/Support/Bridge/RandomInput.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"
#include "tests/Support/Loading/ResourceTest.h"

#include <filesystem>
#include <sstream>

namespace zarn {
namespace {

// A round is Begin, a number of frames with strikes and input, and End. The strikes themselves are
// chosen in Hostile.lua; this class supplies the files, the seed and the input, and judges the log
// afterwards.
class HostileScript : public CPageTest {
protected:
    static constexpr unsigned kRounds = 2;
    static constexpr int kFramesOfARound = 30;

    // A path that the engine takes as it is given must stay in the scratch folder too.
    HostileScript() { std::filesystem::current_path(m_folder.Path()); }
    // Runs before the base class is destroyed, so the process has left the scratch folder by the
    // time m_folder goes.
    ~HostileScript() override { std::filesystem::current_path(m_previousFolder); }

    // Gives the page a file of each sort to name, so that calls can get past the loading and fail
    // later. The names refer to each other: the models use a.bmp, and hero.bin finds its texture
    // in skin.bin.
    void WriteFiles()
    {
        const STestModel strip = MakeSkinnedStripModel({.texture = "a.bmp"});
        const std::vector<STestVertex>& vertices = strip.meshes[0].vertices;
        const std::vector<STestKey> rest(2);
        // Only the middle list of keys bends, by 20 degrees; the lists around it stay at rest.
        const std::vector<STestKey> bent(2, {.degrees = 20});
        Write("strip.hwm", WriteModel(strip).Bytes());
        Write("sway.hwa", WriteAnimation(strip.bones, {rest, bent, rest}, 25, true).Bytes());
        Write("wide.morph", WriteMorph({vertices, vertices, vertices}, 5, true).Bytes());
        Write("cube.hwm", WriteModel(MakeCubeModel()).Bytes());
        Write("paints.mat", WriteMaterialLibrary("paints", {{.texture = "a.bmp"}}));
        Write("a.bmp", MakeBMP(4, 4, colors::kRed));
        // Nothing but the first four letters of a sound file, so reading on finds the end.
        Write("beep.wav", "RIFF");
        Write("skin.bin", moonwick::BuildImage(MakeBMP(4, 4, colors::kBlue)));
        Write("hero.bin", moonwick::BuildMain({.bones = {{"root"}},
                                               .sequences = {{.name = "walk", .frames = 3}},
                                               .textures = {"skin"},
                                               .bodyParts = {{"body", {{"square", {moonwick::Square(0, 1)}}}}},
                                               .skinGroups = {0}})
                              .bytes);
        WriteClass("Idler", "");
    }

    /// In an engine of its own, so that the seed alone brings a round back.
    void Begin(unsigned seed, const std::string& manner)
    {
        // The files are written while no engine runs. FOLDER and MODEL are defined with the page,
        // before the two scripts that are run on it.
        StopEngine();
        WriteFiles();
        StartEngine();
        Open(std::string("FOLDER = '") + m_folder.Path().c_str() + "/' " +
             WriteModel(MakeQuadModel()).LuaTable("MODEL"));
        for (const char* script : {"tests/Pages/Lua/Specimens.lua", "tests/Pages/Lua/Hostile.lua"})
            Execute("dofile([[" + SourcePath(script) + "]])");
        Execute("Hostile.Begin(" + std::to_string(seed) + ", '" + manner + "')");
        // Loading takes a varying number of frames; without this wait the first strikes would meet
        // a different state from run to run.
        WaitForLoading();
    }

    /// Failed checks are how the engine refuses. The page may be gone by now, so no answer is expected of it.
    void End()
    {
        // Stopping comes first, so that whatever the shutdown writes is searched as well.
        StopEngine();
        EXPECT_TRUE(HasNoGLError());
        for (const CLogCapture::SEntry& entry : m_log.Entries()) {
            EXPECT_EQ(entry.text.find("error on calling"), std::string::npos) << entry.text;
            EXPECT_EQ(entry.text.find(" - exception"), std::string::npos) << entry.text;
        }
        // The next seed starts with an empty log, and the refusals of this one are not held
        // against it.
        m_log.Clear();
    }

    void PlayRounds(const std::string& manner)
    {
        for (const unsigned seed : Seeds(kRounds)) {
            // Names the seed in the message of any check that fails below, which is what is needed
            // to repeat the round.
            SCOPED_TRACE("seed " + std::to_string(seed));
            Begin(seed, manner);
            CRandomInput input(seed);
            for (int frame = 0; frame < kFramesOfARound; ++frame) {
                // Ten strikes, one gesture and one frame at a time make 300 strikes in a round.
                // The answer is ignored, since a strike may have removed the page.
                Notify("test.run", "Hostile.Strike(10)");
                for (const SHostEvent& event : input.NextGesture(kDefaultSide, kDefaultSide))
                    Send(event.message, event.wparam, event.lparam);
                RunFrames();
            }
            End();
        }
    }

    // Initialized before the constructor's body changes the folder, so it holds the one to return
    // to.
    const std::filesystem::path m_previousFolder = std::filesystem::current_path();
};

TEST_F(HostileScript, CallsEveryFunctionWithNonsense)
{
    for (const unsigned seed : Seeds(1)) {
        Begin(seed, "calls");
        // The names are fetched once, before the first sweep can harm the page that lists them.
        std::istringstream names(Eval("Hostile.FunctionNames()"));
        for (std::string name; names >> name;) {
            // One function at a time, with a frame after it, so that what a call leaves behind
            // comes up before the next function is tried.
            Execute("Hostile.Sweep('" + name + "')");
            RunFrames();
        }
        End();
    }
}

TEST_F(HostileScript, SpoilsCallsThatWouldWork)
{
    PlayRounds("calls");
}

TEST_F(HostileScript, SpoilsThePropertiesOfEveryKind)
{
    PlayRounds("properties");
}

TEST_F(HostileScript, StrikesFromWithinHandlers)
{
    PlayRounds("handlers");
}

} // namespace
} // namespace zarn

#include "tests/Pages/SampleLayout.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/BaseLibrary/WholeFile.h"
#include "tests/Support/Bridge/PageTest.h"
#include "tests/Support/Bridge/RandomInput.h"

#include <filesystem>
#include <map>
#include <utility>

namespace zarn {
namespace {

/// The pose of the octopus depends on when its files arrived, so the pictures that are compared have no animation.
constexpr const char* kStillPages = R"(
    local construct = ZARN.CallConstructor
    function ZARN.CallConstructor(...)
        if _ZARN_ARGUMENT_ == "still" then
            rawset(ZARNGLUE, "SetAnimation", function() end)
        end
        construct(...)
        Report("constructed", _ZARN_ARGUMENT_)
    end
)";

/// The sample page, from a server that is not to be relied on, in the hands of a restless user and a restless host.
class RandomRunThreads : public CPageTest {
protected:
    static constexpr int kFrames = 2000;
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 240;

    RandomRunThreads() : CPageTest(kWidth, kHeight)
    {
        Write("_ZarnStartup.lua", ReadWholeFile(m_folder.Path("_ZarnStartup.lua")) + kStillPages);
        const std::filesystem::path content = SourcePath("content");
        for (const auto& file : std::filesystem::recursive_directory_iterator(content)) {
            if (file.is_regular_file())
                m_files["/" + file.path().lexically_relative(content).string()] = ReadWholeFile(file.path().string());
        }
    }

    /// Serves the sample under a folder that the cache has not seen, with one of its files failing.
    void MoveToBrokenSite(CRandomInput& random)
    {
        MendSite();
        m_site = "/site" + std::to_string(++m_sites);
        MendSite();
        const auto& [name, content] = *std::next(m_files.begin(), random.Below(int(m_files.size())));
        if (random.Below(2))
            m_server.DieHalfway(m_site + name, content);
        else
            m_server.Serve(m_site + name, "Try later", 503);
        Visit();
    }

    void MendSite()
    {
        for (const auto& [name, content] : m_files)
            m_server.Serve(m_site + name, content);
    }

    void Visit(const std::string& argument = {})
    {
        Notify("_GO_TO_URL", '"' + m_server.Url(m_site + "/Sample.lua") + "\" " + argument);
    }

    /// Empty frames are far quicker than downloads: without these waits, most of the run would be spent on nothing.
    void VisitAndWait(const std::string& argument)
    {
        MendSite();
        TakeReports();
        Visit(argument);
        ASSERT_TRUE(RunUntilReport("constructed " + argument)) << m_log.Text();
    }

    void PlayFrame(CRandomInput& random)
    {
        const auto onceIn = [&](int frames) { return random.Below(frames) == 0; };
        const auto eitherWay = [&] { return onceIn(2) ? "true" : "false"; };

        for (const SHostEvent& event : random.NextGesture(m_surface.GetWidth(), m_surface.GetHeight()))
            Send(event.message, event.wparam, event.lparam);
        if (onceIn(60)) {
            const int width = 1 + random.Below(kWidth);
            Resize(width, 1 + random.Below(sample::kHeight));
        }
        if (onceIn(100))
            Notify("_GO_TO_BACKGROUND", eitherWay());
        if (onceIn(200))
            Notify("_SET_REAL_3D", eitherWay());
        if (onceIn(300))
            LoseDevice();
        if (onceIn(200))
            MoveToBrokenSite(random);
        if (onceIn(150))
            MendSite();
        if (onceIn(400))
            Visit();
        if (onceIn(150))
            VisitAndWait("moving");
        if (onceIn(400))
            Notify("_GO_TO_URL", '"' + m_server.Url("/Missing.lua") + '"');
        if (onceIn(100))
            m_clock.Advance(random.Below(60'000));
        RunFrames();
    }

    /// The page anew, with all that the host and the user have changed put back.
    void VisitStill()
    {
        Notify("_SET_REAL_3D", "false");
        Resize(kWidth, kHeight);
        MoveTo({0, 0});
        VisitAndWait("still");
    }

    CLoopbackServer m_server;
    std::map<std::string, std::string> m_files;
    std::string m_site;
    int m_sites = 0;
};

TEST_F(RandomRunThreads, LeavesTheSampleAsAFreshStartDrawsIt)
{
    Open(""); // Only a test page tells the fixture of the engine, whose loading it waits for.
    VisitStill();
    Settle();
    const CPicture fresh = Picture();
    ASSERT_GT(sample::CountSkin(fresh, {0, 0, kWidth, kHeight}), 500);

    for (const unsigned seed : Seeds(1)) {
        CRandomInput random(seed);
        VisitAndWait("moving");
        for (int frame = 0; frame < kFrames; ++frame)
            PlayFrame(random);
        // A click can come before the model that it would change, which the engine refuses with a failed check.
        EXPECT_FALSE(m_log.Contains("error on calling") || m_log.Contains(" - exception")) << m_log.Text();
        m_log.Clear();

        VisitStill();
        // There is no settling now: the page that is missing is asked for again and again.
        EXPECT_TRUE(RunUntil([&] { return Picture() == fresh; })) << "seed " << seed;
    }
}

} // namespace
} // namespace zarn

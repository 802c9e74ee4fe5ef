/*
 * Runs the sample in a real window on a private Xvfb server, works it with xdotool and reads the
 * result from the server's screen file. Server, launcher and xdotool are separate processes, so
 * nothing is finished when a command returns: each action is followed by a wait for the pixels
 * that prove it. The actions build on one another, with the pointer, the focus and the scroll
 * position carrying over.
 */
#include "tests/Pages/SampleLayout.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/BaseLibrary/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zarn::sample {
namespace {

using namespace std::chrono_literals;

/// A shell command that ends in `exec`, and runs until this goes.
class CChildProcess {
public:
    // The `exec` matters because it puts the program in the shell's place under the same process
    // ID. Otherwise the signal in the destructor would reach just the shell.
    explicit CChildProcess(const std::string& command)
    {
        const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
        EXPECT_EQ(posix_spawnp(&m_id, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    }
    CChildProcess(const CChildProcess&) = delete;
    ~CChildProcess()
    {
        // An ID of 0 would signal the whole process group, the test included. Waiting afterwards
        // makes sure that the child is gone before its folder is removed.
        if (m_id > 0 && kill(m_id, SIGTERM) == 0)
            waitpid(m_id, nullptr, 0);
    }

private:
    pid_t m_id = 0;
};

/// An X server of its own, whose screen is as large as the sample's window and lies in a file.
class CWindowTest : public testing::Test {
protected:
    // Tests the condition at once and then every 50 ms, and gives up after 60 seconds.
    static bool Await(const std::function<bool()>& condition)
    {
        for (const auto end = std::chrono::steady_clock::now() + 60s; !condition(); std::this_thread::sleep_for(50ms)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
        }
        return true;
    }

    void SetUp() override
    {
        // The server picks a free display number and writes it to its output, here the file
        // "display". The newline shows that the number is complete.
        ASSERT_TRUE(Await([&] { return m_folder.Exists("display") && m_folder.Read("display").ends_with('\n'); }));
        // The text read ends with that newline, which closes the export command, so any command
        // can be appended directly.
        m_environment = "export WAYLAND_DISPLAY= DISPLAY=:" + m_folder.Read("display");
    }

    /// The file ends with the pixels, each as blue, green, red and an unused byte.
    CPicture Screen() const
    {
        const std::string dump = m_folder.Read("Xvfb_screen0");
        std::vector<uint8_t> bytes(dump.end() - 4 * kWidth * kHeight, dump.end());
        for (size_t pixel = 0; pixel < bytes.size(); pixel += 4)
            std::swap(bytes[pixel], bytes[pixel + 2]);
        return {kWidth, kHeight, std::move(bytes)};
    }

    void Do(const std::string& actions) const
    {
        ASSERT_EQ(std::system((m_environment + "xdotool " + actions).c_str()), 0);
    }

    static std::string To(const CPoint2& point)
    {
        return " mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " ";
    }

    const std::string m_size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    CTemporaryFolder m_folder;
    // The folder and the size are declared before the server because its command uses them.
    // Members are destroyed in reverse order, so the server stops before its folder goes. With
    // -noreset the server keeps its state when its last client leaves, as xdotool does after each
    // action.
    CChildProcess m_server{"cd '" + m_folder.Path() + "' && exec Xvfb -displayfd 1 -noreset -fbdir . -screen 0 " +
                           m_size + "x24 >display 2>errors"};
    std::string m_environment;
};

TEST_F(CWindowTest, TheSampleFollowsARealMouseAndKeyboard)
{
    const CChildProcess launcher(m_environment + "XDG_CACHE_HOME='" + m_folder.Path() + "' ZARN_BUILD='" +
                                 BuildPath("") + "' exec '" + SourcePath("scripts/run") + "' --size " + m_size);
    ASSERT_TRUE(Await([&] { return CountSkin(Screen()) > 15000; }));

    const auto countBright = [&](const CRect4& area) {
        const CPicture screen = Screen();
        return CountWhere(area, [&](int x, int y) { return Blue(screen.At(x, y)) > 160; });
    };
    // The count for the first name is the measure: four wide letters must light more than twice as
    // many pixels.
    const int shortName = countBright(kNameTag);
    Do(To(kNameBox) + "click 1");
    // The launcher takes text from when the box has the focus, which the caret shows.
    const CRect4 nameBox{505, 40, 700, 66};
    ASSERT_TRUE(Await([&] { return CountSkin(Screen(), nameBox) > 0; }));
    Do("type WWWW");
    Do("key Return");
    EXPECT_TRUE(Await([&] { return countBright(kNameTag) > 2 * shortName; }));

    const CRect4 mirrorButton{605, 190, 700, 220};
    // The button must show skin pixels beforehand, or the count of zero after the click would
    // prove nothing.
    ASSERT_GT(CountSkin(Screen(), mirrorButton), 0);
    Do(To(kMirrorButton) + "click 1" + To(kSky));
    EXPECT_TRUE(Await([&] { return CountSkin(Screen(), mirrorButton) == 0; }));

    // A small area at the right end of the slider, where skin pixels appear once the thumb has
    // been dragged there.
    const CRect4 sliderEnd{690, 266, 700, 276};
    Do(To(kSunThumb) + "mousedown 1" + To(kSunFarRight) + "mouseup 1");
    EXPECT_TRUE(Await([&] { return CountSkin(Screen(), sliderEnd) > 0; }));

    // The negative of the dark sky.
    Do(To(kPlainRow) + "click --repeat 5 5" + To(kBottomRow) + "click 1");
    EXPECT_TRUE(Await([&] { return Red(Screen().At(kSky.x, kSky.y)) > 200; }));
}

} // namespace
} // namespace zarn::sample

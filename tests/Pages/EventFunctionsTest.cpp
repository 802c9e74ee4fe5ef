/*
 * Drives small Lua pages to check the script functions for messages, timers, focus, script and
 * file loading, and shaders. A test opens a page whose handlers call Report, then acts on it with
 * input, Execute or simulated time. TakeReports empties the list it returns, so an expectation
 * covers what was reported since the one before it, and the steps within a test build on each
 * other's state.
 */
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "tests/Support/Bridge/PageTest.h"
#include "tests/Support/Loading/ResourceTest.h"

#include <cmath>
#include <vector>

namespace zarn {
namespace {

using EventFunctions = CPageTest;

TEST_F(EventFunctions, BothArgumentOrdersRegisterAndUnregister)
{
    // The last argument decides what the handler gets as "from": true gives the object that was
    // registered on, false the sender. That is why "a" and "d" name source while "b" and "c" name
    // sender, in either argument order.
    Open(R"(
        source, sender = Logic(false), Logic(false)
        hear = Handler(function(text, from) Report(text, from == source and "source" or from == sender and "sender") end)
        function SendAll()
            G.SendMessage(sender, source, 0x90001, "a", 0)
            G.SendMessage(sender, source, 0x90002, "b", 0)
            G.SendStringMessage(sender, source, "third", "c", 0)
            G.SendStringMessage(sender, source, "fourth", "d", 0)
        end
        G.RegisterMessage(page, source, 0x90001, hear, true)
        G.RegisterMessage2(source, 0x90002, page, hear, false)
        G.RegisterStringMessage(page, source, "third", hear, false)
        G.RegisterStringMessage2(source, "fourth", page, hear, true)
        SendAll())");
    EXPECT_EQ(TakeReports(), (Texts{"a source", "b sender", "c sender", "d source"}));

    // An entry goes only when its receiver matches. The calls that name page remove "a" and "d";
    // the two that name sender, which never registered, leave "b" and "c" in place.
    Execute(R"(
        G.UnregisterMessage(source, 0x90001, page)
        G.UnregisterStringMessage(source, "fourth", page)
        G.UnregisterMessage(source, 0x90002, sender)
        G.UnregisterStringMessage(source, "third", sender)
        SendAll())");
    EXPECT_EQ(TakeReports(), (Texts{"b sender", "c sender"}));
}

TEST_F(EventFunctions, InputIsHeardOnTheGraphicAndUnregisteredFromBoth)
{
    // The right button is registered before the panel has a graphic and the left one after, so
    // both orders have to work.
    Open(R"(
        panel = Logic(false)
        Listen(panel, MSG_RBUTTON_DOWN, "early")
        G.CreateGraphicObject("", "", panel, FOID_GUI_OBJECT, Area(0, 0, 20, 20))
        G.AddToMainWindow(panel)
        On(panel, MSG_LBUTTON_DOWN, function(_, from)
            Report("late", from == panel)
            G.UnregisterMessage(panel, MSG_LBUTTON_DOWN, page)
            G.UnregisterMessage(panel, MSG_RBUTTON_DOWN, page)
        end))");
    // In the first round the right click reports "early", then the left click reports "late" and
    // unregisters both. The second round must therefore be silent.
    for (const int x : {5, 10}) {
        Click({x, 5}, kRightButton);
        Click({x, 5});
    }
    EXPECT_EQ(TakeReports(), (Texts{"early", "late true"}));
}

TEST_F(EventFunctions, ALoopTimerRepeatsUntilItIsReset)
{
    Open("tick = Handler(function(name) Report(name) end)");
    // With the contents time at 0, only the timer whose last argument is 0 goes on; the one with 2
    // follows the contents time and stands still.
    Execute(R"(
        G.SetContentsTime(0)
        G.SetLoopTimer(page, "clock", 100, tick, 0)
        G.SetLoopTimer(page, "scaled", 100, tick, 2))");
    // 380 ms hold three whole intervals of 100 ms, hence three reports.
    RunFor(380);
    EXPECT_EQ(TakeReports(), Texts(3, "clock"));
    // The other way round: "clock" is gone, and at speed 1 the 180 ms are enough for one firing of
    // "scaled" but not for a second.
    Execute("G.ResetLoopTimer(page, 'clock')  G.SetContentsTime(1)");
    RunFor(180);
    EXPECT_EQ(TakeReports(), Texts{"scaled"});
}

TEST_F(EventFunctions, AScaledLoopTimerFiresAsOftenAsTheScaledClockAllows)
{
    constexpr double kRunTime = 6000;
    constexpr double kInterval = 100;
    // A third of 6 s holds twenty intervals of 100 ms.
    const double firings = std::floor(kRunTime / 3 / kInterval);
    // Gaps whose third is no whole number of milliseconds, so rounding in a frame would add up.
    // Cut to 1 ms, the 1200 frames of 5 ms would make 1200 ms and 12 firings instead of 20.
    const std::vector<double> frameGaps[] = {{5}, {7}, {5.2, 6.1, 5.4, 5.3}};
    Open("tick = Handler(function(name) Report(name) end)");
    Execute("G.SetContentsTime(1 / 3)");
    for (const auto& gaps : frameGaps) {
        Execute("G.SetTimeAverageCount(10)  G.SetLoopTimer(page, 'scaled', " + std::to_string(kInterval) +
                ", tick, 2)");
        RunWithGaps(gaps, kRunTime);
        // The timer is set again under the same name for the next gaps, so it has to end here.
        Execute("G.ResetLoopTimer(page, 'scaled')");
        EXPECT_NEAR(static_cast<double>(TakeReports().size()), firings, 1) << gaps[0];
    }
}

TEST_F(EventFunctions, FocusAndModalObjectsTakeTheInput)
{
    Open(R"(
        lower, upper = Panel(nil, 0, 0, 20, 20, RED), Panel(nil, 0, 0, 20, 20, GREEN)
        Listen(lower, MSG_KEY_DOWN, "lower")
        Listen(upper, MSG_KEY_DOWN, "upper"))");
    // The steps run on one page and in this order: the second and the fourth undo the one before,
    // after which the upper panel, made last, hears the key again.
    const std::pair<const char*, const char*> steps[] = {
        {"G.SetFocus(lower, true)", "lower"},
        {"G.SetFocus(lower, false)", "upper"},
        {"G.DoModal(lower)", "lower"},
        {"G.DoModal(NOBODY)", "upper"},
    };
    for (const auto& [code, receiver] : steps) {
        Execute(code);
        PressKey('A');
        EXPECT_EQ(TakeReports(), Texts{receiver}) << code;
    }
}

TEST_F(EventFunctions, LoadScriptRunsAClassOnceUnlessAskedAgain)
{
    Write("Tool.lua", "function Tool_ClassDefinition() Report('defined') end");
    Open("tool = 'Tool.' .. 'lua'");
    // The call is repeated until it answers true, since the file may still be loading. However
    // many calls that takes, the class may report only once.
    ASSERT_TRUE(RunUntil([&] { return Eval("G.LoadScript(tool, true, false)") == "true"; }));
    Execute("G.LoadScript(tool, false, false)");
    EXPECT_EQ(TakeReports(), Texts{"defined"});
    // The third argument asks for another run of a class that is already loaded.
    Execute("G.LoadScript(tool, false, true)");
    EXPECT_EQ(TakeReports(), Texts{"defined"});

    // Both calls fail on a missing file, but with true as the second argument the failure stays
    // out of the log, and with false it is written there.
    EXPECT_EQ(Eval("G.LoadScript('Absent.lua', true, false)"), "false");
    EXPECT_FALSE(m_log.Contains("not downloaded abnormally"));
    EXPECT_EQ(Eval("G.LoadScript('Lost.lua', false, false)"), "false");
    EXPECT_TRUE(m_log.Contains("GlueLoadScript - lua script is not downloaded abnormally.["));
}

TEST_F(EventFunctions, LoadManuallyReportsEitherOutcomeWithThePath)
{
    Write("notes.txt", "text");
    Write("dot.bmp", MakeBMP(2, 2, colors::kRed));
    Open(R"(
        done = Handler(function(path) Report("done", path) end)
        failed = Handler(function(path) Report("failed", path) end))");
    // Two sets of arguments, each with a file that exists and one that doesn't. The handler for
    // failure comes last in both.
    const std::pair<const char*, const char*> cases[] = {
        {"'notes.txt', 15, page, done, 2, failed", "done notes.txt"},
        {"'absent.txt', 15, page, done, 2, failed", "failed absent.txt"},
        {"'dot.bmp', 4, page, done, 0, '', 0, 0, 0, 0, 0, failed", "done dot.bmp"},
        {"'absent.bmp', 4, page, done, 0, '', 0, 0, 0, 0, 0, failed", "failed absent.bmp"},
    };
    for (const auto& [arguments, report] : cases) {
        Execute(std::string("G.LoadManually(") + arguments + ")");
        // The outcome arrives in a later frame. Comparing the whole list afterwards also shows
        // that the other handler was not called.
        EXPECT_TRUE(RunUntilReport(report)) << report;
        EXPECT_EQ(TakeReports(), Texts{report});
    }
}

TEST_F(EventFunctions, RegisterShaderInfoGivesEachKeyOneProgram)
{
    Open(R"(
        function Register(lights, pixelCode)
            G.RegisterShaderInfo({ "key", key = { "", 1, 0, 1, 0, 0, lights, false } },
                                 "void main() { gl_Position = vec4(0.0); }", pixelCode, 1)
        end
        red = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }")");
    const auto countPrograms = [&] {
        int count = 0;
        GetGraphicAPI(Context())->GetShaderManager()->ForEachInstance([&](CShaderData*) { ++count; });
        return count;
    };
    const int before = countPrograms();
    // The first call makes a program, the second finds its key taken, the third differs in lights
    // and makes another, and the fourth is refused for its empty pixel code: two more than before.
    Execute("Register(0, red)  Register(0, red)  Register(1, red)  Register(2, '')");
    EXPECT_EQ(countPrograms(), before + 2);
    EXPECT_TRUE(m_log.Contains("GlueRegisterShaderInfo - (vertexCode or pixelCode) is null."));
    m_log.Clear();
}

} // namespace
} // namespace zarn

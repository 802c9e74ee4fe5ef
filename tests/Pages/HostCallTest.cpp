/*
 * Calls the engine as its host does, with stale handles, nulls, oversized numbers and calls from
 * within callbacks, and checks the return values, the captured log and what the page reports.
 * Notifications are followed both ways, from the page to m_onNotification and back with an answer.
 * The last two tests look at the built shared library instead of the engine linked into the test
 * program.
 */
#include "Base/BaseLibrary/Core/Logger.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/Bridge/PageTest.h"

#include <cstdlib>
#include <string>

namespace zarn {
namespace {

using HostCalls = CPageTest;

/// The log but for the lines that a worker writes from its own thread as it starts, which come whenever it runs.
std::string WithoutWorkerStarts(const CLogCapture& log)
{
    // The entries are joined without a separator, which is why the expected text below runs on
    // from one message to the next.
    std::string text;
    for (const CLogCapture::SEntry& entry : log.Entries())
        if (entry.text.find("::InitOnThread - ") == std::string::npos)
            text += entry.text;
    return text;
}

TEST_F(HostCalls, AHandleThatIsNotOpenDoesNothing)
{
    const int64_t old = m_handle;
    StopEngine();
    StartEngine();
    Open("ListenWithText(page, 'news', 'heard')");

    // Zero, the handle of an engine that has ended, and the live handle with a bit set above the
    // lower 32. The last would pass for the live one if a handle were cut to 32 bits on the way.
    for (const int64_t handle : {int64_t{0}, old, m_handle + (int64_t{1} << 32)}) {
        m_log.Clear();
        m_browser.SetSize(handle, 1, 1);
        m_browser.Run(handle);
        m_browser.TouchMessage(handle, HOST_MOUSE_MOVE, 0, 0);
        EXPECT_EQ(m_browser.Notify(handle, "news", "lost"), -1);
        m_browser.Uninit(handle);
        // Five calls but four messages: Uninit says nothing about a handle it doesn't know.
        EXPECT_EQ(WithoutWorkerStarts(m_log),
                  "setSize - pModule is null.run - pModule is null.touchMessage - pModule is null."
                  "notify - pModule is null.");
    }
    // A character of four bytes must come back unchanged, a null value arrives as empty text, and
    // a null name is not handled and reaches no listener.
    m_browser.Notify(m_handle, "news", "\xF0\x9F\x98\x80");
    m_browser.Notify(m_handle, "news", nullptr);
    EXPECT_EQ(m_browser.Notify(m_handle, nullptr, nullptr), int(RESULT_NOT_HANDLED));
    EXPECT_EQ(TakeReports(), (Texts{"heard \xF0\x9F\x98\x80", "heard "}));
    EXPECT_EQ(m_browser.GetVersion(), 1115);
}

TEST_F(HostCalls, InitTakesNullsAndNoSizeAndSilencesTheLog)
{
    StopEngine();
    // Null folders, no size and no page still give a handle, and the frames below run without a
    // page.
    m_handle = m_browser.Init(nullptr, nullptr, 0, 0, nullptr, nullptr);
    ASSERT_NE(m_handle, 0);
    EXPECT_FALSE(CLogger::Instance()->IsEnabled());
    EXPECT_TRUE(m_log.Contains("no start page."));
    RunFrames(3);
}

TEST_F(HostCalls, AMessageKeepsTheLowWordsOfItsParameters)
{
    Open("panel = Panel(nil, 0, 0, 9, 9, RED)  G.SetFocus(panel, true)  ListenWithText(panel, MSG_KEY_DOWN, 'key')");
    // What lies above the lower 32 bits is dropped: 0x700000041 arrives as 65 and 0x700000002 as
    // 2. The report's first number varies, so the pattern leaves it open.
    Send(HOST_KEY_DOWN, 0x700000041, 0x700000002);
    EXPECT_THAT(TakeReports(), testing::ElementsAre(testing::MatchesRegex("key -?[0-9]+ 2 65 [01]")));
}

TEST_F(HostCalls, TheAddressOfAComposedTextStaysWhole)
{
    Open("panel = Panel(nil, 0, 0, 9, 9, RED)  G.SetFocus(panel, true)  Listen(panel, MSG_IME_CHAR, 'text')");
    // The engine reads the text, which half of its address would not survive.
    const char text[] = "on the stack";
    Send(HOST_IME_COMPOSITION, reinterpret_cast<intptr_t>(text));
    // A null address still reaches the listener, hence the second report.
    Send(HOST_IME_COMPOSITION, 0);
    EXPECT_EQ(TakeReports(), (Texts{"text", "text"}));
}

TEST_F(HostCalls, NotificationsGoUpAndTheAnswerComesBack)
{
    Open("");
    // The host answers with the length of the value, so "120" gives 3. The two module names give 0
    // and are missing from the notifications: they never get this far.
    m_onNotification = [](const std::string&, const std::string& value) { return int(value.size()); };
    EXPECT_EQ(Eval("G.NotifyToBrowser('score', '120'), G.NotifyToBrowser('ChangeModule', 'x'), "
                   "G.NotifyToBrowser('__CHANGE_MODULE__', 'x')"),
              "3 0 0");
    // An empty address sends nothing. In the other, "a/../b//c" is shortened to "b/c", while the
    // part behind the question mark stays as written.
    Execute("G.ShowWeb('')  G.ShowWeb('http://h/a/../b//c?u=http://x/../y')");
    EXPECT_EQ(TakeNotifications(), (Texts{"score=120", "_SHOW_WEB_=http://h/b/c?u=http://x/../y"}));
    // Assigning to an engine function raises an error, which pcall turns into false. The inner
    // parentheses drop the error text that would follow it.
    EXPECT_EQ(Eval("(pcall(function() ZARNGLUE.ShowWeb = print end))"), "false");
}

TEST_F(HostCalls, TheFrameLimitSleepsOnlyWhenItIsANumber)
{
    Open("");
    const std::pair<const char*, bool> cases[] = {{"5", true}, {"none", false}, {"0", false}};
    for (const auto& [limit, sleeps] : cases) {
        EXPECT_EQ(Notify("_SET_LIMIT_FPS", limit), 1);
        const uint32_t start = m_clock.Now();
        RunFrames(20);
        // At five frames a second, 20 frames take some 4 s of the simulated clock. Without a limit
        // the clock moves by no more than the frames' own time.
        EXPECT_EQ(m_clock.Now() - start > 20 * kFrameTime, sleeps) << limit;
    }
}

TEST_F(HostCalls, UpgradeLuaFileReplacesAScriptWholeOrNotAtAll)
{
    using namespace std::string_literals;
    Open("");
    const auto upgrade = [&](const char* name) { Execute("G.UpgradeLuaFile('" + m_folder.Path(name) + "', 0)"); };

    // The suffix makes a string that keeps its zero byte. The names behind it must be replaced
    // too, so the file's length counts and not the first zero.
    Write("old", "ZARN:A() \0 ZARN:ZARN:"s);
    upgrade("old");
    upgrade("missing");
    EXPECT_EQ(m_folder.Read("old"), "ZARN.A() \0 ZARN.ZARN."s);
    EXPECT_FALSE(m_folder.Exists("missing"));
    EXPECT_EQ(m_log.FailedChecks(), 0);

    Write("kept", "ZARN:A()");
    // Writing this file makes "kept.upgraded" a folder, which makes the upgrade fail. The script
    // must then still have its old text.
    Write("kept.upgraded/in the way", "");
    upgrade("kept");
    EXPECT_EQ(m_folder.Read("kept"), "ZARN:A()");
    EXPECT_GT(m_log.FailedChecks(), 0);
    m_log.Clear();
}

TEST_F(HostCalls, UninitFromACallbackWaitsAndThenRunsDestructorsAmongLiveServices)
{
    Open("function Note(text) local file = io.open('" + m_folder.Path("notes") +
         R"(', 'a') file:write(text) file:close() end
        function OnLeave()
            Note(" window " .. select(3, G.GetBoundingArea(Object(G.GetMainWindow()), true)))
            Note(" host " .. G.NotifyToBrowser("unheard", ""))
        end
    )");
    // Uninit is called while the page's script waits for the answer. From then on the handle is
    // closed, so the nested Notify returns -1, which becomes the answer.
    m_onNotification = [&](const std::string&, const std::string&) {
        m_browser.Uninit(m_handle);
        return Notify("too late");
    };
    Execute("Note('answer ' .. G.NotifyToBrowser('quit', ''))");
    // The order tells the story: the script finishes its line first, and only then does OnLeave
    // run. It can still ask for the window's size, while its own notification gets 0 and never
    // reaches the host.
    EXPECT_EQ(m_folder.Read("notes"), "answer -1 window 128 host 0");
    EXPECT_EQ(TakeNotifications(), Texts{"quit="});
    EXPECT_EQ(m_log.Count("uninit - deleted."), 1);
}

using Library = CPageTest;

TEST_F(Library, ExportsOnlyItsEntryPoint)
{
    // nm lists the dynamic symbols that the library defines, by name only, so one more exported
    // function would add a line.
    const std::string command = "nm -D --defined-only --format=just-symbols '" + BuildPath("libzarnqe.so") + "' > '" +
                                m_folder.Path("symbols") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(m_folder.Read("symbols"), "JNI_OnLoad\n");
}

TEST_F(Library, RunsAPageWithAnEngineOfItsOwn)
{
    StopEngine();
    // The order matters: the program's own engine stops, the calls are led to the library, and the
    // log is emptied before the new engine starts. An empty log at the end then shows that the
    // page ran in the library.
    m_browser.LoadLibrary(BuildPath("libzarnqe.so"));
    m_log.Clear();
    StartEngine();
    GoTo(WritePage("Real", "Box(Scene(), 0, 0, 0, RED)"));
    EXPECT_TRUE(RunUntil([&] { return IsColor(PixelAt(64, 64), colors::kRed); }));
    EXPECT_EQ(m_log.Text(), "") << "the test program's engine has run";
}

} // namespace
} // namespace zarn

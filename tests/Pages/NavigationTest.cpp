#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/Bridge/PageTest.h"
#include "tests/Support/Loading/Cabinet.h"

namespace zarn {
namespace {

using testing::UnorderedElementsAre;

class Navigation : public CPageTest {
protected:
    /// Puts a page on the server, and answers its address.
    std::string ServePage(const std::string& name, std::string_view body, const std::string& properties = {})
    {
        m_server.Serve("/" + name + ".lua", "version = '1' mainPage = '" + name + "Main.lua' " + properties);
        m_server.Serve("/" + name + "Main.lua", MainScript(name + "Main", body));
        return m_server.Url("/" + name + ".lua");
    }

    /// Puts a package of one main script on the server, with the version list that spares the script a download.
    void ServePackage(const std::string& path, const std::string& className, std::string_view body)
    {
        const std::string script = MainScript(className, body);
        const std::string list = "FileVersions = {'file1', file1 = {'" + className + ".lua', " +
                                 std::to_string(script.size()) + ", " + kCabinetTimeWords + "}}";
        m_server.Serve(path, MakeCabinet({{className + ".lua", script}, {"_FileVersion.lua", list}}));
    }

    /// It is blue, half of it an object of its own, and reports what it hears under the name "news".
    void SetLoadingScreen()
    {
        Notify("_SET_WAIT_SCRIPT", WriteClass("Wait", R"(
            function Wait:Constructor()
                G.CreateGraphicObject("", "", self, FOID_GUI_OBJECT, Props(Area(0, 0, 16, 8), Filled(BLUE)))
                Panel(nil, 0, 8, 16, 8, BLUE)
                G.AddToMainWindow(self)
                G.RegisterStringMessage(self, self, "news", "OnNews", false)
                Report("waiting")
            end
            function Wait:OnNews(text) Report("screen hears", text) end
            function Wait:Destructor() Report("waited") end
        )"));
    }

    /// Restarts the engine with a default page.
    void SetDefaultPage(std::string_view body)
    {
        StopEngine();
        WritePage("Home", body);
        Write("_ZarnStartup.lua", m_folder.Read("_ZarnStartup.lua") + "__ZARN_DEFAULT_PAGE = 'Home.lua'");
        StartEngine();
    }

    CLoopbackServer m_server;
};

constexpr const char* kListener = R"(
    Panel(nil, 32, 0, 16, 16, GREEN)
    On(page, "news", function(text) Report("page hears", text) return 7 end)
)";

TEST_F(Navigation, ShowsTheLoadingScreenWhileTheServerIsSlow)
{
    const std::string page = ServePage("Slow", kListener);
    m_server.Block("/Slow.lua");
    SetLoadingScreen();
    EXPECT_EQ(Notify("news", "early"), 0);
    Notify("_GO_TO_URL", page);
    ASSERT_TRUE(RunUntilReport("waiting"));
    RunFor(500);
    EXPECT_TRUE(Picture().HasOnlyIn({0, 0, 16, 16}, colors::kBlue));
    EXPECT_EQ(Notify("news", "meanwhile"), 0);

    m_server.Release("/Slow.lua");
    ASSERT_TRUE(RunUntilReport("waited"));
    EXPECT_EQ(Notify("news", "late"), 7);
    EXPECT_EQ(Notify("other news"), int(RESULT_NOT_HANDLED));
    EXPECT_EQ(TakeReports(), (Texts{"waiting", "screen hears meanwhile", "page hears early", "page hears meanwhile",
                                    "waited", "page hears late"}));
    Settle();
    const CPicture picture = Picture();
    EXPECT_TRUE(picture.HasOnlyIn({32, 0, 48, 16}, colors::kGreen));
    EXPECT_EQ(picture.Count(colors::kBlue), 0);
}

TEST_F(Navigation, GivesEachPageItsArgument)
{
    WritePage("a folder/Echo", "Report(_ZARN_ARGUMENT_)");
    Write("a folder/LOUD.LUA", "version = '1' mainPage = 'EchoMain.lua'");
    const std::pair<const char*, const char*> cases[] = {
        {"\"a folder/Echo.lua\"  one   two", "one two"},
        {"Echo.lua", ""},
        {"LOUD.LUA \"x  y\"", "\"x  y\""},
    };
    for (const auto& [navigation, argument] : cases) {
        GoTo(navigation);
        EXPECT_EQ(TakeReports(), Texts{argument}) << navigation;
    }
}

TEST_F(Navigation, StartsAPackageFromTheScriptOfItsName)
{
    SetDefaultPage("function OnLeave() Report('home closed') end");
    GoTo("");
    Write("games/Quiz.pak", MakeCabinet({{"Quiz.lua", MainScript("Quiz", "Report('local', _ZARN_ARGUMENT_)")}}));
    GoTo("games/Quiz.pak level 2");
    EXPECT_TRUE(STRING::UTF8Encoding);

    ServePackage("/Race.pak", "Race", "Report('remote', _ZARN_ARGUMENT_)");
    GoTo(m_server.Url("/Race.pak") + " fast");
    EXPECT_EQ(TakeReports(), (Texts{"home closed", "local level 2", "remote fast"}));

    StopEngine();
    StartEngine();
    EXPECT_FALSE(STRING::UTF8Encoding);
}

TEST_F(Navigation, AUTF8PageKeepsTheBytesOfItsFolder)
{
    Write("\xED\x95\x9C\xEA\xB8\x80/Near.lua", "function Near() return 'near' end");
    WritePage("\xED\x95\x9C\xEA\xB8\x80/Word", "ZARNGLUE.LoadScript('Near.lua')  Report(Near())", "UTF8 = true");
    GoTo("\"\xED\x95\x9C\xEA\xB8\x80/Word.lua\"");
    EXPECT_TRUE(STRING::UTF8Encoding);
    EXPECT_EQ(TakeReports(), Texts{"near"});
}

TEST_F(Navigation, OpensThePackageOfAPropertyScriptOrDoesWithoutIt)
{
    m_server.Serve("/Boxed.lua", "version = '0' mainPage = 'Inner.lua' package = 'Box.pak'");
    ServePackage("/Box.pak", "Inner", "Report('from the package')");
    GoTo(m_server.Url("/Boxed.lua"));
    GoTo(ServePage("Loose", "Report('from the server')", "package = 'Missing.pak'"));
    RunFor(1000);
    EXPECT_EQ(TakeReports(), (Texts{"from the package", "from the server"}));
}

TEST_F(Navigation, ALaterOneCancelsTheEarlierUnlessItIsRefused)
{
    for (const char* blocked : {"/First.lua", "/FirstMain.lua"}) {
        const size_t requests = m_server.Requests().size();
        m_server.Block(blocked);
        Notify("_GO_TO_URL", ServePage("First", "Report('first')"));
        ASSERT_TRUE(RunUntil([&] { return m_server.Requests().size() > requests; }));
        GoTo(WritePage("Second", "Report('second')"));
        m_server.Release(blocked);
        WaitForLoading();
        EXPECT_EQ(TakeReports(), Texts{"second"}) << blocked;
    }

    Notify("_GO_TO_URL", ServePage("Third", "Report('third')"));
    Notify("_GO_TO_URL", "notes.txt");
    Notify("_GO_TO_URL", "");
    EXPECT_TRUE(RunUntilReport("third"));
    EXPECT_TRUE(m_log.Contains("CApplicationCore::GoToURL - script is not a lua script / package."));
    EXPECT_TRUE(m_log.Contains("CApplicationCore::GoToURL - script path is null."));
}

TEST_F(Navigation, EndsAllOfAPageInItsOwnState)
{
    WriteClass("Guest", R"(
        function Guest:Constructor() Panel(nil, 0, 0, 8, 8, RED) end
        function Guest:Destructor() Report("guest leaves", home) Logic(false, "", "farewell") end
    )");
    const char* const endings[] = {"", "Delete(page)", "Delete(Object(G.FindObject('guest')))"};
    for (const char* ending : endings) {
        Open("home = 'old'  Logic(false, 'Guest.lua', 'guest')  function OnLeave() Report('page leaves', home) end");
        ASSERT_EQ(Picture().Count(colors::kRed), 64);
        Execute(ending);
        RunFrames(2);

        Open("");
        EXPECT_THAT(TakeReports(), UnorderedElementsAre("page leaves old", "guest leaves old")) << ending;
        EXPECT_EQ(
            Eval("home, Guest, Object(G.FindObject('guest')) or NOBODY, Object(G.FindObject('farewell')) or NOBODY"),
            "nil nil 0 0 0 0")
            << ending;
        EXPECT_EQ(Picture().Count(colors::kRed), 0) << ending;
    }
    EXPECT_EQ(m_log.Count("CApplicationCore::ResetObjects - can not find app object."), 1);
}

TEST_F(Navigation, AScriptOutlivesItsOwnGoToURL)
{
    WritePage("Next", "Report('next', _ZARN_ARGUMENT_)");
    Open("function OnLeave() Report('left') end");
    Execute("G.GoToURL('Next.lua now')  Report('still here')");
    ASSERT_TRUE(RunUntilReport("next now"));
    EXPECT_EQ(TakeReports(), (Texts{"still here", "left", "next now"}));
}

TEST_F(Navigation, OneFromInsideACallbackWaitsForTheOutermostCall)
{
    const std::string next = WritePage("Next", "Report('next')");
    Open("function OnLeave() Report('left') end");
    m_onNotification = [&](const std::string&, const std::string&) {
        Notify("_GO_TO_URL", next);
        RunFrames(2);
        return 0;
    };
    Execute("G.GoToURL('Next.lua')  G.NotifyToBrowser('leave', '')  Report('still here')");
    EXPECT_THAT(TakeReports(), testing::IsSupersetOf({"still here", "left"}));
    EXPECT_TRUE(RunUntilReport("next"));
}

TEST_F(Navigation, TheDefaultPageIsShownOnceAndHearsNothing)
{
    Notify("_SHOW_DEFAULT_PAGE");
    EXPECT_TRUE(m_log.Contains("CApplicationCore::ShowDefaultPage - defaultScript is null."));

    SetDefaultPage(kListener + std::string("Report('home')  function OnLeave() Report('home closed') end"));
    EXPECT_EQ(Notify("_SHOW_DEFAULT_PAGE"), 1);
    ASSERT_TRUE(RunUntilReport("home"));
    Notify("_SHOW_DEFAULT_PAGE");
    EXPECT_EQ(Notify("news", "kept"), 0);
    RunFor(500);
    Open(kListener);
    EXPECT_EQ(TakeReports(), (Texts{"home", "home closed", "page hears kept"}));
}

TEST_F(Navigation, KeepsTheSecretsOfAnAddressOutOfTheLog)
{
    StopEngine();
    const char* const address = "http://user:secret@host/a.txt?token=secret";
    m_handle = m_browser.Init(m_folder.Path().c_str(), "", kDefaultSide, kDefaultSide, address, address);
    Open("", "cppLogging = true");
    Notify("_GO_TO_URL", address);
    EXPECT_TRUE(m_log.Contains("start page = http://***@host/a.txt?***"));
    EXPECT_TRUE(m_log.Contains("CApplicationCore::GoToURLHandler - http://***@host/a.txt?***"));
    EXPECT_FALSE(m_log.Contains("secret"));
}

TEST_F(Navigation, LogsAnArgumentOnlyByItsLengthAndStillGivesItToThePage)
{
    StopEngine();
    m_handle = m_browser.Init(m_folder.Path().c_str(), "", kDefaultSide, kDefaultSide, "", "tok=S3CRET");
    Open("", "cppLogging = true");
    EXPECT_TRUE(m_log.Contains("argument = 10 bytes"));

    const std::string page = WritePage("Echo", "Report(_ZARN_ARGUMENT_)", "cppLogging = true");
    GoTo('"' + page + "\" tok=S3CRET  k=S3CRET");
    EXPECT_EQ(TakeReports(), Texts{"tok=S3CRET k=S3CRET"});
    const std::pair<const char*, std::string> cases[] = {
        {"_SET_WAIT_SCRIPT", "Wait.lua?tok=S3CRET tok=S3CRET"},
        {"_SET_LIMIT_FPS", "0 S3CRET"},
        {"_GO_TO_BACKGROUND", "no S3CRET"},
        {"_SET_REAL_3D", "no S3CRET"},
    };
    for (const auto& [name, value] : cases)
        Notify(name, value);
    Notify("_SET_WAIT_SCRIPT", "");

    const char* const lines[] = {
        "CApplicationCore::SetWaitScriptHandler - Wait.lua?***, argument of 10 bytes",
        "CApplicationCore::SetLimitFPSHandler - 0, argument of 6 bytes",
        "CApplicationCore::GoToBackGroundHandler - no, argument of 6 bytes",
        "CApplicationCore::SetReal3DHandler - no, argument of 6 bytes",
    };
    for (const char* line : lines)
        EXPECT_TRUE(m_log.Contains(line)) << line;
    EXPECT_TRUE(m_log.Contains("CApplicationCore::GoToURLHandler - " + page + ", argument of 19 bytes"))
        << m_log.Text();
    EXPECT_FALSE(m_log.Contains("S3CRET")) << m_log.Text();
}

TEST_F(Navigation, AStartPageInQuotesShowsTheArgumentItBringsOnlyByItsLength)
{
    StopEngine();
    const std::string page = WritePage("Echo", "Report(_ZARN_ARGUMENT_)", "cppLogging = true");
    const std::string start = '"' + page + "\" tok=S3CRET";
    m_handle = m_browser.Init(m_folder.Path().c_str(), "", kDefaultSide, kDefaultSide, start.c_str(), nullptr);
    EXPECT_TRUE(m_log.Contains("start page = " + page + ", argument of 10 bytes")) << m_log.Text();
    EXPECT_FALSE(m_log.Contains("S3CRET")) << m_log.Text();
}

} // namespace
} // namespace zarn

#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using ObjectFunctions = CPageTest;

TEST_F(ObjectFunctions, CreateReplacesTheOwnersGraphicOnlyWhenItSucceeds)
{
    Open("panel = Panel(nil, 0, 0, 20, 20, RED)  G.SetInstanceName(panel.graphic, 'look')");
    for (const char* arguments : {"0, {}", "FOID_RENDER_3D, {}", "FOID_GUI_OBJECT, nil"})
        EXPECT_EQ(Eval(std::string("G.CreateGraphicObject('', '', panel, ") + arguments + ")"), "") << arguments;
    EXPECT_TRUE(m_log.Contains("GlueCreateGraphicObject - graphicFOID is not set."));
    EXPECT_TRUE(m_log.Contains("GlueCreateGraphicObject - prop data is nil."));
    m_log.Clear();
    EXPECT_EQ(PixelAt(10, 10), colors::kRed);

    Execute("new = Object(G.CreateGraphicObject('look', '', panel, FOID_FRAME, {}))");
    EXPECT_EQ(Eval("G.GetGraphicFOID(panel) == FOID_FRAME, Object(G.FindObject('look')) == new, "
                   "Object(G.GetOwnerLogicObjectID(new)) == panel, (G.GetInstanceName(panel.graphic))"),
              "true true true nil");
    EXPECT_EQ(PixelAt(10, 10), colors::kBlack);
}

TEST_F(ObjectFunctions, AHandlerMayReplaceTheGraphicThatCallsIt)
{
    Open(R"(
        panel = Panel(nil, 0, 0, 20, 20, RED)
        On(panel, MSG_LBUTTON_DOWN, function()
            local look = Props(Area(0, 0, 20, 20), Filled(GREEN))
            G.AddGraphicChild(Object(G.GetMainWindow()), G.CreateGraphicObject("", "", panel, FOID_GUI_OBJECT, look))
            G.DoResourceGarbageCollection()
        end))");
    Click({10, 10});
    Settle();
    EXPECT_EQ(PixelAt(10, 10), colors::kGreen);
}

TEST_F(ObjectFunctions, AGraphicWithoutAnOwnerCarriesItsScriptAndGoesWithThePage)
{
    WriteClass("Lamp", R"(
        function Lamp:Constructor() G.RegisterStringMessage(self, self, "ask", "Answer", false) end
        function Lamp:Answer(text) Report("lamp", text) end
        function Lamp:Destructor() Report("lamp out") end)");
    WriteClass("Room", "function Room:Answer() Report('room') end");
    Open(R"(
        room = Logic(false, "Room.lua")
        G.CreateGraphicObject("", "", room, FOID_GUI_OBJECT, {})
        lamp = Object(G.CreateGraphicObject("lamp", "Lamp.lua", NOBODY, FOID_GUI_OBJECT, {}))
        G.AddGraphicChild(room, lamp))");
    Execute("G.SendStringMessage(NOBODY, lamp, 'ask', 'on', 0)");
    EXPECT_EQ(TakeReports(), Texts{"lamp on"});

    Open("");
    EXPECT_EQ(TakeReports(), Texts{"lamp out"});
    EXPECT_EQ(Eval("G.FindObject('lamp')"), "");
}

TEST_F(ObjectFunctions, AddGraphicChildMovesAChildButNeverUnderItself)
{
    Open(R"(
        left, right = Panel(nil, 0, 0, 40, 40, BLUE), Panel(nil, 60, 0, 40, 40, BLUE)
        child = Panel(false, 0, 0, 10, 10, RED)
        G.AddGraphicChild(left, child)
        G.AddGraphicChild(right, child))");
    EXPECT_EQ(m_log.Count("GlueAddGraphicChild - remove node from old parent before this."), 1);

    Execute("G.AddGraphicChild(child, right)  G.AddGraphicChild(right, right)");
    EXPECT_EQ(m_log.FailedChecks(), 2);
    m_log.Clear();
    EXPECT_EQ(Eval("Object(G.GetGraphicParent(child)) == right.graphic"), "true");
    EXPECT_EQ(PixelAt(5, 5), colors::kBlue);
    EXPECT_EQ(PixelAt(65, 5), colors::kRed);
}

TEST_F(ObjectFunctions, SetGraphicObjectDeletesOrKeepsTheOldGraphic)
{
    Open(R"(
        root = Panel(nil, 0, 0, 100, 100, BLUE)
        target = Panel(root, 0, 0, 20, 20, RED)
        function Loose(color)
            return Object(G.CreateGraphicObject("", "", NOBODY, FOID_GUI_OBJECT, Props(Area(0, 0, 20, 20), Filled(color))))
        end
        function Lives(object) return G.GetInstanceName(object) ~= nil end
        green, yellow = Loose(GREEN), Loose(YELLOW)
        G.SetGraphicObject(target, green, true))");
    EXPECT_EQ(PixelAt(10, 10), colors::kGreen);
    EXPECT_EQ(Eval("Lives(target.graphic), G.GetGraphicParent(target.graphic)"), "true");

    // One that stood alone before does so again.
    Execute("G.SetGraphicObject(target, yellow, false)  G.SetGraphicObject(target, yellow, false)");
    EXPECT_EQ(m_log.Count("GlueSetGraphicObject - already set."), 1);
    EXPECT_EQ(Eval("Lives(green)"), "true");
    Execute("Delete(green)");
    EXPECT_EQ(Eval("Lives(green)"), "false");

    Execute("other = Panel(root, 50, 0, 20, 20, RED)  G.SetGraphicObject(other, target.graphic, false)");
    EXPECT_EQ(Eval("Lives(other.graphic)"), "false");

    Execute("G.SetInstanceName(yellow, 'yellow')");
    Open("");
    EXPECT_EQ(Eval("G.FindObject('yellow')"), "");
}

TEST_F(ObjectFunctions, ASharedGraphicLivesWhileEitherObjectHasIt)
{
    Open(R"(
        first, second = Panel(false, 0, 0, 20, 20, RED), Logic(false)
        G.SetInstanceName(first.graphic, "shared")
        G.SetGraphicObject(second, first, false)
        Delete(first))");
    Execute("G.AddToMainWindow(second)");
    Settle();
    EXPECT_EQ(PixelAt(10, 10), colors::kRed);
    EXPECT_EQ(Eval("Object(G.FindObject('shared')) == first.graphic"), "true");

    Execute("Delete(second)");
    EXPECT_EQ(PixelAt(10, 10), colors::kBlack);
    EXPECT_EQ(Eval("G.FindObject('shared')"), "");
}

// Only a logic object can be lent a graphic: any other would be left holding it after the lender deleted it.
TEST_F(ObjectFunctions, SetGraphicObjectLendsOnlyToALogicObject)
{
    Open(R"(
        panel = Panel(nil, 0, 0, 20, 20, RED)
        connector = Object(G.CreateConnector("", 1, "", 0))
        G.SetGraphicObject(connector, panel, true))");
    EXPECT_EQ(m_log.FailedChecks(), 1);
    m_log.Clear();
    EXPECT_EQ(Eval("G.GetGraphicFOID(connector)"), "");
    EXPECT_TRUE(m_log.Contains("GlueGetGraphicFOID - can not find pGraphic."));
    m_log.Clear();
    EXPECT_EQ(PixelAt(10, 10), colors::kRed);

    Execute("Delete(panel)");
    Settle();
    EXPECT_EQ(PixelAt(10, 10), colors::kBlack);
    Open("");
    EXPECT_EQ(Eval("G.FindObject('connector')"), "");
}

TEST_F(ObjectFunctions, APlainNodeFlagIsAnnouncedAndAQuietOneCounts)
{
    Open(R"(
        panel = Panel(nil, 0, 0, 20, 20, RED)
        ListenWithText(panel, MSG_FLAG_CHANGED, "flag")
        function HideTwiceShowOnce(quiet)
            for _, set in ipairs { true, true, false } do G.SetNodeFlag(panel, 1, set, quiet) end
        end)");
    Execute("HideTwiceShowOnce(false)");
    EXPECT_EQ(TakeReports(), (Texts{"flag 1 1", "flag 1 0"}));
    EXPECT_EQ(PixelAt(10, 10), colors::kRed);
    Execute("HideTwiceShowOnce(true)");
    EXPECT_EQ(TakeReports(), Texts{});
    EXPECT_EQ(PixelAt(10, 10), colors::kBlack);
}

TEST_F(ObjectFunctions, BoundsAreGivenLocallyOrInTheWorldAndCanBeShown)
{
    Open(R"(
        space = Scene()
        box = Box(space, 0, 0, 0, CLEAR, At(1, 0, 0, nil, { 2, 1, 1 }))
        panel = Panel(Panel(nil, 5, 6, 1, 1, CLEAR), 10, 20, 30, 40, CLEAR))");
    EXPECT_EQ(Eval("G.GetBoundingArea(box, true)"), "-1 -1 -1 1 1 1");
    EXPECT_EQ(Eval("G.GetBoundingArea(box, false)"), "-1 -1 -1 3 1 1");
    EXPECT_EQ(Eval("G.GetBoundingArea(panel, true)"), "0 0 30 40");
    EXPECT_EQ(Eval("G.GetBoundingArea(panel, false)"), "15 26 45 66");

    const CPicture plain = Picture();
    Execute("G.ShowBoundingArea(box, true)  G.ShowBoundingArea(box, true)");
    EXPECT_FALSE(Picture() == plain);
    Execute("G.ShowBoundingArea(box, false)");
    EXPECT_TRUE(Picture() == plain);
}

TEST_F(ObjectFunctions, NeighboursAreTheOwnersAroundButNotTheObjectItself)
{
    Open(R"(
        space = Scene()
        me, near, far = Box(space, 20, 0, 0, RED), Box(space, 24, 0, 0, RED), Box(space, 29, 0, 0, RED)
        G.AddGraphicChild(me, G.CreateGraphicObject("", "", NOBODY, FOID_3D_OBJECT, Props(At(2, 0, 0)))))");
    EXPECT_EQ(Eval("G.GetObjectsAround(me, -1, -1, -1, 1, 1, 1) == ''"), "true");
    EXPECT_EQ(Eval("G.GetObjectsAround(me, 4, 1, 1, -1, -1, -1)"), Eval("near"));
    EXPECT_EQ(Eval("G.GetObjectsAround(me, -1, -1, -1, 9, 1, 1)"), Eval("near, far"));
}

TEST_F(ObjectFunctions, OcclusionIsMeasuredFromTheObjectsSurface)
{
    Open(R"(
        space = Scene()
        turned = Make(FOID_3D_OBJECT, space, At(0, 0, 50, { 0, 0, 180 }))
        me, far, near = Box(turned, 0, 0, -50, RED), Box(space, 9, 0, 0, RED), Box(space, 4, 0, 0, RED)
        function Blocked(x, relative, by)
            local ratio, id, contextId = G.CheckOcclusion(me, x, 0, 0, relative)
            assert(Object(id, contextId) == by)
            return ratio or -1
        end)");
    // From x = 0.999 to the faces at 3 and 8.
    EXPECT_NEAR(EvalNumber("Blocked(10, false, near)"), 0.2001, 2e-5);
    EXPECT_NEAR(EvalNumber("Blocked(-10, true, near)"), 0.2001, 2e-5);
    EXPECT_EQ(EvalNumber("Blocked(-10, false, nil)"), -1);
    Execute("G.SetNodeFlag(near, 0x400, true)");
    EXPECT_NEAR(EvalNumber("Blocked(10, false, far)"), 0.7001, 2e-5);
    Execute("G.SetNodeFlag(far, 0x40, true)");
    EXPECT_EQ(EvalNumber("Blocked(10, false, nil)"), -1);
}

TEST_F(ObjectFunctions, APageCanAskAboutTheWindowAndItsFonts)
{
    Open("");
    Resize(90, 70);
    MoveTo({12, 34});
    RunFor(2000);
    EXPECT_EQ(Eval("G.GetScreenSize()"), "90 70");
    EXPECT_EQ(Eval("G.GetCurrPoint()"), "12 34");
    EXPECT_NEAR(EvalNumber("G.GetFPS()"), 1000 / kFrameTime, 1);
    EXPECT_EQ(Eval("G.GetSystemInfo(), G.IsKeyDown(13), G.MessageBox('a', 'b', 0)"), "android false true");

    const std::vector<double> line = EvalNumbers("G.GetTextSize('one two three', '', 0, 0, 0, 0)");
    EXPECT_EQ(line, EvalNumbers("G.GetTextSize('one two three', 'sans', 10, 0, 0, 1024)"));
    const std::vector<double> wrapped = EvalNumbers("G.GetTextSize('one two three', 'sans', 10, 0, 0, 40)");
    EXPECT_LE(wrapped.at(0), 40);
    EXPECT_GT(wrapped.at(1), line.at(1));
}

} // namespace
} // namespace zarn

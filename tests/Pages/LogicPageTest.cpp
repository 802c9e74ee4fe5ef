/*
 * Checks how objects live in the page's logic tree: what goes when a page is left, how moving a
 * branch carries its picture and messages along, which moves are refused, and what happens when a
 * handler deletes objects in mid-move. The scripts build small trees of panels and logic objects,
 * whose handlers report by text. After each change the tests compare those reports, the picture
 * and the parent that the scripts can still find. A call that returns nothing adds nothing to
 * Eval's text, while a nil value is printed.
 */
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using CLogicPageTest = CPageTest;

TEST_F(CLogicPageTest, LeavingAPageEndsItsTreeButNotItsConnector)
{
    CLoopbackServer server;
    server.Serve("/hello", "still here");
    // The destructor reads the global home, so its report also shows that the old page's globals
    // still exist while its objects are destroyed.
    WriteClass("Thing", R"(
        function Thing:Constructor() things = things + 1  self.number = things end
        function Thing:Destructor() Report("gone", self.number, "from", home) end)");
    // The script sets things before it makes the first Thing, because the constructor adds one to
    // it and fails on nil. The numbers follow the order of making: trunk 1, branch 2, and stray 3,
    // which hangs in no tree.
    Open("G.CreateConnector('line', 1, '127.0.0.1', " + std::to_string(server.Port()) + R"()
        home, things = "first", 0
        function OnLeave() Report("page gone from", home) end

        local function MakeThing(parent, name)
            local thing = Logic(false, "Thing.lua", name, CLIENT_OBJECT)
            G.CreateGraphicObject(name .. "Graphic", "", thing, FOID_3D_OBJECT, Props(At(0, 0, 0)))
            return Attach(parent, thing)
        end
        local trunk = MakeThing(Scene(), "trunk")
        Box(MakeThing(trunk, "branch"), 0, 0, 0, RED)
        MakeThing(false, "stray")
        Panel(nil, 0, 0, 10, 10, GREEN))");
    EXPECT_TRUE(IsColor(PixelAt(64, 64), colors::kRed));
    EXPECT_TRUE(IsColor(PixelAt(5, 5), colors::kGreen));

    // Opening a second page leaves the first. The connector is then looked up by its name, since
    // the first page's variables are gone.
    Open(R"(
        local line = Object(G.FindObject("line"))
        ListenWithText(line, MSG_RESPONSE, "answer")
        function Ask() G.SendRequest(line, "", "hello") end)");
    // The order of the four reports is left open. The stray object is among them, so leaving a
    // page also ends what was never attached.
    EXPECT_THAT(TakeReports(), testing::UnorderedElementsAre("gone 1 from first", "gone 2 from first",
                                                             "gone 3 from first", "page gone from first"));
    EXPECT_EQ(Picture().Count(colors::kBlack), kDefaultSide * kDefaultSide);
    EXPECT_EQ(Eval("home, Thing"), "nil nil");
    // Every name, logic and graphic alike, must be unknown now; a lookup that finds nothing
    // becomes 0.
    for (const std::string name : {"trunk", "branch", "stray", "trunkGraphic", "branchGraphic", "strayGraphic"})
        EXPECT_EQ(Eval("G.FindObject('" + name + "') or 0"), "0") << name;

    Execute("Ask()");
    // The answer comes over the network after some frames, hence the wait.
    EXPECT_TRUE(RunUntilReport("answer still here"));
}

TEST_F(CLogicPageTest, TheLogicTreeCarriesThePictureAndMessages)
{
    // The child starts at 10,10 in the left panel and moves to the right one at x = 60, so its
    // leaf is drawn at 60 + 10 = 70. G.AddToMainWindow comes last and must not take the child from
    // its new parent.
    Open(R"(
        left, right = Panel(nil, 0, 0, 50, 50, BLUE), Panel(nil, 60, 0, 50, 50, BLUE)
        child = Panel(left, 10, 10, 20, 20, GREEN)
        leaf = Panel(child, 0, 0, 5, 5, RED)
        for _, name in ipairs { "left", "right", "child", "leaf" } do
            ListenWithText(_G[name], "go", name)
            ListenWithText(_G[name], 0x50010, name)
        end
        G.AddLogicChild(right, child)
        G.AddToMainWindow(child))");
    EXPECT_TRUE(Picture().HasOnlyIn({70, 10, 75, 15}, colors::kRed));
    EXPECT_EQ(Eval("Object(G.GetLogicParent(child)) == right"), "true");

    // A notification reaches the object itself and then its descendants from the top down, for a
    // named message as for a numbered one. The left panel hears nothing, having lost the child.
    Execute("G.NotifyAllChilds(right, 'go', 'a')  G.NotifyAllChilds(child, 0x50010, 'b')");
    EXPECT_EQ(TakeReports(), (Texts{"right a", "child a", "leaf a", "child b", "leaf b"}));

    // The second removal has nothing left to do and must do no harm. The leaf stays with the
    // child, which itself has no parent any more.
    Execute("G.RemoveNode(child)  G.RemoveNode(child)");
    EXPECT_EQ(Picture().Count(colors::kRed), 0);
    EXPECT_EQ(Eval("Object(G.GetLogicParent(leaf)) == child, G.GetLogicParent(child)"), "true");
}

TEST_F(CLogicPageTest, ARefusedCallChangesNothing)
{
    Open(R"(
        top = Panel(nil, 10, 10, 20, 20, RED)
        below = Panel(top, 0, 0, 5, 5, RED)
        shown = Panel(false, 0, 0, 5, 5, RED)
        G.AddGraphicChild(below, shown))");
    // The three calls would each close a ring: top under itself, under its logic child, and under
    // shown, which hangs below top by the graphic tree alone. A check of the logic tree by itself
    // would miss the third.
    Execute("G.AddLogicChild(top, top)  G.AddLogicChild(below, top)  G.AddLogicChild(shown, top)");
    EXPECT_EQ(m_log.Count("GlueAddLogicChild - can not add an object under itself."), 3);
    EXPECT_TRUE(Picture().HasOnlyIn({10, 10, 30, 30}, colors::kRed));

    EXPECT_EQ(Eval("G.CreateLogicObject('a', '', 4)"), "");
    EXPECT_TRUE(m_log.Contains("CreateLogicObject - can not create object."));
    m_log.Clear();
}

TEST_F(CLogicPageTest, HandlersMayDeleteWhatIsBeingMoved)
{
    // The old parent's handler deletes the target after the child has been taken out and before it
    // has been put in. The move has nowhere to go, and the child is left without a parent.
    Open(R"(
        from, to = Panel(nil, 0, 0, 50, 50, BLUE), Panel(nil, 60, 0, 50, 50, GREEN)
        child = Panel(from, 0, 0, 5, 5, RED)
        On(from, MSG_CHILD_REMOVED, function() Delete(to) end)
        G.AddLogicChild(to, child)

        -- A graphic object that stood alone goes with the object that it was given to.
        local holder = Logic(false)
        G.SetGraphicObject(holder, Object(G.CreateGraphicObject("lent", "", NOBODY, FOID_3D_OBJECT, Props())), false)
        Delete(holder))");
    EXPECT_EQ(Picture().BoundsOfAllBut(colors::kBlack), CRect4(0, 0, 50, 50));
    // The first value is 0 because the lent graphic object went with its holder; the second call
    // returns nothing.
    EXPECT_EQ(Eval("G.FindObject('lent') or 0, G.GetLogicParent(child)"), "0");
}

} // namespace
} // namespace zarn

/*
 * Sends mouse, key and touch input to pages and checks which objects hear it, in which order and
 * as what text. The frame tests go on to what input and settings do to the picture: dragging,
 * clipping and the two halves of stereo. Expected rectangles follow from adding up the areas of
 * nested objects and cutting them at the frames that clip.
 */
#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using namespace colors;
using InputPage = CPageTest;
using FramePage = CPageTest;

TEST_F(InputPage, ScriptsReadInputAsText)
{
    Open(R"(
        local panel = Panel(nil, 0, 0, 50, 50, RED)
        -- The first word is the host's window, whose number differs from run to run.
        local function Tell(label)
            return function(text) Report(label, text:match('^%-?%d+ (.*)')) end
        end
        On(panel, MSG_LBUTTON_DOWN, Tell("down"))
        On(panel, MSG_KEY_CHAR, Tell("key"))
        ListenWithText(panel, MSG_TOUCH_BEGIN, "touch")
        ListenWithText(panel, MSG_MOUSE_OUTSIDE, "outside")
        function Focus() G.SetFocus(panel, true) end
    )");
    Click({3, 2});
    PressKey('A');
    SendAt(0x401, {7, 9}, 4);
    // A position is packed into one number, y in the upper 16 bits: (3, 2) is 2 * 65536 + 3 =
    // 131075. The touch instead lists its number 4 and the position 7, 9 separately.
    EXPECT_EQ(TakeReports(), (Texts{"down 131075 1 0", "key 0 65 0", "touch 1 4 7 9 1 "}));

    Execute("Focus()");
    // The point is outside the panel, which is 50 wide, yet with the focus the panel hears the
    // press, followed by the message that it was outside.
    SendAt(0x201, {100, 0}, kLeftButton);
    EXPECT_EQ(TakeReports(), (Texts{"down 100 1 1", "outside 65537"}));
}

TEST_F(InputPage, GoesByFocusThenModalObjectThenTreeOrder)
{
    // Handlers that return 10001 let the press go on to the next object, so a single press lists
    // the whole order.
    Open(R"(
        local function Add(name, parent)
            local panel = Panel(parent, 0, 0, 50, 50, RED)
            On(panel, MSG_RBUTTON_DOWN, function() Report(name) return 10001 end)
            return panel
        end
        first = Add("first")
        dialog = Add("dialog")
        Add("child", dialog)
        Add("last")
    )");
    const auto press = [this] {
        Click({10, 10}, kRightButton);
        RunFor(400);
        return TakeReports();
    };
    // Among siblings the one added last comes first, and a child comes before its parent.
    EXPECT_EQ(press(), (Texts{"last", "child", "dialog", "first"}));
    Execute("G.DoModal(dialog)");
    // While the dialog is modal, only its own tree hears the press.
    EXPECT_EQ(press(), (Texts{"child", "dialog"}));
    Execute("G.SetFocus(first, true)");
    // The focus goes ahead of the modal object: "first" is outside the dialog's tree and still
    // hears the press before it.
    EXPECT_EQ(press(), (Texts{"first", "child", "dialog"}));
}

TEST_F(InputPage, AHandlerMayDeleteTheFrameThatIsBeingGrabbed)
{
    Open(R"(
        Listen(Panel(nil, 0, 0, 100, 100, BLUE), MSG_LBUTTON_CLICK, "below")
        local frame = Make(FOID_FRAME, nil, Area(10, 10, 40, 40), Filled(RED))
        On(frame, MSG_LBUTTON_DOWN, function() Delete(frame) end)
    )");
    // The press deletes the frame under the pointer, so the moves and the release that follow have
    // to cope with a grabbed object that no longer exists.
    Drag({20, 20}, {30, 30});
    RunFrames();
    Click({20, 20});
    // One report, from the later click: the interrupted drag did not count as a click on the panel
    // below.
    EXPECT_EQ(TakeReports(), Texts{"below"});
    EXPECT_EQ(Picture().Count(kRed), 0);
}

// The camera's GUI holds a view of the camera itself: a leave went round that circle until the stack ran out.
TEST_F(InputPage, APointerLeavesAViewThatTheCameraShowsInItsOwnScene)
{
    Open(R"(
        local space = Space()
        local camera = Camera(space, { 0, -10, 0 })
        FullLight(space)
        local outer = View(nil, 0, 0, 64, 64, camera)
        local badge = Panel(Box(space, 0, 0, 0, RED), 0, 0, 32, 32, GREEN)
        local inner = View(badge, 0, 0, 16, 16, camera)
        -- A page may mark them as under the pointer itself.
        for _, object in ipairs({ outer, badge, inner }) do G.SetNodeFlag(object, 0x8, true, true) end
        ListenWithText(badge, MSG_MOUSE_LEAVE, "badge")
    )");
    Settle();
    // The target lies outside the outer view, so the pointer leaves everything that was marked.
    // The badge must be told exactly once, although it is reached through both views.
    MoveTo({100, 100});
    RunFrames();
    EXPECT_EQ(TakeReports().size(), 1u);
}

TEST_F(FramePage, ATitleBarDragsFramesThatGoOnClipping)
{
    Open(R"(
        local clipping = { CFrameBase = { "CFrameBase-v001", true, 0, BLACK, 0, 0, 0, 0 } }
        local function Header(target, enabled)
            return { CMoveHeader = { "CMoveHeader-v001", MSG_LBUTTON_DOWN, MSG_LBUTTON_UP, 0,
                                     target.id, target.contextId, enabled } }
        end
        local outer = Make(FOID_FRAME, nil, Area(10, 10, 60, 60), Filled(RED), clipping, Header(NOBODY, false))
        Make(FOID_FRAME, outer, Area(0, 0, 60, 10), Filled(YELLOW), Header(outer, true))
        local inner = Make(FOID_FRAME, outer, Area(40, 40, 50, 50), Filled(GREEN), clipping)
        Panel(inner, -30, 10, 100, 100, BLUE)
    )");
    // This drag starts on the outer frame's body, whose header is disabled, so nothing moves. The
    // blue panel would cover 20 to 120 across, but the inner frame cuts it at 50 and the outer one
    // at 70.
    Drag({20, 40}, {25, 45});
    EXPECT_TRUE(Picture().HasOnlyIn({50, 60, 70, 70}, kBlue));

    // The title bar's header names the outer frame as its target, so the frame moves by (30, 20),
    // from (10, 10) to (40, 30), and takes its children along. They are cut at its new edges, 100
    // and 90.
    Drag({20, 15}, {50, 35});
    const CPicture picture = Picture();
    EXPECT_TRUE(picture.HasOnlyIn({40, 30, 100, 40}, kYellow));
    EXPECT_TRUE(picture.HasOnlyIn({80, 70, 100, 80}, kGreen));
    EXPECT_TRUE(picture.HasOnlyIn({80, 80, 100, 90}, kBlue));
}

TEST_F(FramePage, StereoShowsThePageTwice)
{
    Open(R"(
        Box(Scene(), 0, 0, 0, GREEN)
        Panel(nil, 8, 4, 32, 10, RED)
    )");
    const CPicture flat = Picture();

    ASSERT_GT(flat.Count(kGreen), 0);

    Notify("_SET_REAL_3D", "true");
    const CPicture stereo = Picture();
    // Each half is 64 wide and holds the page at half its width: the panel from 8 to 40 becomes 4
    // to 20 at the left and 68 to 84 at the right.
    EXPECT_EQ(stereo.BoundsOf(kRed), CRect4(4, 4, 84, 14));
    EXPECT_EQ(stereo.Count(kRed), 2 * 16 * 10);
    const CRect4 boxes = stereo.BoundsOf(kGreen);
    // The box's centre moves from 64 to 32 and 96, so the green reaches into both halves.
    EXPECT_LT(boxes.left, 48);
    EXPECT_GT(boxes.right, 80);

    Notify("_SET_REAL_3D", "false");
    EXPECT_TRUE(Picture() == flat);
}

TEST_F(FramePage, StereoHalvesTheEdgesOfAFramesViewport)
{
    // The viewport leaves out 10 pixels at the left, which are 5 in either half.
    Open(R"(
        local inset = { CFrameBase = { "CFrameBase-v001", true, 0, BLACK, 10, 0, 0, 0 } }
        local frame = Make(FOID_FRAME, nil, Area(20, 20, 40, 40), Filled(BLUE), inset)
        Panel(frame, 0, 0, 40, 40, RED)
    )");
    // The frame covers 20 to 60, less the 10 pixels at its left.
    EXPECT_EQ(Picture().BoundsOf(kRed), CRect4(30, 20, 60, 60));

    Notify("_SET_REAL_3D", "true");
    const CPicture stereo = Picture();
    // 30 to 60 becomes 15 to 30 and, 64 further on, 79 to 94.
    EXPECT_EQ(stereo.BoundsOf(kRed), CRect4(15, 20, 94, 60));
    EXPECT_EQ(stereo.Count(kRed), 2 * 15 * 40);
}

} // namespace
} // namespace zarn

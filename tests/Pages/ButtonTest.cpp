/*
 * Drives buttons with a simulated pointer and checks both the messages that reach the script and
 * the colours on screen. Each look has its own colour, so a picture tells the state: red is
 * normal, green is under the pointer, blue is pressed or selected, white is disabled and yellow is
 * the tooltip. TakeReports is checked at the end of a stretch of input, so an unwanted message
 * from any step in between also fails the test.
 */
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using namespace colors;

constexpr CRect4 kButton{10, 10, 40, 30};
constexpr CPoint2 kInside{20, 20};
constexpr CPoint2 kOutside{100, 100};

class CButtonPageTest : public CPageTest {
protected:
    void OpenToggleButton()
    {
        Open(R"(
            below = Panel(nil, 0, 0, 128, 128, BLACK)
            Listen(below, MSG_LBUTTON_DOWN, "below")
            button = Button(nil, 10, 10, 30, 20, RED, { type = 1, over = GREEN, pressed = BLUE, disabled = WHITE,
                                                        offset = true, tooltip = Tile(20, 8, YELLOW) })
            Listen(button, MSG_SELECT, "on")
            Listen(button, MSG_DESELECT, "off"))");
    }
};

TEST_F(CButtonPageTest, AToggleButtonShowsItsStatesAndItsTooltip)
{
    OpenToggleButton();
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kRed));

    MoveTo({35, 20});
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kGreen));
    // The tooltip's corner lies 10 pixels right of the pointer and 5 above it: (35, 20) gives (45,
    // 15), and the tile of 20 by 8 ends at (65, 23).
    EXPECT_TRUE(Picture().HasOnlyIn({45, 15, 65, 23}, kYellow));
    Press({35, 20});
    EXPECT_TRUE(Picture().HasOnlyIn(kButton.MoveRect(1, 1), kBlue));
    Release({35, 20});
    EXPECT_EQ(TakeReports(), Texts{"on"});
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kGreen)) << "the pointer outranks the selection";

    Execute("G.SetTooltip(button, true, Tile(5, 5, YELLOW))");
    EXPECT_TRUE(Picture().HasOnlyIn({45, 15, 50, 20}, kYellow));
    MoveTo(kOutside);
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kBlue));
    EXPECT_EQ(Picture().Count(kYellow), 0);

    // Nothing is reported for this drag: the check below finds a single "off", which belongs to
    // the click that follows.
    Drag(kInside, kOutside);
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kBlue)) << "a press that leaves is no click, and moves back";
    Click(kInside);
    MoveTo(kOutside);
    EXPECT_EQ(TakeReports(), Texts{"off"});
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kRed));
}

TEST_F(CButtonPageTest, ADisabledButtonSwallowsInput)
{
    OpenToggleButton();
    Execute("Listen(button, MSG_LBUTTON_DOWN, 'down')  G.EnableButton(button, false)");
    Click(kInside);
    // The panel below listens too, so an empty list also means that the press did not fall through
    // to it.
    EXPECT_EQ(TakeReports(), Texts{});
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kWhite));

    Execute("G.SetStateProperty(button, 3, Tile(0, 0, YELLOW))");
    // State 3 is the disabled look. The tile has no size of its own, yet the look fills the whole
    // button.
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kYellow));
    Execute("G.EnableButton(button, true)");
    Click({21, 21});
    EXPECT_EQ(TakeReports(), (Texts{"down", "on"}));
}

TEST_F(CButtonPageTest, ADisabledButtonStillSeesThePointerGo)
{
    OpenToggleButton();
    Execute("Listen(button, MSG_MOUSE_LEAVE, 'leave')");
    MoveTo(kInside);
    EXPECT_GT(Picture().Count(kYellow), 0);
    Execute("G.EnableButton(button, false)");
    MoveTo(kOutside);
    EXPECT_EQ(Picture().Count(kYellow), 0) << "the tooltip goes with the pointer";
    Execute("G.EnableButton(button, true)");
    // Red and not green shows that the button took note of the pointer's going while it was
    // disabled. The script was not told: no "leave" is reported.
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kRed));
    EXPECT_EQ(TakeReports(), Texts{});
}

TEST_F(CButtonPageTest, AHandlerCanVetoAToggle)
{
    Open(R"(
        button = Button(nil, 10, 10, 30, 20, RED, { type = 2 })
        On(button, MSG_LBUTTON_DOWN, function() return answer end)
        Listen(button, MSG_SELECT, "on"))");
    Execute("answer = RESULT_FAIL");
    Click(kInside);
    EXPECT_EQ(TakeReports(), Texts{});
    Execute("answer = RESULT_NOT_HANDLED");
    // A button of type 2 toggles on the press, so "on" is there before any release. The handler
    // reads the global `answer` at each call, which lets one button be tried with both results.
    Press({21, 21});
    EXPECT_EQ(TakeReports(), Texts{"on"});
}

TEST_F(CButtonPageTest, TheNormalLookSurvivesAReloadAndACloneUnderThePointer)
{
    OpenToggleButton();
    MoveTo(kInside);
    Execute("G.SetProperty(button, FOID_GRAPHIC_OBJECT, Props(At(10, 10, 0)), false)");
    EXPECT_TRUE(IsColor(PixelAt(12, 12), kGreen));

    const std::vector<double> id = EvalNumbers("button.graphic");
    CBase* source = FindObject(Context(), {int32_t(id[0]), int32_t(id[1])});
    // The copy is made while the source shows its green look, and must still know red as its
    // normal one. It joins the source's parent, and the source is then deleted, so the pictures
    // that follow show the copy alone.
    CBase* copy = source->CloneBase();
    MoveTo(kOutside);
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kRed));

    NodeOf(ParentOf(source))->Attach(copy);
    Execute("Delete(button)");
    RunFrames(2);
    MoveTo({90, 90});
    EXPECT_TRUE(Picture().HasOnlyIn(kButton, kRed));
    Press({39, 12});
    EXPECT_TRUE(Picture().HasOnlyIn(kButton.MoveRect(1, 1), kBlue));
    EXPECT_EQ(Picture().Count(kYellow), 20 * 8);
}

TEST_F(CButtonPageTest, HandlersDeleteTheirOwnButtonAndTheirModalFrame)
{
    Open(R"(
        last = Button(nil, 100, 0, 20, 20, GREEN)
        Listen(last, MSG_LBUTTON_CLICK, "last")
        local looks = { type = 2, over = BLUE, offset = true, tooltip = Tile(5, 5, YELLOW) }

        deleted = Button(nil, 0, 0, 20, 20, RED, looks)
        On(deleted, MSG_LBUTTON_DOWN, function() Delete(deleted) end)
        replaced = Button(nil, 30, 0, 20, 20, RED, looks)
        On(replaced, MSG_LBUTTON_DOWN, function()
            G.CreateGraphicObject("", "", replaced, FOID_GUI_OBJECT, Tile(1, 1, CLEAR))
        end)

        function OpenDialog()
            dialog = Make(FOID_FRAME, nil, Tile(60, 60, RED), At(0, 50, 0))
            On(Button(dialog, 10, 10, 20, 20, WHITE, looks), MSG_LBUTTON_CLICK, function() Delete(dialog) end)
            G.DoModal(dialog)
        end)");
    Click({10, 10});
    Click({40, 10});
    Execute("OpenDialog()");
    RunFrames(2);
    // The modal dialog keeps this click from the button outside it.
    Click({110, 10});
    EXPECT_EQ(TakeReports(), Texts{});

    // The dialog stands at (0, 50) and its button at (10, 10) within it, so the button covers (10,
    // 60) to (30, 80). Its handler deletes the dialog during the click, after which `last` must
    // get input again.
    Click({20, 70});
    RunFrames(3);
    Click({111, 11});
    EXPECT_EQ(TakeReports(), Texts{"last"});
    // The box around all that is not black fits `last` exactly, so no look or tooltip of the
    // removed buttons is left behind.
    EXPECT_EQ(Picture().BoundsOfAllBut(kBlack), CRect4(100, 0, 120, 20));
}

} // namespace
} // namespace zarn

/*
 * Drives edit boxes on scripted pages with clicks, keys, typed text and input-method messages,
 * then checks the text, the notifications and the drawn pixels. A page has to be open first, and
 * the box needs the focus before typing reaches it. Colours tell the parts of a picture apart: the
 * default caret is red, the selection green, and white text has both in it, which is how FindCaret
 * and FindInk get their rectangles. The length limit counts UTF-8 bytes, while the caret and the
 * delete keys go by whole characters.
 */
#include "Main/GraphicFramework/GUI/Widgets/EditBox.h"
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Main/GraphicFramework/GUI/Input/HostMessage.h"
#include "Main/GraphicFramework/GUI/Input/TextInput.h"
#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using namespace colors;

// Windows virtual-key codes. The enum is unscoped so that its values convert to int in the key
// lists below.
enum Key { kBackspace = 8, kEnter = 13, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDelete = 46 };

class CEditBoxPageTest : public CPageTest {
protected:
    /// The text area starts at (12, 12).
    void OpenBox(int height, const std::string& options)
    {
        Open("box = EditBox(nil, 10, 10, 100, " + std::to_string(height) + ", { " + options + " })");
    }

    // The box spans x = 10 to 110, so a click at 105 lands behind a short text and leaves the
    // caret at its end.
    void Focus() { Click({105, 14}); }
    std::string Text() { return Eval("G.GetGUIText(box)"); }

    int WidthOf(const std::string& character)
    {
        return int(EvalNumbers("G.GetTextSize('" + character + "', 'sans', 14, 0, 0, 0)")[0]);
    }

    /// Waits for the blink, and for the first fade-in. All zero when no caret shows.
    CRect4 FindCaret()
    {
        for (int attempt = 0; attempt < 12; ++attempt, RunFor(150)) {
            if (const CPicture picture = Picture(); picture.Count(kRed) > 0)
                return picture.BoundsOf(kRed);
        }
        return {};
    }

    /// Around the text, which is all that has both red and green in it.
    CRect4 FindInk()
    {
        const CPicture picture = Picture();
        // Stays equal to CRect4() when there is no ink, which the tests compare against.
        CRect4 ink;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            for (int x = 0; x < picture.GetWidth(); ++x) {
                // Tests the top bits of red and green: white gives 0x808000, the red caret
                // 0x800000 and the green selection 0x8000, so just white passes.
                if ((picture.At(x, y) & 0x808000) == 0x808000)
                    ink += CRect4(x, y, x + 1, y + 1);
            }
        }
        return ink;
    }
};

TEST_F(CEditBoxPageTest, TakesAndDeletesWholeCharacters)
{
    OpenBox(24, "");
    Execute("Listen(box, MSG_EDIT_ENTER, 'enter')");
    Type("unheard");
    Focus();
    Type("aé한😀z\r");
    EXPECT_EQ(Text(), "aé한😀z");
    EXPECT_GT(FindInk().GetWidth(), 25);
    PressKey(kEnter);
    EXPECT_EQ(TakeReports(), Texts{"enter"});

    // Each step goes on from the text and caret of the one before. Delete at the end and Backspace
    // at the start change nothing. Left stops before z, so Backspace takes the whole emoji; Home
    // and Right pass over a, so Delete takes é. The last of the three final Backspaces finds the
    // text already empty.
    const std::pair<std::vector<int>, const char*> steps[] = {
        {{kDelete}, "aé한😀z"},
        {{kLeft, kBackspace}, "aé한z"},
        {{kHome, kBackspace, kRight, kDelete}, "a한z"},
        {{kDelete}, "az"},
        {{kEnd, kBackspace, kBackspace, kBackspace}, ""},
    };
    for (const auto& [keys, text] : steps) {
        for (const int key : keys)
            PressKey(key);
        EXPECT_EQ(Text(), text);
    }
    EXPECT_EQ(FindInk(), CRect4());
}

TEST_F(CEditBoxPageTest, TheLimitNeverSplitsACharacter)
{
    OpenBox(24, "limit = 5");
    Focus();
    // The limit is in bytes: after abc, 한 would make 3 + 3 = 6 and is refused, é makes 3 + 2 = 5
    // and fits, and the exclamation mark finds no room.
    Type("abc한é!");
    EXPECT_EQ(Text(), "abcé");

    Execute("G.SetGUIText(box, 'too long')");
    EXPECT_EQ(Text(), "abcé");
    Execute("G.SetGUIText(box, 'x')");
    // Two bytes of a three-byte character, with the third missing. One Backspace takes the
    // exclamation mark, the next takes 0x95 alone.
    Type("\xED\x95!");
    PressKey(kBackspace);
    PressKey(kBackspace);
    EXPECT_EQ(Eval(R"(G.GetGUIText(box) == "x\xED")"), "true") << "a malformed byte is one character";
}

TEST_F(CEditBoxPageTest, ScrollsToTheCaret)
{
    OpenBox(24, "");
    EXPECT_EQ(FindCaret(), CRect4()) << "without the focus";
    Focus();
    Type("mm");
    const int x = 12 + 2 * WidthOf("m");
    EXPECT_EQ(FindCaret(), CRect4(x - 1, 14, x + 1, 28));

    // The spaces push the last m past the right edge, 110 less a border of 2, so the text must
    // scroll until just that m shows beside the caret.
    Type("                                        m");
    EXPECT_EQ(FindCaret().right, 108);
    EXPECT_GT(FindInk().left, 90);
    PressKey(kHome);
    EXPECT_EQ(FindCaret().left, 12);
    EXPECT_LE(FindInk().right, x);
}

TEST_F(CEditBoxPageTest, WrapsAndDeletesAroundAWrap)
{
    OpenBox(60, "");
    const int digit = WidthOf("0");
    OpenBox(60, "wrap = " + std::to_string(3 * digit));
    Focus();
    Type("01234567");
    EXPECT_LE(FindInk().right, 12 + 3 * digit);
    EXPECT_GT(FindInk().bottom, 50) << "three lines";

    // The lines are 012, 345 and 67. The drag starts behind 0 and ends right of the wrap, so it
    // selects 12 and nothing of the next line.
    Drag({12 + digit, 16}, {100, 16});
    Settle();
    const CRect4 selection = Picture().BoundsOf(kGreen);
    EXPECT_EQ(CPoint2(selection.left, selection.right), CPoint2(12 + digit, 12 + 3 * digit));
    PressKey(kDelete);
    EXPECT_EQ(Text(), "034567") << "the selection ended on the wrap";
    EXPECT_EQ(Picture().Count(kGreen), 0);

    // The text now wraps as 034 and 567. End goes to the end of the line, not of the text, so
    // Delete takes the 5 that begins the next line.
    PressKey(kEnd);
    PressKey(kDelete);
    EXPECT_EQ(Text(), "03467") << "the caret stood on the wrap";
    // Five line ends put the caret on the sixth line, and the box must scroll to keep it above 10
    // + 60 - 2 = 68. Up then reaches the empty fifth line, where the 9 goes in.
    Type("\r\r\r\r\r");
    EXPECT_GT(FindCaret().top, 45);
    EXPECT_LE(FindCaret().bottom, 68);
    PressKey(kUp);
    Type("9");
    EXPECT_EQ(Text(), "034\n\n\n\n9\n67");
}

TEST_F(CEditBoxPageTest, DeletesALineEndThatLiesBeyondTheLimitWidth)
{
    Open(R"(box = Make(FOID_EDIT_BOX, nil, Tile(100, 24, BLUE), At(10, 10, 0), { CEditBox = {
        "CEditBox-3", "m\r\nn", WHITE, 14, "sans", 0, 1, -1, 2, 2, 2, false, RED, GREEN, "",
    } }))");
    Focus();
    for (const int key : {kHome, kRight, kDelete})
        PressKey(key);
    EXPECT_EQ(Text(), "mn");
}

TEST_F(CEditBoxPageTest, TakesACaretByNameAndIsClonedWithoutItsText)
{
    Open(R"(
        G.CreateGraphicObject("block", "", NOBODY, FOID_GUI_OBJECT, Tile(6, 9, RED))
        box = Make(FOID_EDIT_BOX, nil, Tile(100, 24, BLUE), At(10, 10, 0), { CEditBox = {
            "1", "ab", GREEN, 14, "sans", 0, -1, 3, 2, 2, 2, false, 1, 0, true, "block", false,
        } }))");
    Focus();
    const int x = 12 + WidthOf("a") + WidthOf("b") - 1;
    EXPECT_EQ(FindCaret(), CRect4(x, 12, x + 6, 21));

    const std::vector<double> id = EvalNumbers("box.graphic");
    const auto copy = FindObject<CEditBox>(Context(), {int32_t(id[0]), int32_t(id[1])})->Clone();
    auto& clone = dynamic_cast<CEditBox&>(*copy);
    EXPECT_EQ(clone.GetText(), "");
    EXPECT_EQ(clone.GetFontColor(), kGreen);
    EXPECT_FALSE(clone.SetText("four"));
}

TEST_F(CEditBoxPageTest, TwoClicksSelectAWordAndThreeEverything)
{
    OpenBox(24, "text = '000 111 222'");
    const CPoint2 inSecondWord(12 + 4 * WidthOf("0") + WidthOf(" "), 20);
    Click(inSecondWord);
    Click(inSecondWord);
    // A key that edits nothing must keep the selection, or xyz would be inserted beside 111 and
    // not replace it.
    PressKey('X');
    Type("xyz");
    EXPECT_EQ(Text(), "000 xyz 222");

    RunFor(400);
    for (int click = 0; click < 3; ++click)
        Click(inSecondWord);
    PressKey(kBackspace);
    EXPECT_EQ(Text(), "");
}

TEST_F(CEditBoxPageTest, AMaskedBoxAsksForTheKeyboardAndShowsOnlyItsMask)
{
    OpenBox(24, "mask = '.', text = 'Hush'");
    TakeNotifications();
    Focus();
    EXPECT_EQ(TakeNotifications(), Texts{"_SHOW_KEYBOARD=Hush"});
    Type("Hush");
    Click({120, 120});
    EXPECT_EQ(TakeNotifications(), Texts{"_HIDE_KEYBOARD="});
    const CPicture masked = Picture();
    EXPECT_FALSE(m_log.Contains("Hush"));
    EXPECT_EQ(Text(), "HushHush");

    // Eight dots, since Hush was typed behind Hush. The ink check rules out that two blank
    // pictures are compared.
    OpenBox(24, "text = '........'");
    EXPECT_NE(FindInk(), CRect4());
    EXPECT_TRUE(Picture() == masked);

    // The caret stands where the mask ends, whatever the characters behind it.
    Focus();
    const CRect4 afterDots = FindCaret();
    // Eight wide and eight narrow letters: a caret measured on the hidden text would stand at two
    // different places.
    for (const char* secret : {"WWWWWWWW", "iiiiiiii"}) {
        OpenBox(24, std::string("mask = '.', text = '") + secret + "'");
        Focus();
        EXPECT_EQ(FindCaret(), afterDots) << secret;
    }
}

TEST_F(CEditBoxPageTest, ABoxDeletedWithTheFocusHidesTheKeyboard)
{
    OpenBox(24, "");
    Execute("other = EditBox(nil, 10, 60, 100, 24, {})");
    Focus();
    TakeNotifications();
    Execute("Delete(box)");
    RunFor(100);
    EXPECT_EQ(TakeNotifications(), Texts{"_HIDE_KEYBOARD="});
    Execute("Delete(other)");
    RunFor(100);
    EXPECT_EQ(TakeNotifications(), Texts{}) << "without the focus it has nothing to hide";
}

TEST_F(CEditBoxPageTest, AnInputMethodComposesReplacesAndEnds)
{
    OpenBox(24, "text = 'ab'");
    const std::vector<double> id = EvalNumbers("box.graphic");
    const auto send = [&](STextInput::Kind kind, const char* text) {
        const CBinarySet extra = STextInput{kind, text}.Write();
        CWindowMessageData data(nullptr, 0, 0, &extra);
        FindObject(Context(), {int32_t(id[0]), int32_t(id[1])})->SendToSelf(MSG_IME_CHAR, &data);
    };
    Focus();
    PressKey(kLeft);
    send(STextInput::Kind::Composing, "하");
    send(STextInput::Kind::Composing, "한");
    Settle();
    EXPECT_EQ(Text(), "a한b");
    EXPECT_EQ(Picture().BoundsOf(kGreen).GetWidth(), WidthOf("한"));
    // The composition survives this key: afterwards a is gone, and 하 stands where 한 was.
    PressKey(kBackspace);
    send(STextInput::Kind::Composing, "하");
    EXPECT_EQ(Text(), "하b") << "the composition goes on after a backspace";
    PressKey(kHome);
    EXPECT_EQ(Text(), "b");

    // A finished composition replaces the whole text, b included, and leaves the caret behind it.
    send(STextInput::Kind::Composition, "new");
    Type("!");
    EXPECT_EQ(Text(), "new!");
    TakeNotifications();
    Send(HOST_IME_END_COMPOSITION);
    EXPECT_EQ(TakeNotifications(), Texts{"_HIDE_KEYBOARD="});

    Click({50, 20});
    Execute("G.SetNodeFlag(box, 1, true, false)");
    EXPECT_EQ(TakeNotifications(), (Texts{"_SHOW_KEYBOARD=new!", "_HIDE_KEYBOARD="})) << "a hidden box has no focus";
}

TEST_F(CEditBoxPageTest, WithTheFocusItLeavesThePointerElsewhereToOthers)
{
    OpenBox(24, "");
    // The button's handler gives the focus back to the box in the middle of the button's own
    // click.
    Execute(R"(
        panel = Panel(nil, 10, 60, 30, 20, RED)
        Listen(panel, MSG_MOUSE_WHEEL, 'wheel')
        button = Button(nil, 60, 60, 30, 20, RED, { pressed = GREEN })
        On(button, MSG_LBUTTON_CLICK, function() G.SetFocus(box, true) end))");
    Focus();
    Wheel({20, 70}, 1);
    EXPECT_EQ(TakeReports(), Texts{"wheel"});

    // The release that follows the click reaches the button, which the focus has left meanwhile.
    Click({70, 70});
    EXPECT_EQ(PixelAt(70, 70), kRed);
    Type("x");
    EXPECT_EQ(Text(), "x");
}

TEST_F(CEditBoxPageTest, SetGUITextKeepsTheColourUnlessGivenOne)
{
    Open("label = Text(nil, 0, 0, 100, 50, '', GREEN)  box = EditBox(nil, 0, 60, 100, 24, {})");
    // The label gets no colour and must stay green. The box gets 511 for red, which has to come
    // out as 255.
    Execute("G.SetGUIText(label, 'HE')  G.SetGUIText(box, 'HE', 256 + 255, 0, 0)");
    Settle();
    const CPicture picture = Picture();
    EXPECT_GT(picture.Count(kGreen), 0);
    EXPECT_GT(picture.BoundsOf(kRed).top, 60);
    EXPECT_EQ(Eval("G.GetGUIText(label), G.GetGUIText(NOBODY) == ''"), "HE true");
}

} // namespace
} // namespace zarn

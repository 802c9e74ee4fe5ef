/*
 * Runs whole frames with the window manager and checks frame timing, drawing, the path of input
 * and the cursors. Host messages enter through WindowProc and pass the focus, then the modal
 * object or else the tree; handlers note them in a trace. Destroying a window, a lost modal object
 * and the loading of an image take effect over later frames or messages, so these tests run on
 * before they look. The cursor tests read the name that the window displays after a move of the
 * pointer.
 */
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Main/GraphicFramework/GUI/Window/CursorManager.h"
#include "Main/GraphicFramework/Scene/Host/CameraGuard.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "tests/Support/GUI/GUITest.h"

namespace zarn {
namespace {

using namespace colors;
using WindowManager = CGUITest;

TEST(FrameRate, SleepsThreeTimesTheExcess)
{
    // The sleep is 3 * (1000 / limit - 1000 / rate). At 60 frames, a limit of 30 gives 100 - 50 =
    // 50 and one of 10 gives 300 - 50 = 250. A limit at or above the rate needs no sleep, and 0
    // means no limit.
    const std::pair<uint32_t, uint32_t> cases[] = {{30, 50}, {10, 250}, {60, 0}, {0, 0}, {0xFFFFFFFF, 0}};
    CFrameRate rate;
    // The 60 frames span 59 * 16 = 944 ms, so they fall within one second.
    for (uint32_t frame = 0; frame < 60; ++frame)
        rate.CountFrame(frame * 16);
    for (const auto& [limit, sleep] : cases) {
        rate.SetLimit(limit);
        EXPECT_EQ(rate.GetSleepTime(), sleep) << limit;
    }
}

TEST_F(WindowManager, CountsTheFramesOfTheLastSecondAndKeepsToItsLimit)
{
    // One millisecond over a second, so earlier frames no longer count.
    m_engine.RunFrames(1, 1001);
    EXPECT_EQ(Manager().GetFPS(), 1);

    Manager().SetLimitFPS(1);
    const uint32_t start = m_engine.clock.Now();
    m_engine.RunFrames(1, 1000);
    // The frame exactly 1000 ms back still counts, which makes two.
    EXPECT_EQ(Manager().GetFPS(), 2);
    // A limit of 1 at a rate of 2 sleeps 3 * (1000 - 500) = 1500 ms, on top of the 1000 that the
    // test let pass.
    EXPECT_EQ(m_engine.clock.Now() - start, 1000u + 1500u);
}

TEST_F(WindowManager, DrawsNothingOfAMinimisedWindow)
{
    Make(Window(), {10, 20, 50, 40}, kRed);
    // The height is in the upper half and the width in the lower, here 0.
    Manager().WindowProc(&m_host, HOST_SIZE, 0, kHeight << 16);
    EXPECT_EQ(Draw().Count(kRed), 0);
    Manager().WindowProc(&m_host, HOST_SIZE, 0, kHeight << 16 | kWidth);
    EXPECT_TRUE(Draw().HasOnlyIn({10, 20, 50, 40}, kRed));
}

TEST_F(WindowManager, StereoDrawsEachHalfAndLeavesTheWindowAsItWas)
{
    Make(Window(), {20, 20, 60, 40}, kRed);
    Manager().SetReal3D(true);
    const CPicture stereo = Draw();
    EXPECT_EQ(stereo.BoundsOf(kRed), CRect4(10, 20, 130, 40));
    // Each half shows the rectangle at half its width, from 10 to 30 and from 110 to 130. The
    // bounds alone would also accept a filled gap between them.
    EXPECT_EQ(stereo.Count(kRed), 2 * 20 * 20);

    Manager().SetReal3D(false);
    EXPECT_TRUE(Draw().HasOnlyIn({20, 20, 60, 40}, kRed));
}

TEST_F(WindowManager, PreparesEachViewOfTheFrameBeforeOnce)
{
    CBase* camera = new CBase(m_engine.GetContext());
    Trace(camera, MSG_PRE_RENDER_ENVMAP, "mirror");
    Trace(camera, MSG_PRE_RENDER_SHADOW, "shadow");
    Trace(camera, MSG_PRE_RENDER_POSTEFFECT, "effect");
    Trace(camera, MSG_PRE_RENDER_TARGET, "cube");
    // The guard lasts for one pass of the loop. View 2001 comes twice but must be prepared once.
    for (const int view : {2001, 2002, 2001})
        const CCameraGuard guard(&Manager(), camera->GetID(), {view, 1});
    Manager().InsertCubeMapRenderObject(camera->GetID());

    m_engine.RunFrames(2);
    // Two rounds for two views, then the cube map. Two frames ran, so a list that was not emptied
    // after use would show up as a repeat.
    EXPECT_EQ(m_trace.Take(), "mirror shadow effect mirror shadow effect cube");
}

TEST_F(WindowManager, GivesInputToTheFocusThenTheModalObjectOrElseTheTree)
{
    CGUIObject* below = Make(Window(), {0, 0, 50, 50});
    CGUIObject* modal = Make(Window(), {100, 0, 150, 50});
    CGUIObject* above = Make(Window(), {0, 0, 50, 50});
    // Refused by all three, so that a key travels as far as the manager lets it.
    Trace(below, MSG_KEY_DOWN, "below", RESULT_NOT_HANDLED);
    Trace(modal, MSG_KEY_DOWN, "modal", RESULT_NOT_HANDLED);
    Trace(above, MSG_KEY_DOWN, "above", RESULT_NOT_HANDLED);
    const auto pressKey = [&] {
        Send(HOST_KEY_DOWN);
        return m_trace.Take();
    };
    EXPECT_EQ(pressKey(), "above modal below");

    Manager().SetModalObject(modal->GetID());
    // The modal object shuts out the rest of the tree, even though it refuses the key itself.
    EXPECT_EQ(pressKey(), "modal");
    Input().SetFocus(below->GetID());
    // The focus comes before the modal object and is not shut out by it.
    EXPECT_EQ(pressKey(), "below modal");
    Input().ResetFocus(below->GetID());

    modal->Delete(false);
    // The first key after the modal object has gone reaches no one; the tree gets input again from
    // the next one on.
    EXPECT_EQ(pressKey(), "");
    EXPECT_EQ(pressKey(), "above below");
}

TEST_F(WindowManager, ThePointerStopsAtTheTopMostAndATouchDoesNot)
{
    for (const char* name : {"below", "above"}) {
        CGUIObject* object = Make(Window(), {0, 0, 50, 50});
        Trace(object, MSG_LBUTTON_DOWN, name, RESULT_INPUT_CONSUMED);
        Trace(object, MSG_TOUCH_BEGIN, name);
    }
    // Both objects cover the point 10,10. The consumed press gives the host 1, while the touch
    // goes on to the lower object and gives 0.
    EXPECT_EQ(Manager().WindowProc(&m_host, HOST_LBUTTON_DOWN, 0, 0x000A000A), 1);
    EXPECT_EQ(m_trace.Take(), "above");
    EXPECT_EQ(Manager().WindowProc(&m_host, HOST_TOUCH_BEGIN, 0, 0x000A000A), 0);
    EXPECT_EQ(m_trace.Take(), "above below");
}

TEST_F(WindowManager, TheFocusHearsOfAPointerOutsideIt)
{
    CGUIObject* focused = Make(Window(), {0, 0, 50, 50});
    Trace(focused, MSG_RBUTTON_DOWN, "down");
    // The payload is the number of the message that missed the object; another number would show
    // as "?".
    focused->RegisterMessageProc(MSG_MOUSE_OUTSIDE, MakeHandler([&](CMessageData* data) {
                                     m_trace.Add(*PayloadOf<int>(data) == MSG_RBUTTON_DOWN ? "outside" : "?");
                                     return RESULT_OK;
                                 }));
    Input().SetFocus(focused->GetID());
    SendAt(HOST_RBUTTON_DOWN, {10, 10});
    // At x 60 this is beyond the object's edge at 50, so the focus also gets the message for a
    // pointer outside.
    SendAt(HOST_RBUTTON_DOWN, {60, 10});
    EXPECT_EQ(m_trace.Take(), "down down outside");
}

TEST_F(WindowManager, ThePointerLeavesAWindowForAnotherWhichGoesWhenItsHostSaysSo)
{
    CAndroidInterface other;
    // The first window already has the main role, so a further one becomes a sub window.
    EXPECT_EQ(Manager().RegisterWindow(&other)->GetFOID(), FOID_SUB_WINDOW);
    m_engine.log.Clear();
    Trace(Window(), MSG_MOUSE_LEAVE, "left");

    SendAt(HOST_MOUSE_MOVE, {5, 5});
    Manager().WindowProc(&other, HOST_MOUSE_MOVE, 0, 6);
    Manager().WindowProc(&other, HOST_MOUSE_MOVE, 0, 7);
    // Once for three moves: the change of window makes the old one hear of it, the second move
    // within the other does not.
    EXPECT_EQ(m_trace.Take(), "left");

    // Must take only that window away: the main one still draws, and the manager no longer finds
    // the other by its host.
    Manager().WindowProc(&other, HOST_DESTROY, 0, 0);
    Make(Window(), {10, 20, 50, 40}, kRed);
    EXPECT_TRUE(Draw().HasOnlyIn({10, 20, 50, 40}, kRed));
    EXPECT_EQ(Manager().FindWindow(&other), nullptr);
}

TEST_F(WindowManager, AMainWindowThatTheHostDestroyedCanBeOpenedAgain)
{
    Manager().WindowProc(&m_host, HOST_DESTROY, 0, 0);
    // The window is looked up after the frames that follow the host's message.
    m_engine.RunFrames();
    EXPECT_EQ(Window(), nullptr);

    // The main role is free again, so this is not made a sub window.
    ASSERT_EQ(Manager().RegisterWindow(&m_host)->GetFOID(), FOID_WINDOW);
    m_engine.log.Clear(); // As in SetUp: the scene's factory alone makes no render component for a window.
    // Gives the new window its size before anything is drawn in it.
    Manager().WindowProc(&m_host, HOST_SIZE, 0, kHeight << 16 | kWidth);
    Make(Window(), {10, 20, 50, 40}, kRed);
    EXPECT_TRUE(Draw().HasOnlyIn({10, 20, 50, 40}, kRed));
}

TEST(WindowData, IsReadFromItsSectionWhenThereIsOne)
{
    STRING name;
    CRect4 rect;
    unsigned style = 0;
    CDataStorage storage;
    // The result tells the cases apart: 10000 without storage, 10001 with storage but no section,
    // 10005 with a section that holds no data, and 1 when the values were read.
    EXPECT_EQ(CWindow::LoadWindowData(nullptr, name, rect, style), 10000u);
    EXPECT_EQ(CWindow::LoadWindowData(&storage, name, rect, style), 10001u);
    storage.GetData("CWindow", false);
    EXPECT_EQ(CWindow::LoadWindowData(&storage, name, rect, style), 10005u);

    storage.WriteSection("CWindow", "1") << STRING("tool") << CRect4(1, 2, 30, 40) << 7u;
    EXPECT_EQ(CWindow::LoadWindowData(&storage, name, rect, style), 1u);
    EXPECT_EQ(std::tuple(name, rect, style), std::tuple(STRING("tool"), CRect4(1, 2, 30, 40), 7u));
}

class Cursors : public CGUITest {
protected:
    void SetUp() override
    {
        CGUITest::SetUp();
        // Cursors named by these objects are drawn from them. They have no parent, so they appear
        // only as a cursor and not as part of the window.
        Make(nullptr, {0, 0, 4, 4}, kRed)->SetInstanceName({"1", false});
        Make(nullptr, {0, 0, 4, 4}, kGreen)->SetInstanceName({"10", false});
        m_outer = Make(Window(), {0, 0, 100, 100});
        m_inner = Make(m_outer, {0, 0, 50, 50});
        m_outer->SetGUICursor(CursorOrder::Normal, "1");
        m_inner->SetGUICursor(CursorOrder::Normal, "10");
    }

    STRING CursorAt(const CPoint2& point)
    {
        // The displayed cursor follows from what lies under the pointer, so the move has to come
        // before the question.
        SendAt(HOST_MOUSE_MOVE, point);
        return Window()->GetCursorManager()->GetDisplayedCursor();
    }

    CGUIObject* m_outer = nullptr;
    CGUIObject* m_inner = nullptr;
};

TEST_F(Cursors, TheInnermostIsDrawnAtThePointer)
{
    EXPECT_EQ(CursorAt({70, 70}), "1");
    EXPECT_EQ(CursorAt({20, 30}), "10");
    EXPECT_TRUE(Draw().HasOnlyIn({20, 30, 24, 34}, kGreen));
    // 1 tells the host that the window shows a cursor of its own; with none left the answer is 0.
    EXPECT_EQ(Manager().WindowProc(&m_host, HOST_SET_CURSOR, 0, 0), 1);
    EXPECT_EQ(CursorAt({70, 70}), "1");

    // The outer one is left first, while the inner one's cursor covers its own.
    CursorAt({20, 30});
    // Beyond both objects at once. If the outer one's cursor were dropped only while on display,
    // "1" would come back here.
    EXPECT_EQ(CursorAt({150, 30}), "");
    EXPECT_EQ(Draw().Count(kBlack), kWidth * kHeight);
    EXPECT_EQ(Manager().WindowProc(&m_host, HOST_SET_CURSOR, 0, 0), 0);
}

TEST_F(Cursors, AChangeUnderThePointerShowsAtOnceAndStillEndsWithTheObject)
{
    CursorAt({20, 30});
    // Low order on the inner object loses to normal order on the outer one, so being innermost
    // decides only between equals.
    m_inner->SetGUICursor(CursorOrder::Low, "10");
    EXPECT_EQ(CursorAt({20, 31}), "1");
    m_outer->SetGUICursor(CursorOrder::Normal, "2"); // No object has that name.
    EXPECT_EQ(CursorAt({20, 32}), "10");
    m_inner->Delete(false);
    // The outer object still asks for "2", which does not exist, so nothing is left to show once
    // the inner one has gone.
    EXPECT_EQ(CursorAt({20, 33}), "");
}

TEST_F(Cursors, AnImageTakesEffectOnceItIsThere)
{
    m_inner->SetGUICursor(CursorOrder::High, "hand.png");
    // Both wait for the same image, but the outer one chooses "3" before it arrives. The late
    // image must not replace that newer choice.
    m_outer->SetGUICursor(CursorOrder::High, "hand.png");
    EXPECT_EQ(m_inner->GetCursorName(), "10");
    m_outer->SetGUICursor(CursorOrder::High, "3");

    // Written after both requests, so the cursor has to wait for the file. Until then the inner
    // object keeps "10", and afterwards its cursor goes by the full path.
    m_engine.folder.Write("hand.png", "x");
    ASSERT_TRUE(m_engine.RunUntil([&] { return m_inner->GetCursorName() != "10"; }, 100));
    EXPECT_EQ(m_inner->GetCursorName(), m_engine.folder.Path("hand.png"));
    EXPECT_EQ(m_outer->GetCursorName(), "3");
}

} // namespace
} // namespace zarn

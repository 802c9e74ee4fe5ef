/*
 * Feeds host messages into a CInputManager and checks which messages its receivers get, in what
 * order and with what data. CListener writes its name and the message number to a shared trace,
 * then runs an optional reaction and gives a set answer, so that a test can refuse input or change
 * focus and receivers in the middle of a delivery. Taking the trace also empties it, which is why
 * tests take it once after their preparations.
 */
#include "Main/GraphicFramework/GUI/Input/InputManager.h"

#include "Base/BaseFramework/Messages/TouchesMessageData.h"
#include "Main/GraphicFramework/GUI/Input/TextInput.h"
#include "tests/Support/BaseFramework/CallTrace.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace zarn {
namespace {

/// Traces every message as its name and the message's number.
class CListener : public CBase {
public:
    CListener(CGlobalData* context, CCallTrace& trace, const char* name) : CBase(context), m_trace(trace), m_name(name)
    {}

    Result MessageProc(const CGeneralID<1000>&, int message, CMessageData* data) override
    {
        // Left out so that making a listener leaves no mark in the trace.
        if (message == MSG_INITIALIZE)
            return RESULT_OK;
        m_trace.Add(STRING::Formatted("%s%X", m_name, message).c_str());
        // Runs after the entry is written, so messages that the reaction causes follow it in the
        // trace.
        if (react)
            react(message, data);
        return answer;
    }

    std::function<void(int, CMessageData*)> react;
    Result answer = RESULT_OK;

private:
    CCallTrace& m_trace;
    const char* m_name;
};

class InputManager : public testing::Test {
protected:
    // Makes a listener that gets no input yet; the overload with an order registers it too.
    CListener* Listen(const char* name) { return new CListener(m_engine.GetContext(), m_trace, name); }
    CListener* Listen(const char* name, InputOrder order)
    {
        CListener* listener = Listen(name);
        m_input.RegisterInputReceiver(listener->GetID(), order);
        return listener;
    }
    Result Send(unsigned message, uintptr_t wparam = 0, uintptr_t lparam = 0)
    {
        return m_input.WindowProc(nullptr, message, wparam, lparam);
    }

    // Declared first and so destroyed last: listeners hold a reference to it, and the input
    // manager is built from the engine's context.
    CCallTrace m_trace;
    CTestContext<> m_engine;
    CInputManager m_input{m_engine.GetContext()};
};

TEST_F(InputManager, FindsClicksDoubleClicksAndKeyPresses)
{
    struct SStep {
        unsigned message;
        uint32_t after = 0; ///< Milliseconds.
        uintptr_t x = 0;
    };
    // A second press on the same spot within 300 ms is held back, and its release decides. In
    // "double" that comes after 100 + 199 = 299 and gives 10004; in "late release" after 299 + 1 =
    // 300 and gives a plain click, 10003. A press after 300 ms or at another x is delivered at
    // once as 10001. Movement cancels a click, but a move to the same point is dropped and a key
    // does no harm.
    const struct {
        const char* name;
        std::vector<SStep> steps;
        const char* delivered;
    } cases[] = {
        {"double", {{0x201}, {0x202}, {0x201, 100}, {0x202, 199}}, "10001 10003 10002 10004 10002"},
        {"late press", {{0x201}, {0x202}, {0x201, 300}, {0x202}}, "10001 10003 10002 10001 10003 10002"},
        {"late release", {{0x201}, {0x202}, {0x201, 299}, {0x202, 1}}, "10001 10003 10002 10003 10002"},
        {"elsewhere", {{0x201}, {0x202}, {0x201, 0, 1}, {0x202, 0, 1}}, "10001 10003 10002 10001 10003 10002"},
        {"third", {{0x201}, {0x202}, {0x201}, {0x202}, {0x201}}, "10001 10003 10002 10004 10002 10001"},
        {"host's double", {{0x201}, {0x202}, {0x203}, {0x201}}, "10001 10003 10002 10004 10001"},
        {"right", {{0x204}, {0x205}, {0x204}, {0x205}}, "10005 10007 10006 10008 10006"},
        {"moved", {{0x201}, {0x200, 0, 1}, {0x202, 0, 1}}, "10001 10009 10002"},
        {"move on the spot", {{0x201}, {0x200}, {0x202}}, "10001 10003 10002"},
        {"key in between", {{0x201}, {0x100}, {0x202}}, "10001 20001 10003 10002"},
        {"key press", {{0x100}, {0x101}, {0x101}}, "20001 20003 20002 20002"},
        {"no counterpart", {{0x207}, {0x104}}, ""},
    };
    const CGeneralID<1000> listener = Listen("")->GetID();
    for (const auto& [name, steps, delivered] : cases) {
        // A new manager for each case, or the last press of one could pair up with the first of
        // the next.
        CInputManager input(m_engine.GetContext());
        input.RegisterInputReceiver(listener, InputOrder::Normal);
        for (const SStep& step : steps) {
            // Moves the clock on before the step is sent, so "after" counts from the step before.
            m_engine.RunFrames(1, step.after);
            input.WindowProc(nullptr, step.message, 0, step.x);
        }
        EXPECT_EQ(m_trace.Take(), delivered) << name;
    }
}

TEST_F(InputManager, CarriesText)
{
    std::string seen;
    Listen("", InputOrder::Normal)->react = [&](int, CMessageData* data) {
        const auto& input = dynamic_cast<CWindowMessageData&>(*data);
        EXPECT_EQ(CBinarySet(*input.extra).Read<STRING>(), "MSG_CHAR_COMPOSITION-1");
        const STextInput text = STextInput::Read(input).value();
        // The kind as a digit, then the text: "2so far" is kind 2 with the text "so far".
        seen = std::to_string(static_cast<int>(text.kind)) + text.text.c_str();
    };

    // Text comes byte by byte, so half of a character such as C3 passes unchanged. Of the control
    // characters tried, 13 passes while 9 and 31 are dropped. A null pointer is an empty text of
    // kind 2, not an error.
    const struct {
        unsigned message;
        uintptr_t wparam;
        uintptr_t lparam;
        const char* seen;
    } cases[] = {
        {0x102, 'a', 0, "1a"},
        {0x102, 0xC3, 0, "1\xC3"},
        {0x102, 13, 0, "1\r"},
        {0x102, 9, 0, ""},
        {0x102, 31, 0, ""},
        {0x102, 'a', 0x20000000, ""},
        {0x10F, reinterpret_cast<uintptr_t>("so far"), 0, "2so far"},
        {0x10F, 0, 0, "2"},
        {0x10E, 0, 0, "3"},
        {0x286, 'a', 0, ""},
    };
    for (const auto& each : cases) {
        // Cleared so that a message that is not delivered shows as an empty string instead of the
        // previous text.
        seen.clear();
        Send(each.message, each.wparam, each.lparam);
        EXPECT_EQ(seen, each.seen) << each.message << " " << each.wparam;
    }
}

TEST_F(InputManager, CarriesATouchWithItsFingerAndSignedPoint)
{
    STouchData touch;
    Listen("", InputOrder::Normal)->react = [&](int, CMessageData* data) {
        touch = dynamic_cast<CTouchesMessageData&>(*data).GetTouches().at(0);
    };
    // The low half, FFFE, is -2 when read as signed 16 bits, and the high half, 0014, is 20.
    Send(0x402, 7, 0x0014FFFE);
    EXPECT_EQ(m_trace.Take(), "B0002");
    EXPECT_EQ(std::tuple(touch.id, touch.x, touch.y), std::tuple(7, -2, 20));
}

TEST_F(InputManager, OffersInputInOrderUntilOneTakesIt)
{
    // Registered in a different order from the one expected below: focus first, then the normal
    // receivers from newest to oldest, then the windows.
    CListener* const listeners[] = {Listen("last", InputOrder::Windows), Listen("older", InputOrder::Normal),
                                    Listen("newer", InputOrder::Normal), Listen("covered", InputOrder::Focus),
                                    Listen("focused", InputOrder::Focus)};
    for (CListener* listener : listeners)
        listener->answer = RESULT_FAIL;
    // Drops the focus messages that registering caused.
    m_trace.Take();

    // The covered listener hears nothing while another holds the focus, and refusals by all who
    // were asked count as not handled.
    EXPECT_EQ(Send(0x20A), RESULT_NOT_HANDLED);
    EXPECT_EQ(m_trace.Take(), "focused1000C newer1000C older1000C last1000C");

    listeners[2]->answer = RESULT_OK;
    // The one underneath gets the focus back, 40040, before it is offered the input. "newer" then
    // takes it, so "older" is not asked.
    listeners[4]->Delete(false);
    EXPECT_EQ(Send(0x20A), 0x20002u);
    EXPECT_EQ(m_trace.Take(), "covered40040 covered1000C newer1000C");

    m_input.EnableInputProcessing(false);
    EXPECT_EQ(Send(0x20A), RESULT_NOT_HANDLED);
    EXPECT_EQ(m_trace.Take(), "");
}

TEST_F(InputManager, KeepsTheFocusAsAStack)
{
    const auto a = Listen("a")->GetID();
    const auto b = Listen("b")->GetID();
    m_input.SetFocus(a);
    m_input.SetFocus(b);
    // Already on top, so this adds no message.
    m_input.SetFocus(b);
    EXPECT_EQ(m_trace.Take(), "a40040 a40041 b40040");

    m_input.ResetFocus(b);
    EXPECT_EQ(m_trace.Take(), "b40041 a40040");

    m_input.SetFocus(b);
    m_trace.Take();
    // Takes a out from underneath b. It is told of the loss, b keeps the focus without a message,
    // and a second attempt finds nothing to remove.
    EXPECT_TRUE(m_input.ResetFocus(a));
    EXPECT_FALSE(m_input.ResetFocus(a));
    EXPECT_EQ(m_trace.Take(), "a40041");
    EXPECT_TRUE(m_input.IsFocused(b));
}

TEST_F(InputManager, AHandlerMayMoveTheFocusThatItIsLosing)
{
    CListener* a = Listen("a", InputOrder::Focus);
    const auto b = Listen("b")->GetID();
    const auto c = Listen("c")->GetID();
    // Called while SetFocus(b) is still at work, on the news that a loses the focus.
    a->react = [&](int, CMessageData*) { m_input.SetFocus(c); };
    m_trace.Take();

    m_input.SetFocus(b);
    // When a reacts, b is already on top, so c pushes it down and b hears of a loss without a
    // gain. The outer call must not go on to announce b afterwards.
    EXPECT_EQ(m_trace.Take(), "a40041 b40041 c40040");
    EXPECT_TRUE(m_input.IsFocused(c));
}

TEST_F(InputManager, AHandlerMayDeleteAnyReceiver)
{
    CListener* second = Listen("second", InputOrder::Normal);
    CListener* first = Listen("first", InputOrder::Normal);
    Listen("last", InputOrder::Windows);
    first->answer = RESULT_NOT_HANDLED;
    // Removes the running receiver and the next in line. The delivery has to skip "second" and
    // still reach "last".
    first->react = [&](int, CMessageData*) {
        first->Delete(false);
        second->Delete(false);
    };
    Send(0x201);
    EXPECT_EQ(m_trace.Take(), "first10001 last10001");
}

} // namespace
} // namespace zarn

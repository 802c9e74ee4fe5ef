/*
 * Checks the text that a script handler receives for each kind of message. A message number and a
 * payload go into ConvertDataToString, which picks the form by the number and succeeds only if the
 * payload has the type that number calls for. The fixture supplies the context, the clock and the
 * log capture shared by both tests.
 */
#include "Main/GraphicFramework/Binding/ScriptFunctionHandler.h"

#include "Base/BaseFramework/Messages/DropFileMessageData.h"
#include "Base/BaseFramework/Messages/TouchesMessageData.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace zarn {
namespace {

template <class T>
using One = CTemplateMessageData<T>;
template <class T, class U>
using Two = CTemplateMessageData2<T, U>;

class CMessageTextTest : public testing::Test, protected CTestContext<> {
protected:
    // The marker keeps a refused payload apart from one whose text is empty.
    std::string TextOf(int message, CMessageData&& data)
    {
        STRING text;
        return m_handler.ConvertDataToString(message, &data, text) ? text.c_str() : "(none)";
    }

    // Base classes are constructed before members, so the context already exists when the handler
    // asks for it.
    CScriptFunctionHandler m_handler{GetContext(), {}, "On"};
};

TEST_F(CMessageTextTest, EachPayloadHasItsForm)
{
    // The wheel text gives the handle, then the third argument, 0x20003 = 131075, then the second
    // as a signed number, 0xFF880001 = -7864319, and last the flag.
    const CWindowMessageData input(reinterpret_cast<void*>(9), 0xFF880001, 0x20003);
    const CGeneralID<1000> id(1005, 2);
    CBase child(GetContext());
    ASSERT_TRUE(Time().SetTimer(id, "tick", 10, 0, m_handler.Clone(), {}));
    // Timers are numbered in sequence, so the number before this one belongs to "tick". No other
    // timer may be set between the two calls, or the lookup below would miss it.
    const unsigned nextTimer = Time().SetTimer(10, 0, m_handler.Clone());

    const std::pair<std::string, const char*> cases[] = {
        {TextOf(MSG_STRING, Two<STRING, STRING>("name", "a value")), "a value"},
        {TextOf(MSG_MOUSE_WHEEL, CWindowMessageData(input)), "9 131075 -7864319 1"},
        {TextOf(MSG_KEY_UP, CWindowMessageData(nullptr, 65, 0, nullptr, false)), "0 0 65 0"},
        {TextOf(MSG_DROP_FILES, CDropFileMessageData(input, {"a b", "c"})), "2\na b\nc\n"},
        {TextOf(MSG_TOUCH_END, CTouchesMessageData(input, {})), "0 "},
        {TextOf(MSG_TOUCH_MOVE, CTouchesMessageData(input, {{7, -1, 2, 1}, {8, 3, 4, 1}})), "2 7 -1 2 1 8 3 4 1 "},
        {TextOf(MSG_TIMER, One<unsigned>(nextTimer - 1)), "tick"},
        {TextOf(MSG_FLAG_CHANGED, Two<unsigned, bool>(0x80000000, true)), "-2147483648 1"},
        {TextOf(MSG_CHILD_REMOVED, One<CBase*>(&child)), "1000 0"},
        {TextOf(MSG_COLLIDED_2, Two<CGeneralID<1000>, bool>(id, false)), "1005 2 0"},
        {TextOf(MSG_VIEW_RECT_CHANGED, Two<CRect4, CRect4>({1, 2, 3, 4}, {5, 6, 7, 8})), "1 2 3 4 5 6 7 8"},
        {TextOf(MSG_LIST_SELECT_QUERY, Two<CGeneralID<1000>, int>(id, -1)), "1005 2 -1"},
        {TextOf(MSG_LIST_ITEM_CLICK, One<STRING>("row")), "row"},
        {TextOf(MSG_SCROLL_POINT, One<CPoint2>({INT_MIN, INT_MIN})), "-2147483648 -2147483648"},
        {TextOf(MSG_SCROLL_POSITION, One<float>(-FLT_MAX)), "-340282346638528859811704183484516925440.000000"},
        {TextOf(MSG_MOUSE_OUTSIDE, One<int>(MSG_LBUTTON_DOWN)), "65537"},
        {TextOf(MSG_ANIMATION_NOTIFY, Two<STRING, float>("step", 0.25f)), "0.250000|step"},
        {TextOf(0x90001, One<STRING>("anything")), "anything"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
    EXPECT_EQ(log.FailedChecks(), 0);
}

// A payload of the wrong type is normally refused in silence, since a message number says nothing
// certain about its data. MSG_STRING without its second string and a child message with a null
// child are treated as mistakes, and each adds a failed check.
TEST_F(CMessageTextTest, AnotherPayloadHasNoTextAndForSomeMessagesFailsACheck)
{
    for (const int message : {MSG_LBUTTON_UP, MSG_DROP_FILES, MSG_TOUCH_END, MSG_TIMER, MSG_LIST_ITEM_CLICK, 0x90001})
        EXPECT_EQ(TextOf(message, One<char>('x')), "(none)") << message;
    EXPECT_EQ(log.FailedChecks(), 0);

    EXPECT_EQ(TextOf(MSG_STRING, One<STRING>("no name")), "(none)");
    EXPECT_EQ(TextOf(MSG_CHILD_ADDED, One<CBase*>(nullptr)), "(none)");
    EXPECT_EQ(log.FailedChecks(), 2);
}

} // namespace
} // namespace zarn

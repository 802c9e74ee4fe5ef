/*
 * Builds a small tree of GUI objects whose handlers write their names into a shared trace, then
 * sends input, touches and run calls through the root node and compares the order of the names.
 * Taking the trace empties it, so each expected string covers what happened since the last one.
 * The hover state and the focus, however, live on from one call to the next, so the order of the
 * calls within a test matters.
 */
#include "Base/BaseFramework/Messages/TouchesMessageData.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "tests/Support/BaseFramework/CallTrace.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/Scene/SceneContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

/// A root of 100 by 100 with a panel, which holds two overlapping buttons; the upper one reaches out of the panel.
class GraphicNode : public testing::Test, protected CSceneContext {
protected:
    GraphicNode() { RunFrames(); }

    CGraphicObject* Add(const std::string& name, const CRect4& rect, CBase* parent)
    {
        CGraphicObject* object = MakeGUIObject(rect, parent);
        object->RegisterMessageProc(MSG_MOUSE_OVER, m_trace.Handler("+" + name));
        object->RegisterMessageProc(MSG_MOUSE_LEAVE, m_trace.Handler("-" + name));
        // Answering RESULT_NOT_HANDLED sends the message on, so these traces show the whole way;
        // the handler for MSG_LBUTTON_UP ends it at the first taker.
        for (const int message : {MSG_LBUTTON_DOWN, MSG_KEY_DOWN, MSG_IME_CHAR})
            object->RegisterMessageProc(message, m_trace.Handler(name, RESULT_NOT_HANDLED));
        object->RegisterMessageProc(MSG_LBUTTON_UP, m_trace.Handler(name));
        // Writes the ids that reached this object behind its name, such as `panel12` for touches 1
        // and 2.
        object->RegisterMessageProc(MSG_TOUCH_BEGIN, MakeHandler([this, name](CMessageData* data) {
                                        std::string word = name;
                                        for (const STouchData& touch :
                                             static_cast<CTouchesMessageData*>(data)->GetTouches())
                                            word += std::to_string(touch.id);
                                        m_trace.Add(word);
                                        return RESULT_NOT_HANDLED;
                                    }));
        return object;
    }

    std::string Send(int message, const CPoint2& point = {})
    {
        CWindowMessageData input(nullptr, 0, CWindowMessageData::PackPoint(point));
        m_root->GetNodeObject()->Traverse(TRAVERSE_POINTER_AND_KEYS, {}, message, &input);
        return m_trace.Take();
    }

    std::string Touch(std::vector<STouchData> touches)
    {
        CTouchesMessageData input({}, std::move(touches));
        m_root->GetNodeObject()->Traverse(TRAVERSE_TOUCHES, {}, MSG_TOUCH_BEGIN, &input);
        return m_trace.Take();
    }

    // Stands before the objects because their initialisers call Add, which makes handlers from it;
    // likewise parents stand before their children.
    CCallTrace m_trace;
    CGraphicObject* m_root = Add("root", {0, 0, 100, 100}, nullptr);
    CGraphicObject* m_panel = Add("panel", {10, 10, 60, 60}, m_root);
    CGraphicObject* m_lower = Add("lower", {10, 10, 30, 30}, m_panel); // (20, 20) to (40, 40) in the window.
    CGraphicObject* m_upper = Add("upper", {20, 20, 70, 30}, m_panel); // (30, 30) to (80, 40).
};

TEST_F(GraphicNode, RefusesToCloseALoop)
{
    EXPECT_FALSE(m_lower->GetNodeObject()->Attach(m_root));
    EXPECT_FALSE(m_root->GetNodeObject()->Attach(m_root));
    EXPECT_EQ(m_root->GetNodeObject()->GetParent(), nullptr);
    EXPECT_EQ(m_lower->GetNodeObject()->GetChild(), nullptr);
}

TEST_F(GraphicNode, MarksChildrenInTheOtherCoordinateSystem)
{
    C3DObject* parent = Make();
    CGraphicObject* labels[] = {MakeGUIObject({}, parent), MakeGUIObject({}, parent)};
    // One label is still attached at the second check, so the flag must last until the last one
    // goes.
    for (CGraphicObject* label : labels) {
        EXPECT_TRUE(parent->GetNodeObject()->HasFlag(NODE_DIFFERENT_COORD));
        label->GetNodeObject()->Detach(true);
    }
    EXPECT_FALSE(parent->GetNodeObject()->HasFlag(NODE_DIFFERENT_COORD));
}

TEST_F(GraphicNode, GivesThePointerToTheTopMostThatTakesItAndTracksHovering)
{
    // (35, 35) lies on both buttons: hovering is told from the root down, the button message from
    // the upper button back to the root.
    EXPECT_EQ(Send(MSG_LBUTTON_DOWN, {35, 35}), "+root +panel +upper upper +lower lower panel root");
    EXPECT_EQ(Send(MSG_LBUTTON_UP, {35, 35}), "upper");
    EXPECT_EQ(Send(MSG_LBUTTON_UP, {25, 25}), "-upper lower");
    EXPECT_EQ(Send(MSG_LBUTTON_UP, {15, 15}), "-lower panel");
    // (75, 35) lies outside the panel, whose right edge is 60, but its child is still found there
    // and keeps the panel hovered.
    EXPECT_EQ(Send(MSG_LBUTTON_UP, {75, 35}), "+upper upper");
    EXPECT_EQ(Send(MSG_LBUTTON_UP, {-5, 200}), "-upper -panel -root");

    m_panel->GetNodeObject()->SetFlag(NODE_HIT_OWN_RECT);
    EXPECT_EQ(Send(MSG_LBUTTON_DOWN, {75, 35}), "+root +upper upper root");
    m_upper->GetNodeObject()->SetFlag(NODE_IGNORE_INPUT);
    EXPECT_EQ(Send(MSG_LBUTTON_UP, {35, 35}), "-upper +panel +lower lower");

    m_lower->GetNodeObject()->SetFlag(NODE_DELETE_ON_LEAVE);
    EXPECT_EQ(Send(MSG_LBUTTON_UP, {15, 15}), "-lower panel");
    EXPECT_EQ(Objects().FindBase(m_lower->GetID()), nullptr);
}

TEST_F(GraphicNode, KeepsTheWholeRectangleAroundReachableChildren)
{
    const CBoundingInterface* panel = m_panel->GetBoundingInterface();
    EXPECT_EQ(panel->GetWindowRectIncludingAllChilds(), CRect4(10, 10, 80, 60));

    // The bottom comes to 220: 10 for the panel, 10 for the button and 200 from this rectangle,
    // although its corners are given in reverse.
    m_lower->GetBoundingInterface()->SetViewRect({20, 200, 0, 0});
    RunFrames();
    EXPECT_EQ(m_root->GetBoundingInterface()->GetWindowRectIncludingAllChilds(), CRect4(0, 0, 100, 220));

    m_upper->GetNodeObject()->SetFlag(NODE_HIDDEN);
    RunFrames();
    EXPECT_EQ(panel->GetWindowRectIncludingAllChilds(), CRect4(10, 10, 60, 220));
    m_lower->GetNodeObject()->Detach(true);
    RunFrames();
    EXPECT_EQ(panel->GetWindowRectIncludingAllChilds(), CRect4(10, 10, 60, 60));

    m_panel->GetPositionObject()->SetMotionData(MotionType::Scale, kZeroVector);
    EXPECT_FALSE(panel->CheckInRect({90, 90}, false));
}

TEST_F(GraphicNode, GivesKeysByFocusAndFlags)
{
    m_upper->GetNodeObject()->SetFlag(NODE_KEYS_NEED_FOCUS);
    EXPECT_EQ(Send(MSG_KEY_DOWN), "lower panel root");
    // Characters go to the object with the focus alone, and so far none has it.
    EXPECT_EQ(Send(MSG_IME_CHAR), "");
    m_upper->SendToSelf(MSG_SET_FOCUS);
    EXPECT_EQ(Send(MSG_KEY_DOWN), "upper lower panel root");
    m_root->SendToSelf(MSG_SET_FOCUS);
    EXPECT_EQ(Send(MSG_IME_CHAR), "root");
    // Ignoring input shuts off the children as well, so the root is left alone with the key.
    m_panel->GetNodeObject()->SetFlag(NODE_IGNORE_INPUT);
    EXPECT_EQ(Send(MSG_KEY_DOWN), "root");
}

TEST_F(GraphicNode, ShowsEachObjectOnlyTheTouchesOnIt)
{
    // Touch 2 misses the panel's rectangle but lies on its child, so the panel gets it too; touch
    // 3 is the root's alone.
    EXPECT_EQ(Touch({{1, 25, 25}, {2, 75, 35}, {3, 95, 95}}), "upper2 lower1 panel12 root123");
    EXPECT_EQ(Touch({{1, 5, 5}, {2, 95, 95}}), "root12");
    EXPECT_EQ(Touch({{1, 500, 5}}), "");
}

TEST_F(GraphicNode, RunsTheWholeSubtree)
{
    // Hiding does not stop the run traversal; the root and the lower button stay silent as they
    // have no idle loop here.
    m_panel->GetNodeObject()->SetFlag(NODE_HIDDEN);
    m_panel->RegisterIdleLoop(m_trace.Handler("panel"), NewHandlerKey());
    m_upper->RegisterIdleLoop(m_trace.Handler("upper"), NewHandlerKey());
    const SRunTimeData time{16, 16};
    CTemplateMessageData<const SRunTimeData*> data(&time);
    m_root->GetNodeObject()->Traverse(TRAVERSE_RUN, {}, 0, &data);
    EXPECT_EQ(m_trace.Take(), "panel upper");
}

} // namespace
} // namespace zarn

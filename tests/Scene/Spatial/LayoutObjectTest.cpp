/*
 * Checks how layout flags turn a stored offset and the parent's rectangle into a place and a size,
 * and how the result is kept up to date. The tests write StoredPosition, the offset before layout,
 * or Position, the place after it, and compare world positions or rectangles. Most panels hang
 * under a parent of 100 by 50; the last test takes its limits from a window.
 */
#include "Main/GraphicFramework/Scene/Spatial/LayoutObject.h"

#include "tests/Scene/Spatial/SpatialTest.h"
#include "tests/Support/Scene/SceneTest.h"

namespace zarn {
namespace {

using enum MotionType;

class Layout : public CSpatialTest {
protected:
    CGraphicObject* AddPanel(CGraphicObject* parent, const CRect4& rect, unsigned flags = 0,
                             const CVector3& offset = {})
    {
        CGraphicObject* panel = MakeGUIObject(rect, parent);
        PositionOf(panel)->SetMotionData(StoredPosition, offset);
        if (flags != 0)
            PositionOf(panel)->GetLayoutObject(true)->SetFlag(flags);
        return panel;
    }

    CGraphicObject* m_parent = AddPanel(nullptr, {0, 0, 100, 50});
};

TEST_F(Layout, PlacesByItsFlagsAndConvertsBack)
{
    // For a panel of 20 by 10 at offset (5, 3), centred x is (100 - 20) / 2 + 5 = 45, from the
    // right it is 100 - 20 - 5 = 75, and outside on the left -20 - 5 = -25. In the last row
    // centring wins over the other x flags.
    const struct {
        unsigned flags;
        CVector3 laidOut;
    } cases[] = {
        {LAYOUT_CENTER_X | LAYOUT_CENTER_Y, {45, 23, 7}},
        {LAYOUT_RIGHT, {75, 3, 7}},
        {LAYOUT_BOTTOM, {5, 37, 7}},
        {LAYOUT_OUTSIDE_X | LAYOUT_OUTSIDE_Y, {-25, -13, 7}},
        {LAYOUT_OUTSIDE_X | LAYOUT_OUTSIDE_Y | LAYOUT_RIGHT | LAYOUT_BOTTOM, {105, 53, 7}},
        {LAYOUT_CENTER_X | LAYOUT_RIGHT | LAYOUT_OUTSIDE_X, {45, 3, 7}},
    };
    for (const auto& [flags, laidOut] : cases) {
        CPositionObject& position = *PositionOf(AddPanel(m_parent, {0, 0, 20, 10}, flags, {5, 3, 7}));
        EXPECT_EQ(position.GetWorldPosition(), laidOut) << flags;
        EXPECT_EQ(position.GetOriginPosition(laidOut), CVector3(5, 3, 7)) << flags;
    }
}

TEST_F(Layout, KeepsInsideTheParentAndItsLeftEdgeWins)
{
    const unsigned flags = LAYOUT_KEEP_IN_PARENT_X | LAYOUT_KEEP_IN_PARENT_Y;
    EXPECT_EQ(PositionOf(AddPanel(m_parent, {0, 0, 20, 10}, flags, {95, -4, 0}))->GetWorldPosition(),
              CVector3(80, 0, 0));
    // A width of 150 cannot fit into 100, so the right edge is given up and x becomes 0. The
    // fraction of 7.8 is dropped.
    EXPECT_EQ(PositionOf(AddPanel(m_parent, {0, 0, 150, 10}, flags, {9, 7.8f, 0}))->GetWorldPosition(),
              CVector3(0, 7, 0));
}

TEST_F(Layout, ChildrenFollowTheirParentsResize)
{
    CGraphicObject* bar = AddPanel(m_parent, {0, 0, 1, 10}, LAYOUT_FILL_WIDTH | LAYOUT_BOTTOM);
    CGraphicObject* button = AddPanel(bar, {0, 0, 20, 10}, LAYOUT_RIGHT, {5, 0, 0});
    EXPECT_EQ(BoundingOf(button)->GetWindowRect(), CRect4(75, 40, 95, 50));

    // No frame runs after this: the resize itself widens the bar, and that moves the button to 300
    // - 20 - 5 = 275.
    BoundingOf(m_parent)->SetViewRect({0, 0, 300, 200});

    EXPECT_EQ(BoundingOf(bar)->GetWindowRect(), CRect4(0, 190, 300, 200));
    EXPECT_EQ(BoundingOf(button)->GetWindowRect(), CRect4(275, 190, 295, 200));
}

TEST_F(Layout, TakesItsWidthFromItsChildrenRatherThanItsParent)
{
    CGraphicObject* row = AddPanel(m_parent, {0, 0, 5, 5}, LAYOUT_WIDTH_FROM_CHILDREN | LAYOUT_FILL_WIDTH);
    CGraphicObject* item = AddPanel(row, {0, 0, 20, 10});
    RunFrames(2);
    EXPECT_EQ(BoundingOf(row)->GetViewRect(), CRect4(0, 0, 20, 5));

    PositionOf(item)->SetMotionData(Position, {30, 0, 0});
    RunFrames(2);
    // The left edge follows the child as well; the row does not stretch back to 0.
    EXPECT_EQ(BoundingOf(row)->GetViewRect(), CRect4(30, 0, 50, 5));
}

TEST_F(Layout, APositionGivenTooEarlyHoldsOnceTheParentHasARectangle)
{
    BoundingOf(m_parent)->SetViewRect({});
    CPositionObject& position = *PositionOf(AddPanel(m_parent, {0, 0, 20, 10}, LAYOUT_RIGHT));
    // An empty parent gives no right edge to measure from. Once it is 100 wide, the stored offset
    // comes to 100 - 20 - 70 = 10.
    position.SetMotionData(Position, {70, 0, 0});

    BoundingOf(m_parent)->SetViewRect({0, 0, 100, 50});

    EXPECT_EQ(position.GetWorldPosition(), CVector3(70, 0, 0));
    EXPECT_EQ(position.GetMotionData(StoredPosition), CVector3(10, 0, 0));
}

TEST_F(Layout, ARotatedFillComesToAnEndAndOneScaledToNothingKeepsItsRectangle)
{
    CGraphicObject* turned = AddPanel(m_parent, {0, 0, 20, 10}, LAYOUT_FILL_WIDTH);
    int resizes = 0;
    On(turned, MSG_VIEW_RECT_CHANGED, [&](CMessageData*) { ++resizes; });
    PositionOf(turned)->SetMotionData(Rotation, {0, 0, 45});
    EXPECT_GT(resizes, 0);
    // A fill that reacts to its own change of size could go on without end; the limit shows that
    // it settles.
    EXPECT_LT(resizes, 100);

    CGraphicObject* shrunk = AddPanel(m_parent, {0, 0, 20, 10}, LAYOUT_FILL_WIDTH);
    PositionOf(shrunk)->SetMotionData(Scale, kZeroVector);
    // At scale 0 no width could fill the parent, so the rectangle has to survive until the scale
    // returns.
    PositionOf(shrunk)->SetMotionData(Scale, kOneVector);
    EXPECT_EQ(BoundingOf(shrunk)->GetViewRect(), CRect4(0, 0, 100, 10));
}

TEST_F(Layout, AnObjectInNoTreeIsLaidOutInTheRectangleOfItsFakeParent)
{
    CPositionObject& position = *PositionOf(AddPanel(nullptr, {0, 0, 20, 10}, LAYOUT_RIGHT));
    CMatrix4 parent = kIdentityMatrix;
    parent.Translate(0, 8, 0);
    const CRect4 rect(0, 0, 60, 60);
    // The matrix supplies the place and the rectangle the size, so x is 60 - 20 and y is the shift
    // of 8.
    position.SetFakeParentMatrix(parent, &rect);
    EXPECT_EQ(position.GetWorldPosition(), CVector3(40, 8, 0));
}

using LayoutInWindow = CSceneTest;

TEST_F(LayoutInWindow, KeepsAnObjectInsideTheWindow)
{
    const CRect4 window = *m_device.GetWindowSize();
    CGraphicObject* popup = m_scene.MakeGUIObject({0, 0, 20, 10}, m_scene.MakeGUIObject({7, 5, 17, 15}));
    PositionOf(popup)->GetLayoutObject(true)->SetFlag(LAYOUT_KEEP_IN_WINDOW);

    PositionOf(popup)->SetMotionData(Position, {5000, -30, 0});

    // The limits are the window's and not the parent's, which starts at (7, 5).
    EXPECT_EQ(BoundingOf(popup)->GetWindowRect(), CRect4(window.right - 20, 0, window.right, 10));
}

} // namespace
} // namespace zarn

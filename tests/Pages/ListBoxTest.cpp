/*
 * Drives a list box and its scroll bar from page scripts and simulated pointer input, then checks
 * drawn pixels, the texts that handlers report and the answers of G calls. A test opens its page
 * through OpenList or OpenScrollingList, which put the Lua helpers in front of its own script; the
 * globals list and bar stay there for later Execute and Eval calls. Fill can paint one item red,
 * and the place of that tile shows where layout or scrolling has put its index. Reports gather
 * until TakeReports fetches them, so input and reading must alternate in step. Pauses of 400 ms
 * keep two clicks on one row from counting as a double click.
 */
#include "Main/GraphicFramework/GUI/Widgets/ListBox.h"

#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using namespace colors;

// IndexOf takes the last word of a message's data as the item's index, so a listener reports a
// label and a number, such as "click 15". Without a redIndex, Fill compares with nil and paints
// the whole lot blue.
constexpr const char* kHelpers = R"(
    -- Blue items of 20 by 10, but for one that is red.
    function Fill(count, redIndex)
        for index = 0, count - 1 do
            G.AppendListItem(list, Part(Tile(20, 10, index == redIndex and RED or BLUE)), true)
        end
    end
    function Item(index) return Object(G.GetListItemID(list, index)) end
    function IndexOf(data) return tonumber(data:match("%S+$")) end
    function ListenToIndex(message, label)
        On(list, message, function(data) Report(label, IndexOf(data)) end)
    end
)";

class CListBoxPageTest : public CPageTest {
protected:
    // The options are pasted into a Lua table, so they must be valid table fields, or empty. The
    // body runs after the list exists and may use it at once.
    void OpenList(const std::string& options, const std::string& body)
    {
        Open(kHelpers + ("list = ListBox(nil, 0, 0, 70, 100, { " + options + " })\n") + body);
    }

    /// Forty rows, of which ten can be seen. The track runs from 10 to 90, and a pixel of it is five of the list.
    void OpenScrollingList()
    {
        OpenList("columns = 1", R"(
            bar = ScrollBar(nil, 80, 0, 100, list, 10)
            Fill(40, 20)
            ListenToIndex(MSG_LIST_ITEM_CLICK, "click"))");
    }

    /// The index that a click on the first visible row reports.
    std::string TopRow()
    {
        // The pause parts this click from an earlier one. Older reports are fetched along with the
        // new one, so the last of them is the answer; an empty string means that nothing was
        // reported. The click also selects or deselects the row that it hits.
        RunFor(400);
        Click({5, 5});
        const Texts reports = TakeReports();
        return reports.empty() ? "" : reports.back();
    }

    CListBox* List()
    {
        // The script's list.graphic yields two numbers, which together form the id that FindObject
        // needs. The page must have made its list before this is called.
        const std::vector<double> id = EvalNumbers("list.graphic");
        return FindObject<CListBox>(Context(), {int32_t(id[0]), int32_t(id[1])});
    }
};

TEST_F(CListBoxPageTest, LaysOutByRowsByColumnsAndInAFlow)
{
    // The fifth item has index 4. With three columns it is in row 1, column 1: x = 2 + 20 + 3 = 25
    // and y = 2 + 10 + 3 = 15. With four rows it starts the second column, at x = 20. In the flow,
    // two items at a pitch of 25 go into the width of 70, so it opens the third row at y = 2 * 15
    // = 30. A gap of -10 leaves a pitch of 10, hence x = 40.
    const std::pair<const char*, CPoint2> placesOfTheFifth[] = {
        {"columns = 3, margin = 2, gap = 3", {25, 15}},
        {"rows = 3, margin = 2, gap = 3", {25, 15}},
        {"rows = 4", {20, 0}},
        {"columns = 1, itemWidth = 30, itemHeight = 15", {0, 60}},
        {"autoArrange = true, gap = 5", {0, 30}},
        {"gap = -10", {40, 0}},
    };
    for (const auto& [options, place] : placesOfTheFifth) {
        OpenList(options, "Fill(5, 4)");
        EXPECT_TRUE(Picture().HasOnlyIn(CRect4(0, 0, 20, 10).MoveRect(place.x, place.y), kRed)) << options;
    }

    OpenList("columns = 1", "Fill(2, 1)");
    // The first item grows from 10 to 35 high, and the second must move from y = 10 to y = 35
    // without being touched itself.
    Execute("G.SetProperty(Item(0), FOID_GRAPHIC_OBJECT, Tile(20, 35, BLUE), false)");
    EXPECT_TRUE(Picture().HasOnlyIn({0, 35, 20, 45}, kRed)) << "an item has grown";
}

TEST_F(CListBoxPageTest, KeepsToItsLimits)
{
    // Two rows of three give six slots. Index 5 is the last of them and makes the total 6, since
    // the empty slots before it count; index 6 is refused. Appending an item that is already there
    // adds nothing. Removal with true leaves an empty slot behind and with false closes it up, so
    // three items become 3 and then 2. Selecting index 1 of one item, or enabling -1, changes
    // nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"Fill(9)", "6"},
        {"Fill(1)  G.AppendListItem(list, Item(0), false)", "1"},
        {"G.InsertListItem(list, Part(Tile(1, 1, RED)), 5, true)", "6"},
        {"G.InsertListItem(list, Part(Tile(1, 1, RED)), 6, true)", "0"},
        {"Fill(3)  G.RemoveListItem(list, Item(0), true)  G.RemoveListItem(list, Item(1), false)", "2"},
        {"Fill(1)  G.SelectListItem(list, 1, true, true)  G.EnableListItem(list, -1, false)", "1"},
    };
    OpenList("rows = 2, columns = 3", "");
    for (const auto& [code, count] : cases) {
        // The list is emptied first, so no case depends on the one before it.
        Execute(std::string("G.RemoveAllListItems(list) ") + code);
        RunFrames();
        EXPECT_EQ(Eval("G.GetTotalListItem(list)"), count) << code;
    }

    // One column sets no bound on the rows, yet an index near the top of the integer range is
    // refused: the total stays at 2. The second red tile would also spoil the picture check below.
    OpenList("columns = 1", "Fill(2, 0)  G.InsertListItem(list, Part(Tile(1, 1, RED)), 2 ^ 31 - 2, true)");
    EXPECT_EQ(List()->SwapItem(0, 70000), RESULT_LIST_FULL);
    EXPECT_EQ(List()->SwapItem(0, 1), RESULT_OK);
    // The answer has two numbers because G.GetListItemID returns nothing at all for index 2. After
    // the swap the red item, first at index 0, lies in the second row.
    EXPECT_EQ(Eval("G.GetTotalListItem(list), G.GetListItemIndex(list, Item(1)), G.GetListItemID(list, 2)"), "2 1");
    EXPECT_TRUE(Picture().HasOnlyIn({0, 10, 20, 20}, kRed));
}

TEST_F(CListBoxPageTest, DrawsIconsAndEmptySlotsAndSoDoesItsClone)
{
    // Slots run along the rows: items 0 to 3 fill the first row and the start of the second, and
    // slots 4 and 5 stay empty. Icon 10 fills an empty slot, 12 marks a disabled item, 13 the item
    // under the pointer and 11 the selected one.
    OpenList(R"(rows = 2, columns = 3, itemWidth = 20, itemHeight = 10, icons = {
                    [10] = Tile(20, 10, WHITE), [12] = Tile(4, 4, RED), [13] = Tile(5, 5, YELLOW),
                    [11] = Tile(24, 10, GREEN, { CGraphicObject = { "CGraphicObject-2", FOID_BOUNDING_INTERFACE,
                                                                    FOID_RENDER_2D, 9, 0 } }) })",
             "Fill(4)  G.EnableListItem(list, 1, false)  ListenToIndex(MSG_LIST_ITEM_SELECTED, 'selected')");
    Click({25, 5});
    Click({45, 15});
    Click({45, 5});
    EXPECT_EQ(TakeReports(), Texts{"selected 2"}) << "neither a disabled item nor an empty slot";
    const CPicture picture = Picture();
    EXPECT_TRUE(picture.HasOnlyIn({20, 10, 60, 20}, kWhite));
    EXPECT_TRUE(picture.HasOnlyIn({20, 0, 24, 4}, kRed));
    EXPECT_TRUE(picture.HasOnlyIn({40, 0, 45, 5}, kYellow));
    // The green icon is 24 wide and starts at x = 40 like its item, which covers the first 20
    // pixels; the strip from 60 to 64 remains.
    EXPECT_TRUE(picture.HasOnlyIn({60, 0, 64, 10}, kGreen)) << "the rest is under the item";
    MoveTo({120, 120});
    EXPECT_EQ(Picture().Count(kYellow), 0);

    // The clone joins the same parent before the original is deleted. Its four items show all of
    // their 4 * 200 blue pixels, so the red mark of the disabled item is not drawn on them.
    NodeOf(ParentOf(List()))->Attach(List()->CloneBase());
    Execute("Delete(list)");
    RunFrames(2);
    EXPECT_TRUE(Picture().HasOnlyIn({20, 10, 60, 20}, kWhite));
    EXPECT_EQ(Picture().Count(kBlue), 4 * 200);
}

TEST_F(CListBoxPageTest, TakesStoredItemsByNameAndStopsWhereTheyEnd)
{
    // The number 2 ^ 31 - 1 stands before a handful of item entries, and loading has to end with
    // the table. Two slots result: an empty one, drawn with the object named "empty", and the red
    // item. The entries with an unknown or a local name leave a log line instead.
    Open(R"(
        G.CreateGraphicObject("red", "", NOBODY, FOID_GUI_OBJECT, Tile(20, 10, RED))
        G.CreateGraphicObject("empty", "", NOBODY, FOID_GUI_OBJECT, Tile(20, 10, WHITE))
        list = Make(FOID_LIST_BOX, nil, Tile(70, 100, CLEAR), { CListBox = {
            "1", 0, 1, 0, 0, 0, 0, 0, 0, false,
            1, 10, true, "empty", false,
            2 ^ 31 - 1, false, 0, true, "lost", false, true, "red", true, true, "red", false,
        } }))");
    EXPECT_EQ(Eval("G.GetTotalListItem(list)"), "2");
    EXPECT_TRUE(Picture().HasOnlyIn({0, 0, 20, 10}, kWhite));
    EXPECT_TRUE(Picture().HasOnlyIn({0, 10, 20, 20}, kRed));
    EXPECT_TRUE(m_log.Contains("there is no base object of [lost]"));
    EXPECT_TRUE(m_log.Contains("CListBox::LoadProperty - local name is not supported."));
    m_log.Clear();
}

TEST_F(CListBoxPageTest, FitsItsColumnsToANewWidth)
{
    OpenList("columns = 3, itemWidth = 20, itemHeight = 10, autoArrange = true", "Fill(5, 4)");
    EXPECT_TRUE(Picture().HasOnlyIn({20, 10, 40, 20}, kRed));
    // At a width of 70 three columns of 20 fit, and index 4 is in row 1, column 1. At 45 two fit,
    // so it moves to row 4 / 2 = 2, column 0.
    Execute("G.SetProperty(list, FOID_BOUNDING_INTERFACE, Area(0, 0, 45, 100))");
    EXPECT_TRUE(Picture().HasOnlyIn({0, 20, 20, 30}, kRed));
}

TEST_F(CListBoxPageTest, ReportsRightAndDoubleClicksButNoClickThatBeganElsewhere)
{
    OpenList("columns = 1", R"(
        Fill(3)
        ListenToIndex(MSG_LIST_ITEM_CLICK, "click")
        Listen(list, MSG_LIST_ITEM_RCLICK, "right")
        ListenToIndex(MSG_LIST_ITEM_CLICK_DEFAULT, "double"))");
    // The button goes down on row 0 and up on row 1, two pixels lower. Neither row may report a
    // click, so the right click is alone in the reports that follow.
    Drag({5, 9}, {5, 11});
    RunFor(400);
    Click({5, 25}, kRightButton);
    EXPECT_EQ(TakeReports(), Texts{"right"});
    RunFor(400);
    // No pause lies between these clicks, which makes them a double click. The check asks just
    // that both kinds of report are there, not how many of each.
    Click({5, 15});
    Click({5, 15});
    EXPECT_THAT(TakeReports(), testing::IsSupersetOf({"click 1", "double 1"}));
}

TEST_F(CListBoxPageTest, AnItemHearsOnceThatThePointerCameAndWent)
{
    OpenList("columns = 1", R"(
        Fill(2)
        for index = 0, 1 do
            Listen(Item(index), MSG_MOUSE_OVER, "over " .. index)
            Listen(Item(index), MSG_MOUSE_LEAVE, "leave " .. index)
        end)");
    // The path goes over both items, off the list and back. The item that is left must hear of it
    // before the next one hears that the pointer has come, and the final item gets no leave
    // report.
    for (const CPoint2 point : {CPoint2(5, 5), CPoint2(5, 15), CPoint2(100, 120), CPoint2(5, 5)})
        MoveTo(point);
    EXPECT_EQ(TakeReports(), (Texts{"over 0", "leave 0", "over 1", "leave 1", "over 0"}));
}

TEST_F(CListBoxPageTest, SelectsUnlessAHandlerVetoes)
{
    // A comparison that fails makes the handler return false, which is no veto; RESULT_FAIL is
    // one. Item 1 thus refuses to be selected and item 3 refuses to be deselected.
    OpenList("columns = 1", R"(
        Fill(4)
        ListenToIndex(MSG_LIST_ITEM_SELECTED, "+")
        ListenToIndex(MSG_LIST_ITEM_DESELECTED, "-")
        On(list, MSG_LIST_SELECT_QUERY, function(data) return IndexOf(data) == 1 and RESULT_FAIL end)
        On(list, MSG_LIST_DESELECT_QUERY, function(data) return IndexOf(data) == 3 and RESULT_FAIL end))");
    // Item 1's veto leaves item 0 selected, so the query comes before the old selection is
    // dropped. That is why "- 0" appears with "+ 2" one step later. A second click on row 2
    // toggles it off, while the same on row 3 is vetoed.
    const std::pair<int, Texts> clicks[] = {
        {0, {"+ 0"}}, {1, {}}, {2, {"- 0", "+ 2"}}, {2, {"- 2"}}, {3, {"+ 3"}}, {3, {}},
    };
    for (const auto& [row, reports] : clicks) {
        RunFor(400);
        Click({5, row * 10 + 5});
        EXPECT_EQ(TakeReports(), reports) << row;
    }
    Execute("G.SelectListItem(list, 1, true, false)  G.RemoveListItem(list, Item(1), false)");
    EXPECT_EQ(TakeReports(), (Texts{"- 3", "+ 1", "- 1"})) << "a script is not asked";

    OpenList("columns = 1, multiple = true, mustHaveOne = true", R"(
        Fill(3)
        On(list, MSG_LIST_ITEM_CLICK, function(data) G.EnableListItem(list, 2, false) end))");
    // The first click already makes the handler disable item 2, so the click at y = 25 selects
    // nothing. Row 0 is hit twice and is selected at the end: with mustHaveOne, the second click
    // does not toggle it off.
    for (const int y : {5, 25, 15, 6})
        Click({5, y});
    EXPECT_EQ(List()->GetSelectedList(), (std::vector{0, 1}));
}

TEST_F(CListBoxPageTest, ABoundBarScrollsByThumbButtonsAndWheel)
{
    OpenScrollingList();
    EXPECT_TRUE(Picture().HasOnlyIn({80, 10, 90, 30}, kYellow));

    // The thumb is 80 * 100 / 400 = 20 high and has 60 pixels to travel. A drag of 30 gives 30 /
    // 60 = 0.5 and moves the list by 150, or 15 rows, so the red row 20 appears at y = 50. The
    // pointer may leave the bar sideways meanwhile.
    Drag({85, 15}, {120, 45});
    EXPECT_TRUE(Picture().HasOnlyIn({80, 40, 90, 60}, kYellow));
    EXPECT_TRUE(Picture().HasOnlyIn({0, 50, 20, 60}, kRed));
    EXPECT_EQ(Eval("G.GetScrollbarPos(bar)"), "0.5");
    EXPECT_EQ(TopRow(), "click 15");

    Click({85, 95});
    EXPECT_EQ(TopRow(), "click 16");
    // The button repeats while it is held: 260 ms take the list three rows up, from 16 to 13.
    Press({85, 5});
    RunFor(260);
    Release({85, 5});
    EXPECT_EQ(TopRow(), "click 13");
    Wheel({5, 5}, -2);
    EXPECT_EQ(TopRow(), "click 15");
    // The wheel works over the bar as well as over the list, and a turn far beyond the start stops
    // at row 0.
    Wheel({85, 50}, 100);
    EXPECT_EQ(TopRow(), "click 0");

    // Selecting the last row scrolls it into view, which puts the thumb at the end, from 90 - 20 =
    // 70. Afterwards three rows fit into the view, so the offset must return to zero and the thumb
    // fills the track.
    Execute("G.SelectListItem(list, 39, true, true)");
    EXPECT_TRUE(Picture().HasOnlyIn({80, 70, 90, 90}, kYellow));
    Execute("G.RemoveAllListItems(list)  Fill(3, 0)");
    EXPECT_TRUE(Picture().HasOnlyIn({0, 0, 20, 10}, kRed));
    EXPECT_TRUE(Picture().HasOnlyIn({80, 10, 90, 90}, kYellow));
}

TEST_F(CListBoxPageTest, ABarMadeAfterItsListIsLaidOutScrollsIt)
{
    OpenList("columns = 1", "Fill(40, 20)  ListenToIndex(MSG_LIST_ITEM_CLICK, 'click')");
    // The list has its layout by now and the bar must fetch the sizes itself, or its thumb would
    // not show a quarter.
    Execute("bar = ScrollBar(nil, 80, 0, 100, list, 10)");
    EXPECT_TRUE(Picture().HasOnlyIn({80, 10, 90, 30}, kYellow)) << "a quarter of the list shows";
    Wheel({5, 5}, -5);
    EXPECT_EQ(TopRow(), "click 5");
}

TEST_F(CListBoxPageTest, TheTrackPagesUntilTheThumbIsAtThePointer)
{
    OpenScrollingList();
    // A page is ten rows, or 20 pixels of the track. The thumb goes from 10..30 to 30..50 and then
    // to 50..70, where it covers the pointer at 60 and stops, although the button is held on.
    Press({85, 60});
    RunFor(600);
    Release({85, 60});
    EXPECT_EQ(TopRow(), "click 20");

    Click({85, 40});
    EXPECT_EQ(TopRow(), "click 10") << "the release, which lands on the thumb, ends the paging";
}

TEST_F(CListBoxPageTest, ATurnedBarScrollsSideways)
{
    // Nine items of 20 are 180 wide in a view of 70, so a ratio of 1 scrolls by 110 and item 8
    // lands at 160 - 110 = 50. The bar takes list.graphic here where others take list.
    OpenList("rows = 1", "bar = ScrollBar(nil, 0, 0, 100, list.graphic, 10, At(0, 120, 0, { 0, 0, -90 }))  Fill(9, 8)");
    Execute("G.SendMessage(NOBODY, bar.graphic, MSG_MOVE_SCROLLBAR, '1', 0)");
    EXPECT_TRUE(Picture().HasOnlyIn({50, 0, 70, 10}, kRed));
}

TEST_F(CListBoxPageTest, ASliderReportsItsRatio)
{
    Open("bar = ScrollBar(nil, 0, 0, 110, nil, 20)  ListenWithText(bar, MSG_SCROLL_POSITION, 'at')");
    Click({5, 50});
    Click({5, 105});
    // A text that parses to no usable number ends at ratio 0 and is still reported.
    Execute("G.SendMessage(NOBODY, bar.graphic, MSG_MOVE_SCROLLBAR, 'nan', 0)");
    EXPECT_EQ(TakeReports(), (Texts{"at 0.500000", "at 0.750000", "at 0.000000"}));
}

TEST_F(CListBoxPageTest, SurvivesWildNumbersAndMissingParts)
{
    // An item of 5 with a gap of -5 gives a pitch of zero, and the column count and the bars' last
    // arguments sit at the ends of the integer range. The short bar is 12 high, less than the 20
    // that the two buttons of a taller bar take.
    OpenList("columns = 2 ^ 31 - 1, itemWidth = 5, itemHeight = 5, gap = -5, icons = { [10] = Tile(1, 1, RED) }", R"(
        Fill(3)
        bar = ScrollBar(nil, 80, 0, 100, list, 2 ^ 31 - 1)
        short = ScrollBar(nil, 100, 0, 12, nil, -2 ^ 31))");
    // One button of the bar is deleted, then the messages arrive with too few, endless or huge
    // numbers. The clicks below also hit the place where a button may be gone.
    Execute(R"(
        Delete(Object(G.GetScrollbarButton(bar, 2)))
        for _, text in ipairs { "", "1", "nan inf", "0 1e99 0 -1e99 0 -1e99 0 1e99", "0 5 0 6 0 -1e99 0 1e99" } do
            G.SendMessage(NOBODY, list.graphic, MSG_SCROLL_POINT, text, 0)
            G.SendMessage(NOBODY, list.graphic, MSG_SCROLL, text, 0)
            G.SendMessage(NOBODY, bar.graphic, MSG_MOVE_SCROLLBAR, text, 0)
        end)");
    for (const CPoint2 point : {CPoint2(85, 50), CPoint2(85, 95), CPoint2(105, 5)}) {
        Click(point);
        Wheel(point, -200);
    }
    EXPECT_TRUE(m_log.Contains("viewportSize or docuSize is under zero."));
    EXPECT_EQ(Eval("G.GetScrollbarPos(short)"), "0");
    m_log.Clear();
}

TEST_F(CListBoxPageTest, HandlersEmptyAndDeleteTheirOwnList)
{
    OpenList("columns = 1", "bar = ScrollBar(nil, 80, 0, 100, list, 10)");
    for (const char* message : {"MSG_LIST_PICKUP_CHANGING", "MSG_LIST_ITEM_CLICK", "MSG_LIST_SELECT_QUERY",
                                "MSG_LIST_ITEM_SELECTED", "MSG_LIST_RENDER_ITEM", "MSG_SCROLL"}) {
        // The handlers of earlier rounds stay on the list. The global message names the current
        // round and the local this is what a handler was made for, so just the newest one empties
        // the list. RESULT_NOT_HANDLED lets the list carry on with items that have gone.
        Execute(std::string("message = ") + message + R"(
            local this = message
            Fill(20)
            On(list, this, function()
                if message == this then G.RemoveAllListItems(list) end
                return RESULT_NOT_HANDLED
            end))");
        Click({5, 15});
        RunFor(400);
        EXPECT_EQ(Eval("G.GetTotalListItem(list)"), "0") << message;
        m_log.Clear(); // The item that was about to be drawn is missed.
    }

    // With message at nil, none of the older handlers matches any more. When an item removes
    // itself, the next one moves up under the pointer and must not take the same click.
    Execute(R"(
        message = nil
        for _ = 1, 3 do
            local item = Part(ButtonProps(20, 10, RED, {}), FOID_BUTTON)
            G.AppendListItem(list, item, true)
            On(item, MSG_LBUTTON_CLICK, function() G.RemoveListItem(list, item, false) end)
        end)");
    Click({5, 5});
    EXPECT_EQ(Eval("G.GetTotalListItem(list)"), "2") << "one click removes one item";

    // The scroll that the held button starts deletes both the list and the bar, in the middle of
    // their own work. The button that reports "alive" proves that the pointer is not still bound
    // to them after the release.
    Execute(R"(
        Fill(40)
        On(bar, MSG_SCROLL_POSITION, function() Delete(list)  Delete(bar) end)
        Listen(Button(nil, 100, 100, 20, 20, GREEN), MSG_LBUTTON_CLICK, "alive"))");
    RunFrames(2);
    Press({85, 95});
    RunFor(400);
    Release({85, 95});
    Click({110, 110});
    EXPECT_EQ(TakeReports(), Texts{"alive"});
    EXPECT_EQ(Picture().BoundsOfAllBut(kBlack), CRect4(100, 100, 120, 120));
}

TEST_F(CListBoxPageTest, AListThatHoldsItselfOrItsParentStillWorks)
{
    // The list is given itself and then its own parent, so a walk down through the items could
    // come back to its start; drawing and clicking must still end. The gap of -20 cancels the item
    // width, which puts the three columns at the same x.
    Open(kHelpers + std::string(R"(
        frame = Panel(nil, 0, 0, 100, 100, CLEAR)
        list = ListBox(frame, 0, 0, 70, 100, { columns = 3, itemWidth = 20, itemHeight = 10, gap = -20 })
        G.AppendListItem(list, list, false)
        G.AppendListItem(list, frame, false)
        Fill(1, 0)
        ListenToIndex(MSG_LIST_ITEM_CLICK, "click"))"));
    Click({5, 5});
    EXPECT_EQ(TakeReports(), Texts{"click 0"});
    EXPECT_TRUE(Picture().HasOnlyIn({0, 0, 20, 10}, kRed));
}

} // namespace
} // namespace zarn

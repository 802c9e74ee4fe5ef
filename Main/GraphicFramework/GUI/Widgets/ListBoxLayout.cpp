/*
 * Places the slots of a list box, finds those that can be seen, and scrolls over them. Slots are
 * the items followed by empty ones that fill up the grid, and their positions are in content
 * coordinates, of which m_origin picks the part on view. Setters and handlers only mark the
 * positions as stale. RecalcListBox then places the slots, indexes their edges, clamps and
 * announces the viewport, and collects the visible slots. A scroll leaves the positions alone and
 * marks only the visible slots as stale. ShowItem and PickUp run RecalcListBox first, as they read
 * its results.
 */
#include "Main/GraphicFramework/GUI/Widgets/ListBox.h"
#include "Main/GraphicFramework/GUI/Widgets/WidgetSupport.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

#include <algorithm>
#include <utility>

namespace zarn {

namespace {

/// How many items go into the room, with a gap between each two.
int CountFitting(int64_t room, int itemSize, int gap)
{
    const int64_t pitch = int64_t{itemSize} + gap;
    // The last item needs no gap after it, so the room is lent one: 100 with items of 30 and gaps
    // of 5 gives 105 / 35 = 3, where 100 / 35 would give 2. Negative room gives 0.
    return pitch > 0 ? Saturate(std::max<int64_t>((room + gap) / pitch, 0)) : 0;
}

/// The rows or the columns of the grid that can be seen at once. Nothing when the sizes do not tell.
std::optional<int> FitAxis(int64_t room, int itemSize, int gap, int limit)
{
    // Without an item size nothing can be counted, but a limit of one settles the axis by itself.
    if (itemSize <= 0)
        return limit == 1 ? std::optional(1) : std::nullopt;
    // A negative gap that eats up the whole item has no count either. CountFitting would answer 0,
    // which the caller could not tell from a lack of room.
    if (int64_t{itemSize} + gap <= 0)
        return std::nullopt;
    const int count = CountFitting(room, itemSize, gap);
    return limit > 0 ? std::min(count, limit) : count;
}

/// The way from the viewport to one that shows the item. What is before the viewport comes first.
CPoint2 WayToShow(const CRect4& item, const CRect4& viewport)
{
    // A viewport from 0 to 100 and an item from 120 to 150 give a way of 50, just enough to bring
    // in its end. If the item starts before the viewport on either axis, only the ways back count
    // and the other axis stays put.
    const CPoint2 toStart = CPoint2(item.left, item.top) - CPoint2(viewport.left, viewport.top);
    if (toStart.x < 0 || toStart.y < 0)
        return {std::min(toStart.x, 0), std::min(toStart.y, 0)};
    const CPoint2 toEnd = CPoint2(item.right, item.bottom) - CPoint2(viewport.right, viewport.bottom);
    return {std::max(toEnd.x, 0), std::max(toEnd.y, 0)};
}

} // namespace

// Settings

void CListBox::SetLimitRow(int rows)
{
    m_limitRow = rows;
    CheckLimitRowColumn();
}

void CListBox::SetLimitColumn(int columns)
{
    m_limitColumn = columns;
    CheckLimitRowColumn();
}

void CListBox::CheckLimitRowColumn()
{
    // One limit has to be positive, since SetEmptyIconsAtTail divides by it. To go from rows to
    // columns, set the columns first: clearing the rows first puts a row limit of 1 beside the new
    // column limit.
    if (m_limitRow <= 0 && m_limitColumn <= 0)
        m_limitRow = 1;
    m_positionsStale = true;
}

void CListBox::SetItemWidth(int width)
{
    m_itemSize.cx = width;
    m_positionsStale = true;
}

void CListBox::SetItemHeight(int height)
{
    m_itemSize.cy = height;
    m_positionsStale = true;
}

void CListBox::SetGaps(int horizontalMargin, int verticalMargin, int columnGap, int rowGap)
{
    m_margin = {horizontalMargin, verticalMargin};
    m_gap = {columnGap, rowGap};
    m_positionsStale = true;
}

Result CListBox::ItemResizedHandler()
{
    m_positionsStale = true;
    return RESULT_OK;
}

Result CListBox::ViewRectChangedHandler()
{
    // Needed without auto-arranging too, because the number of empty slots depends on what the
    // viewport holds.
    m_positionsStale = true;
    if (!m_autoArrange)
        return RESULT_OK;
    const CRect4 area = GetListBoxRect();
    // Only an axis that has both a limit and a fixed item size is fitted anew: a width of 200 with
    // items of 60 and gaps of 10 gives 210 / 70 = 3 columns. The minimum of 1 keeps a tiny view
    // from switching the limit off.
    if (m_limitColumn > 0 && m_itemSize.cx > 0)
        SetLimitColumn(std::max(CountFitting(area.GetWidth(), m_itemSize.cx, m_gap.x), 1));
    if (m_limitRow > 0 && m_itemSize.cy > 0)
        SetLimitRow(std::max(CountFitting(area.GetHeight(), m_itemSize.cy, m_gap.y), 1));
    return RESULT_OK;
}

// Rectangles

CRect4 CListBox::GetListBoxRect() const
{
    CRect4 area = Verify(GetBoundingInterface()) ? GetBoundingInterface()->GetViewRect() : CRect4();
    area.AdjustRect({m_margin.x, m_margin.y, WrappingSubtract(0, m_margin.x), WrappingSubtract(0, m_margin.y)});
    return area;
}

CRect4 CListBox::GetCurrentViewport() const
{
    if (!Verify(GetBoundingInterface()))
        return GetInitViewport();
    // The view rectangle moved by the scroll origin, so that it can be compared with item
    // rectangles. The margins are still inside it.
    return GetBoundingInterface()->GetViewRect().MoveRect(m_origin.x, m_origin.y);
}

CRect4 CListBox::GetFullViewport()
{
    // The positions stay stale: the next RecalcListBox has yet to announce them.
    if (m_positionsStale)
        PlaceSlots();
    return m_content.Enlarge(m_margin.x, m_margin.y);
}

// The layout

bool CListBox::GetRowAndColumnFitInViewport(int& rows, int& columns) const
{
    const CRect4 viewport = GetCurrentViewport();
    if (viewport.GetWidth() <= 0 || viewport.GetHeight() <= 0)
        return false;
    // The margin is taken off at both sides, in 64 bits so that doubling it cannot overflow.
    const auto across = FitAxis(viewport.GetWidth() - 2 * int64_t{m_margin.x}, m_itemSize.cx, m_gap.x, m_limitColumn);
    const auto down = FitAxis(viewport.GetHeight() - 2 * int64_t{m_margin.y}, m_itemSize.cy, m_gap.y, m_limitRow);
    columns = across.value_or(0);
    rows = down.value_or(0);
    // Both axes must be known. If one is not, its count is 0 and the caller is told to ignore the
    // pair.
    return across && down;
}

/// They fill the grid that can be seen, or else the last row.
void CListBox::SetEmptyIconsAtTail()
{
    // Cleared before the checks, so that old empty slots go when the icon is gone or the grid is
    // unknown.
    m_tail.clear();
    int rows = 0;
    int columns = 0;
    if (GetIcon(ListIcon::EmptySlot).IsNull() || !GetRowAndColumnFitInViewport(rows, columns))
        return;

    const int64_t count = GetTotalItems();
    const int64_t perLine = m_limitColumn > 0 ? m_limitColumn : m_limitRow;
    int64_t wanted = int64_t{rows} * columns;
    // With 3 columns and 4 visible rows, 7 items get 5 empty slots to make 12. 13 items are past
    // the grid, so only their last row is filled: (13 + 2) / 3 * 3 = 15, which adds 2.
    if (count >= wanted)
        wanted = (count + perLine - 1) / perLine * perLine;
    // A negative maximum means none. One below the item count adds no padding, and takes no items
    // away.
    if (m_maxSlotSize >= 0)
        wanted = std::min<int64_t>(wanted, m_maxSlotSize);
    m_tail.assign(static_cast<size_t>(std::clamp<int64_t>(wanted - count, 0, kMaxPadding)), MakeEmptySlot());
}

/// An item whose object is gone keeps the size that it had.
void CListBox::Measure(CListItem& item) const
{
    if (!HasUniformItemSize() && !item.id.IsNull()) {
        if (const CBoundingInterface* bounding = BoundingOf(FindPart(GetGlobalData(), item.id)); Verify(bounding))
            item.size = {bounding->GetViewRect().GetWidth(), bounding->GetViewRect().GetHeight()};
    }
    // A fixed width or height overrides the measured one, each on its own, so a list can fix one
    // and leave the other to the objects.
    if (m_itemSize.cx > 0)
        item.size.cx = m_itemSize.cx;
    if (m_itemSize.cy > 0)
        item.size.cy = m_itemSize.cy;
}

void CListBox::PlaceSlots()
{
    // Comes first, because the loop below also places the empty slots.
    SetEmptyIconsAtTail();
    const bool byColumns = IsByColumns();
    const bool flows = m_limitColumn <= 0 && m_autoArrange;
    const auto perLine = static_cast<size_t>(byColumns ? m_limitRow : m_limitColumn);
    const int flowWidth = flows ? GetListBoxRect().GetWidth() : 0;

    // Both rectangles start from the same viewport, but the extent grows with each slot and the
    // content only with real items.
    CRect4 extent = m_content = GetInitViewport();
    CPoint2 pen; // A flow's first row starts in the very corner.
    for (size_t slot = 0; slot < GetSlotCount(); ++slot) {
        CListItem& item = GetSlot(slot);
        Measure(item);
        const CPoint2 pitch = CPoint2(item.size.cx, item.size.cy) + m_gap;

        // A flow breaks when the slot and the gap after it no longer fit: in a width of 100, slots
        // of 40 with gaps of 10 sit at 0 and 50, and the third would need 150. Otherwise a line
        // ends after a fixed number of slots.
        if (flows ? int64_t{pen.x} + pitch.x > flowWidth : slot % perLine == 0) {
            // A new line starts past everything placed so far, so one large item pushes the whole
            // next line away. The first line has no gap before it.
            const CPoint2 beyond = CPoint2(extent.right, extent.bottom) + (slot > 0 ? m_gap : CPoint2());
            pen = byColumns ? CPoint2(beyond.x, m_margin.y) : CPoint2(m_margin.x, beyond.y);
        }
        item.position = pen;
        pen = pen + (byColumns ? CPoint2(0, pitch.y) : CPoint2(pitch.x, 0));

        extent += item.GetItemRect();
        // Empty slots do not lengthen the content, so they add nothing to the range that
        // GetFullViewport gives for scrolling.
        if (slot < m_items.size())
            m_content = extent;
    }
}

void CListBox::IndexSlots()
{
    const auto nearEdge = IsByColumns() ? &CRect4::left : &CRect4::top;
    const auto farEdge = IsByColumns() ? &CRect4::right : &CRect4::bottom;
    m_reach.resize(GetSlotCount());

    // Items of different sizes leave their edges unsorted, which a binary search cannot use.
    // Running extremes are sorted: far edges 50, 80, 60, 120 become 50, 80, 80, 120.
    int32_t farthest = INT32_MIN;
    for (size_t slot = 0; slot < m_reach.size(); ++slot)
        m_reach[slot].farthestSoFar = farthest = std::max(farthest, GetSlot(slot).GetItemRect().*farEdge);
    int32_t nearest = INT32_MAX;
    // Runs from the back, so each entry holds the nearest edge of its own slot and those after it.
    // Once that lies past the viewport, no later slot can be in it.
    for (size_t slot = m_reach.size(); slot-- > 0;)
        m_reach[slot].nearestFromHere = nearest = std::min(nearest, GetSlot(slot).GetItemRect().*nearEdge);
}

void CListBox::RecalcListBox()
{
    const CDeletionPin pin;
    // Must come before the culling, since a new layout marks the visible slots as stale.
    RecalcItemsPosition();
    RecalcCulledItems();
}

void CListBox::RecalcItemsPosition()
{
    // Cleared before the work, so that a change made by a scroll handler sets it again and is
    // noticed below. It also keeps GetFullViewport from placing the slots a second time.
    if (!std::exchange(m_positionsStale, false))
        return;
    PlaceSlots();
    IndexSlots();
    m_visibleStale = true;
    // The origin is the old one, but the content may have shrunk, so it is clamped again, and
    // listeners such as a scroll bar learn the new extent.
    SetViewportOrigin(m_origin, true);

    // A handler of MSG_SCROLL has changed the items. It hears of that the next time, or it could go on for ever.
    if (m_positionsStale) {
        PlaceSlots();
        IndexSlots();
        m_visibleStale = true;
    }
}

/// Looks only at the rows that cross the viewport.
void CListBox::RecalcCulledItems()
{
    if (!std::exchange(m_visibleStale, false))
        return;
    const CRect4 viewport = GetCurrentViewport();
    const int32_t low = IsByColumns() ? viewport.left : viewport.top;
    const int32_t high = IsByColumns() ? viewport.right : viewport.bottom;

    m_visibleSlots.clear();
    // Starts at the first slot where an edge so far reaches the viewport and ends when no later
    // one starts in time. Slots in between may still miss it, so Culling tests each.
    const auto first = std::ranges::lower_bound(m_reach, low, {}, &SReach::farthestSoFar);
    for (auto reach = first; reach != m_reach.end() && reach->nearestFromHere <= high; ++reach) {
        if (const auto slot = static_cast<size_t>(reach - m_reach.begin()); GetSlot(slot).Culling(viewport))
            m_visibleSlots.push_back(slot);
    }
}

// Scrolling

void CListBox::SetViewportOrigin(const CPoint2& origin, bool notify)
{
    if (!Verify(GetBoundingInterface()))
        return;
    const CRect4 full = GetFullViewport();
    m_origin = origin;
    if (m_clampViewport)
        m_origin.ArrangeViewportToFullRect(GetBoundingInterface()->GetViewRect(), full);
    m_visibleStale = true;
    if (!notify)
        return;

    // Viewport first and then the full content, in the order that
    // CScrollBar::ChangeContentsViewportHandler reads. It is fetched after the clamping, so
    // listeners get the real origin.
    const CRect4 view = GetCurrentViewport();
    CTemplateMessageData<STRING> text(STRING::Formatted("%d %d %d %d %d %d %d %d", view.left, view.top, view.right,
                                                        view.bottom, full.left, full.top, full.right, full.bottom));
    SendToSelf(MSG_SCROLL, &text);
}

Result CListBox::ScrollPointHandler(CMessageData* data)
{
    // Not announced, since a scroll bar that sends this has already moved its thumb, and rounding
    // could pull it back: thumb 3 of 10 with 25 hidden scrolls to 7, which converts back to 2.
    if (const CPoint2* point = PayloadOf<CPoint2>(data)) {
        SetViewportOrigin(*point, false);
    } else if (const STRING* text = PayloadOf<STRING>(data)) {
        int32_t coordinates[2];
        ParseCoordinates(*text, coordinates);
        SetViewportOrigin({coordinates[0], coordinates[1]}, false);
    } else {
        return RESULT_FAIL;
    }
    return RESULT_OK;
}

void CListBox::ShowItem(int index)
{
    const CDeletionPin pin;
    RecalcListBox();
    // Checked after the layout, because a scroll handler may have changed the items.
    if (!HasItem(index))
        return;
    if (const CPoint2 way = WayToShow(m_items[index].GetItemRect(), GetCurrentViewport()); way != CPoint2())
        SetViewportOrigin(m_origin + way, true);
}

int CListBox::PickUp(const CPoint2& point)
{
    const CDeletionPin pin;
    RecalcListBox();
    if (!GetBoundingInterface() || !GetBoundingInterface()->GetViewRect().IsIn(point))
        return kNoItem;
    const CRect4 viewport = GetCurrentViewport();
    // Turns a point in the view into one in the content: with the viewport's top at 200, a y of 30
    // becomes 230.
    const CPoint2 inContent = point + CPoint2(viewport.left, viewport.top);
    for (const size_t slot : m_visibleSlots) {
        // Slots past the items are empty ones and cannot be picked. Where items overlap, the
        // lowest index wins.
        if (slot < m_items.size() && m_items[slot].GetItemRect().IsIn(inContent))
            return static_cast<int>(slot);
    }
    return kNoItem;
}

} // namespace zarn

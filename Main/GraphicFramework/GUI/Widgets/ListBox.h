#pragma once

#include "Main/GraphicFramework/GUI/Frame/FrameBase.h"
#include "Main/GraphicFramework/GUI/Widgets/ListItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace zarn {

class CParamSet;
class CWindowMessageData;

/// Saved properties use these numbers. Those below the first are accepted, and never drawn.
enum class ListIcon : uint32_t { EmptySlot = 10, Selected = 11, Disabled = 12, UnderPointer = 13 };
constexpr uint32_t kListIconCount = 14;

/// The list widget: a scrolling grid of other objects, which are in no tree. It places, runs and draws those that
/// can be seen, passes the pointer on to them, and announces the changes of its selection.
/// A change of the items only marks the layout stale, so filling a list costs one layout.
class CListBox : public CFrameBase {
public:
    static constexpr int kNoItem = -1;

    explicit CListBox(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    explicit CListBox(const CListBox* source) : CFrameBase(source) {}
    ~CListBox() override;

    int GetFOID() const override { return FOID_LIST_BOX; }
    bool IsFOMember(int kind) const override { return kind == FOID_LIST_BOX || CFrameBase::IsFOMember(kind); }
    /// The stored items are added to those that it has.
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

    // Settings. For the limits and the sizes, 0 or less is none: an item then has the size of its object.

    void SetLimitRow(int rows);
    void SetLimitColumn(int columns);
    void SetItemWidth(int width);
    void SetItemHeight(int height);
    void SetGaps(int horizontalMargin, int verticalMargin, int columnGap, int rowGap);
    /// Below 0 is no limit.
    void SetMaxSlotSize(int count) { m_maxSlotSize = count; }
    virtual void SetMustHaveOneSelection(bool must) { m_mustHaveOneSelection = must; }

    void SetIcon(ListIcon kind, const CGeneralID<1000>& id);
    CGeneralID<1000> GetIcon(ListIcon kind) const { return m_icons[static_cast<size_t>(kind)]; }

    // Items. The list deletes one that is `createdHere` when it removes it.

    /// RESULT_LIST_FULL, or RESULT_EXISTS for an object that is listed.
    Result CheckInsertItem(const CGeneralID<1000>& id, bool checkLimits) const;
    Result AppendItem(const CGeneralID<1000>& id, bool createdHere) { return InsertItem(kNoItem, id, createdHere); }
    /// An index beyond the end is reached with empty slots; a negative one appends.
    Result InsertItem(int index, const CGeneralID<1000>& id, bool createdHere);
    Result SetItem(int index, const CGeneralID<1000>& id, bool createdHere);
    Result SetEmptyItem(int index);
    Result RemoveItem(CGeneralID<1000> id, bool keepSlot);
    Result ResetAllItems();
    Result SwapItem(int a, int b);

    /// kNoItem outside the grid.
    int GetIndex(int row, int column) const;
    Result InsertItem(int row, int column, const CGeneralID<1000>& id, bool createdHere)
    {
        return InsertItem(GetIndex(row, column), id, createdHere);
    }
    Result SetItem(int row, int column, const CGeneralID<1000>& id, bool createdHere)
    {
        return SetItem(GetIndex(row, column), id, createdHere);
    }
    Result SetEmptyItem(int row, int column) { return SetEmptyItem(GetIndex(row, column)); }

    int GetTotalItems() const { return static_cast<int>(m_items.size()); }
    /// The null id outside the items.
    CGeneralID<1000> GetItemID(int index) const { return HasItem(index) ? m_items[index].id : CGeneralID<1000>(); }
    /// The index of the first item with that id, or kNoItem.
    int FindItem(const CGeneralID<1000>& id) const;

    // State. An index outside the items has no effect.

    void EnableItem(int index, bool enable);
    /// Asks nobody. A disabled item cannot be selected.
    void SelectItem(int index, bool select, bool notify);
    /// For LIST_ITEM_SELECTED and LIST_ITEM_DISABLED.
    void SetItemFlag(int index, int flags, bool set, bool notify);
    void ResetAllSelection(bool notify);
    std::vector<int> GetSelectedList() const;

    // Geometry

    void RecalcListBox();
    /// Scrolls by as little as shows the item.
    void ShowItem(int index);
    /// The item at a point in the list's own coordinates, or kNoItem.
    int PickUp(const CPoint2& point);
    /// With `notify`, MSG_SCROLL tells the viewport and the extent of the content.
    void SetViewportOrigin(const CPoint2& origin, bool notify);
    /// Tells MSG_SCROLL again, for one that has only now begun to listen.
    void AnnounceViewport() { SetViewportOrigin(m_origin, true); }

    /// The view rectangle less the margins.
    CRect4 GetListBoxRect() const;
    CRect4 GetInitViewport() const { return {m_margin.x, m_margin.y, m_margin.x, m_margin.y}; }
    CRect4 GetCurrentViewport() const;
    CRect4 GetFullViewport();

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    bool IsFixedWholeBounding() const override { return false; }

    /// Only the items are clipped, and not the subtree as by other frames.
    Result BeforeRender(CWindowManagerBase* manager) override { return CGUIObject::BeforeRender(manager); }
    Result AfterRender(CWindowManagerBase* manager) override { return CGUIObject::AfterRender(manager); }
    Result InnerRender(CWindowManagerBase* manager) override;
    Result InnerRun(const SRunTimeData& time) override;
    Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

private:
    /// The most empty slots that the list makes up by itself, as padding or to fill its grid.
    static constexpr int kMaxPadding = 65535;

    /// Names an item across a message, whose handlers may move it or remove it.
    struct SItemRef {
        CGeneralID<1000> id;
        int index = kNoItem; ///< Where it was last seen.
    };

    /// For one slot, along the axis on which the list grows. Both ascend, whatever the sizes and the gaps.
    struct SReach {
        int32_t farthestSoFar;
        int32_t nearestFromHere;
    };

    // ListBox.cpp
    void LoadSection(CDataStorage* storage);
    void LoadIcons(CParamSet& section);
    void LoadItem(CParamSet& section);
    void SaveIcons(CParamSet& section) const;
    void SaveItems(CParamSet& section) const;
    void DeleteCreatedHereIcons();
    bool HasItem(int index) const { return index >= 0 && index < GetTotalItems(); }
    int64_t GetCapacity() const;
    CListItem MakeEmptySlot() const { return CListItem(GetIcon(ListIcon::EmptySlot), LIST_ITEM_EMPTY_SLOT); }
    void Adopt(const CGeneralID<1000>& id, bool createdHere);
    void Forget(const CGeneralID<1000>& id);

    // ListBoxLayout.cpp. The slots are the items, and then the tail.
    bool HasUniformItemSize() const { return m_itemSize.cx > 0 && m_itemSize.cy > 0; }
    void CheckLimitRowColumn();
    bool IsByColumns() const { return m_limitColumn <= 0 && !m_autoArrange; }
    size_t GetSlotCount() const { return m_items.size() + m_tail.size(); }
    CListItem& GetSlot(size_t slot) { return slot < m_items.size() ? m_items[slot] : m_tail[slot - m_items.size()]; }
    bool GetRowAndColumnFitInViewport(int& rows, int& columns) const;
    void SetEmptyIconsAtTail();
    void Measure(CListItem& item) const;
    void PlaceSlots();
    void IndexSlots();
    void RecalcItemsPosition();
    void RecalcCulledItems();
    Result ItemResizedHandler();
    Result ViewRectChangedHandler();
    Result ScrollPointHandler(CMessageData* data);

    // ListBoxDrawing.cpp
    void RenderSlot(CWindowManagerBase* manager, const CListItem& item);
    Result RenderItem(CMessageData* data);
    Result RenderBaseID(CWindowManagerBase* manager, const CGeneralID<1000>& id, const CPoint2& position,
                        const tagSIZE* size = nullptr);

    // ListBoxInput.cpp
    SItemRef RefTo(int index) const { return {GetItemID(index), index}; }
    /// Brings the index up to date. Null when the item is gone.
    CListItem* Locate(SItemRef& item);
    Result Announce(int message, const SItemRef& item);
    void ToggleItem(SItemRef item, bool notify, bool query);
    void ResetOneSelection(SItemRef item, bool notify);
    void SetNewPickedUpID(SItemRef item, CWindowMessageData& input);
    Result PassToItem(SItemRef item, const CGeneralID<1000>& sender, int message, CWindowMessageData& input);
    void RetryToCheckPosition(const CPoint2& point, const CGeneralID<1000>& sender, CWindowMessageData& input);
    Result ItemMouseEvent(SItemRef item, const CGeneralID<1000>& sender, int message, CMessageData* data);

    int32_t m_limitRow = -1;
    int32_t m_limitColumn = 4;
    tagSIZE m_itemSize{-1, -1};
    CPoint2 m_margin{2, 2};
    CPoint2 m_gap{2, 2}; ///< Between columns, and between rows.
    int32_t m_maxSlotSize = -1;
    bool m_multipleSelection = false;
    bool m_mustHaveOneSelection = false;
    bool m_autoArrange = false;
    bool m_clampViewport = true;
    std::array<CGeneralID<1000>, kListIconCount> m_icons;
    std::vector<CGeneralID<1000>> m_createdIcons;

    std::vector<CListItem> m_items;
    std::set<CGeneralID<1000>> m_listed; ///< The items' ids, but for that of the empty slots.
    std::set<CGeneralID<1000>> m_createdItems;

    std::vector<CListItem> m_tail; ///< Empty slots that fill the grid. They are drawn, and are no items.
    std::vector<SReach> m_reach;
    std::vector<size_t> m_visibleSlots;
    CRect4 m_content; ///< Around the items, without the margins.
    CPoint2 m_origin;
    bool m_positionsStale = true;
    bool m_visibleStale = true;

    SItemRef m_pickedUp;
    std::optional<CGeneralID<1000>> m_pressed;
    Result m_lastLeftPressResult = RESULT_NOT_HANDLED;
    Result m_lastRightPressResult = RESULT_NOT_HANDLED;
    std::optional<std::pair<int, CMessageData*>> m_sentToOwner; ///< While the owner has that message.

    // An item can be the list itself or hold it, so no pass may enter twice.
    bool m_running = false;
    bool m_drawing = false;
    bool m_pointing = false;
    mutable bool m_saving = false;
};

} // namespace zarn

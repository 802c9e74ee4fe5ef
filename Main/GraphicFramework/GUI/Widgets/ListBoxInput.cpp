/*
 * Turns pointer messages into selection, clicks and the item under the pointer. MouseEvent finds
 * the item, lets its object see the message through PassToItem, and then applies the list's own
 * rules in ItemMouseEvent. Almost every step announces something, and handlers may change the
 * items meanwhile. Items are therefore carried as SItemRef and looked up again with Locate after
 * each announcement, before their record is used.
 */
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicFramework/GUI/Widgets/ListBox.h"
#include "Main/GraphicFramework/GUI/Widgets/WidgetSupport.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

#include <utility>

namespace zarn {

namespace {

/// A message that nobody has handled still goes no further when `taken`.
Result TakeIf(bool taken, Result result)
{
    return result == RESULT_NOT_HANDLED && taken ? RESULT_OK : result;
}

} // namespace

// Trusts the index while it still holds the id, and searches otherwise: for an item last seen at
// 4, removing item 1 makes this find it at 3. Once an item is lost, its index stays kNoItem. The
// pointer is good only until m_items next changes.
CListItem* CListBox::Locate(SItemRef& item)
{
    if (item.index != kNoItem && (!HasItem(item.index) || m_items[item.index].id != item.id))
        item.index = FindItem(item.id);
    return item.index != kNoItem ? &m_items[item.index] : nullptr;
}

// Goes to the list itself first; MessageProc passes the announcements that nobody handles on to
// the owner. The index is sent as it stands, so callers bring it up to date beforehand.
Result CListBox::Announce(int message, const SItemRef& item)
{
    CTemplateMessageData2<CGeneralID<1000>, int> data(item.id, item.index);
    return SendToSelf(message, &data);
}

// The state of the items

void CListBox::EnableItem(int index, bool enable)
{
    if (HasItem(index) && enable)
        m_items[index].ResetFlag(LIST_ITEM_DISABLED);
    else if (HasItem(index))
        m_items[index].SetFlag(LIST_ITEM_DISABLED);
}

void CListBox::SelectItem(int index, bool select, bool notify)
{
    if (!HasItem(index))
        return;
    // Deselecting goes past ToggleItem, so it works even when one selection is required. Selecting
    // checks the flag first, since toggling a selected item would deselect it.
    if (!select)
        ResetOneSelection(RefTo(index), notify);
    else if (!m_items[index].HasFlag(LIST_ITEM_SELECTED))
        ToggleItem(RefTo(index), notify, false);
}

void CListBox::SetItemFlag(int index, int flags, bool set, bool notify)
{
    const CDeletionPin pin;
    // Selection comes before disabling, because ToggleItem refuses a disabled item. With both
    // flags set at once, the item ends up selected and disabled.
    if (flags & LIST_ITEM_SELECTED)
        SelectItem(index, set, notify);
    if (flags & LIST_ITEM_DISABLED)
        EnableItem(index, !set);
}

std::vector<int> CListBox::GetSelectedList() const
{
    std::vector<int> selected;
    for (int index = 0; HasItem(index); ++index) {
        if (m_items[index].HasFlag(LIST_ITEM_SELECTED))
            selected.push_back(index);
    }
    return selected;
}

void CListBox::ResetAllSelection(bool notify)
{
    const CDeletionPin pin;
    // References are collected before the first announcement, as a handler may shift the indexes.
    // With 2 and 5 selected, a handler that removes item 2 moves the other to 4, where Locate
    // finds it.
    std::vector<SItemRef> selected;
    for (const int index : GetSelectedList())
        selected.push_back(RefTo(index));
    for (const SItemRef& item : selected)
        ResetOneSelection(item, notify);
}

void CListBox::ResetOneSelection(SItemRef item, bool notify)
{
    CListItem* record = Locate(item);
    if (!record || !record->HasFlag(LIST_ITEM_SELECTED))
        return;
    // Cleared before anyone is told, so a handler that deselects the same item again finds nothing
    // to do.
    record->ResetFlag(LIST_ITEM_SELECTED);
    if (!notify)
        return;
    const CDeletionPin pin;
    Announce(MSG_LIST_ITEM_DESELECTED, item);
    // Looked up only after the announcement, whose handlers may have deleted the object.
    if (CBase* object = FindObject(GetGlobalData(), item.id))
        object->MessageProc(GetID(), MSG_DESELECT, nullptr);
}

/// With `query`, the handlers can veto the change.
void CListBox::ToggleItem(SItemRef item, bool notify, bool query)
{
    const CDeletionPin pin;
    const auto permits = [&](int question) { return !query || IsPermitted(Announce(question, item)); };
    const auto canSelect = [&] { return Locate(item) && !m_items[item.index].HasFlag(LIST_ITEM_DISABLED); };

    if (Locate(item) && m_items[item.index].HasFlag(LIST_ITEM_SELECTED)) {
        // When a selection is required, a selected item cannot be toggled off, and the handlers
        // are not even asked.
        if (!m_mustHaveOneSelection && permits(MSG_LIST_DESELECT_QUERY))
            ResetOneSelection(item, notify);
        return;
    }
    if (!canSelect() || !permits(MSG_LIST_SELECT_QUERY))
        return;
    // With 2 selected and 5 chosen, the deselection of 2 is announced before 5 is marked. Its
    // handlers may remove or disable 5, which is why canSelect is asked again; that call also
    // refreshes the index used next.
    if (!m_multipleSelection)
        ResetAllSelection(notify);
    if (!canSelect())
        return;

    m_items[item.index].SetFlag(LIST_ITEM_SELECTED);
    if (!notify)
        return;
    Announce(MSG_LIST_ITEM_SELECTED, item);
    if (CBase* object = FindObject(GetGlobalData(), item.id))
        object->MessageProc(GetID(), MSG_SELECT, nullptr);
}

// The pointer

void CListBox::SetNewPickedUpID(SItemRef item, CWindowMessageData& input)
{
    if (item.id == m_pickedUp.id)
        return;
    // m_pickedUp changes before any message goes out, so handlers already meet the new state. The
    // old item loses its flag, is announced, and then its node hears that the pointer has left.
    if (SItemRef old = std::exchange(m_pickedUp, item); !old.id.IsNull()) {
        if (CListItem* record = Locate(old))
            record->ResetFlag(LIST_ITEM_UNDER_POINTER);
        Announce(MSG_LIST_PICKUP_CHANGED, old);
        if (CGraphicNodeObject* node = NodeOf(FindPart(GetGlobalData(), old.id)))
            node->CheckMouseLeave(true, false, {}, &input);
    }
    // A veto withholds only the flag. As m_pickedUp already names the item, it is not asked again
    // while the pointer stays on it.
    if (item.id.IsNull() || !Locate(item) || !IsPermitted(Announce(MSG_LIST_PICKUP_CHANGING, item)))
        return;
    if (CListItem* record = Locate(item))
        record->SetFlag(LIST_ITEM_UNDER_POINTER);
}

/// Makes it the item under the pointer, which may be none, and gives the message to the tree of its object.
Result CListBox::PassToItem(SItemRef item, const CGeneralID<1000>& sender, int message, CWindowMessageData& input)
{
    SetNewPickedUpID(item, input);
    CGraphicObject* object = Locate(item) ? FindPart(GetGlobalData(), item.id) : nullptr;
    if (!object)
        return RESULT_NOT_HANDLED;

    CListItem record = m_items[item.index];
    // The object must stand where its slot is drawn before its tree can judge the point, so it is
    // placed with the same area and viewport as in drawing. The change is made on a copy, which
    // leaves the stored position alone.
    record.SetPositionRelativeToViewport(GetCurrentViewport());
    const CRect4 area = GetListBoxRect();
    if (!PlacePart(*this, *object, record.position, &area) || !object->GetNodeObject())
        return RESULT_NOT_HANDLED;
    return object->GetNodeObject()->TraverseProcess(TRAVERSE_POINTER_AND_KEYS, sender, message, &input);
}

Result CListBox::MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input && GetBoundingInterface()))
        return RESULT_INVALID_CALL;
    if (m_pointing)
        return RESULT_NOT_HANDLED;
    const CScopedValue pointing(m_pointing, true);

    // The list's own coming and going are no item's: an item hears of its own from its node, once.
    const bool crossesList = message == MSG_MOUSE_OVER || message == MSG_MOUSE_LEAVE;
    const CPoint2 point = GetBoundingInterface()->GetWindow2Local(input->GetMousePoint());
    const SItemRef item = RefTo(message == MSG_MOUSE_LEAVE ? kNoItem : PickUp(point));
    if (crossesList)
        SetNewPickedUpID(item, *input);
    const Result itemResult = crossesList ? RESULT_NOT_HANDLED : PassToItem(item, sender, message, *input);
    // Runs whatever the item's object answered, so a click still selects an item whose own tree
    // has handled it. The item's result is returned if it succeeded, and the list's own otherwise.
    const Result ownResult = item.index == kNoItem ? CFrameBase::MouseEvent(sender, message, data)
                                                   : ItemMouseEvent(item, sender, message, data);
    // Updated only after ItemMouseEvent has compared a click with the item of the press.
    if (message == MSG_LBUTTON_DOWN || message == MSG_RBUTTON_DOWN)
        m_pressed = item.index == kNoItem ? std::nullopt : std::optional(item.id);
    else
        m_pressed.reset();

    // A handler has changed the items, so another may be under the pointer now. That one is only told so: given the
    // message itself, a click that removes an item would go on to remove the next.
    if (m_positionsStale)
        RetryToCheckPosition(point, sender, *input);
    return IsSucceeded(itemResult) ? itemResult : ownResult;
}

void CListBox::RetryToCheckPosition(const CPoint2& point, const CGeneralID<1000>& sender, CWindowMessageData& input)
{
    // The answer is dropped, since MouseEvent returns the result of the original message.
    PassToItem(RefTo(PickUp(point)), sender, MSG_MOUSE_MOVE, input);
}

Result CListBox::ItemMouseEvent(SItemRef item, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const bool isListed = Locate(item) != nullptr; // The item's own handlers may have removed it.
    // A click counts only on the item that was pressed: with the press on one item and the click
    // on another, neither is announced as clicked.
    const bool wasPressed = isListed && m_pressed == item.id;

    switch (message) {
    case MSG_LBUTTON_CLICK: {
        if (!wasPressed)
            return RESULT_NOT_HANDLED;
        const Result result = Announce(MSG_LIST_ITEM_CLICK, item);
        // Handlers of the click can stop the selection here, before the select or deselect query
        // is put to them.
        if (IsPermitted(result))
            ToggleItem(item, true, true);
        // A click that nobody handled is still taken if the base had taken the press before it.
        return TakeIf(IsSucceeded(m_lastLeftPressResult), result);
    }
    case MSG_RBUTTON_CLICK:
        if (!wasPressed)
            return RESULT_NOT_HANDLED;
        return TakeIf(IsSucceeded(m_lastRightPressResult), Announce(MSG_LIST_ITEM_RCLICK, item));
    case MSG_LBUTTON_DBLCLK:
        // Needs only that the item is still listed; the earlier press plays no part.
        return isListed ? Announce(MSG_LIST_ITEM_CLICK_DEFAULT, item) : RESULT_NOT_HANDLED;
    case MSG_LBUTTON_DOWN:
        // The base's own answer is kept for the later click, while the caller gets RESULT_OK for
        // an unhandled press, so a press on an item goes no further.
        m_lastLeftPressResult = CFrameBase::MouseEvent(sender, message, data);
        return TakeIf(true, m_lastLeftPressResult);
    case MSG_RBUTTON_DOWN:
        m_lastRightPressResult = CFrameBase::MouseEvent(sender, message, data);
        return TakeIf(true, m_lastRightPressResult);
    default:
        return CFrameBase::MouseEvent(sender, message, data);
    }
}

} // namespace zarn

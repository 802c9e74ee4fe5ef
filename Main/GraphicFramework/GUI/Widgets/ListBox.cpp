/*
 * Keeps the contents of the list: loads and saves them, and inserts, replaces, removes and swaps
 * items. The order is in m_items, while m_listed, m_createdItems and the resize handlers on the
 * objects must stay in step with it, for which the edits rely on Adopt and Forget. An edit does no
 * layout itself, but sets m_positionsStale. Loading appends through the same InsertItem as other
 * callers, so limits and icons have to be known before the first item is read.
 */
#include "Main/GraphicFramework/GUI/Widgets/ListBox.h"

#include "Base/BaseFramework/Messages/BaseFunctionHandler.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicFramework/GUI/Widgets/WidgetSupport.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"

#include <algorithm>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CListBox";
// The versions are compared as strings, so a newer name has to sort after the older ones. A
// section marked "CListBox-v001" passes the tests for this name and for its own, and fails the one
// for "CListBox-v002".
constexpr const char* kVersionWithMaxSlotSize = "CListBox-2";
constexpr const char* kVersionWithAutoArrange = "CListBox-v001";
constexpr const char* kVersionWithClamp = "CListBox-v002";

constexpr int32_t kEmptySlotKind = 0;

} // namespace

CListBox::CListBox(CGlobalData* context, int foid, CDataStorage* properties) : CFrameBase(context, foid, properties)
{
    LoadSection(properties);
}

// Deletes only the objects that were created here. Other listed objects live on, and ResetAllItems
// takes the list's handler off them.
CListBox::~CListBox()
{
    DeleteCreatedHereIcons();
    ResetAllItems();
}

CReferenceGuard<CFunctionObject> CListBox::CloneBody() const
{
    // The constructor chosen here hands the source to the base alone, so the clone's own settings,
    // icons and items begin with the defaults of the class.
    return MakeReference<CListBox>(this);
}

void CListBox::Initialize()
{
    CFrameBase::Initialize();
    RegisterMessageProc(MSG_SCROLL_POINT, this, &CListBox::ScrollPointHandler);
    RegisterMessageProc(MSG_VIEW_RECT_CHANGED, this, &CListBox::ViewRectChangedHandler);
}

// The base and its registered handlers come first. Only what they leave unhandled gets the list's
// default: an item is drawn by RenderItem, and the listed announcements and queries go on to the
// owner.
Result CListBox::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // An owner hands some of the messages that it does not handle to its graphic, from which they have just come.
    if (m_sentToOwner == std::pair(message, data))
        return RESULT_NOT_HANDLED;
    const CDeletionPin pin;
    const Result result = CFrameBase::MessageProc(sender, message, data);
    if (result != RESULT_NOT_HANDLED)
        return result;

    switch (message) {
    case MSG_LIST_RENDER_ITEM:
        return RenderItem(data);
    case MSG_LIST_ITEM_SELECTED:
    case MSG_LIST_ITEM_DESELECTED:
    case MSG_LIST_PICKUP_CHANGING:
    case MSG_LIST_PICKUP_CHANGED:
    case MSG_LIST_ITEM_CLICK:
    case MSG_LIST_ITEM_CLICK_DEFAULT:
    case MSG_LIST_ITEM_RCLICK:
    case MSG_LIST_SELECT_QUERY:
    case MSG_LIST_DESELECT_QUERY: {
        const CScopedValue sending(m_sentToOwner, {{message, data}});
        return SendToOwner(sender, message, data);
    }
    default:
        return result;
    }
}

// Properties

Result CListBox::LoadProperty(CDataStorage* storage)
{
    const CDeletionPin pin;
    LoadSection(storage);
    return CFrameBase::LoadProperty(storage);
}

// The fields have no names in the stream, so they must be read in exactly the order in which
// SaveProperty writes them. Without a storage or a section, the present settings stay.
void CListBox::LoadSection(CDataStorage* storage)
{
    STRING version;
    CParamSet* section = storage ? storage->ReadSection(kSection, &version) : nullptr;
    if (!section)
        return;

    *section >> m_limitRow >> m_limitColumn >> m_itemSize.cx >> m_itemSize.cy >> m_margin >> m_gap >>
        m_multipleSelection;
    // Comes before the items, because InsertItem measures each of them against the capacity that
    // these limits give.
    CheckLimitRowColumn();
    if (version >= kVersionWithMaxSlotSize) {
        // Read now to keep its place in the stream, though it is used only after the next two
        // fields. A node object is created just for a set option.
        const bool option = section->Read(false);
        *section >> m_mustHaveOneSelection >> m_maxSlotSize;
        if (option && (GetNodeObject() || CreateComponent(FOID_GRAPHIC_NODE_OBJECT, FOID_GRAPHIC_NODE_OBJECT)))
            GetNodeObject()->SetFlag(NODE_WIDGET_OPTION);
    }

    // Icons precede items, since a stored empty slot takes the id that the EmptySlot icon has at
    // that moment.
    LoadIcons(*section);
    for (auto remaining = section->Read<int32_t>(); remaining > 0 && !section->IsWrongFormat(); --remaining)
        LoadItem(*section);
    if (version >= kVersionWithAutoArrange)
        *section >> m_autoArrange;
    if (version >= kVersionWithClamp)
        *section >> m_clampViewport;
}

// Clears all ids before reading, so that none still names an icon just deleted. For EmptySlot this
// also carries the slots already in the list along: SetIcon turns their id from the old icon to
// null, and then from null to the new icon.
void CListBox::LoadIcons(CParamSet& section)
{
    DeleteCreatedHereIcons();
    for (uint32_t kind = 0; kind < kListIconCount; ++kind)
        SetIcon(static_cast<ListIcon>(kind), {});

    for (auto remaining = section.Read<int32_t>(); remaining > 0 && !section.IsWrongFormat(); --remaining) {
        // Unsigned, so that one comparison rejects both ends: a stored -1 becomes 4294967295 and
        // fails the test against kListIconCount.
        const auto kind = static_cast<uint32_t>(section.Read<int32_t>());
        const SStoredPart icon = ReadStoredPart(GetGlobalData(), section);
        // Recorded before the kind is checked, so an icon that was created for an unusable kind is
        // still deleted later.
        if (icon.createdHere)
            m_createdIcons.push_back(icon.id);
        if (!icon.id.IsNull() && Verify(kind < kListIconCount))
            SetIcon(static_cast<ListIcon>(kind), icon.id);
    }
}

// A leading true means a reference by name to an object that exists elsewhere, which the list
// never comes to own; a name that finds nothing is skipped. A leading false is followed by a kind
// and, unless that is kEmptySlotKind, by the item's own data.
void CListBox::LoadItem(CParamSet& section)
{
    if (section.Read(false)) {
        const auto name = section.Read<CBaseName>();
        if (!name.GetName(true).empty())
            LogDebug("CListBox::LoadProperty - local name is not supported.");
        else if (const CGeneralID<1000> id = FindNamedPart(GetGlobalData(), name.GetName(false)); !id.IsNull())
            AppendItem(id, false);
        return;
    }

    const auto kind = section.Read<int32_t>();
    if (section.IsWrongFormat())
        return;
    if (kind == kEmptySlotKind) {
        AppendItem(GetIcon(ListIcon::EmptySlot), false);
    } else if (const CGeneralID<1000> id = ReadPart(GetGlobalData(), section, kind); !id.IsNull()) {
        // The object just read belongs to nobody until the append succeeds, so it is deleted here
        // when the data was broken or the list refused it.
        if (section.IsWrongFormat() || IsFailed(AppendItem(id, true)))
            DeletePart(*this, id);
    }
}

Result CListBox::SaveProperty(CDataStorage* storage) const
{
    // A list that is reached again while it saves, through its own items, skips its section and
    // writes only the base's part; otherwise the nesting would not end.
    if (storage && !m_saving) {
        const CScopedValue saving(m_saving, true);
        CParamSet& section = storage->WriteSection(kSection, kVersionWithClamp);
        section << m_limitRow << m_limitColumn << m_itemSize.cx << m_itemSize.cy << m_margin << m_gap
                << m_multipleSelection << (GetNodeObject() && GetNodeObject()->HasFlag(NODE_WIDGET_OPTION))
                << m_mustHaveOneSelection << m_maxSlotSize;
        SaveIcons(section);
        SaveItems(section);
        section << m_autoArrange << m_clampViewport;
    }
    return CFrameBase::SaveProperty(storage);
}

void CListBox::SaveIcons(CParamSet& section) const
{
    const auto exists = [&](const CGeneralID<1000>& id) { return FindPart(GetGlobalData(), id) != nullptr; };
    // The count must equal the number of entries written below, since the loader relies on it.
    // Both therefore leave out ids whose object cannot be found.
    section << static_cast<int32_t>(std::ranges::count_if(m_icons, exists));
    for (uint32_t kind = 0; kind < kListIconCount; ++kind) {
        if (const CGraphicObject* icon = FindPart(GetGlobalData(), m_icons[kind]))
            WriteNestedProperties(GetGlobalData(), section << static_cast<int32_t>(kind) << false, *icon);
    }
}

void CListBox::SaveItems(CParamSet& section) const
{
    const auto exists = [&](const CListItem& item) { return FindPart(GetGlobalData(), item.id) != nullptr; };
    section << static_cast<int32_t>(std::ranges::count_if(m_items, exists));
    for (const CListItem& item : m_items) {
        if (const CGraphicObject* object = FindPart(GetGlobalData(), item.id))
            WriteNestedProperties(GetGlobalData(), section << false << int32_t{object->GetFOID()}, *object);
    }
}

// Icons

void CListBox::SetIcon(ListIcon kind, const CGeneralID<1000>& id)
{
    // Empty slots store the icon's id itself, so those in m_items have to be moved from the old id
    // to the new one. The index is not checked here: the kind must be below kListIconCount.
    const CGeneralID<1000> old = std::exchange(m_icons[static_cast<size_t>(kind)], id);
    if (kind != ListIcon::EmptySlot)
        return;
    for (CListItem& item : m_items) {
        if (item.id == old)
            item.id = id;
    }
    m_positionsStale = true;
}

void CListBox::DeleteCreatedHereIcons()
{
    // The list of ids is emptied before the first deletion, so code run by a deletion cannot meet
    // the same ids here again.
    for (const CGeneralID<1000>& id : std::exchange(m_createdIcons, {}))
        DeletePart(*this, id);
}

// Items

int64_t CListBox::GetCapacity() const
{
    // Without both limits the grid is unbounded. With 3 rows, 4 columns and a maximum of 10 the
    // capacity is 10; with a maximum of -1 it is 12; a maximum of 0 admits nothing.
    const int64_t grid = m_limitRow > 0 && m_limitColumn > 0 ? int64_t{m_limitRow} * m_limitColumn : INT32_MAX;
    return std::min<int64_t>(grid, m_maxSlotSize >= 0 ? m_maxSlotSize : INT32_MAX);
}

int CListBox::GetIndex(int row, int column) const
{
    if ((m_limitRow > 0 && row >= m_limitRow) || (m_limitColumn > 0 && column >= m_limitColumn))
        return kNoItem;
    // With a column limit the items run along the rows: for 4 columns, row 2 and column 1 give 2 *
    // 4 + 1 = 9. Otherwise they run down the columns: for 3 rows, row 1 and column 2 give 1 + 2 *
    // 3 = 7.
    return Saturate(m_limitColumn > 0 ? int64_t{row} * m_limitColumn + column : row + int64_t{column} * m_limitRow);
}

int CListBox::FindItem(const CGeneralID<1000>& id) const
{
    const auto item = std::ranges::find(m_items, id, &CListItem::id);
    return item != m_items.end() ? static_cast<int>(item - m_items.begin()) : kNoItem;
}

Result CListBox::CheckInsertItem(const CGeneralID<1000>& id, bool checkLimits) const
{
    // Tested first, so a full list answers RESULT_LIST_FULL even for an object that it holds.
    // SetItem turns this test off, as a replacement does not make the list longer.
    if (checkLimits && GetTotalItems() >= GetCapacity())
        return RESULT_LIST_FULL;
    return m_listed.contains(id) ? RESULT_EXISTS : RESULT_OK;
}

// The id of the empty slots stays out of m_listed, which lets it occur many times while other
// objects are listed once. Size changes are listened to only when the items have no common size,
// since then the layout depends on each object.
void CListBox::Adopt(const CGeneralID<1000>& id, bool createdHere)
{
    m_positionsStale = true;
    if (createdHere)
        m_createdItems.insert(id);
    if (id == GetIcon(ListIcon::EmptySlot))
        return;
    m_listed.insert(id);
    if (CGraphicObject* object = HasUniformItemSize() ? nullptr : FindPart(GetGlobalData(), id)) {
        object->RegisterMessageProc(MSG_VIEW_RECT_CHANGED, MakeBaseHandler(this, &CListBox::ItemResizedHandler),
                                    GetHandlerKey());
    }
}

// Does not touch m_createdItems; RemoveItem and ResetAllItems settle ownership themselves.
void CListBox::Forget(const CGeneralID<1000>& id)
{
    m_positionsStale = true;
    m_listed.erase(id);
    if (CGraphicObject* object = FindPart(GetGlobalData(), id))
        object->UnregisterMessageProc(MSG_VIEW_RECT_CHANGED, GetHandlerKey());
}

Result CListBox::InsertItem(int index, const CGeneralID<1000>& id, bool createdHere)
{
    if (const Result result = CheckInsertItem(id, true); IsFailed(result))
        return result;
    if (index < 0)
        index = GetTotalItems();
    // Bounds the padding as well as the index: in an empty list without limits, index 70000 would
    // need 70000 empty slots, more than kMaxPadding, and is refused.
    if (index >= GetCapacity() || index - GetTotalItems() > kMaxPadding)
        return RESULT_LIST_FULL;

    // With 3 items and index 6, this adds empty slots 3 to 5, and the new item then lands at 6.
    if (index > GetTotalItems())
        m_items.resize(static_cast<size_t>(index), CListItem(GetIcon(ListIcon::EmptySlot)));
    m_items.emplace(m_items.begin() + index, id);
    Adopt(id, createdHere);
    return RESULT_OK;
}

Result CListBox::SetItem(int index, const CGeneralID<1000>& id, bool createdHere)
{
    if (const Result result = CheckInsertItem(id, false); IsFailed(result))
        return result;
    if (!HasItem(index)) {
        LogDebug("CListBox::SetItem - index from (row, column) is out of range.");
        return RESULT_FAIL;
    }
    // The whole record is replaced, so the old item's state, such as its selection, goes with it
    // and no deselection is announced.
    Forget(std::exchange(m_items[index], CListItem(id)).id);
    Adopt(id, createdHere);
    return RESULT_OK;
}

Result CListBox::SetEmptyItem(int index)
{
    if (!HasItem(index)) {
        LogDebug("CListBox::SetEmptyItem - index from (row, column) is out of range.");
        return RESULT_FAIL;
    }
    if (GetIcon(ListIcon::EmptySlot).IsNull()) {
        LogDebug("CListBox::SetEmptyItem - empty icon is not found.");
        return RESULT_NOT_HANDLED;
    }
    Forget(std::exchange(m_items[index], MakeEmptySlot()).id);
    return RESULT_OK;
}

// The id is taken by value because it is still needed after the record is gone; a reference into
// m_items would by then name another item.
Result CListBox::RemoveItem(CGeneralID<1000> id, bool keepSlot)
{
    SItemRef item{id, FindItem(id)};
    if (item.index == kNoItem)
        return RESULT_NOT_HANDLED;
    const CDeletionPin pin;
    // Deselected while still listed, so that handlers can find the item. They may also move or
    // remove it, hence the new look-up before the record is touched.
    ResetOneSelection(item, true);
    if (!Locate(item))
        return RESULT_OK;

    // Keeping the slot leaves the later indexes as they are; erasing it moves each of them down by
    // one.
    if (keepSlot)
        m_items[item.index] = MakeEmptySlot();
    else
        m_items.erase(m_items.begin() + item.index);
    Forget(id);
    if (m_createdItems.erase(id) > 0)
        DeletePart(*this, id);
    return RESULT_OK;
}

Result CListBox::ResetAllItems()
{
    const CDeletionPin pin;
    m_positionsStale = true;
    for (const CListItem& item : std::exchange(m_items, {}))
        Forget(item.id);
    // Last, since the items' scripts may fill the list again as they go.
    for (const CGeneralID<1000>& id : std::exchange(m_createdItems, {}))
        DeletePart(*this, id);
    return RESULT_OK;
}

Result CListBox::SwapItem(int a, int b)
{
    if (!Verify(a >= 0 && b >= 0))
        return RESULT_FAIL;
    // The larger index decides whether the list must grow. Swapping 1 and 5 among 3 items first
    // adds empty slots 3 to 5, after which both indexes are valid.
    if (const int last = std::max(a, b); !HasItem(last)) {
        if (const Result result = InsertItem(last, GetIcon(ListIcon::EmptySlot), false); IsFailed(result))
            return result;
    }
    std::swap(m_items[a], m_items[b]);
    m_positionsStale = true;

    // Sent straight to the owner, as MessageProc does not forward this message.
    CTemplateMessageData2<int, int> swapped(a, b);
    SendToOwner(GetID(), MSG_LIST_SWAP, &swapped);
    return RESULT_OK;
}

} // namespace zarn

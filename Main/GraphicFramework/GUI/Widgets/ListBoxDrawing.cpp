/*
 * Runs and draws the slots listed in m_visibleSlots, after asking for a fresh layout. Each slot is
 * drawn by a message that the list sends to itself, so a handler can take over the drawing of an
 * item; unhandled, it comes back through MessageProc to RenderItem. The state icons are drawn
 * around that message, under or over the item. Items and icons alike end in RenderBaseID, which
 * places an object just before rendering it.
 */
#include "Include/ScopedValue.h"
#include "Main/GraphicFramework/GUI/Frame/FrameViewportGuard.h"
#include "Main/GraphicFramework/GUI/Widgets/ListBox.h"
#include "Main/GraphicFramework/GUI/Widgets/WidgetSupport.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

namespace zarn {

namespace {

struct SStateIcon {
    ListItemFlag flag;
    ListIcon icon;
};

/// In the order of drawing. Where the first is drawn, it stands for the others.
constexpr SStateIcon kStateIcons[] = {
    {LIST_ITEM_DISABLED, ListIcon::Disabled},
    {LIST_ITEM_SELECTED, ListIcon::Selected},
    {LIST_ITEM_UNDER_POINTER, ListIcon::UnderPointer},
};

/// An icon of a lower render order goes under the items.
constexpr uint32_t kItemOrder = MakeRenderOrder(RENDER_ORDER_DEFAULT, 0);

} // namespace

// Both passes go by index and check each slot, since a handler may change the items in their midst.

Result CListBox::InnerRun(const SRunTimeData& time)
{
    if (m_running)
        return RESULT_OK;
    const CScopedValue running(m_running, true);
    CFrameBase::InnerRun(time);
    RecalcListBox();

    // Collects the flags of all visible slots, so that a state icon is run once in a pass however
    // many items show it. Three selected items still run the Selected icon once.
    uint8_t states = 0;
    for (size_t i = 0; i < m_visibleSlots.size() && m_visibleSlots[i] < GetSlotCount(); ++i) {
        // Flag and id are read before the object runs, since its handlers may change the items and
        // leave this reference dangling.
        const CListItem& item = GetSlot(m_visibleSlots[i]);
        states |= item.GetFlag();
        RunPart(FindPart(GetGlobalData(), item.id), time);
    }
    for (const auto& [flag, icon] : kStateIcons) {
        if (states & flag)
            RunPart(FindPart(GetGlobalData(), GetIcon(icon)), time);
    }
    return RESULT_OK;
}

Result CListBox::InnerRender(CWindowManagerBase* manager)
{
    if (m_drawing)
        return RESULT_OK;
    const CScopedValue drawing(m_drawing, true);
    const CFrameViewportGuard clip(manager, this, {});
    if (!clip.IsDrawing())
        return RESULT_FAIL;
    if (const Result result = CFrameBase::InnerRender(manager); IsFailed(result))
        return result;

    RecalcListBox();
    const CRect4 viewport = GetCurrentViewport();
    for (size_t i = 0; i < m_visibleSlots.size() && m_visibleSlots[i] < GetSlotCount(); ++i) {
        // A copy, because the position relative to the viewport is for this drawing only and must
        // not enter the stored layout. It also stays valid if a handler changes the items.
        CListItem item = GetSlot(m_visibleSlots[i]);
        item.SetPositionRelativeToViewport(viewport);
        RenderSlot(manager, item);
    }
    return RESULT_OK;
}

void CListBox::RenderSlot(CWindowManagerBase* manager, const CListItem& item)
{
    // Holds the states whose icon is still to be drawn. Drawing clears the bit, so the second pass
    // takes only what the first left: for an item both selected and under the pointer, with only
    // the Selected icon of lower order, the first pass draws that one and the second the other.
    uint8_t undrawn = item.GetFlag();
    const auto renderIcons = [&](bool underItem) {
        for (const auto& [flag, kind] : kStateIcons) {
            const CGraphicObject* icon = (undrawn & flag) ? FindPart(GetGlobalData(), GetIcon(kind)) : nullptr;
            if (!icon || (underItem && icon->GetRenderOrder(false) >= kItemOrder))
                continue;
            undrawn &= static_cast<uint8_t>(~flag);
            // Without a common item size, the icon is given the size of this very item; otherwise
            // it keeps its own.
            RenderBaseID(manager, GetIcon(kind), item.position, HasUniformItemSize() ? nullptr : &item.size);
            if (kind == ListIcon::Disabled)
                break;
        }
    };

    renderIcons(true);
    CTemplateMessageData2<CWindowManagerBase*, CListItem> data(manager, item);
    SendToSelf(MSG_LIST_RENDER_ITEM, &data);
    renderIcons(false);
}

/// What MSG_LIST_RENDER_ITEM does when nobody handles it.
Result CListBox::RenderItem(CMessageData* data)
{
    const auto* request = PayloadOf<CWindowManagerBase*, CListItem>(data);
    if (!Verify(request))
        return RESULT_INVALID_CALL;
    const CListItem& item = request->second;
    // A null id is an empty slot without an icon: there is nothing to draw, and that counts as
    // success.
    return item.id.IsNull() ? RESULT_OK : RenderBaseID(request->first, item.id, item.position);
}

// One icon object serves many slots, so size and place hold only for the render call that follows
// and must be set anew each time.
Result CListBox::RenderBaseID(CWindowManagerBase* manager, const CGeneralID<1000>& id, const CPoint2& position,
                              const tagSIZE* size)
{
    CGraphicObject* object = FindPart(GetGlobalData(), id);
    if (!Verify(object))
        return RESULT_INVALID_CALL;
    if (CBoundingInterface* bounding = size ? object->GetBoundingInterface() : nullptr) {
        CRect4 rect = bounding->GetViewRect();
        rect.Set(static_cast<uint32_t>(size->cx), static_cast<uint32_t>(size->cy));
        bounding->SetViewRect(rect);
    }

    const CRect4 area = GetListBoxRect();
    if (!PlacePart(*this, *object, position, &area))
        return RESULT_FAIL;
    object->Render(manager, false, true);
    return RESULT_OK;
}

} // namespace zarn

// Texts, buttons, list boxes and scroll bars: see docs/reference/widgets.md.

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicFramework/GUI/Widgets/Button.h"
#include "Main/GraphicFramework/GUI/Widgets/EditBox.h"
#include "Main/GraphicFramework/GUI/Widgets/ListBox.h"
#include "Main/GraphicFramework/GUI/Widgets/ScrollBar.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Rendering/Components/Render2D.h"

#include <optional>

namespace zarn {
namespace {

// Texts

int GlueSetGUIText(CGlueCall& call)
{
    // Each channel keeps its low eight bits only, so 300 becomes 44 and -1 becomes 255. The script
    // cannot set the 0xFF part.
    const STRING text = call.GetStringArgument(3);
    const auto channel = [&](int index) { return static_cast<uint8_t>(call.GetIntegerArgument(index)); };
    // Stays empty when argument 4 is nil, which is how a script changes the text without naming a
    // colour. Arguments 5 and 6 are not looked at then.
    std::optional<uint32_t> color;
    if (!call.IsNilArgument(4))
        color = PackColor(0xFF, channel(4), channel(5), channel(6));

    const CDeletionPin pin;
    // A missing object does not end the function here. The null goes on into GraphicOf and
    // RenderOf, so both must accept it.
    CBase* object = Require(call, call.FindBase(1), kChecked);
    // The edit box is tried before the label, and GetGUIText must keep the same order to read what
    // was written here. An edit box takes the optional colour as it is; a label needs a definite
    // one, so its present colour stands in.
    if (auto* editBox = dynamic_cast<CEditBox*>(GraphicOf(object)))
        editBox->SetText(text, color);
    else if (auto* label = dynamic_cast<CRender2D*>(RenderOf(object)))
        label->SetGUIText(text, color.value_or(label->GetTextColor()));
    return 0;
}

// Gives one result in every case: an object that is missing, or is neither an edit box nor a
// label, answers with an empty string.
int GlueGetGUIText(CGlueCall& call)
{
    CBase* object = call.FindBase(1);
    if (const auto* editBox = dynamic_cast<CEditBox*>(GraphicOf(object)))
        return call.Return(editBox->GetText());
    const auto* label = dynamic_cast<CRender2D*>(RenderOf(object));
    return call.Return(label ? label->GetText() : STRING());
}

// Buttons

int GlueEnableButton(CGlueCall& call)
{
    if (auto* button = FindGraphic<CButton>(call, 1, kChecked))
        button->Enable(call.GetBooleanArgument(3));
    return 0;
}

// The state is checked before the cast, since only values below kButtonStateCount name a state. A
// state out of range also ends the call before the properties are read.
int GlueSetStateProperty(CGlueCall& call)
{
    const unsigned state = call.GetUnsignedArgument(3);
    CDataStorage properties(call.GetGlobalData());
    if (!Verify(state < kButtonStateCount) || !call.RequirePropertiesArgument(4, properties))
        return 0;
    const CDeletionPin pin;
    if (auto* button = FindGraphic<CButton>(call, 1, kChecked))
        button->SetButtonStateProperty(static_cast<ButtonState>(state), &properties);
    return 0;
}

// Argument 3 chooses between setting and removing. The properties in argument 4 are required for
// setting only, so a script may leave them out when it removes a tooltip.
int GlueSetTooltip(CGlueCall& call)
{
    const bool set = call.GetBooleanArgument(3);
    CDataStorage properties(call.GetGlobalData());
    if (set && !call.RequirePropertiesArgument(4, properties))
        return 0;
    // The button is looked up as a component under FOID_BUTTON here, not as the object's graphic
    // as in EnableButton.
    auto* button = FindComponent<CButton>(call, 1, FOID_BUTTON, Logged("buttonBase is not found."),
                                          Logged("this is not a button."));
    if (button && set)
        button->SetToolTip(&properties);
    else if (button)
        button->ResetToolTip();
    return 0;
}

// List boxes

CListBox* FindList(const CGlueCall& call, SCallSite site = {})
{
    return FindComponent<CListBox>(call, 1, FOID_LIST_BOX, Logged("pList is null."),
                                   CheckedAndLogged("pList is not a listbox."), site);
}

/// For the functions whose second object is an item, which must exist too.
CListBox* FindListWithItem(const CGlueCall& call, SCallSite site = {})
{
    // Both objects are looked up first, so a missing list is reported by the shared message below
    // and not by the one in FindList. Only the item's existence is tested, not whether it is in
    // the list.
    if (call.FindBase(1) && call.FindBase(3))
        return FindList(call, site);
    call.Fail("pList or pItem is null.");
    return nullptr;
}

// An object ID takes up two arguments: the list is 1 and 2, the item 3 and 4, and so the flag
// comes at 5.
int GlueAppendListItem(CGlueCall& call)
{
    if (CListBox* list = FindListWithItem(call))
        list->AppendItem(call.GetIDArgument(3), call.GetBooleanArgument(5));
    return 0;
}

int GlueInsertListItem(CGlueCall& call)
{
    // The index follows the item in the script's arguments, but goes before it in the call to the
    // list.
    if (CListBox* list = FindListWithItem(call))
        list->InsertItem(call.GetIntegerArgument(5), call.GetIDArgument(3), call.GetBooleanArgument(6));
    return 0;
}

int GlueRemoveListItem(CGlueCall& call)
{
    if (CListBox* list = FindListWithItem(call))
        list->RemoveItem(call.GetIDArgument(3), call.GetBooleanArgument(5));
    return 0;
}

int GlueRemoveAllListItems(CGlueCall& call)
{
    if (CListBox* list = FindList(call))
        list->ResetAllItems();
    return 0;
}

// The list pointer is used again after SelectItem, so the pin has to cover both calls. Bringing
// the item into view is a separate wish, made by argument 5.
int GlueSelectListItem(CGlueCall& call)
{
    const CDeletionPin pin;
    CListBox* list = FindList(call);
    if (!list)
        return 0;
    const int index = call.GetIntegerArgument(3);
    list->SelectItem(index, call.GetBooleanArgument(4), true);
    if (call.GetBooleanArgument(5))
        list->ShowItem(index);
    return 0;
}

int GlueEnableListItem(CGlueCall& call)
{
    if (CListBox* list = FindList(call))
        list->EnableItem(call.GetIntegerArgument(3), call.GetBooleanArgument(4));
    return 0;
}

int GlueGetListItemID(CGlueCall& call)
{
    const CListBox* list = FindList(call);
    if (!list)
        return 0;
    // A null ID is the list's sign for an index without an item. It becomes a failure, so a script
    // does not receive a null ID as a result.
    const CGeneralID<1000> id = list->GetItemID(call.GetIntegerArgument(3));
    return id.IsNull() ? call.Fail("no item at the index.") : call.Return(id);
}

int GlueGetListItemIndex(CGlueCall& call)
{
    const CListBox* list = FindListWithItem(call);
    if (!list)
        return 0;
    // The item exists, as FindListWithItem has checked, but may not be in this list. kNoItem is
    // then turned into a failure, so the script never sees that value as an index.
    const int index = list->FindItem(call.GetIDArgument(3));
    return index == CListBox::kNoItem ? call.Fail("no item.") : call.Return(index);
}

// An empty list gives the result 0, whereas a missing one gives no result.
int GlueGetTotalListItem(CGlueCall& call)
{
    const CListBox* list = FindList(call);
    return list ? call.Return(list->GetTotalItems()) : 0;
}

// Scroll bars

const CScrollBar* FindScrollBar(const CGlueCall& call, SCallSite site = {})
{
    // Both failures are reported in here, so the callers only have to return 0 on null.
    return FindGraphic<CScrollBar>(call, 1, CheckedAndLogged("can not find pBase."),
                                   CheckedAndLogged("can not find pScrollbar."), site);
}

int GlueGetScrollbarPos(CGlueCall& call)
{
    const CScrollBar* bar = FindScrollBar(call);
    return bar ? call.Return(bar->GetPositionByRatio()) : 0;
}

int GlueGetScrollbarButton(CGlueCall& call)
{
    const CScrollBar* bar = FindScrollBar(call);
    return bar ? call.Return(bar->GetButton(static_cast<ScrollbarButton>(call.GetUnsignedArgument(3)))) : 0;
}

// Scripts pass arguments by position, so the numbers read above are part of each function's
// contract. A new argument can only go at the end: putting one before the flag of AppendListItem
// would move that flag from 5 and change what existing calls mean.
constexpr SGlueFunction kFunctions[] = {
    {"SetGUIText", GlueSetGUIText},
    {"GetGUIText", GlueGetGUIText},
    {"EnableButton", GlueEnableButton},
    {"SetStateProperty", GlueSetStateProperty},
    {"SetTooltip", GlueSetTooltip},
    {"AppendListItem", GlueAppendListItem},
    {"InsertListItem", GlueInsertListItem},
    {"RemoveListItem", GlueRemoveListItem},
    {"RemoveAllListItems", GlueRemoveAllListItems},
    {"SelectListItem", GlueSelectListItem},
    {"EnableListItem", GlueEnableListItem},
    {"GetListItemID", GlueGetListItemID},
    {"GetListItemIndex", GlueGetListItemIndex},
    {"GetTotalListItem", GlueGetTotalListItem},
    {"GetScrollbarPos", GlueGetScrollbarPos},
    {"GetScrollbarButton", GlueGetScrollbarButton},
};

} // namespace

void AddWidgetFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn

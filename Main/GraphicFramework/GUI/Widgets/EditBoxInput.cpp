#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/Utf8.h"
#include "Main/GraphicFramework/GUI/Input/HostMessage.h"
#include "Main/GraphicFramework/GUI/Input/TextInput.h"
#include "Main/GraphicFramework/GUI/Widgets/EditBox.h"
#include "Main/GraphicFramework/Scene/Host/BrowserNotifier.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

namespace zarn {

namespace {

enum VirtualKey : uintptr_t {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_SHIFT = 16,
    KEY_CONTROL = 17,
    KEY_END = 35,
    KEY_HOME = 36,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
    KEY_DELETE = 46,
};

constexpr uintptr_t kLeftButtonHeld = 0x1;
/// So soon after a double click, a press on the selected word selects everything.
constexpr uint32_t kThirdClickTime = 200;

} // namespace

void CEditBox::RegisterInputHandlers()
{
    RegisterMessageProc(MSG_SET_FOCUSED, this, &CEditBox::SetFocusedHandler);
    RegisterMessageProc(MSG_RESET_FOCUSED, this, &CEditBox::ResetFocusedHandler);
    RegisterMessageProc(MSG_PARENT_FLAG_CHANGED, this, &CEditBox::ParentThisFlagChangedHandler);
    RegisterMessageProc(MSG_IME_CHAR, this, &CEditBox::InsertCharacterHandler);
    RegisterMessageProc(MSG_KEY_DOWN, this, &CEditBox::KeyDownHandler);
    RegisterMessageProc(MSG_KEY_UP, this, &CEditBox::KeyIgnoreHandler);
    RegisterMessageProc(MSG_KEY_CHAR, this, &CEditBox::KeyIgnoreHandler);
}

// The pointer

Result CEditBox::MouseEvent(const CGeneralID<1000>& /*sender*/, int message, CMessageData* data)
{
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input && GetBoundingInterface()))
        return RESULT_INVALID_CALL;
    RecalcEditBox();
    const CRect4 area = GetEditBoxRect(false);
    const CPoint2 point =
        GetBoundingInterface()->GetWindow2Local(input->GetMousePoint()) - CPoint2(area.left, area.top);

    switch (message) {
    case MSG_LBUTTON_DOWN:
    case MSG_RBUTTON_DOWN:
        return ButtonDown(point);
    case MSG_LBUTTON_UP:
    case MSG_RBUTTON_UP:
        return ButtonUp(point);
    case MSG_LBUTTON_DBLCLK:
    case MSG_RBUTTON_DBLCLK:
        return DBClick(point);
    case MSG_MOUSE_MOVE:
        return MouseMove(point, input->wparam);
    default:
        return TakesPointerAt(point);
    }
}

Result CEditBox::TakesPointerAt(const CPoint2& point) const
{
    // With the focus it is offered all of them: those elsewhere, such as the release of a button, are others'.
    return GetEditBoxRect(true).IsIn(point) ? RESULT_OK : RESULT_NOT_HANDLED;
}

Result CEditBox::ButtonDown(const CPoint2& point)
{
    CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    if (!Verify(manager))
        return RESULT_INVALID_CALL;
    if (!GetEditBoxRect(true).IsIn(point)) {
        EndSelection();
        GiveUpFocus();
        return RESULT_FAIL;
    }

    manager->SetFocus(GetID());
    RecalcEditBox(); // Whoever heard of the focus may have set the text.
    const int index = PickUp(point);
    const SEntryRange selection = GetSelectionRange();
    const bool isThirdClick = m_wordSelectionTime && CStopwatch::GetTime() - *m_wordSelectionTime < kThirdClickTime &&
                              selection.first <= index && index <= selection.last;
    EndSelection();
    if (isThirdClick)
        StartSelection(0);
    m_composingLength = 0; // What has been composed stays where it is, as plain text.
    SetCaretPos(isThirdClick ? m_layout.GetLastCharacterPosIndex() : index);
    return RESULT_OK;
}

/// Selects a word. Only the blank separates words.
Result CEditBox::DBClick(const CPoint2& point)
{
    if (!GetEditBoxRect(true).IsIn(point))
        return RESULT_FAIL;
    EndSelection();

    const std::string_view text = m_text;
    const auto byte = static_cast<size_t>(m_layout.GetCharacterPos(PickUp(point)).byte);
    const size_t blankBefore = text.rfind(' ', byte);
    const size_t begin = blankBefore == std::string_view::npos ? 0 : blankBefore + 1;
    const size_t end = std::min(text.find(' ', byte), text.size());
    if (begin < end) {
        StartSelection(m_layout.FindCharacterPosIndex(static_cast<unsigned>(begin)));
        SetCaretPos(m_layout.FindCharacterPosIndex(static_cast<unsigned>(end)));
        m_wordSelectionTime = CStopwatch::GetTime();
    }
    return RESULT_OK;
}

Result CEditBox::MouseMove(const CPoint2& point, uintptr_t buttons)
{
    if (!(buttons & kLeftButtonHeld))
        return GetEditBoxRect(true).IsIn(point) ? RESULT_OK : RESULT_NOT_HANDLED;
    StartSelection(m_caret);
    SetCaretPos(PickUp(point));
    return RESULT_OK;
}

// Keys

Result CEditBox::KeyDownHandler(CMessageData* data)
{
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input))
        return RESULT_INVALID_CALL;
    RecalcEditBox();

    const bool used = ApplyKey(input->wparam);
    if (used)
        m_unfinishedCharacter.Clear();
    if (input->wparam != KEY_CONTROL)
        EndSelection();
    return used ? RESULT_INPUT_SEEN : RESULT_OK;
}

bool CEditBox::ApplyKey(uintptr_t key)
{
    switch (key) {
    case KEY_BACKSPACE:
    case KEY_DELETE:
        DeleteCharacter(key == KEY_BACKSPACE);
        return true;
    case KEY_TAB:
        CancelComposition();
        return true;
    case KEY_ENTER:
        CancelComposition();
        if (!m_layoutSettings.multiLine && SendToSelf(MSG_EDIT_ENTER) == RESULT_NOT_HANDLED)
            SendToOwner(GetID(), MSG_EDIT_ENTER, nullptr);
        return true;
    case KEY_SHIFT:
        return false;
    case KEY_CONTROL:
        return true;
    case KEY_END:
    case KEY_HOME:
    case KEY_LEFT:
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_DOWN:
        CancelComposition();
        SetCaretPos(FindCaretTarget(key));
        return true;
    default:
        // The text of the key follows in a message of its own, and takes the place of the selection.
        if (IsSelectionMode())
            DeleteCharacter(false);
        return false;
    }
}

int CEditBox::FindCaretTarget(uintptr_t key) const
{
    const int line = m_layout.GetCharacterPos(m_caret).line;
    switch (key) {
    case KEY_END:
        return m_layout.GetLastCharacterPosIndexInLine(line);
    case KEY_HOME:
        return m_layout.GetFirstCharacterPosIndexInLine(line);
    case KEY_LEFT:
        return m_layout.GetPrevStringCharacterPosIndex(m_caret);
    case KEY_RIGHT:
        return m_layout.GetNextStringCharacterPosIndex(m_caret);
    default:
        return m_layout.GetCaretPosIndexUpToLine(m_caret, key == KEY_UP ? 1 : -1);
    }
}

// Text

void CEditBox::CancelComposition()
{
    if (IsInsertingCharacters())
        SetCurInsertingString({});
}

Result CEditBox::InsertCharacterHandler(CMessageData* data)
{
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input))
        return RESULT_INVALID_CALL;
    const std::optional<STextInput> typed = STextInput::Read(*input);
    if (!Verify(typed.has_value()))
        return RESULT_FAIL;
    EndSelection();
    RecalcEditBox();

    switch (typed->kind) {
    case STextInput::Kind::Composing:
        SetCurInsertingString(typed->text);
        break;
    case STextInput::Kind::Character:
        if (input->wparam != KEY_ENTER)
            InsertTypedBytes(typed->text);
        else if (m_layoutSettings.multiLine)
            InsertTypedBytes("\n");
        break;
    case STextInput::Kind::Composition:
        m_unfinishedCharacter.Clear();
        ReplaceBytes({0, m_text.GetLength()}, typed->text, typed->text.GetLength());
        break;
    case STextInput::Kind::EndComposition:
        GiveUpFocus();
        break;
    }
    return RESULT_OK;
}

/// A character goes in when it is whole, so that the limit takes all of it or none.
void CEditBox::InsertTypedBytes(const STRING& bytes)
{
    const STRING typed = m_unfinishedCharacter + bytes;
    const unsigned whole = typed.GetLength() - Utf8UnfinishedLength(typed);
    m_unfinishedCharacter = typed.SubStr(whole);
    if (whole > 0)
        InsertCharacter(typed.SubStr(0, whole));
}

// The focus

Result CEditBox::SetFocusedHandler()
{
    m_focused = true;
    ShowIcon(EditBoxIcon::Caret, true);
    // A copy: the host may type before it returns.
    if (CBrowserNotifier* host = GetBrowserNotifier(GetGlobalData()))
        host->NotifyToBrowser("_SHOW_KEYBOARD", STRING(m_text).c_str());
    return RESULT_OK;
}

Result CEditBox::ResetFocusedHandler()
{
    m_focused = false;
    m_unfinishedCharacter.Clear();
    ShowIcon(EditBoxIcon::Caret, false);
    HideKeyboard();
    return RESULT_OK;
}

void CEditBox::HideKeyboard() const
{
    if (CBrowserNotifier* host = GetBrowserNotifier(GetGlobalData()))
        host->NotifyToBrowser("_HIDE_KEYBOARD", nullptr);
}

Result CEditBox::ParentThisFlagChangedHandler(CMessageData* data)
{
    const auto* change = PayloadOf<unsigned, bool>(data);
    if (change && change->second && (change->first & NODE_HIDDEN))
        GiveUpFocus();
    return RESULT_OK;
}

void CEditBox::GiveUpFocus()
{
    if (CWindowManagerBase* manager = GetWindowManager(GetGlobalData()); Verify(manager))
        manager->ResetFocus(GetID());
}

} // namespace zarn

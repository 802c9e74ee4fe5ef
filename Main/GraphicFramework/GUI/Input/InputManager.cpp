/*
 * Takes a host message through WindowProc, which updates the pointer position and passes the
 * message to Translate or, for text, to TranslateIME. These build the engine messages, including
 * clicks and completed key presses that the host does not send itself. SendMessageToReceiver then
 * offers each one to the focus, normal and window orders in turn until a receiver succeeds.
 * Receivers are held by id and looked up at delivery, so an object may vanish without signing off.
 * The front of the focus list holds the focus, and the entries beneath it wait to get it back.
 */
#include "Main/GraphicFramework/GUI/Input/InputManager.h"

#include "Base/BaseFramework/Messages/TouchesMessageData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Main/GraphicFramework/GUI/Input/TextInput.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

#include <algorithm>

namespace zarn {

namespace {

struct STranslation {
    unsigned host;
    int engine;
};

// Read in both directions. The middle button has no entry, so its messages reach no receiver,
// though they still pass the click detectors and cancel a click in progress.
constexpr STranslation kTranslations[] = {
    {HOST_KEY_DOWN, MSG_KEY_DOWN},         {HOST_KEY_UP, MSG_KEY_UP},         {HOST_MOUSE_MOVE, MSG_MOUSE_MOVE},
    {HOST_LBUTTON_DOWN, MSG_LBUTTON_DOWN}, {HOST_LBUTTON_UP, MSG_LBUTTON_UP}, {HOST_LBUTTON_DBLCLK, MSG_LBUTTON_DBLCLK},
    {HOST_RBUTTON_DOWN, MSG_RBUTTON_DOWN}, {HOST_RBUTTON_UP, MSG_RBUTTON_UP}, {HOST_RBUTTON_DBLCLK, MSG_RBUTTON_DBLCLK},
    {HOST_MOUSE_WHEEL, MSG_MOUSE_WHEEL},   {HOST_DROP_FILES, MSG_DROP_FILES}, {HOST_TOUCH_BEGIN, MSG_TOUCH_BEGIN},
    {HOST_TOUCH_MOVE, MSG_TOUCH_MOVE},     {HOST_TOUCH_END, MSG_TOUCH_END},
};

// The double click found by the detector and the host's own one end in the same engine message, so
// receivers need not tell them apart.
constexpr CClickDetector::SButton kLeftButton = {HOST_LBUTTON_DOWN, HOST_LBUTTON_UP, HOST_LBUTTON_DBLCLK,
                                                 MSG_LBUTTON_CLICK, MSG_LBUTTON_DBLCLK};
constexpr CClickDetector::SButton kRightButton = {HOST_RBUTTON_DOWN, HOST_RBUTTON_UP, HOST_RBUTTON_DBLCLK,
                                                  MSG_RBUTTON_CLICK, MSG_RBUTTON_DBLCLK};

constexpr InputOrder kOrders[] = {InputOrder::Focus, InputOrder::Normal, InputOrder::Windows};

/// In the lparam of a character: it is a shortcut, not text.
constexpr uintptr_t kAltKeyHeld = 0x20000000;

/// 0 for a message that has no counterpart.
int ToEngineMessage(unsigned message)
{
    const auto* found = std::find_if(std::begin(kTranslations), std::end(kTranslations),
                                     [&](const STranslation& entry) { return entry.host == message; });
    return found != std::end(kTranslations) ? found->engine : 0;
}

std::optional<STextInput> ToTextInput(unsigned message, uintptr_t wparam)
{
    if (message == HOST_IME_COMPOSITION)
        return STextInput{STextInput::Kind::Composition, wparam ? reinterpret_cast<const char*>(wparam) : ""};
    if (message == HOST_IME_END_COMPOSITION)
        return STextInput{STextInput::Kind::EndComposition, {}};
    // Control characters other than the carriage return are no text: a backspace (8) is dropped,
    // while 13 passes.
    if (message != HOST_CHAR || (wparam < ' ' && wparam != '\r'))
        return std::nullopt;
    const char character[] = {static_cast<char>(wparam), '\0'};
    return STextInput{STextInput::Kind::Character, character};
}

void CheckMouseOutside(CBase& receiver, int message, CMessageData* data)
{
    // The receiver has just handled the message and may have been deleted by doing so.
    if (GetMessageGroup(message) != MSG_GROUP_MOUSE || receiver.IsDeleted())
        return;
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    const CBoundingInterface* bounding = BoundingOf(&receiver);
    if (input && bounding && !bounding->CheckInRect(input->GetMousePoint(), true)) {
        // The payload names the message that was delivered, so the receiver can tell a press
        // outside of it from a mere movement.
        CTemplateMessageData<int> delivered(message);
        receiver.MessageProc({}, MSG_MOUSE_OUTSIDE, &delivered);
    }
}

} // namespace

CInputManager::CInputManager(CGlobalData* context)
    : CCommon(context), m_buttons{CClickDetector(kLeftButton), CClickDetector(kRightButton)}
{}

bool CInputManager::IsProcessingMessage(unsigned message)
{
    return IsHostKeyMessage(message) || IsHostPointerMessage(message) || IsHostTouchMessage(message) ||
           message == HOST_DROP_FILES || IsIMEMessage(message);
}

bool CInputManager::IsIMEMessage(unsigned message)
{
    return message == HOST_CHAR || message == HOST_IME_END_COMPOSITION || message == HOST_IME_COMPOSITION ||
           message == HOST_IME_CHAR;
}

unsigned CInputManager::GetWindowMessageFromMessageID(int message)
{
    for (const auto& [host, engine] : kTranslations) {
        if (engine == message)
            return host;
    }
    return 0;
}

void CInputManager::ClearCaptureMessageMap()
{
    m_setCaptureMessages.clear();
    m_releaseCaptureMessages.clear();
}

Result CInputManager::WindowProc(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    // Done ahead of the check of m_processing, so the position stays current while input is
    // switched off. Other messages, such as those of the right button, work with the point stored
    // last.
    if (message == HOST_MOUSE_MOVE || message == HOST_LBUTTON_DOWN || message == HOST_LBUTTON_UP) {
        m_currentPoint = CWindowMessageData(window, wparam, lparam).GetMousePoint();
        if (CWindowManagerBase* manager = GetWindowManager(GetGlobalData()))
            manager->SetCurrentPoint(window, m_currentPoint);
    }

    Result result = RESULT_NOT_HANDLED;
    if (m_processing && IsIMEMessage(message))
        result = TranslateIME(window, message, wparam, lparam);
    else if (m_processing)
        result = Translate(window, message, wparam, lparam);

    // Moved on only after the translation, which compares the two points to recognise a movement
    // that goes nowhere.
    if (IsHostPointerMessage(message))
        m_previousPoint = m_currentPoint;
    return result;
}

Result CInputManager::Translate(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    const CWindowMessageData input(window, wparam, lparam);
    const int translated = ToEngineMessage(message);
    if (IsHostTouchMessage(message)) {
        const CPoint2 point = input.GetMousePoint();
        CTouchesMessageData touches(input, {{static_cast<int32_t>(wparam), point.x, point.y}});
        return SendMessageToReceiver(translated, &touches);
    }
    if (message == HOST_DROP_FILES)
        return SendMessageToReceiver(translated, nullptr);
    // Returns before the detectors see the message. A repeated move to the same point would
    // otherwise count as something between press and release and cancel the click.
    if (message == HOST_MOUSE_MOVE && m_currentPoint == m_previousPoint)
        return RESULT_NOT_HANDLED;

    // A release may complete a click or a key press, which goes ahead of it.
    int completed = 0;
    // Without a time manager every time is 0, so the position alone decides about a double click.
    const uint32_t now = GetTimeManager() ? GetTimeManager()->GetCurrentTime() : 0;
    for (CClickDetector& button : m_buttons) {
        const CClickDetector::SOutcome outcome = button.IssueButtonMessage(message, m_currentPoint, now);
        // The second press ends here and is reported as handled; its release will bring the double
        // click.
        if (outcome.swallowed)
            return RESULT_OK;
        if (outcome.message != 0)
            completed = outcome.message;
    }
    // A set, so the repeated presses of a held key count once. A release yields MSG_KEY_CHAR only
    // if its press was seen here.
    if (message == HOST_KEY_DOWN)
        m_keysDown.insert(wparam);
    else if (message == HOST_KEY_UP && m_keysDown.erase(wparam) > 0)
        completed = MSG_KEY_CHAR;

    Result result = RESULT_NOT_HANDLED;
    // The completed message goes first, so a receiver gets the click before the release. Both are
    // delivered whatever the first one answers, and the result is that of the last.
    for (const int each : {completed, translated}) {
        CWindowMessageData data = input; // Receivers write to it.
        if (each != 0)
            result = SendMessageToReceiver(each, &data);
    }
    // A wheel message that was taken is still left to the host's default handling.
    return message == HOST_MOUSE_WHEEL && IsSucceeded(result) ? RESULT_INPUT_SEEN : result;
}

Result CInputManager::TranslateIME(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    if (lparam & kAltKeyHeld)
        return RESULT_NOT_HANDLED;
    // Answered as seen without a delivery to any receiver.
    if (message == HOST_IME_CHAR)
        return RESULT_INPUT_SEEN;
    const std::optional<STextInput> text = ToTextInput(message, wparam);
    if (!text)
        return RESULT_NOT_HANDLED;

    const CBinarySet extra = text->Write();
    CWindowMessageData data(window, wparam, lparam, &extra);
    return SendMessageToReceiver(MSG_IME_CHAR, &data);
}

Result CInputManager::SendMessageToReceiver(int message, CMessageData* data)
{
    // A failure in one order leads on to the next, so input that the focused object refuses can
    // still reach the normal receivers.
    for (const InputOrder order : kOrders) {
        if (const Result result = SendToOrder(order, message, data); IsSucceeded(result))
            return result;
    }
    return RESULT_NOT_HANDLED;
}

Result CInputManager::SendToOrder(InputOrder order, int message, CMessageData* data)
{
    // A copy, since receivers come and go while they answer.
    for (const CGeneralID<1000>& id : Receivers(ReceiversOf(order))) {
        const CDeletionPin pin;
        CBase* receiver = FindObject(GetGlobalData(), id);
        // The object is gone, so its entry is removed on the way. On the focus stack this hands
        // the focus to the entry beneath, which is also the next one in the copy.
        if (!receiver) {
            UnregisterInputReceiver(id);
            continue;
        }
        const Result result = receiver->MessageProc({}, message, data);
        // Sent whether or not the receiver took the message, but not to receivers that the message
        // did not reach.
        CheckMouseOutside(*receiver, message, data);
        // In the focus order the first living entry answers for the whole stack, and the entries
        // below it are not asked.
        if (IsSucceeded(result) || IsExclusiveReceiver(order))
            return result;
    }
    return RESULT_NOT_HANDLED;
}

bool CInputManager::RegisterInputReceiver(CGeneralID<1000> id, InputOrder order)
{
    Receivers& receivers = ReceiversOf(order);
    if (!IsExclusiveReceiver(order)) {
        // Taking out an earlier entry first makes a repeated registration move the id to the
        // front.
        UnregisterInputReceiver(id);
        receivers.insert(receivers.begin(), id);
        return true;
    }
    // The top is not stacked on itself, and nobody is notified.
    if (IsFocused(id))
        return true;

    // The stack changes first: a handler that moves the focus would otherwise be told of its loss without end.
    const CGeneralID<1000> previous = receivers.empty() ? CGeneralID<1000>() : receivers.front();
    receivers.insert(receivers.begin(), id);
    Notify(previous, MSG_RESET_FOCUSED);
    // The handler of the loss may have moved the focus on, in which case the id no longer has it
    // and must not be told that it does.
    if (IsFocused(id))
        Notify(id, MSG_SET_FOCUSED);
    return true;
}

bool CInputManager::UnregisterInputReceiver(CGeneralID<1000> id)
{
    for (const InputOrder order : kOrders) {
        Receivers& receivers = ReceiversOf(order);
        const auto entry = std::find(receivers.begin(), receivers.end(), id);
        if (entry == receivers.end())
            continue;

        // The successor is read before the erase shifts the entries. With the stack B, A, removing
        // B makes A the successor; removing A uncovers nothing, and the successor stays null.
        const bool uncovers = entry == receivers.begin() && receivers.size() > 1;
        const CGeneralID<1000> successor = uncovers ? receivers[1] : CGeneralID<1000>();
        receivers.erase(entry);
        if (order == InputOrder::Focus) {
            // Sent for an entry further down the stack as well, not just for the top one.
            Notify(id, MSG_RESET_FOCUSED);
            // Asked again after the notification, whose handler may have given the focus to
            // someone else. A null successor fails this test too.
            if (IsFocused(successor))
                Notify(successor, MSG_SET_FOCUSED);
        }
        return true;
    }
    return false;
}

bool CInputManager::ChangeOrder(CGeneralID<1000> id, InputOrder order)
{
    // An id that is registered nowhere is not added.
    return UnregisterInputReceiver(id) && RegisterInputReceiver(id, order);
}

bool CInputManager::IsFocused(const CGeneralID<1000>& id) const
{
    const Receivers& stack = m_receivers[static_cast<size_t>(InputOrder::Focus)];
    return !stack.empty() && stack.front() == id;
}

void CInputManager::Notify(const CGeneralID<1000>& id, int message) const
{
    // The id is null when the focus stack was empty before, so there is no one to tell.
    if (CMainManager* objects = GetMainManager(); objects && !id.IsNull())
        objects->SendMessage({}, id, message);
}

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Main/GraphicFramework/GUI/Input/ClickDetector.h"
#include "Main/GraphicFramework/GUI/Input/HostMessage.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace zarn {

class CMessageData;

/// The turn in which a receiver is offered input.
enum class InputOrder {
    Focus = 0, ///< A stack, of which only the top receives.
    Normal = 1,
    Windows = 2, ///< Where the window manager listens.
};

/// Turns the host's window messages into engine messages, offers each to its receivers until one takes it, and keeps
/// the focus. Owned by the window manager, GL thread only.
class CInputManager : public CCommon {
public:
    explicit CInputManager(CGlobalData* context);

    // The host's messages

    static bool IsProcessingMessage(unsigned message);
    static bool IsIMEMessage(unsigned message);
    /// The host message that is translated into an engine message, or 0.
    static unsigned GetWindowMessageFromMessageID(int message);

    /// Answers what the last delivery did, and RESULT_NOT_HANDLED when there was none.
    Result WindowProc(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam);
    void EnableInputProcessing(bool enable) { m_processing = enable; }
    /// Nothing: the host alone switches its input method.
    void ChangeIMEMode(bool /*native*/) {}

    // Receivers

    /// The id goes ahead of the others of its order. It may stand on the focus stack more than once.
    bool RegisterInputReceiver(CGeneralID<1000> id, InputOrder order);
    /// Removes the first entry of the id, in whichever order. False when there is none.
    bool UnregisterInputReceiver(CGeneralID<1000> id);
    bool ChangeOrder(CGeneralID<1000> id, InputOrder order);
    static bool IsExclusiveReceiver(InputOrder order) { return order == InputOrder::Focus; }

    /// Those concerned are sent MSG_RESET_FOCUSED and MSG_SET_FOCUSED, once the stack has changed.
    bool SetFocus(const CGeneralID<1000>& id) { return RegisterInputReceiver(id, InputOrder::Focus); }
    bool ResetFocus(const CGeneralID<1000>& id) { return UnregisterInputReceiver(id); }
    bool IsFocused(const CGeneralID<1000>& id) const;

    /// Answers the first success. A receiver that the pointer is outside of is also sent MSG_MOUSE_OUTSIDE.
    Result SendMessageToReceiver(int message, CMessageData* data);

    // The messages on which a host would capture the pointer and release it. Ours follow a drag by themselves.

    void AddSetCaptureMessage(unsigned message) { m_setCaptureMessages.insert(message); }
    void AddReleaseCaptureMessage(unsigned message) { m_releaseCaptureMessages.insert(message); }
    bool IsSetCaptureMessage(unsigned message) const { return m_setCaptureMessages.contains(message); }
    bool IsReleaseCaptureMessage(unsigned message) const { return m_releaseCaptureMessages.contains(message); }
    void ClearCaptureMessageMap();

protected:
    virtual Result Translate(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam);
    virtual Result TranslateIME(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam);

private:
    using Receivers = std::vector<CGeneralID<1000>>; ///< The foremost first.

    Receivers& ReceiversOf(InputOrder order) { return m_receivers[static_cast<size_t>(order)]; }
    Result SendToOrder(InputOrder order, int message, CMessageData* data);
    void Notify(const CGeneralID<1000>& id, int message) const;

    std::array<Receivers, 3> m_receivers;
    std::array<CClickDetector, 2> m_buttons;
    std::set<uintptr_t> m_keysDown;
    CPoint2 m_currentPoint;
    CPoint2 m_previousPoint;
    bool m_processing = true;
    std::set<unsigned> m_setCaptureMessages{HOST_LBUTTON_DOWN, HOST_MBUTTON_DOWN, HOST_RBUTTON_DOWN};
    std::set<unsigned> m_releaseCaptureMessages{HOST_LBUTTON_UP, HOST_MBUTTON_UP, HOST_RBUTTON_UP};
};

} // namespace zarn

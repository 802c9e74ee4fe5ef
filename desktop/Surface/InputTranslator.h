#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <vector>

namespace zarn::desktop {

/// The arguments of one `touchMessage`.
struct SHostMessage {
    unsigned message = 0;
    int64_t wparam = 0;
    int64_t lparam = 0;

    bool operator==(const SHostMessage&) const = default;
};

/// Turns a window's pointer, key, text and touch events into the messages that the engine expects of its host.
class CInputTranslator {
public:
    /// Touches arrive as fractions of this size.
    void SetSize(int width, int height);
    /// Text is passed on only while the engine asks for a keyboard.
    void SetTakingText(bool taking) { m_takingText = taking; }

    /// Appends what the event means to the engine, if anything.
    void Translate(const SDL_Event& event, std::vector<SHostMessage>& messages);

private:
    void TranslateButton(const SDL_MouseButtonEvent& event, std::vector<SHostMessage>& messages);
    void TranslateKey(const SDL_KeyboardEvent& event, std::vector<SHostMessage>& messages) const;
    SHostMessage TranslateWheel(const SDL_MouseWheelEvent& event) const;
    SHostMessage TranslateTouch(unsigned message, const SDL_TouchFingerEvent& event) const;

    int m_width = 0;
    int m_height = 0;
    int64_t m_pointer = 0; ///< As an lparam.
    int64_t m_buttons = 0;
    bool m_takingText = false;
};

} // namespace zarn::desktop

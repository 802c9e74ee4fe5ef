/*
 * Translates SDL events into host messages and appends them to the caller's list in the order they
 * come. Translate picks the case by event type, and the helpers build the messages. The held
 * buttons and the last pointer position are kept from event to event, because mouse messages
 * report both, so events must be fed in the order they happened. Those that mean nothing to the
 * engine add nothing.
 */
#include "desktop/Surface/InputTranslator.h"

#include "Main/GraphicFramework/GUI/Input/HostMessage.h"

#include <algorithm>
#include <string_view>

namespace zarn::desktop {
namespace {

constexpr int kWheelNotch = 120;
// 32,767 / 120 gives 273. That many notches make 32,760, which still fits a signed 16-bit number,
// and one more would not.
constexpr int kMaxWheelNotches = INT16_MAX / kWheelNotch;

struct SButton {
    Uint8 button;
    int bit;
    unsigned down; ///< 0 for a button that only shows among those held.
    unsigned up;
};

// The middle button has no messages of its own, but while it is held its bit 0x10 shows in those
// of the mouse.
constexpr SButton kButtons[] = {
    {SDL_BUTTON_LEFT, 0x1, HOST_LBUTTON_DOWN, HOST_LBUTTON_UP},
    {SDL_BUTTON_RIGHT, 0x2, HOST_RBUTTON_DOWN, HOST_RBUTTON_UP},
    {SDL_BUTTON_MIDDLE, 0x10, 0, 0},
};

/// `count` consecutive key codes, and the virtual key of the first.
struct SKeys {
    // A run needs both numberings to rise in step: SDLK_c is SDLK_a + 2, and so becomes 'A' + 2, a
    // 'C'. On the keypad SDL puts 0 after 9, so 0 has an entry apart from the run of 1 to 9.
    SDL_Keycode first;
    int virtualKey;
    int count = 1;
};

constexpr int kReturnKey = 0x0D;

// clang-format off
constexpr SKeys kKeys[] = {
    {SDLK_a, 'A', 26},         {SDLK_0, '0', 10},          {SDLK_F1, 0x70, 12},       {SDLK_SPACE, ' '},
    {SDLK_RETURN, kReturnKey}, {SDLK_KP_ENTER, kReturnKey}, {SDLK_BACKSPACE, 0x08},   {SDLK_TAB, 0x09},
    {SDLK_LSHIFT, 0x10},       {SDLK_RSHIFT, 0x10},        {SDLK_LCTRL, 0x11},        {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12},         {SDLK_RALT, 0x12},          {SDLK_PAUSE, 0x13},        {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, 0x1B},       {SDLK_PAGEUP, 0x21},        {SDLK_PAGEDOWN, 0x22},     {SDLK_END, 0x23},
    {SDLK_HOME, 0x24},         {SDLK_LEFT, 0x25},          {SDLK_UP, 0x26},           {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28},         {SDLK_INSERT, 0x2D},        {SDLK_DELETE, 0x2E},       {SDLK_KP_0, 0x60},
    {SDLK_KP_1, 0x61, 9},      {SDLK_KP_MULTIPLY, 0x6A},   {SDLK_KP_PLUS, 0x6B},      {SDLK_KP_MINUS, 0x6D},
    {SDLK_KP_PERIOD, 0x6E},    {SDLK_KP_DIVIDE, 0x6F},     {SDLK_SEMICOLON, 0xBA},    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},        {SDLK_MINUS, 0xBD},         {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},    {SDLK_LEFTBRACKET, 0xDB},   {SDLK_BACKSLASH, 0xDC},    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};
// clang-format on

/// 0 for a key that has none.
int VirtualKeyOf(SDL_Keycode key)
{
    for (const SKeys& keys : kKeys) {
        if (key >= keys.first && key < keys.first + keys.count)
            return keys.virtualKey + (key - keys.first);
    }
    return 0;
}

int64_t PackPoint(int x, int y)
{
    // x takes the low 16 bits and y the next 16. Narrowing to unsigned first keeps the sign of a
    // negative x out of y: (-1, 2) gives 0x2FFFF.
    return int64_t{static_cast<uint16_t>(y)} << 16 | static_cast<uint16_t>(x);
}

} // namespace

void CInputTranslator::SetSize(int width, int height)
{
    // Only touches are scaled by this. Mouse events bring their position in window units already.
    m_width = width;
    m_height = height;
}

void CInputTranslator::Translate(const SDL_Event& event, std::vector<SHostMessage>& messages)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // Remembered for the wheel, whose message takes its position from here.
        m_pointer = PackPoint(event.motion.x, event.motion.y);
        return messages.push_back({HOST_MOUSE_MOVE, m_buttons, m_pointer});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return TranslateButton(event.button, messages);
    case SDL_MOUSEWHEEL:
        if (event.wheel.y != 0)
            messages.push_back(TranslateWheel(event.wheel));
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(event.key, messages);
    case SDL_TEXTINPUT:
        // Only committed text comes this way. A composition's message would replace all of a box's text.
        for (const unsigned char byte : std::string_view(event.text.text)) {
            // UTF-8 goes out byte by byte, so an é makes two messages, 0xC3 and 0xA9. As unsigned
            // char such bytes stay positive and pass the comparison, which drops control
            // characters.
            if (m_takingText && byte >= ' ')
                messages.push_back({HOST_CHAR, byte});
        }
        return;
    case SDL_FINGERDOWN:
        return messages.push_back(TranslateTouch(HOST_TOUCH_BEGIN, event.tfinger));
    case SDL_FINGERMOTION:
        return messages.push_back(TranslateTouch(HOST_TOUCH_MOVE, event.tfinger));
    case SDL_FINGERUP:
        return messages.push_back(TranslateTouch(HOST_TOUCH_END, event.tfinger));
    }
}

void CInputTranslator::TranslateButton(const SDL_MouseButtonEvent& event, std::vector<SHostMessage>& messages)
{
    // Buttons outside the table are ignored altogether, and leave the kept state as it was.
    const auto* button = std::ranges::find(kButtons, event.button, &SButton::button);
    if (button == std::end(kButtons))
        return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // The state changes before the message is built, so a press includes its own button and a
    // release no longer does. Pressing left while right is held reports 0x3.
    m_buttons = down ? m_buttons | button->bit : m_buttons & ~button->bit;
    m_pointer = PackPoint(event.x, event.y);
    if (const unsigned message = down ? button->down : button->up)
        messages.push_back({message, m_buttons, m_pointer});
}

void CInputTranslator::TranslateKey(const SDL_KeyboardEvent& event, std::vector<SHostMessage>& messages) const
{
    const int key = VirtualKeyOf(event.keysym.sym);
    if (key == 0)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    // The key message comes first, and any character after it. Repeats of a held key arrive as
    // further SDL_KEYDOWN events and pass the same way.
    messages.push_back({down ? HOST_KEY_DOWN : HOST_KEY_UP, key});
    if (!down || !m_takingText)
        return;
    // Translate drops control characters from text, so the carriage return is supplied here, for
    // both Return and the keypad's Enter.
    if (key == kReturnKey)
        messages.push_back({HOST_CHAR, '\r'});
    // As when a phone's keyboard is put away.
    if (event.keysym.sym == SDLK_ESCAPE)
        messages.push_back({HOST_IME_END_COMPOSITION});
}

SHostMessage CInputTranslator::TranslateWheel(const SDL_MouseWheelEvent& event) const
{
    // The limits are symmetric, so the change of sign below cannot leave the range.
    const int notches = std::clamp(event.y, -kMaxWheelNotches, kMaxWheelNotches);
    const int away = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
    // The turn sits above the low 16 bits, which hold the buttons. One notch away from the user
    // with the left button held is 120 * 65,536 + 1, or 0x780001.
    return {HOST_MOUSE_WHEEL, (int64_t{away} * kWheelNotch << 16) + m_buttons, m_pointer};
}

SHostMessage CInputTranslator::TranslateTouch(unsigned message, const SDL_TouchFingerEvent& event) const
{
    // The finger's id goes along as wparam, to tell several touches apart. Half of a width of 800
    // becomes x = 400, and until SetSize is called every touch lands on (0, 0).
    return {message, event.fingerId,
            PackPoint(static_cast<int>(event.x * m_width), static_cast<int>(event.y * m_height))};
}

} // namespace zarn::desktop

/*
 * Feeds hand-made SDL events to the translator and compares the numeric host messages that come
 * out. The fixture is itself a translator, so held buttons, the last point, the size and the text
 * mode carry over from one event to the next, and the order of the checks within a test matters.
 */
#include "desktop/Surface/InputTranslator.h"

#include <gtest/gtest.h>

namespace zarn::desktop {
namespace {

using Messages = std::vector<SHostMessage>;

class CInputTranslatorTest : public testing::Test, protected CInputTranslator {
protected:
    Messages Of(const SDL_Event& event)
    {
        Messages messages;
        Translate(event, messages);
        return messages;
    }

    Messages Key(Uint32 type, SDL_Keycode key) { return Of({.key = {.type = type, .keysym = {.sym = key}}}); }
    Messages Button(Uint32 type, Uint8 button)
    {
        return Of({.button = {.type = type, .button = button, .x = 3, .y = 4}});
    }
};

TEST_F(CInputTranslatorTest, PointerMessagesCarryTheButtonsHeldAndThePoint)
{
    // The point has y in the upper 16 bits and x in the lower: (3, 4) gives 0x40003, and (-1, 2)
    // gives 0x2FFFF below.
    EXPECT_EQ(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), (Messages{{0x201, 1, 0x40003}}));
    EXPECT_EQ(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), Messages{});
    // The middle button sent no message but still counts as held: 0x10 for it, 2 for the right and
    // 1 for the left make 0x13.
    EXPECT_EQ(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), (Messages{{0x204, 0x13, 0x40003}}));
    EXPECT_EQ(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), (Messages{{0x202, 0x12, 0x40003}}));
    EXPECT_EQ(Of({.motion = {.type = SDL_MOUSEMOTION, .x = -1, .y = 2}}), (Messages{{0x200, 0x12, 0x2FFFF}}));
    EXPECT_EQ(Of({.wheel = {.type = SDL_MOUSEWHEEL, .y = -1}}), (Messages{{0x20A, -120 * 0x10000 + 0x12, 0x2FFFF}}));

    SetSize(200, 100);
    // Finger positions are fractions of the size: 0.25 of 200 is 50, and 0.75 of 100 is 75.
    EXPECT_EQ(Of({.tfinger = {.type = SDL_FINGERUP, .fingerId = 7, .x = 0.25f, .y = 0.75f}}),
              (Messages{{0x403, 7, 75 << 16 | 50}}));
}

TEST_F(CInputTranslatorTest, KeysAlwaysPassAndTextOnlyWhileItIsAskedFor)
{
    const SDL_Event text{.text = {.type = SDL_TEXTINPUT, .text = "a\t\xC3\xA9"}};
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_z), (Messages{{0x100, 'Z'}}));
    EXPECT_EQ(Key(SDL_KEYUP, SDLK_F12), (Messages{{0x101, 0x7B}}));
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_RETURN), (Messages{{0x100, 13}}));
    EXPECT_EQ(Of(text), Messages{});

    SetTakingText(true);
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_RETURN), (Messages{{0x100, 13}, {0x102, 13}}));
    // The tab is dropped, and the two UTF-8 bytes of the last character go out as separate
    // messages.
    EXPECT_EQ(Of(text), (Messages{{0x102, 'a'}, {0x102, 0xC3}, {0x102, 0xA9}}));
    EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_ESCAPE), (Messages{{0x100, 0x1B}, {0x10E}}));
    EXPECT_EQ(Of({.edit = {.type = SDL_TEXTEDITING, .text = "x"}}), Messages{});
}

} // namespace
} // namespace zarn::desktop

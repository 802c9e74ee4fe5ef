/*
 * Makes reproducible input for random tests. Seeds picks the seeds, and a CRandomInput made from
 * one of them turns its number sequence into gestures, which are lists of host messages with their
 * points packed into the lparam. The order of the draws decides what a seed means, so changing it
 * changes the input that a known seed gives.
 */
#include "tests/Support/Bridge/RandomInput.h"

#include "Main/GraphicFramework/GUI/Input/HostMessage.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>

namespace zarn {

std::vector<unsigned> Seeds(unsigned count)
{
    unsigned first = 1;
    unsigned last = count;
    // "100-199" fills both numbers and "7" only the first, which then is also the last. Text that
    // does not start with a number leaves 1 to `count`.
    if (const char* range = std::getenv("ZARN_SEEDS"); range && std::sscanf(range, "%u-%u", &first, &last) == 1)
        last = first;
    std::vector<unsigned> seeds(last - first + 1);
    std::iota(seeds.begin(), seeds.end(), first);
    return seeds;
}

int64_t CRandomInput::NextPoint(int width, int height)
{
    // Each coordinate then fills 16 bits at most, so x cannot run into y. About one point in
    // twenty is drawn from this range.
    constexpr int kCoordinates = 0x10000;
    const bool anywhere = Below(20) == 0;
    const int64_t x = Below(anywhere ? kCoordinates : width);
    const int64_t y = Below(anywhere ? kCoordinates : height);
    return y << 16 | x;
}

std::vector<SHostEvent> CRandomInput::NextGesture(int width, int height)
{
    constexpr int kLeft = 0x1;
    constexpr int kRight = 0x2;
    constexpr int kWheelNotch = 120;
    // Backspace, Tab, Enter, Escape, End, Home, the arrows, Delete and a letter.
    constexpr int kKeys[] = {0x8, 0x9, 0xD, 0x1B, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2E, 'A'};

    // All parts are drawn before a gesture is chosen, and the whole table is built each time. A
    // call thus always takes sixteen draws, whichever gesture it returns.
    const int64_t from = NextPoint(width, height);
    const int64_t via = NextPoint(width, height);
    const int64_t to = NextPoint(width, height);
    const int key = kKeys[Below(std::size(kKeys))];
    const int finger = Below(3);
    // From -3 to 3, so a wheel message may also carry no turn.
    const int notches = Below(7) - 3;
    const SHostEvent hover{HOST_MOUSE_MOVE, 0, from};
    const SHostEvent press{HOST_LBUTTON_DOWN, kLeft, from};
    const SHostEvent release{HOST_LBUTTON_UP, 0, from};

    const std::vector<SHostEvent> gestures[] = {
        {hover},
        {hover, press, release},
        {hover, press, release, press, release},
        {hover, press, {HOST_MOUSE_MOVE, kLeft, via}, {HOST_MOUSE_MOVE, kLeft, to}, {HOST_LBUTTON_UP, 0, to}},
        {hover,
         {HOST_RBUTTON_DOWN, kRight, from},
         {HOST_MOUSE_MOVE, kRight, via},
         {HOST_MOUSE_MOVE, kRight, to},
         {HOST_RBUTTON_UP, 0, to}},
        {hover, {HOST_MOUSE_WHEEL, notches * kWheelNotch * 0x10000, from}},
        {{HOST_TOUCH_BEGIN, finger, from}, {HOST_TOUCH_MOVE, finger, to}, {HOST_TOUCH_END, finger, to}},
        {{HOST_KEY_DOWN, key, 0}, {HOST_KEY_UP, key, 0}},
        {{HOST_CHAR, Below(0x100), 0}, {HOST_CHAR, Below(0x100), 0}},
    };
    std::vector<SHostEvent> gesture = gestures[Below(std::size(gestures))];
    // One gesture in eight loses its last event, which can leave a button, key or finger down. A
    // lone hover becomes an empty list, which callers must accept.
    if (Below(8) == 0)
        gesture.pop_back();
    return gesture;
}

} // namespace zarn

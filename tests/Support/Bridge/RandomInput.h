#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace zarn {

/// The seeds of a random test: 1 to `count`. For a wider search by hand, ZARN_SEEDS names others: "7" or "100-199".
std::vector<unsigned> Seeds(unsigned count);

/// The arguments of one `touchMessage`.
struct SHostEvent {
    unsigned message;
    int64_t wparam;
    int64_t lparam;
};

/// A restless user, who is the same on every machine for one seed. Some gestures are never finished.
class CRandomInput {
public:
    explicit CRandomInput(unsigned seed) : m_random(seed) {}

    /// From 0 to `count` - 1.
    int Below(int count) { return int(m_random() % unsigned(count)); }

    /// On a surface of that size, and now and then beside it.
    std::vector<SHostEvent> NextGesture(int width, int height);

private:
    int64_t NextPoint(int width, int height);

    std::mt19937 m_random;
};

} // namespace zarn

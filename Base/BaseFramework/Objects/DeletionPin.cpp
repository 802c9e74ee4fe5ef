#include "Base/BaseFramework/Objects/DeletionPin.h"

#include "Include/ScopedValue.h"

#include <cstddef>
#include <vector>

namespace zarn {

namespace {

using WaitingObject = std::unique_ptr<void, void (*)(void*)>;

/// Plain data, so that taking a pin is no more than an increment.
struct SPinState {
    int pinCount = 0;
    bool freeing = false;
    std::vector<WaitingObject>* waiting = nullptr; ///< Exists while something waits.
};

constinit thread_local SPinState state;

/// The destructors take pins of their own, and what they leave waiting joins the end of the same list.
void FreeWaiting()
{
    const CScopedValue freeing(state.freeing, true);
    const std::unique_ptr<std::vector<WaitingObject>> waiting(state.waiting);
    for (size_t index = 0; index < waiting->size(); ++index)
        WaitingObject(std::move((*waiting)[index])).reset();
    state.waiting = nullptr;
}

} // namespace

CDeletionPin::CDeletionPin()
{
    ++state.pinCount;
}

CDeletionPin::~CDeletionPin()
{
    if (--state.pinCount == 0 && state.waiting && !state.freeing)
        FreeWaiting();
}

bool CDeletionPin::IsHeld()
{
    return state.pinCount > 0;
}

void CDeletionPin::Free(void* object, void (*deleter)(void*))
{
    if (!IsHeld())
        return deleter(object);
    if (!state.waiting)
        state.waiting = new std::vector<WaitingObject>;
    state.waiting->emplace_back(object, deleter);
}

} // namespace zarn

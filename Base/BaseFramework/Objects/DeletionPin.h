#pragma once

#include <memory>

namespace zarn {

/// While any pin is held on a thread, no engine object or component is freed there: each waits, in the order in
/// which it was deleted, for the last pin to go. So code that delivers a message can go on with the pointers it has,
/// although a script handler may have deleted anything. A pin takes no reference, and so changes no count.
///
/// An object that waits has lost its id and its name, and IsDeleted tells it from a live one.
/// CBase::MessageProc, node traversals and the run of each object hold a pin. Timers and notifiers do not: a page
/// change starts from them, and needs the old page's destructors to run at once.
class [[nodiscard]] CDeletionPin {
public:
    CDeletionPin();
    ~CDeletionPin();

    CDeletionPin(const CDeletionPin&) = delete;
    CDeletionPin& operator=(const CDeletionPin&) = delete;

    static bool IsHeld();

    /// Deletes `object` now, or when the last pin goes. Also for other things that a running handler may belong to.
    template <class T>
    static void Free(std::unique_ptr<T> object)
    {
        if (object)
            Free(object.release(), [](void* address) { delete static_cast<T*>(address); });
    }

private:
    static void Free(void* object, void (*deleter)(void*));
};

} // namespace zarn

#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zarn {

/// A member function that handles a message, and the way to the object that it is called on: a handler whose only
/// state is that object, held by value in a chain, without an allocation of its own. Main thread only.
/// The object is a pointer that it keeps, the map that the chain belongs to, or a component of that map's object,
/// found by its FO id at each call. The last two need no pointer, so that one chain can serve every object of a kind.
class CBoundMethod {
public:
    /// The receiver is the map whose chain is called; null once that map is gone.
    using Thunk = Result (*)(const CBoundMethod& bound, void* receiver, const CGeneralID<1000>& sender, int message,
                             CMessageData* data);

    CBoundMethod() = default;

    /// On an object that it borrows, which must take the handler back before it goes.
    template <class T, class Method>
    static CBoundMethod OnPointer(T* target, Method method)
    {
        return Make(&CallOnPointer<T, Method>, reinterpret_cast<uintptr_t>(target), method, true);
    }

    /// On the object of the map that calls it, of class T.
    template <class T, class Map, class Method>
    static CBoundMethod OnReceiver(Method method)
    {
        return Make(&CallOnReceiver<T, Map, Method>, 0, method);
    }

    /// On the component that the map's object holds under `foid`, of class T.
    template <class T, class Map, class Method>
    static CBoundMethod OnComponent(int foid, Method method)
    {
        return Make(&CallOnComponent<T, Map, Method>, static_cast<uint32_t>(foid), method);
    }

    explicit operator bool() const { return m_thunk != nullptr; }
    /// Whether it needs no pointer of its own, and so may be shared by the chains of many objects.
    bool IsShareable() const { return m_thunk && !m_isPointer; }

    Result operator()(void* receiver, const CGeneralID<1000>& sender, int message, CMessageData* data) const
    {
        return m_thunk(*this, receiver, sender, message, data);
    }

    bool operator==(const CBoundMethod&) const = default;

    /// The words that make it up, for comparing chains.
    template <class Output>
    void AppendWords(Output& words) const
    {
        words.push_back(reinterpret_cast<uintptr_t>(m_thunk));
        words.push_back(m_target);
        for (size_t at = 0; at < kMethodSize; at += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, m_method.data() + at, sizeof word);
            words.push_back(word);
        }
    }

private:
    /// A pointer to a member function of a class without virtual bases takes two words.
    static constexpr size_t kMethodSize = 2 * sizeof(void*) > 16 ? 2 * sizeof(void*) : 16;

    template <class Method>
    static CBoundMethod Make(Thunk thunk, uintptr_t target, Method method, bool isPointer = false)
    {
        static_assert(sizeof(Method) <= kMethodSize);
        CBoundMethod bound;
        bound.m_thunk = thunk;
        bound.m_target = target;
        bound.m_isPointer = isPointer;
        std::memcpy(bound.m_method.data(), &method, sizeof method);
        return bound;
    }

    template <class Method>
    Method GetMethod() const
    {
        Method method;
        std::memcpy(&method, m_method.data(), sizeof method);
        return method;
    }

    template <class T, class Method>
    static Result CallOnPointer(const CBoundMethod& bound, void* /*receiver*/, const CGeneralID<1000>& sender,
                                int message, CMessageData* data)
    {
        return CallMessageMethod(reinterpret_cast<T*>(bound.m_target), bound.GetMethod<Method>(), sender, message,
                                 data);
    }

    template <class T, class Map, class Method>
    static Result CallOnReceiver(const CBoundMethod& bound, void* receiver, const CGeneralID<1000>& sender, int message,
                                 CMessageData* data)
    {
        T* target = receiver ? static_cast<T*>(static_cast<Map*>(receiver)) : nullptr;
        return CallMessageMethod(target, bound.GetMethod<Method>(), sender, message, data);
    }

    template <class T, class Map, class Method>
    static Result CallOnComponent(const CBoundMethod& bound, void* receiver, const CGeneralID<1000>& sender,
                                  int message, CMessageData* data)
    {
        const int foid = static_cast<int>(static_cast<uint32_t>(bound.m_target));
        T* target = receiver ? static_cast<T*>(static_cast<Map*>(receiver)->FindHandlerComponent(foid)) : nullptr;
        return CallMessageMethod(target, bound.GetMethod<Method>(), sender, message, data);
    }

    Thunk m_thunk = nullptr;
    uintptr_t m_target = 0; ///< The pointer, or the FO id.
    bool m_isPointer = false;
    std::array<std::byte, kMethodSize> m_method{};
};

} // namespace zarn

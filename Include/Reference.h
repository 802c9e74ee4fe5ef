#pragma once

#include "Base/BaseLibrary/Core/Verify.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zarn {

/// Base of a reference-counted class T. The creator holds the first reference; the last release deletes the object.
/// The count is a plain integer: an object is used by one thread at a time.
template <class T>
class CReference {
public:
    CReference() = default;
    /// The count belongs to the object, not to its value: a copy starts at 1 and an assignment leaves it alone.
    CReference(const CReference&) {}
    CReference& operator=(const CReference&) { return *this; }
    virtual ~CReference() { Verify(m_referenceCount == 0 || m_referenceCount == 1); }

    void AddReference() { ++m_referenceCount; }

    /// Not inlined: the compiler cannot follow the count, and would warn of a use after free in every caller.
    [[gnu::noinline]] void ReleaseReference()
    {
        Verify(m_referenceCount > 0);
        if (m_referenceCount-- == 1)
            DeleteThisFromReference();
    }

    int32_t GetReferenceCount() const { return m_referenceCount; }

protected:
    /// Overridden by classes that must not be deleted at once.
    virtual void DeleteThisFromReference() { delete this; }

private:
    int32_t m_referenceCount = 1;
};

/// Holds one reference to a CReference object, or nothing. A copy holds a reference of its own.
template <class T>
class CReferenceGuard {
public:
    CReferenceGuard() = default;
    CReferenceGuard(std::nullptr_t) {}
    /// Adopts the caller's reference. ShareReference takes a new one.
    explicit CReferenceGuard(T* object) : m_object(object) {}

    CReferenceGuard(const CReferenceGuard& other) : m_object(other.m_object)
    {
        if (m_object)
            m_object->AddReference();
    }

    CReferenceGuard(CReferenceGuard&& other) noexcept : m_object(other.Detach()) {}

    template <class U>
    requires std::convertible_to<U*, T*> CReferenceGuard(CReferenceGuard<U> other) : m_object(other.Detach()) {}

    ~CReferenceGuard() { Reset(); }

    CReferenceGuard& operator=(CReferenceGuard other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Releases what is held and adopts `object`.
    void Reset(T* object = nullptr)
    {
        if (T* previous = std::exchange(m_object, object))
            previous->ReleaseReference();
    }

    /// Hands the reference to the caller.
    [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    bool operator==(const CReferenceGuard&) const = default;
    bool operator==(const T* object) const { return m_object == object; }

private:
    T* m_object = nullptr;
};

/// A new object, whose first reference the guard holds.
template <class T, class... Arguments>
CReferenceGuard<T> MakeReference(Arguments&&... arguments)
{
    return CReferenceGuard<T>(new T(std::forward<Arguments>(arguments)...));
}

/// A further reference to a borrowed object, which may be null.
template <class T>
CReferenceGuard<T> ShareReference(T* object)
{
    if (object)
        object->AddReference();
    return CReferenceGuard<T>(object);
}

} // namespace zarn

#pragma once

namespace zarn {

/// Sets flag bits on an object for a scope. The object must outlive the guard; a null object is left alone.
template <class Owner, class Bits = unsigned>
class [[nodiscard]] CFlagGuard {
public:
    CFlagGuard(Owner* owner, Bits bits) : m_owner(owner), m_bits(bits)
    {
        if (m_owner)
            m_owner->SetFlag(m_bits);
    }

    CFlagGuard(Owner& owner, Bits bits) : CFlagGuard(&owner, bits) {}

    ~CFlagGuard()
    {
        if (m_owner)
            m_owner->ResetFlag(m_bits);
    }

    CFlagGuard(const CFlagGuard&) = delete;
    CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
    Owner* m_owner;
    Bits m_bits;
};

} // namespace zarn

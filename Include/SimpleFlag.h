#pragma once

namespace zarn {

/// A flag word without counting. Every set and reset calls FlagChanged, whether or not a bit changed.
template <class T>
class CSimpleFlag {
public:
    CSimpleFlag() = default;
    CSimpleFlag(const CSimpleFlag&) = default;
    CSimpleFlag& operator=(const CSimpleFlag&) = default;
    virtual ~CSimpleFlag() = default;

    void SetFlag(T bits)
    {
        m_flagWord |= bits;
        FlagChanged(bits, true);
    }

    void ResetFlag(T bits)
    {
        m_flagWord &= static_cast<T>(~bits);
        FlagChanged(bits, false);
    }

    /// Replaces the whole word without a call of FlagChanged.
    void AssignFlag(T word) { m_flagWord = word; }

    T GetFlag() const { return m_flagWord; }
    /// True when any of `bits` is set.
    bool HasFlag(T bits) const { return (m_flagWord & bits) != 0; }

protected:
    virtual void FlagChanged(T /*bits*/, bool /*set*/) {}

private:
    T m_flagWord = 0;
};

} // namespace zarn

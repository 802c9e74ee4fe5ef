#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <type_traits>

namespace zarn {

/// A flag word that counts: a bit set by two users stays set until both have cleared it.
/// The form that holds words instead of bits, CFlag<STRING>, is in WordFlag.h.
template <class T>
class CFlag {
    static_assert(std::is_unsigned_v<T>);

public:
    CFlag() = default;
    /// Takes the bits and counts of `source`, which may be null.
    explicit CFlag(const CFlag* source) : CFlag(source ? *source : CFlag()) {}
    CFlag(const CFlag&) = default;
    CFlag& operator=(const CFlag&) = default;
    virtual ~CFlag() = default;

    /// With `onlyIfClear`, bits that are set already keep their counts. Calls FlagChanged when any bit was counted.
    void SetFlag(T bits, bool onlyIfClear = false)
    {
        if (SetFlagQuietly(bits, onlyIfClear))
            FlagChanged(bits, true);
    }

    /// With `force`, clears the bits whatever their counts. Always calls FlagChanged.
    void ResetFlag(T bits, bool force = false)
    {
        ResetFlagQuietly(bits, force);
        FlagChanged(bits, false);
    }

    /// SetFlag without the call of FlagChanged. True when any bit was counted.
    bool SetFlagQuietly(T bits, bool onlyIfClear = false)
    {
        const T counted = onlyIfClear ? static_cast<T>(bits & ~m_flagWord) : bits;
        ForEachBit(counted, [&](int index) { ++m_flagCounts[index]; });
        m_flagWord |= counted;
        return counted != 0;
    }

    /// ResetFlag without the call of FlagChanged.
    void ResetFlagQuietly(T bits, bool force = false)
    {
        ForEachBit(bits & m_flagWord, [&](int index) {
            m_flagCounts[index] = force ? 0 : m_flagCounts[index] - 1;
            if (m_flagCounts[index] == 0)
                m_flagWord &= static_cast<T>(~Bit(index));
        });
    }

    /// Replaces the whole word, each bit counted once, without a call of FlagChanged.
    void AssignFlag(T word)
    {
        ResetFlagQuietly(m_flagWord, true);
        SetFlagQuietly(word);
    }

    T GetFlag() const { return m_flagWord; }
    /// True when any of `bits` is set.
    bool HasFlag(T bits) const { return (m_flagWord & bits) != 0; }

    /// Enters each set bit of `bits` with the count 1.
    static void Split(T bits, std::map<T, int>& units)
    {
        ForEachBit(bits, [&](int index) { units[Bit(index)] = 1; });
    }

protected:
    /// Receives the whole argument of SetFlag or ResetFlag, not only the bits that changed.
    virtual void FlagChanged(T /*bits*/, bool /*set*/) {}

private:
    static T Bit(int index) { return static_cast<T>(T{1} << index); }

    template <class Visitor>
    static void ForEachBit(T bits, Visitor visit)
    {
        for (; bits != 0; bits &= static_cast<T>(bits - 1))
            visit(std::countr_zero(bits));
    }

    T m_flagWord = 0;
    std::array<uint32_t, std::numeric_limits<T>::digits> m_flagCounts{};
};

} // namespace zarn

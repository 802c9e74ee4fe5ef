#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <type_traits>

namespace zarn {

/// A flag word that counts: a bit set by two users stays set until both have cleared it.
/// The form that holds words instead of bits, CFlag<STRING>, is in WordFlag.h.
///
/// A set bit counts one by itself. Only the users beyond the first are counted in a table, which is made when a bit
/// is first set twice: most words never need it, and every node and bounding volume of a scene holds one.
template <class T>
class CFlag {
    static_assert(std::is_unsigned_v<T>);

public:
    CFlag() = default;
    /// Takes the bits and counts of `source`, which may be null.
    explicit CFlag(const CFlag* source) : CFlag(source ? *source : CFlag()) {}
    CFlag(const CFlag& source) : m_extraCounts(CopyCounts(source)), m_flagWord(source.m_flagWord) {}
    CFlag& operator=(const CFlag& source)
    {
        m_flagWord = source.m_flagWord;
        m_extraCounts = CopyCounts(source);
        return *this;
    }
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
        if (const T again = static_cast<T>(counted & m_flagWord)) {
            if (!m_extraCounts)
                m_extraCounts = std::make_unique<Counts>();
            ForEachBit(again, [&](int index) { ++(*m_extraCounts)[index]; });
        }
        m_flagWord |= counted;
        return counted != 0;
    }

    /// ResetFlag without the call of FlagChanged.
    void ResetFlagQuietly(T bits, bool force = false)
    {
        ForEachBit(bits & m_flagWord, [&](int index) {
            uint32_t* extra = m_extraCounts ? &(*m_extraCounts)[index] : nullptr;
            if (extra && *extra > 0 && !force) {
                --*extra;
                return;
            }
            if (extra)
                *extra = 0;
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

    /// For each bit, the users that it has beyond the first.
    using Counts = std::array<uint32_t, std::numeric_limits<T>::digits>;

    static std::unique_ptr<Counts> CopyCounts(const CFlag& source)
    {
        return source.m_extraCounts ? std::make_unique<Counts>(*source.m_extraCounts) : nullptr;
    }

    // The word last, so that a derived class's first small members take the room after it.
    std::unique_ptr<Counts> m_extraCounts; ///< Null until a bit is set a second time.
    T m_flagWord = 0;
};

} // namespace zarn

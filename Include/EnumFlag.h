#pragma once

#include "Base/BaseLibrary/Core/Verify.h"

#include <cstdint>

namespace zarn {

/// A word of flags of the enumeration E, whose bits inside ValueMask hold a small number instead.
template <class E, uint32_t ValueMask>
class CEnumFlag {
public:
    constexpr CEnumFlag() = default;
    constexpr CEnumFlag(uint32_t word) : m_word(word) {}
    constexpr CEnumFlag(E word) : m_word(static_cast<uint32_t>(word)) {}

    /// True when any bit of `flag` is set.
    bool operator&(E flag) const { return (m_word & FlagBits(flag)) != 0; }
    void SetFlag(E flag) { m_word |= FlagBits(flag); }
    void ResetFlag(E flag) { m_word &= ~FlagBits(flag); }

    constexpr uint32_t GetValue() const { return m_word & ValueMask; }
    constexpr void SetValue(uint32_t value) { m_word = (m_word & ~ValueMask) | (value & ValueMask); }

    /// Value and flags together.
    constexpr uint32_t GetWord() const { return m_word; }

    bool operator==(const CEnumFlag&) const = default;

private:
    static uint32_t FlagBits(E flag)
    {
        const auto bits = static_cast<uint32_t>(flag);
        Verify((bits & ValueMask) == 0);
        return bits;
    }

    uint32_t m_word = 0;
};

} // namespace zarn

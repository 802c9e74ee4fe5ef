#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>

namespace zarn {

class CBase;

// The tests that a search applies.
constexpr int32_t FIND_BY_TYPE = 0x1;
constexpr int32_t FIND_BY_CONTEXT_FLAG = 0x2;

/// What a search asks of an object's logic info. MSG_FIND carries one, and the CSelectionBase* for the hits.
class CFindData {
public:
    CFindData() = default;
    explicit CFindData(int32_t tests) : m_tests(tests) {}

    // Each is a failed check unless its test was asked for.

    void SetTypeID(int32_t type);
    /// Blank-separated words, of which an object must have one.
    void SetContextFlag(const STRING& words);

    /// False also for an object without a logic info.
    bool FindCheck(CBase* object) const;

private:
    int32_t m_tests = 0;
    int32_t m_type = 0;
    STRING m_words;
};

} // namespace zarn

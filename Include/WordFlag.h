#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Include/Flag.h"

#include <map>

namespace zarn {

/// A counted flag whose units are the blank-separated words of a text.
template <>
class CFlag<STRING> {
public:
    CFlag() = default;
    explicit CFlag(const CFlag* source) : CFlag(source ? *source : CFlag()) {}
    CFlag(const CFlag&) = default;
    CFlag& operator=(const CFlag&) = default;
    virtual ~CFlag() = default;

    void SetFlag(const STRING& words, bool onlyIfClear = false);
    void ResetFlag(const STRING& words, bool force = false);

    const STRING& GetFlag() const { return m_words; }
    /// True when any of `words` is set.
    bool HasFlag(const STRING& words) const { return m_words & words; }

    /// Enters each word with the count 1.
    static void Split(const STRING& words, std::map<STRING, int>& units);

protected:
    virtual void FlagChanged(const STRING& /*words*/, bool /*set*/) {}

private:
    STRING m_words;
    std::map<STRING, int> m_counts;
};

} // namespace zarn

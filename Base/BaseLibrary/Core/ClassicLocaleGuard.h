#pragma once

#include <locale.h>

namespace zarn {

/// Puts the calling thread into the "C" locale for a scope, so that the C library, and any library built on it,
/// reads and writes numbers with a decimal point whatever locale the host has set.
class [[nodiscard]] CClassicLocaleGuard {
public:
    CClassicLocaleGuard();
    ~CClassicLocaleGuard();

    CClassicLocaleGuard(const CClassicLocaleGuard&) = delete;
    CClassicLocaleGuard& operator=(const CClassicLocaleGuard&) = delete;

private:
    locale_t m_previous;
};

} // namespace zarn

/*
 * Switches the calling thread to a shared "C" locale, made once and never freed, and restores the
 * previous one on destruction.
 */
#include "Base/BaseLibrary/Core/ClassicLocaleGuard.h"

namespace zarn {
namespace {

locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

CClassicLocaleGuard::CClassicLocaleGuard() : m_previous(uselocale(ClassicLocale())) {}

CClassicLocaleGuard::~CClassicLocaleGuard()
{
    uselocale(m_previous);
}

} // namespace zarn

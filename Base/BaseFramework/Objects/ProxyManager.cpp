/*
 * Keeps proxies under their collector names and discards idle ones. Insertion checks before it
 * takes ownership, so a refused proxy stays with its caller.
 */
#include "Base/BaseFramework/Objects/ProxyManager.h"

#include "Base/BaseLibrary/Core/Verify.h"

#include <utility>

namespace zarn {
namespace {

constexpr uint32_t kChecksPerLifetime = 10;

} // namespace

Result CProxyManager::CheckInsert(const CProxy* proxy) const
{
    if (!Verify(proxy))
        return RESULT_FAIL;
    return m_proxies.contains(proxy->GetNameForCollector()) ? RESULT_EXISTS : RESULT_OK;
}

void CProxyManager::Keep(std::unique_ptr<CProxy> proxy)
{
    STRING name = proxy->GetNameForCollector();
    m_proxies.emplace(std::move(name), std::move(proxy));
}

Result CProxyManager::Run()
{
    const uint32_t now = GetProxyTime(*this);
    // With a lifetime of 5000, passes are at least 500 ms apart.
    if (now - m_lastCheck < m_lifetime / kChecksPerLifetime)
        return RESULT_OK;
    m_lastCheck = now;

    // The iterator moves on before its node leaves the map, and the released proxy then belongs to
    // Discard.
    for (auto entry = m_proxies.begin(); entry != m_proxies.end();) {
        if (entry->second->IsIdle(m_lifetime))
            m_proxies.extract(entry++).mapped().release()->Discard();
        else
            ++entry;
    }
    return RESULT_OK;
}

} // namespace zarn

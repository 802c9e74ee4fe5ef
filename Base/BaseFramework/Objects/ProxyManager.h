#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseFramework/Objects/Proxy.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/Result.h"

#include <cstdint>
#include <map>
#include <memory>

namespace zarn {

/// A cache of proxies by name, which owns them and discards those left idle for a lifetime. Context's thread only.
class CProxyManager : public CCommon {
public:
    /// `lifetime` is in milliseconds.
    CProxyManager(CGlobalData* context, uint32_t lifetime) : CCommon(context), m_lifetime(lifetime) {}

    /// Takes the proxy over. When one of its name is kept already: RESULT_EXISTS, and the caller's pointer keeps it.
    template <class Proxy>
    Result Insert(std::unique_ptr<Proxy>&& proxy)
    {
        const Result result = CheckInsert(proxy.get());
        if (IsSucceeded(result))
            Keep(std::move(proxy));
        return result;
    }

    /// Hands back the proxy of that name, or null. A manager keeps one class of proxy, which its owner knows.
    template <class Proxy = CProxy>
    std::unique_ptr<Proxy> Extract(const STRING& name)
    {
        auto entry = m_proxies.extract(name);
        return std::unique_ptr<Proxy>(entry ? static_cast<Proxy*>(entry.mapped().release()) : nullptr);
    }

    bool Delete(const STRING& name) { return Extract(name) != nullptr; }

    /// Call it every frame; it looks at the proxies at most ten times in a lifetime.
    Result Run();

private:
    Result CheckInsert(const CProxy* proxy) const;
    void Keep(std::unique_ptr<CProxy> proxy);

    std::map<STRING, std::unique_ptr<CProxy>> m_proxies;
    uint32_t m_lifetime;
    uint32_t m_lastCheck = 0;
};

} // namespace zarn

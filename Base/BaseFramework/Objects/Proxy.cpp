#include "Base/BaseFramework/Objects/Proxy.h"

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace zarn {
namespace {

/// The names of the proxies that live, each once, by its text and its encoding flag. Process-wide, behind a lock, since
/// several engines may share the process. A name leaves with the last proxy that has it. The table is never destroyed,
/// so that a proxy that outlives the program's statics can still let its name go.
class CSharedNames {
public:
    static CSharedNames& Get()
    {
        static auto* names = new CSharedNames;
        return *names;
    }

    std::shared_ptr<const STRING> Share(const STRING& name)
    {
        const std::lock_guard lock(m_mutex);
        Names& names = m_names[name.IsUTF8()];
        if (const auto found = names.find(name.View()); found != names.end()) {
            if (std::shared_ptr<const STRING> shared = found->second.lock())
                return shared;
            names.erase(found);
        }
        auto copy = std::make_unique<STRING>();
        *copy = name; // Only assignment carries the encoding flag along.
        std::shared_ptr<const STRING> shared(copy.release(), [this](const STRING* dying) { Forget(dying); });
        names.emplace(shared->View(), shared);
        return shared;
    }

private:
    /// Keyed by the text of the name that they hold.
    using Names = std::unordered_map<std::string_view, std::weak_ptr<const STRING>>;

    /// A name of the same text that has been shared since the last proxy let this one go stays.
    void Forget(const STRING* dying)
    {
        {
            const std::lock_guard lock(m_mutex);
            Names& names = m_names[dying->IsUTF8()];
            if (const auto found = names.find(dying->View()); found != names.end() && found->second.expired())
                names.erase(found);
        }
        delete dying;
    }

    std::mutex m_mutex;
    std::array<Names, 2> m_names; ///< For ANSI, and for UTF-8.
};

} // namespace

uint32_t GetProxyTime(const CCommon& member)
{
    Verify(member.GetGlobalData());
    const CTimeManager* clock = member.GetTimeManager();
    return clock ? clock->GetCurrentTime() : 0;
}

CProxy::CProxy(CGlobalData* context, const STRING& name) : CCommon(context), m_name(CSharedNames::Get().Share(name))
{
    TimeStamp();
}

void CProxy::TimeStamp()
{
    m_timeStamp = GetProxyTime(*this);
}

bool CProxy::IsIdle(uint32_t lifetime) const
{
    return GetProxyTime(*this) - m_timeStamp >= lifetime;
}

bool CProxy::CheckDiscard(uint32_t lifetime)
{
    if (!IsIdle(lifetime))
        return false;
    Discard();
    return true;
}

} // namespace zarn

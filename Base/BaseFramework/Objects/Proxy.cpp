#include "Base/BaseFramework/Objects/Proxy.h"

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace zarn {

/// The names of the proxies that live, each once, by its text and its encoding flag. Process-wide, behind a lock, since
/// several engines may share the process. A name leaves with the last proxy that has it. The table is never destroyed,
/// so that a proxy that outlives the program's statics can still let its name go.
class CProxy::CSharedNames {
public:
    static CSharedNames& Get()
    {
        static auto* names = new CSharedNames;
        return *names;
    }

    SSharedName* Share(const STRING& name)
    {
        const std::lock_guard lock(m_mutex);
        Names& names = m_names[name.IsUTF8()];
        auto found = names.find(name.View());
        if (found == names.end()) {
            auto shared = std::make_unique<SSharedName>();
            shared->text = name; // Only assignment carries the encoding flag along.
            found = names.emplace(shared->text.View(), shared.get()).first;
            shared.release();
        }
        ++found->second->holders;
        return found->second;
    }

    void Release(SSharedName* name)
    {
        const std::lock_guard lock(m_mutex);
        if (--name->holders > 0)
            return;
        m_names[name->text.IsUTF8()].erase(name->text.View());
        delete name;
    }

private:
    /// Keyed by the text of the name that they hold.
    using Names = std::unordered_map<std::string_view, SSharedName*>;

    std::mutex m_mutex;
    std::array<Names, 2> m_names; ///< For ANSI, and for UTF-8.
};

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

CProxy::~CProxy()
{
    CSharedNames::Get().Release(m_name);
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

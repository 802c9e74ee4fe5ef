#include "Base/BaseFunctionObjects/Components/NotifierSet.h"

namespace zarn {

CReferenceGuard<CFunctionObject> CNotifierSet::CloneBody() const
{
    return MakeReference<CNotifierSet>(this);
}

bool CNotifierSet::RegisterGroup(const STRING& name)
{
    return m_groups.try_emplace(name, GetGlobalData()).second;
}

bool CNotifierSet::UnregisterGroup(std::string_view name)
{
    const auto group = m_groups.find(name);
    if (group == m_groups.end() || !Verify(!group->second.IsNotifying()))
        return false;
    // Out of the map before its handlers go, whose destructors may come back here.
    return !m_groups.extract(group).empty();
}

CNotifier* CNotifierSet::GetNotifier(std::string_view name)
{
    const auto group = m_groups.find(name);
    return group != m_groups.end() ? &group->second : nullptr;
}

} // namespace zarn

#include "Base/BaseFramework/Objects/Proxy.h"

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn {

uint32_t GetProxyTime(const CCommon& member)
{
    Verify(member.GetGlobalData());
    const CTimeManager* clock = member.GetTimeManager();
    return clock ? clock->GetCurrentTime() : 0;
}

CProxy::CProxy(CGlobalData* context, const STRING& name) : CCommon(context)
{
    m_name = name; // Only assignment carries the encoding flag along.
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

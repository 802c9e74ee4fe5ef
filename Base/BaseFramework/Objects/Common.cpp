/*
 * Nothing is cached here: each call asks the context again, so a manager that has been reset reads
 * as null.
 */
#include "Base/BaseFramework/Objects/Common.h"

#include "Base/BaseFramework/Objects/GlobalData.h"

namespace zarn {

CMainManager* CCommon::GetMainManager() const
{
    return m_globalData ? m_globalData->GetMainManager() : nullptr;
}

CTimeManager* CCommon::GetTimeManager() const
{
    return m_globalData ? m_globalData->GetTimeManager() : nullptr;
}

} // namespace zarn

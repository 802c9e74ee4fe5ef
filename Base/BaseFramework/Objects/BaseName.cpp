/*
 * Streams an instance name as its text and then its local flag, read back in that order.
 */
#include "Base/BaseFramework/Objects/BaseName.h"

#include "Include/ParamSet.h"

namespace zarn {

CParamSet& operator<<(CParamSet& set, const CBaseName& name)
{
    return set << name.m_name << name.m_local;
}

CParamSet& operator>>(CParamSet& set, CBaseName& name)
{
    return set >> name.m_name >> name.m_local;
}

} // namespace zarn

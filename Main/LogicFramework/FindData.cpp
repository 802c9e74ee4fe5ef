/*
 * Decides whether an object matches a search, by its logic info. The tests asked for must all
 * pass; with none asked for, any object that has a logic info matches.
 */
#include "Main/LogicFramework/FindData.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Main/LogicFramework/LogicInfo.h"

namespace zarn {

void CFindData::SetTypeID(int32_t type)
{
    Verify(m_tests & FIND_BY_TYPE);
    m_type = type;
}

void CFindData::SetContextFlag(const STRING& words)
{
    Verify(m_tests & FIND_BY_CONTEXT_FLAG);
    m_words = words;
}

bool CFindData::FindCheck(CBase* object) const
{
    const auto* info = Verify(object) ? object->GetFO<CLogicInfo>(FOID_LOGIC_INFO) : nullptr;
    if (!info || ((m_tests & FIND_BY_TYPE) && info->GetType() != m_type))
        return false;
    return !(m_tests & FIND_BY_CONTEXT_FLAG) || info->GetContextFlags().HasFlag(m_words);
}

} // namespace zarn

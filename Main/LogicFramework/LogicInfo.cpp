/*
 * Keeps an object's type number and tag words, and stores them in one section of a data storage.
 * SaveProperty writes the type, the words as one text and an empty text; LoadProperty must read
 * them in that order.
 */
#include "Main/LogicFramework/LogicInfo.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"

#include <string_view>

namespace zarn {

namespace {

constexpr const char* kSection = "CLogicInfo";
constexpr const char* kVersion = "CLogicInfo-2"; ///< Ends in a text that means nothing.

} // namespace

CLogicInfo::CLogicInfo(int foid, CDataStorage* properties) : CFunctionObject(foid)
{
    LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CLogicInfo::CloneBody() const
{
    return MakeReference<CLogicInfo>(this);
}

CFlag<STRING>& CLogicInfo::GetContextFlags()
{
    if (!m_contextFlags)
        m_contextFlags = std::make_unique<CFlag<STRING>>();
    return *m_contextFlags;
}

// Unlike the other overload, this makes nothing: untagged objects share one empty set.
const CFlag<STRING>& CLogicInfo::GetContextFlags() const
{
    static const CFlag<STRING> kNoWords;
    return m_contextFlags ? *m_contextFlags : kNoWords;
}

Result CLogicInfo::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    // A storage without the section is no failure, and the present values stay.
    if (!section)
        return RESULT_OK;

    *section >> m_type;
    // A word that the list names twice is counted twice, and so needs two resets.
    const STRING words = section->Read<STRING>();
    for (const std::string_view word : SplitText(words, ' '))
        GetContextFlags().SetFlag(STRING(word));
    // Only this version has the closing text, which is read just to move past it.
    if (version == kVersion)
        section->Read<STRING>();
    return RESULT_OK;
}

Result CLogicInfo::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    storage->WriteSection(kSection, kVersion) << m_type << GetContextFlags().GetFlag() << STRING();
    return RESULT_OK;
}

} // namespace zarn

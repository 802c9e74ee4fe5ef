/*
 * Keeps a map from keys to parameter sets, and saves and loads it as a count followed by pairs of
 * key and section. WriteSection opens a fresh section with a version in front, and ReadSection
 * takes that version off before the caller reads the rest. Copies are deep. A single cursor serves
 * the walk over the keys, which StartIteration begins.
 */
#include "Base/BaseFunctionObjects/Components/DataStorage.h"

#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Base/BaseLibrary/Streams/StringSet.h"

#include <utility>

namespace zarn {

CDataStorage::CDataStorage(const CDataStorage& source) : CDataStorage(source.GetGlobalData(), source.GetRoleID())
{
    *this = source;
}

CDataStorage& CDataStorage::operator=(const CDataStorage& source)
{
    if (this == &source)
        return *this;
    Reset();
    SetGlobalData(source.GetGlobalData());
    m_format = source.m_format;
    for (const auto& [key, section] : source.m_sections)
        m_sections.emplace(key, section->Clone());
    return *this;
}

CReferenceGuard<CFunctionObject> CDataStorage::CloneBody() const
{
    return MakeReference<CDataStorage>(this);
}

std::unique_ptr<CParamSet> CDataStorage::MakeSection() const
{
    if (m_format.textDelimiter) {
        auto text = std::make_unique<CStringSet>(m_format.tagged);
        text->SetDelimiter(*m_format.textDelimiter);
        return text;
    }
    auto binary = std::make_unique<CBinarySet>(m_format.tagged, m_format.swap, m_format.ansi);
    binary->SetPoolSize(m_format.poolSize);
    return binary;
}

CParamSet* CDataStorage::GetData(std::string_view key, bool lookupOnly)
{
    // Without `lookupOnly`, a section already under the key is replaced by a new one, so pointers
    // given out for the old one dangle.
    const auto section =
        lookupOnly ? m_sections.find(key) : m_sections.insert_or_assign(STRING(key), MakeSection()).first;
    return section != m_sections.end() ? section->second.get() : nullptr;
}

bool CDataStorage::InsertData(const STRING& key, const CParamSet* set, bool overwrite)
{
    if (!Verify(set) || (!overwrite && m_sections.contains(key)))
        return false;
    // The clone is made before the old section goes, so `set` may be that very section.
    m_sections.insert_or_assign(key, set->Clone());
    return true;
}

bool CDataStorage::DeleteData(std::string_view key)
{
    const auto section = m_sections.find(key);
    if (section == m_sections.end())
        return false;
    // Erasing invalidates only iterators to this section, so a cursor on it steps forward first
    // and a walk can go on after a deletion.
    if (m_cursor == section)
        ++m_cursor;
    m_sections.erase(section);
    return true;
}

void CDataStorage::Reset()
{
    m_sections.clear();
    m_cursor = m_sections.end();
}

void CDataStorage::RewindAll()
{
    for (const auto& [key, section] : m_sections)
        section->Rewind();
}

CParamSet& CDataStorage::WriteSection(std::string_view key, const STRING& version)
{
    CParamSet& section = *GetData(key, false);
    section.LoadSaveFormatVersion(false, version);
    return section;
}

CParamSet* CDataStorage::ReadSection(std::string_view key, STRING* version)
{
    CParamSet* section = GetData(key, true);
    if (!section || section->IsAllRead())
        return nullptr;
    // Read even when the caller wants no version, because it stands before the data.
    STRING storedVersion = section->LoadSaveFormatVersion(true);
    if (version)
        *version = std::move(storedVersion);
    return section;
}

void CDataStorage::StartIteration()
{
    m_cursor = m_sections.begin();
}

STRING CDataStorage::GetNextStringKey()
{
    return m_cursor != m_sections.end() ? (m_cursor++)->first : STRING();
}

bool CDataStorage::SaveToParam(CParamSet* out) const
{
    if (!Verify(out))
        return false;
    *out << GetTotalData();
    for (const auto& [key, section] : m_sections)
        *out << key << section.get();
    return true;
}

bool CDataStorage::LoadFromParam(CParamSet* in)
{
    if (!Verify(in))
        return false;

    // Filled apart, so that input in a wrong format leaves the storage as it was.
    Sections loaded;
    for (int32_t remaining = in->Read<int32_t>(); remaining > 0 && !in->IsWrongFormat(); --remaining) {
        STRING key;
        auto section = std::make_unique<CBinarySet>();
        *in >> key >> section.get();
        section->SetPoolSize(m_format.poolSize);
        Verify(loaded.try_emplace(key, std::move(section)).second);
    }
    if (in->IsWrongFormat())
        return false;

    // Moves over only the keys that are not here yet: with A held and A and B loaded, B comes in
    // and the old A stays.
    m_sections.merge(loaded);
    Verify(loaded.empty());
    return true;
}

} // namespace zarn

#include "Base/BaseLibrary/Files/Registry.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"

#include <algorithm>

namespace zarn {

STRING CRegistry::MakeRegistryFilePath(int rootKey, STRING subKey) const
{
    subKey.Replace('\\', '_').Replace('/', '_');
    return JoinPath(m_folder, STRING::Formatted("ZarnBrowser_%d_%s.conf", rootKey, subKey.c_str()));
}

bool CRegistry::Open(int rootKey, const STRING& subKey, bool mustExist)
{
    Reset();
    if (!Verify(rootKey != 0))
        return false;

    CFile file(MakeRegistryFilePath(rootKey, subKey));
    if (!mustExist && !file.CheckExistence())
        return true;
    CBinarySet stored;
    if (!file.Open("rb") || !file.ReadStream(&stored)) {
        LogDebug("CRegistry::Open - can not open config file [%s].", file.GetFilePath().c_str());
        return false;
    }

    for (auto left = stored.Read<int32_t>(); left > 0; --left) {
        STRING name;
        CBinarySet value;
        if ((stored >> name >> &value).IsWrongFormat())
            break;
        m_values[name] = value;
    }
    return true;
}

bool CRegistry::WriteToFile(int rootKey, const STRING& subKey) const
{
    CBinarySet stored;
    stored << static_cast<int32_t>(m_values.size());
    for (const auto& [name, value] : m_values)
        stored << name << &value;

    CFile file(MakeRegistryFilePath(rootKey, subKey));
    if (file.Open("wb") && file.WriteStream(&stored))
        return true;
    LogDebug("CRegistry::WriteToFile - can not write config file [%s].", file.GetFilePath().c_str());
    return false;
}

CBinarySet* CRegistry::FindValue(int rootKey, const STRING& subKey, const STRING& name)
{
    if (!Open(rootKey, subKey, true))
        return nullptr;
    const auto entry = m_values.find(name);
    return entry != m_values.end() ? &entry->second : nullptr;
}

bool CRegistry::Read(int rootKey, const STRING& subKey, const STRING& name, STRING& value)
{
    CBinarySet* stored = FindValue(rootKey, subKey, name);
    return stored && !(*stored >> value).IsWrongFormat();
}

bool CRegistry::Read(int rootKey, const STRING& subKey, const STRING& name, uint32_t& value)
{
    CBinarySet* stored = FindValue(rootKey, subKey, name);
    return stored && !(*stored >> AsULong(value)).IsWrongFormat();
}

bool CRegistry::Read(int rootKey, const STRING& subKey, const STRING& name, std::span<uint8_t> buffer, unsigned& size)
{
    const CBinarySet* stored = FindValue(rootKey, subKey, name);
    if (!stored)
        return false;
    const uint8_t* bytes = stored->GetDataAndSizeInByte(size);
    if (!Verify(size <= buffer.size()))
        return false;
    std::copy_n(bytes, size, buffer.begin());
    return true;
}

bool CRegistry::StoreValue(int rootKey, const STRING& subKey, const STRING& name, const CBinarySet& value)
{
    if (!Open(rootKey, subKey, false))
        return false;
    m_values[name] = value;
    return WriteToFile(rootKey, subKey);
}

bool CRegistry::Write(int rootKey, const STRING& subKey, const STRING& name, const STRING& value)
{
    CBinarySet stored;
    stored << value;
    return StoreValue(rootKey, subKey, name, stored);
}

bool CRegistry::Write(int rootKey, const STRING& subKey, const STRING& name, uint32_t value)
{
    CBinarySet stored;
    stored << ULong(value);
    return StoreValue(rootKey, subKey, name, stored);
}

bool CRegistry::Write(int rootKey, const STRING& subKey, const STRING& name, std::span<const uint8_t> bytes)
{
    Verify(!bytes.empty());
    CBinarySet stored;
    stored.SetData({bytes.begin(), bytes.end()});
    return StoreValue(rootKey, subKey, name, stored);
}

bool CRegistry::RemoveValue(int rootKey, const STRING& subKey, const STRING& name)
{
    return Open(rootKey, subKey, false) && m_values.erase(name) != 0 && WriteToFile(rootKey, subKey);
}

bool CRegistry::RemoveValueKey(int rootKey, const STRING& subKey, bool recursive) const
{
    Verify(rootKey != 0);
    Verify(!recursive);
    return CFile(MakeRegistryFilePath(rootKey, subKey)).DeleteFile();
}

bool CRegistry::GetAllKeys(int /*rootKey*/, const STRING& /*subKey*/, std::vector<STRING>& /*keys*/) const
{
    return Verify(false);
}

} // namespace zarn

#include "Main/ResourceFramework/Loading/Download/PathInfo.h"

#include "Base/BaseFunctionObjects/Script/LuaDataFile.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"

namespace zarn {
namespace {

STRING FolderGlobal(int number)
{
    return STRING::Formatted("n%d", number);
}

STRING DateGlobal(int number)
{
    return STRING::Formatted("d%d", number);
}

/// A piece of a URL as the name of one entry of a folder, which leads nowhere else.
STRING AsEntryName(STRING name)
{
    name.Replace('/', '_').Replace('\\', '_').Replace('"', '_');
    if (name == "." || name == "..")
        name.Replace('.', '_');
    return name;
}

} // namespace

CPathInfo::CPathInfo(const STRING& externalFolder, const STRING& domain)
    : m_domainPath(JoinPath(externalFolder.empty() ? "." : externalFolder, AsEntryName(domain).Replace(':', '_')) + '/')
{
    Verify(!domain.empty());
    LoadData();
}

CPathInfo::~CPathInfo()
{
    SaveData();
}

STRING CPathInfo::GetPathInfoFile() const
{
    return m_domainPath + "path.lua";
}

STRING CPathInfo::GetFolderPath(const SFolderInfo& folder) const
{
    return m_domainPath + STRING::Formatted("%d/", folder.number);
}

STRING CPathInfo::GetLocalPath(const STRING& url)
{
    const auto [entry, isNew] = m_folders.try_emplace(url.GetSubPath());
    SFolderInfo& folder = entry->second;
    if (isNew) {
        folder.number = m_nextNumber++;
        m_changed = true;
    }
    folder.lastUse = CDateTime::GetCurrentTime();
    return GetFolderPath(folder) + AsEntryName(url.GetFileName());
}

void CPathInfo::LoadData()
{
    const CLuaDataFile file(GetPathInfoFile());
    for (; const std::optional<STRING> name = file.GetString(FolderGlobal(m_nextNumber)); ++m_nextNumber) {
        const std::optional<int> date = file.GetInteger(DateGlobal(m_nextNumber));
        m_folders[*name] = {m_nextNumber, date ? CDateTime::FromInteger(*date) : CDateTime::GetCurrentTime()};
    }
}

void CPathInfo::SaveData()
{
    m_changed = false;
    STRING text;
    for (const auto& [name, folder] : m_folders) {
        text += STRING::Formatted("%s = %s\n", FolderGlobal(folder.number).c_str(), CLuaDataFile::Quote(name).c_str());
        text += STRING::Formatted("%s = %d\n", DateGlobal(folder.number).c_str(), folder.lastUse.ConvertToInteger());
    }

    // Written beside the old file and renamed, so that a crash leaves one of the two whole.
    CFile draft(GetPathInfoFile() + ".new");
    draft.CreateFullDirectory();
    if (!Verify(draft.Open("wt"))) {
        LogDebug("CPathInfo::SaveData - can not open file.");
        return;
    }
    const bool written = draft.Write(text);
    draft.Close();
    if (!Verify(written && CFile::RenameDirectory(draft.GetFilePath(), GetPathInfoFile())))
        draft.DeleteFile();
}

void CPathInfo::SaveIfChanged()
{
    if (m_changed)
        SaveData();
}

void CPathInfo::DeleteOldOne(int days) const
{
    const int today = CDateTime::GetCurrentTime().ToDay();
    for (const auto& [name, folder] : m_folders) {
        const int lastUse = folder.lastUse.ToDay();
        LogDebug("CPathInfo::DeleteOldOne - check folder[%d | %d][%s]", lastUse, today, name.c_str());
        if (today - lastUse >= days) {
            LogDebug("CPathInfo::DeleteOldOne - delete old folder.%s", name.c_str());
            CFile::RemoveAllDirectory(GetFolderPath(folder));
        }
    }
}

} // namespace zarn

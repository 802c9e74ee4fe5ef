/*
 * Gives each remote folder of a domain a numbered local folder, and each URL a file name inside
 * it. The numbers and dates of last use live in m_folders, are loaded on construction and are
 * saved to a Lua data file. Share and Unshare keep one object for each domain path in a
 * process-wide map, so that two users never count separately. One mutex guards that map, and
 * another in each object guards its folders.
 */
#include "Main/ResourceFramework/Loading/Download/PathInfo.h"

#include "Base/BaseFunctionObjects/Script/LuaDataFile.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"

namespace zarn {
namespace {

// Folder 3 is kept as the pair "n3", its remote name, and "d3", its last use.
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
    // With the separators gone, "." and ".." are dangerous only as the whole name: "a/b" becomes
    // "a_b", and ".." becomes "__".
    name.Replace('/', '_').Replace('\\', '_').Replace('"', '_');
    if (name == "." || name == "..")
        name.Replace('.', '_');
    return name;
}

// The domain "host:8080" below "cache" gives "cache/host_8080/". An empty external folder means
// the current one. The result is also the key of the shared map.
STRING DomainPathOf(const STRING& externalFolder, const STRING& domain)
{
    return JoinPath(externalFolder.empty() ? "." : externalFolder, AsEntryName(domain).Replace(':', '_')) + '/';
}

/// Never destroyed: a path cache may outlast its engine.
struct SSharedPathInfos {
    std::mutex mutex;
    std::map<STRING, std::shared_ptr<CPathInfo>> byFolder;
};

SSharedPathInfos& SharedPathInfos()
{
    // The language makes this initialization happen once, even when several threads arrive
    // together.
    static SSharedPathInfos* const shared = new SSharedPathInfos;
    return *shared;
}

} // namespace

std::shared_ptr<CPathInfo> CPathInfo::Share(const STRING& externalFolder, const STRING& domain)
{
    const std::scoped_lock lock(SharedPathInfos().mutex);
    std::shared_ptr<CPathInfo>& shared = SharedPathInfos().byFolder[DomainPathOf(externalFolder, domain)];
    // Made while the lock is held, so a second caller waits and gets this object instead of
    // loading the same file again.
    if (!shared)
        shared = std::make_shared<CPathInfo>(externalFolder, domain);
    return shared;
}

void CPathInfo::Unshare(std::shared_ptr<CPathInfo>& info)
{
    // The last user saves under the lock, so that the next one made reads what it wrote.
    const std::scoped_lock lock(SharedPathInfos().mutex);
    const auto entry = info ? SharedPathInfos().byFolder.find(info->GetDomainPath()) : SharedPathInfos().byFolder.end();
    // A count of 2 means the map's reference and the caller's. With two users it is 3, so the
    // first to leave only drops its own; the second finds 2 and erases the entry, and the reset
    // below then runs the destructor. The comparison keeps an object that was not made by Share
    // from removing the shared one.
    if (entry != SharedPathInfos().byFolder.end() && entry->second == info && info.use_count() == 2)
        SharedPathInfos().byFolder.erase(entry);
    info.reset();
}

CPathInfo::CPathInfo(const STRING& externalFolder, const STRING& domain)
    : m_domainPath(DomainPathOf(externalFolder, domain))
{
    Verify(!domain.empty());
    LoadData();
}

CPathInfo::~CPathInfo()
{
    // Needs no lock, as nobody else can use the object now. It saves without asking m_changed,
    // which new dates of last use do not set.
    SaveLocked();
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
    const std::scoped_lock lock(m_mutex);
    // Finds or adds the entry in one lookup. A new one holds number 0 until it gets its own below.
    const auto [entry, isNew] = m_folders.try_emplace(url.GetSubPath());
    SFolderInfo& folder = entry->second;
    if (isNew) {
        folder.number = m_nextNumber++;
        m_changed = true;
        // A lost or cut "path.lua" gives out numbers again whose folders still hold another folder's files, which
        // would pass for cached copies.
        if (const STRING path = GetFolderPath(folder); CFile(path).CheckExistence()) {
            LogDebug("CPathInfo::GetLocalPath - clear reused folder. %s", path.c_str());
            CFile::RemoveAllDirectory(path);
        }
    }
    folder.lastUse = CDateTime::GetCurrentTime();
    return GetFolderPath(folder) + AsEntryName(url.GetFileName());
}

void CPathInfo::LoadData()
{
    const CLuaDataFile file(GetPathInfoFile());
    // Reads until the first missing number, so "n0" and "n1" leave m_nextNumber at 2. This needs
    // numbers without gaps, which holds because entries are never removed.
    for (; const std::optional<STRING> name = file.GetString(FolderGlobal(m_nextNumber)); ++m_nextNumber) {
        const std::optional<int> date = file.GetInteger(DateGlobal(m_nextNumber));
        // A folder without a date counts as used now, or DeleteOldOne could take it at once.
        m_folders[*name] = {m_nextNumber, date ? CDateTime::FromInteger(*date) : CDateTime::GetCurrentTime()};
    }
}

void CPathInfo::SaveData()
{
    const std::scoped_lock lock(m_mutex);
    SaveLocked();
}

// The caller holds m_mutex, except for the destructor. The mutex is not recursive, so locking here
// would hang SaveData.
void CPathInfo::SaveLocked()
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
    // Closed first, so that all text is written out and Windows allows the rename.
    draft.Close();
    if (!Verify(written && CFile::RenameDirectory(draft.GetFilePath(), GetPathInfoFile())))
        draft.DeleteFile();
}

void CPathInfo::SaveIfChanged()
{
    const std::scoped_lock lock(m_mutex);
    if (m_changed)
        SaveLocked();
}

void CPathInfo::DeleteOldOne(int days) const
{
    const std::scoped_lock lock(m_mutex);
    const int today = CDateTime::GetCurrentTime().ToDay();
    for (const auto& [name, folder] : m_folders) {
        const int lastUse = folder.lastUse.ToDay();
        LogDebug("CPathInfo::DeleteOldOne - check folder[%d | %d][%s]", lastUse, today, name.c_str());
        // With 30 days, a folder last used on day 100 goes on day 130, not on day 129. Its entry
        // stays in m_folders, so its number is not given to another folder.
        if (today - lastUse >= days) {
            LogDebug("CPathInfo::DeleteOldOne - delete old folder.%s", name.c_str());
            CFile::RemoveAllDirectory(GetFolderPath(folder));
        }
    }
}

} // namespace zarn

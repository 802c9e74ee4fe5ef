/*
 * Turns the names and addresses found in content into paths of local files. A relative name is
 * first joined to its base; a full path with a domain then goes to that domain's CPathInfo, while
 * one without is looked for as it stands and then by file name in the folders. Folders, path infos
 * and the cache of earlier answers share one mutex, which is recursive because methods that hold
 * it call others that lock it again.
 */
#include "Main/ResourceFramework/Loading/Manager/ResourcePaths.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Main/ResourceFramework/Loading/Download/PathInfo.h"

namespace zarn {

CResourcePaths::CResourcePaths()
{
    SetFolder(FOLDER_WORKING, CFile::GetCurrentDirectory());
    SetFolder(FOLDER_EXTERNAL, CFile::GetCurrentExternalDirectory());
}

CResourcePaths::~CResourcePaths()
{
    ClearPathInfos();
}

STRING CResourcePaths::GetFolder(FolderType type) const
{
    const std::scoped_lock lock(m_mutex);
    const auto folder = m_folders.find(type);
    return folder != m_folders.end() ? folder->second : STRING();
}

void CResourcePaths::SetFolder(FolderType type, const STRING& path)
{
    LogDebug("CResourceManager::SetFolder - %s", path.c_str());
    const std::scoped_lock lock(m_mutex);
    m_folders[type] = STRING(path).AppendStringAtLastIfNot("/");
}

STRING CResourcePaths::CheckLocalPaths(const STRING& path, bool log) const
{
    if (!Verify(path.GetDomain().empty())) {
        LogDebug("CResourceManager::CheckLocalPaths - realPath is not a local path.");
        return {};
    }
    if (CFile(path).CheckExistence())
        return path;

    if (log)
        CLogger::Instance()->WriteLog("CResourceManager::CheckLocalPaths - not found in local path. [%s]",
                                      path.c_str());
    // Subfolders are dropped: for a/b/c.png each folder is tried with c.png alone, and the first
    // hit wins.
    const STRING name = path.GetFileName();
    for (const FolderType type : {FOLDER_WORKING, FOLDER_EXTERNAL, FOLDER_IMAGE}) {
        STRING candidate = GetFolder(type) + name;
        if (CFile(candidate).CheckExistence())
            return candidate;
    }
    return {};
}

STRING CResourcePaths::GetLocalPath(const STRING& path, bool log)
{
    if (!path.GetDomain().empty())
        return GetLocalPathForWriting(path);
    const STRING found = CheckLocalPaths(path, log);
    return found.empty() ? path : found;
}

STRING CResourcePaths::GetLocalPathForWriting(const STRING& path)
{
    const STRING domain = path.GetDomain();
    if (domain.empty())
        return path;

    const std::scoped_lock lock(m_mutex);
    // One entry per domain, made at its first use with the external folder of that moment; a later
    // SetFolder does not reach it.
    std::shared_ptr<CPathInfo>& info = m_pathInfos[domain];
    if (!info)
        info = CPathInfo::Share(GetFolder(FOLDER_EXTERNAL), domain);
    return info->GetLocalPath(path);
}

STRING CResourcePaths::GetSubLocalPath(const STRING& base, const STRING& path, STRING& fullPath, bool log)
{
    const std::scoped_lock lock(m_mutex);
    // The first answer for a pair is kept, even when no file was found, so a later SetFolder does
    // not change it, and `log` matters only that first time.
    const auto [entry, isNew] = m_pathCache.try_emplace({base, path});
    SPathCacheData& paths = entry->second;
    if (isNew) {
        paths.fullPath = Resolve(base, path).ArrangePath();
        paths.localPath = GetLocalPath(paths.fullPath, log).ArrangePath();
    }
    fullPath = paths.fullPath;
    return paths.localPath;
}

STRING CResourcePaths::Resolve(const STRING& base, const STRING& path) const
{
    STRING scheme;
    const STRING domain = base.GetDomain(false, &scheme);
    // A path from the root stays on the server of a remote base, unless it names a file of this
    // device.
    if (!domain.empty() && path.StartsWith("/") && !NamesLocalFile(path))
        return scheme + domain + path;
    return path.HasAbsolutePath(true) ? path : JoinPath(base.GetPath(), path);
}

/// A remote page may mean either its own server's root or a file of this device, such as a page to return to.
bool CResourcePaths::NamesLocalFile(const STRING& rootedPath) const
{
    const STRING path = rootedPath.ArrangePath();
    for (const FolderType type : {FOLDER_WORKING, FOLDER_EXTERNAL}) {
        const STRING folder = GetFolder(type).ArrangePath().AppendStringAtLastIfNot("/");
        if (!folder.empty() && path.StartsWith(folder))
            return true;
    }
    return CFile(path).CheckExistence();
}

void CResourcePaths::SavePathInfos(bool onlyIfChanged)
{
    const std::scoped_lock lock(m_mutex);
    for (const auto& [domain, info] : m_pathInfos) {
        if (onlyIfChanged)
            info->SaveIfChanged();
        else
            info->SaveData();
    }
}

void CResourcePaths::ClearPathInfos()
{
    const std::scoped_lock lock(m_mutex);
    for (auto& [domain, info] : m_pathInfos)
        CPathInfo::Unshare(info);
    m_pathInfos.clear();
}

} // namespace zarn

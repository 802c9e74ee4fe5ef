#pragma once

#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/String.h"

#include <map>
#include <memory>
#include <mutex>

namespace zarn {

/// Where the files of one remote domain are cached: each remote folder has a numbered folder below the domain's own,
/// and the numbers are kept in "path.lua". Any thread.
class CPathInfo {
public:
    /// The one for the domain's folder in this process: resource managers that share the external folder must give
    /// out numbers from one count.
    static std::shared_ptr<CPathInfo> Share(const STRING& externalFolder, const STRING& domain);
    /// Lets go of a shared one, which the last user saves and deletes.
    static void Unshare(std::shared_ptr<CPathInfo>& info);

    /// Loads the numbers.
    CPathInfo(const STRING& externalFolder, const STRING& domain);
    /// Saves them.
    ~CPathInfo();

    CPathInfo(const CPathInfo&) = delete;
    CPathInfo& operator=(const CPathInfo&) = delete;

    /// The cache file of a URL of this domain. A folder that is new gets the next number.
    STRING GetLocalPath(const STRING& url);

    /// Ends in '/'.
    const STRING& GetDomainPath() const { return m_domainPath; }
    STRING GetPathInfoFile() const;

    void SaveData();
    /// Saves when a number has been given since the last time. One that a crash loses would go to another folder.
    void SaveIfChanged();

    /// Removes the files of the folders that have not been used for that many days. They keep their numbers.
    void DeleteOldOne(int days) const;

private:
    struct SFolderInfo {
        int number = 0;
        CDateTime lastUse;
    };

    void LoadData();
    void SaveLocked();
    STRING GetFolderPath(const SFolderInfo& folder) const;

    mutable std::mutex m_mutex;

    STRING m_domainPath;
    std::map<STRING, SFolderInfo> m_folders; ///< By the remote folder below the domain.
    int m_nextNumber = 0;
    bool m_changed = false;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/String.h"

#include <map>

namespace zarn {

/// Where the files of one remote domain are cached: each remote folder has a numbered folder below the domain's own,
/// and the numbers are kept in "path.lua". Owned by the resource manager, and used under its path lock.
class CPathInfo {
public:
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
    STRING GetFolderPath(const SFolderInfo& folder) const;

    STRING m_domainPath;
    std::map<STRING, SFolderInfo> m_folders; ///< By the remote folder below the domain.
    int m_nextNumber = 0;
    bool m_changed = false;
};

} // namespace zarn

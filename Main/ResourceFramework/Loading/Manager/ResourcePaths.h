#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace zarn {

class CPathInfo;

enum FolderType : int {
    FOLDER_WORKING = 0,
    FOLDER_EXTERNAL = 1, ///< Holds the download cache.
    FOLDER_IMAGE = 2,    ///< The engine never sets it, so looking there means trying the bare name.
};

/// Resolves the names in content to full paths and addresses, and those to local files.
/// The side of the resource manager that loader threads use too: any thread may call it.
class CResourcePaths {
public:
    CResourcePaths();
    CResourcePaths(const CResourcePaths&) = delete;
    CResourcePaths& operator=(const CResourcePaths&) = delete;
    ~CResourcePaths();

    /// Ends in '/', unless it is not set.
    STRING GetFolder(FolderType type) const;
    void SetFolder(FolderType type, const STRING& path);

    /// The file at a local path, else one of that name in one of the folders, else nothing.
    STRING CheckLocalPaths(const STRING& path, bool log) const;
    /// The cache file of an address. For a local path, what CheckLocalPaths finds, else the path itself.
    STRING GetLocalPath(const STRING& path, bool log);
    /// Where a file is to be written: the same, but never another file that only has its name.
    STRING GetLocalPathForWriting(const STRING& path);
    /// Resolves `path` as the file or folder `base` means it, and answers its local path.
    STRING GetSubLocalPath(const STRING& base, const STRING& path, STRING& fullPath, bool log);

protected:
    /// Writes the folder numbers of the download cache: all of them, or only the domains that have new ones.
    void SavePathInfos(bool onlyIfChanged);
    void ClearPathInfos();

private:
    struct SPathCacheData {
        STRING fullPath;
        STRING localPath;
    };

    STRING Resolve(const STRING& base, const STRING& path) const;
    bool NamesLocalFile(const STRING& rootedPath) const;

    mutable std::recursive_mutex m_mutex;
    std::map<FolderType, STRING> m_folders;
    std::map<STRING, std::shared_ptr<CPathInfo>> m_pathInfos;        ///< By domain.
    std::map<std::pair<STRING, STRING>, SPathCacheData> m_pathCache; ///< By base and path.
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/Result.h"
#include "Main/ResourceFramework/Loading/Download/LoadingFileInfo.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zarn {

class CDownloadProxy;

struct SFileVersionInfo {
    uint32_t size = 0;
    _FILETIME time;

    /// Times less than 3 seconds apart are the same: cabinets and memory cards keep only even seconds.
    bool IsSame(uint32_t otherSize, const _FILETIME& otherTime) const;
};

/// The sizes and times of the files of one remote folder, by which a local copy is known to be current, and the
/// requests that wait until the list is settled: read, or found missing. Owned by the download proxy, main thread only.
class CFileVersionData {
public:
    static constexpr const char* kFileName = "_FileVersion.lua";

    explicit CFileVersionData(const STRING& folder) : m_folder(folder) {}
    /// Leaves the waiting requests behind.
    CFileVersionData(const CFileVersionData& other);
    CFileVersionData& operator=(CFileVersionData&&) = default;

    bool IsSettled() const { return m_settled; }
    bool IsFailed() const { return m_failed; }

    /// Adds the records of a list file, and settles the list: as failed when the file cannot be read.
    Result LoadFileVersion(const STRING& listPath);
    void SetFailed() { m_settled = m_failed = true; }

    bool CheckFileVersion(const STRING& url, const STRING& localPath) const;
    _FILETIME GetFileTime(const STRING& url) const;
    /// Records the local file's size and time. This makes a failed list usable.
    Result InsertFileTime(const STRING& url, const STRING& localPath);

    void InsertFile(const STRING& url, SLoadingFileInfo request);
    /// Reports the waiting requests whose copies are current, and has the others downloaded.
    void CheckFiles(CDownloadProxy& proxy);
    void ResetLoadingFiles() { m_waitingFiles.clear(); }

    /// For tools: takes the folder as a local one, and writes a list into it and into its subfolders.
    /// Format version 0 is the current one.
    Result MakeFileVersion(bool directSubfoldersOnly, int formatVersion) const;

private:
    const SFileVersionInfo* FindVersion(const STRING& url) const;

    STRING m_folder;
    std::map<STRING, SFileVersionInfo> m_versions;                  ///< By file name.
    std::map<STRING, std::vector<SLoadingFileInfo>> m_waitingFiles; ///< By URL.
    bool m_settled = false;
    bool m_failed = false;
};

} // namespace zarn

#pragma once

#include "Base/BaseLibrary/Files/FileInfo.h"

#include <cstddef>
#include <span>
#include <vector>

namespace zarn {

/// Lists folders. A folder comes before what it holds; symbolic links and special files are left out.
class CFileFinder {
public:
    static constexpr int kFiles = 1;
    static constexpr int kDirectories = 2; ///< The listed folder itself comes first.
    static constexpr int kRecursive = 4;

    /// Adds the entries of `directory` to the list. Every name matches, whatever the pattern. False when `directory`
    /// cannot be opened, or when it or a folder below it cannot be read to its end: then the list is not complete.
    /// A folder below it that cannot be opened is left out.
    bool Find(const STRING& directory, int mode, const STRING& pattern = "*");
    void Clear();

    std::span<const CFileInfo> GetEntries() const { return m_entries; }
    unsigned GetTotalFiles() const { return static_cast<unsigned>(m_entries.size()); }

    void StartIteration(bool fromEnd);
    bool IsEnd() const { return m_visited >= m_entries.size(); }
    void GoToNext() { ++m_visited; }
    /// An empty entry, after a failed check, at the end.
    CFileInfo GetCurrentData() const;

private:
    /// A folder that cannot be opened is a failure only when `mustOpen`.
    bool List(const STRING& directory, int mode, bool mustOpen);

    std::vector<CFileInfo> m_entries;
    size_t m_visited = 0;
    bool m_backwards = false;
};

} // namespace zarn

#include "Base/BaseLibrary/Files/FileFinder.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace zarn {
namespace {

struct SDirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

} // namespace

bool CFileFinder::Find(const STRING& directory, int mode, const STRING& /*pattern*/)
{
    if (!Verify(!directory.empty())) {
        LogDebug("CFileFinder::FindFiles - dir must not be null.");
        return false;
    }
    if (!Verify(mode != 0)) {
        LogDebug("CFileFinder::FindFiles - mode is zero.");
        return false;
    }
    if (mode & kDirectories)
        m_entries.emplace_back(directory);
    return List(directory, mode, true);
}

bool CFileFinder::List(const STRING& directory, int mode, bool mustOpen)
{
    std::unique_ptr<DIR, SDirectoryCloser> listing(opendir(directory.c_str()));
    if (!listing) {
        LogDebug("CFileFinder::Find - opendir is failed %s", directory.c_str());
        return !mustOpen;
    }

    std::vector<STRING> subdirectories;
    // The end of a listing and a failure to read on both answer null; only a failure sets errno.
    errno = 0;
    for (const dirent* entry; (entry = readdir(listing.get())) != nullptr; errno = 0) {
        const STRING name = entry->d_name;
        const STRING path = JoinPath(directory, name);
        struct stat status {};
        if (name == "." || name == ".." || lstat(path.c_str(), &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode)) {
            if (mode & kDirectories)
                m_entries.emplace_back(path);
            if (mode & kRecursive)
                subdirectories.push_back(path);
        } else if (S_ISREG(status.st_mode) && (mode & kFiles)) {
            m_entries.emplace_back(path, _FILETIME{static_cast<uint32_t>(status.st_mtime)},
                                   static_cast<unsigned>(status.st_size));
        }
    }
    if (errno != 0) {
        LogDebug("CFileFinder::Find - readdir is failed %s [%d]", directory.c_str(), errno);
        return false;
    }
    listing.reset();

    bool complete = true;
    for (const STRING& subdirectory : subdirectories)
        complete &= List(subdirectory, mode, false);
    return complete;
}

void CFileFinder::Clear()
{
    m_entries.clear();
    m_visited = 0;
}

void CFileFinder::StartIteration(bool fromEnd)
{
    m_backwards = fromEnd;
    m_visited = 0;
}

CFileInfo CFileFinder::GetCurrentData() const
{
    if (!Verify(!IsEnd()))
        return {};
    return m_entries[m_backwards ? m_entries.size() - 1 - m_visited : m_visited];
}

} // namespace zarn

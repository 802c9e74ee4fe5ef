#include "tests/Support/BaseLibrary/BrokenFolder.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace {

/// The folder whose reading fails after its first entry, with this errno; none when `error` is 0.
struct SBrokenFolder {
    dev_t device = 0;
    ino_t node = 0;
    int error = 0;
};
SBrokenFolder gBroken;

bool IsBroken(DIR* directory)
{
    struct stat status {};
    return gBroken.error != 0 && fstat(dirfd(directory), &status) == 0 && status.st_dev == gBroken.device &&
           status.st_ino == gBroken.node;
}

/// Every read after the first, so that the failure comes when part of the listing is in.
template <class Entry>
Entry* ReadOrFail(DIR* directory, Entry* (*read)(DIR*))
{
    static DIR* sStarted = nullptr;
    if (IsBroken(directory)) {
        if (sStarted == directory) {
            errno = gBroken.error;
            return nullptr;
        }
        sStarted = directory;
    }
    return read(directory);
}

} // namespace

// A 32-bit build with large files calls the second.
extern "C" dirent* __real_readdir(DIR* directory);
extern "C" dirent64* __real_readdir64(DIR* directory);
extern "C" dirent* __wrap_readdir(DIR* directory)
{
    return ReadOrFail(directory, __real_readdir);
}
extern "C" dirent64* __wrap_readdir64(DIR* directory)
{
    return ReadOrFail(directory, __real_readdir64);
}

namespace zarn {

bool BreakFolder(const std::string& folder, int error)
{
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0)
        return false;
    gBroken = {status.st_dev, status.st_ino, error};
    return true;
}

void MendFolders()
{
    gBroken = {};
}

} // namespace zarn

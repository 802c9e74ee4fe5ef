// A listing that the system cannot finish is a failure, however far it got. The test program's readdir is wrapped, so
// that a chosen folder fails to be read part of the way through, as a file system can fail.

#include "Base/BaseLibrary/Files/FileFinder.h"
#include "Base/BaseLibrary/Files/File.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

#include <gtest/gtest.h>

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
namespace {

class FileFinder : public testing::Test {
protected:
    FileFinder()
    {
        for (const char* name : {"t/one", "t/two", "t/a/three", "t/a/four", "t/a/b/five", "t/a/b/six"})
            m_folder.Write(name, "x");
    }
    ~FileFinder() override { gBroken = {}; }

    void Break(const char* folder, int error)
    {
        struct stat status {};
        ASSERT_EQ(stat(m_folder.Path(folder).c_str(), &status), 0);
        gBroken = {status.st_dev, status.st_ino, error};
    }

    CTemporaryFolder m_folder;
    CLogCapture m_log;
};

TEST_F(FileFinder, AFolderThatCannotBeReadToItsEndFailsTheListing)
{
    struct SCase {
        const char* broken;
        int mode;
    };
    constexpr int kEverything = CFileFinder::kFiles | CFileFinder::kDirectories | CFileFinder::kRecursive;
    for (const auto& [broken, mode] : {
             SCase{"t", CFileFinder::kFiles},
             SCase{"t", CFileFinder::kDirectories},
             SCase{"t/a", kEverything},
             SCase{"t/a/b", CFileFinder::kFiles | CFileFinder::kRecursive},
         }) {
        for (const int error : {EOVERFLOW, EIO, ENOENT}) {
            SCOPED_TRACE(std::string(broken) + " " + std::to_string(mode) + " " + std::to_string(error));
            Break(broken, error);
            CFileFinder finder;
            EXPECT_FALSE(finder.Find(m_folder.Path("t"), mode));
            gBroken = {};
            CFileFinder whole;
            EXPECT_TRUE(whole.Find(m_folder.Path("t"), mode));
            EXPECT_LT(finder.GetTotalFiles(), whole.GetTotalFiles());
        }
    }
}

TEST_F(FileFinder, ATreeWithAFolderThatCannotBeReadIsNotRemoved)
{
    Break("t/a/b", EIO);
    EXPECT_FALSE(CFile::RemoveAllDirectory(m_folder.Path("t")));
    EXPECT_TRUE(m_folder.Exists("t/a/b/six"));
    gBroken = {};
    EXPECT_TRUE(CFile::RemoveAllDirectory(m_folder.Path("t")));
    EXPECT_FALSE(m_folder.Exists("t"));
}

} // namespace
} // namespace zarn

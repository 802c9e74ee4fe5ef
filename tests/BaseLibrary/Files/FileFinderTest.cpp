// A listing that the system cannot finish is a failure, however far it got.

#include "Base/BaseLibrary/Files/FileFinder.h"
#include "Base/BaseLibrary/Files/File.h"
#include "tests/Support/BaseLibrary/BrokenFolder.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace zarn {
namespace {

// Builds a tree with two files at each of three levels. The destructor mends broken folders before
// the members go, because m_folder is destroyed only after the destructor's body has run.
class FileFinder : public testing::Test {
protected:
    FileFinder()
    {
        for (const char* name : {"t/one", "t/two", "t/a/three", "t/a/four", "t/a/b/five", "t/a/b/six"})
            m_folder.Write(name, "x");
    }
    ~FileFinder() override { MendFolders(); }

    void Break(const char* folder, int error) { ASSERT_TRUE(BreakFolder(m_folder.Path(folder), error)); }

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
        // Each error must fail the listing, even ENOENT, which could pass for a folder with
        // nothing in it.
        for (const int error : {EOVERFLOW, EIO, ENOENT}) {
            SCOPED_TRACE(std::string(broken) + " " + std::to_string(mode) + " " + std::to_string(error));
            Break(broken, error);
            CFileFinder finder;
            EXPECT_FALSE(finder.Find(m_folder.Path("t"), mode));
            // Mended first, so that the same search now runs to its end and gives the full number
            // to compare with.
            MendFolders();
            CFileFinder whole;
            EXPECT_TRUE(whole.Find(m_folder.Path("t"), mode));
            EXPECT_LT(finder.GetTotalFiles(), whole.GetTotalFiles());
        }
    }
}

TEST_F(FileFinder, ATreeWithAFolderThatCannotBeReadIsNotRemoved)
{
    // The unreadable folder lies at the bottom, so its failure has to travel up through t/a to the
    // result.
    Break("t/a/b", EIO);
    EXPECT_FALSE(CFile::RemoveAllDirectory(m_folder.Path("t")));
    EXPECT_TRUE(m_folder.Exists("t/a/b/six"));
    MendFolders();
    // The same call succeeds once the folder is mended, so the read error alone caused the
    // refusal.
    EXPECT_TRUE(CFile::RemoveAllDirectory(m_folder.Path("t")));
    EXPECT_FALSE(m_folder.Exists("t"));
}

} // namespace
} // namespace zarn

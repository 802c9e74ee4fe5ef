/*
 * Runs the file classes against real files in a temporary folder and compares what lies on disk
 * afterwards. The fixture gives each test its own folder and log capture; List turns a listing
 * into short names, and Decoded returns a file's content as CEncodedFile delivers it. The tests go
 * from single reads and writes through copies and encoding to whole folder trees, including links
 * and folders that are already gone.
 */
#include "Base/BaseLibrary/Files/EncodedFile.h"
#include "Base/BaseLibrary/Files/FileFinder.h"
#include "Base/BaseLibrary/Files/WorkingDirectoryGuard.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "tests/Support/BaseLibrary/FakeClock.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zarn {
namespace {

class Files : public testing::Test {
protected:
    /// The names in the listing's order, from the temporary folder on; a folder's ends in '/'.
    std::vector<STRING> List(const char* directory, int mode) const
    {
        CFileFinder finder;
        EXPECT_TRUE(finder.Find(m_folder.Path(directory), mode));
        std::vector<STRING> names;
        // Cutting off the temporary folder's path keeps the expected names free of its location.
        for (const CFileInfo& entry : finder.GetEntries())
            names.push_back(STRING(entry.name).Replace(m_folder.Path(""), "") + (entry.directory ? "/" : ""));
        return names;
    }

    std::string Decoded(const char* name) const
    {
        CEncodedFile file(m_folder.Path(name));
        return file.Open("rb") ? AsText(file.GetContent().value()) : "<missing>";
    }

    CTemporaryFolder m_folder;
    CLogCapture m_log;
};

TEST_F(Files, ContentIsKeptWithANulUntilTheFileIsClosed)
{
    CFile file(m_folder.Write("f", "one"));
    unsigned size = 0;
    EXPECT_EQ(file.GetFullData(size), nullptr);
    EXPECT_TRUE(m_log.Contains("CFile::GetFullData - you must open file before calling this."));

    ASSERT_TRUE(file.Open("rb"));
    EXPECT_STREQ(reinterpret_cast<const char*>(file.GetFullData(size)), "one");
    EXPECT_EQ(size, 3u);
    // The content was kept at the first GetFullData, so the change on disk shows only after the
    // next Open.
    m_folder.Write("f", "another");
    EXPECT_EQ(AsText(file.GetContent().value()), "one");
    ASSERT_TRUE(file.Open("rb"));
    EXPECT_EQ(AsText(file.GetContent().value()), "another");
}

TEST_F(Files, LongLinesArriveInPieces)
{
    // The line is 2000 characters with its newline: 1023 come first, then 976 x and the newline,
    // which stays in the text.
    CFile file(m_folder.Write("f", std::string(1999, 'x') + "\nend"));
    ASSERT_TRUE(file.Open("rt"));
    std::vector<size_t> sizes;
    for (STRING line; file.ReadLine(line);)
        sizes.push_back(line.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{1023, 977, 3}));
}

TEST_F(Files, ShortReadsFail)
{
    CFile file(m_folder.Write("f", "abcde"));
    char bytes[4] = {};
    ASSERT_TRUE(file.Open("rb"));
    // A null buffer skips bytes, so the second read starts at c.
    EXPECT_TRUE(file.ReadData(2, nullptr) && file.ReadData(2, bytes));
    EXPECT_STREQ(bytes, "cd");
    EXPECT_FALSE(file.ReadData(2, bytes));
    EXPECT_FALSE(file.ReadData(1, nullptr));
    EXPECT_FALSE(file.Write("opened for reading"));

    // A folder can be opened for reading, but reading it fails, so the error must come from
    // ReadStream and CopyFile. The failed copy must not have emptied f.
    CFile folder(m_folder.Path());
    CBinarySet set;
    ASSERT_TRUE(folder.Open("rb"));
    EXPECT_FALSE(folder.ReadStream(&set));
    EXPECT_FALSE(folder.CopyFile(m_folder.Path("f"), false));
    EXPECT_EQ(m_folder.Read("f"), "abcde");
}

TEST_F(Files, WritesToAFullDiskFail)
{
    // /dev/full opens for writing and refuses every write for lack of space, so no real disk has
    // to be filled. WriteData must report this at once and not leave it to a later flush.
    CFile full("/dev/full");
    ASSERT_TRUE(full.Open("wb"));
    EXPECT_FALSE(full.WriteData(3, "abc"));
    EXPECT_TRUE(m_log.Contains("CFile::WriteData - write size is different. [/dev/full], [3]->[0]"));

    CEncodedFile source(m_folder.Write("f", "abc"));
    EXPECT_FALSE(source.CopyFile("/dev/full", false));
    EXPECT_FALSE(source.SaveEncodedFile("/dev/full", 1));
}

TEST_F(Files, ACopyHasTheContentAndTimeOfItsSource)
{
    CFile source(m_folder.Write("a/f.txt", "text"));
    ASSERT_TRUE(source.SetFileLastWriteTime({1'000'000}));
    // Passing true refuses a target that exists and leaves it as it was; false replaces it.
    EXPECT_FALSE(source.CopyFile(m_folder.Write("a/g", "older"), true));
    EXPECT_EQ(m_folder.Read("a/g"), "older");
    EXPECT_TRUE(source.CopyFile(m_folder.Path("a/g"), false));
    EXPECT_EQ(m_folder.Read("a/g"), "text");

    unsigned size = 0;
    _FILETIME time;
    EXPECT_TRUE(CFile(m_folder.Path("a/g")).GetFileSizeAndWriteTime(size, time));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(time.low, 1'000'000u);

    EXPECT_TRUE(CFile(m_folder.Write("empty", "")).CopyFile(m_folder.Path("a/g"), false));
    EXPECT_EQ(m_folder.Read("a/g"), "");

    // The backup's name takes the clock's value between stem and extension.
    const CFakeClock clock(42);
    EXPECT_TRUE(source.MakeBackup());
    EXPECT_EQ(m_folder.Read("a/f_42.txt"), "text");
}

TEST_F(Files, ACopyOntoAnotherSpellingOfItselfChangesNothing)
{
    const std::string stored = "__ZARN_ENCODING__\xC4";
    CEncodedFile file(m_folder.Write("a/f", stored));
    std::filesystem::create_symlink("f", m_folder.Path("a/link"));
    // All three name the source itself. An ordinary copy would write decoded content over the
    // stored bytes, or refuse because true forbids an existing target.
    for (const char* spelling : {"a/./f", "a\\f", "a/link"}) {
        EXPECT_TRUE(file.CopyFile(m_folder.Path(spelling), true)) << spelling;
        EXPECT_EQ(m_folder.Read("a/f"), stored) << spelling;
    }
}

TEST_F(Files, OnlyAWholeMarkerMakesAFileEncoded)
{
    // A marker cut short or with an unknown number is plain content, and a whole marker with
    // nothing behind it is an encoded empty file.
    const struct {
        const char *stored, *content;
        int version;
    } cases[] = {
        {"__ZARN_ENCODING__\xC4\xC4", "ab", 1},      {"__ZARN_ENCODING2_\x3D\x01", "ab", 2},
        {"__ZARN_ENCODING3_\xA4\x14", "ab", 3},      {"__ZARN_ENCODING3_", "", 3},
        {"__ZARN_ENCODING_", "__ZARN_ENCODING_", 0}, {"__ZARN_ENCODING4_x", "__ZARN_ENCODING4_x", 0},
    };
    for (const auto& [stored, content, version] : cases) {
        CEncodedFile file(m_folder.Write("f", stored));
        char next = 0;
        ASSERT_TRUE(file.Open("rb") && file.ReadData(2, nullptr));
        EXPECT_EQ(file.IsEncodedFile(), version != 0) << stored;
        EXPECT_EQ(file.GetEncodingVersion(), version);
        // The first two underscores were skipped before the checks; reading Z next shows that the
        // checks leave the position where it was.
        EXPECT_TRUE(file.ReadData(1, &next) && next == 'Z');
        EXPECT_EQ(Decoded("f"), content);
    }
}

TEST_F(Files, AFileCanBeEncodedOverItself)
{
    CEncodedFile file(m_folder.Write("f", "ab"));
    // An empty path stands for the file itself.
    EXPECT_TRUE(file.SaveEncodedFile("", 1));
    EXPECT_EQ(m_folder.Read("f"), "__ZARN_ENCODING__\xC4\xC4");
    // The file is decoded before it is encoded again, and a request for version 2 is written with
    // the marker of version 3.
    EXPECT_TRUE(file.SaveEncodedFile(m_folder.Path("./f"), 2));
    EXPECT_EQ(m_folder.Read("f"), "__ZARN_ENCODING3_\xA4\x14");
}

TEST_F(Files, ATreeIsMadeListedEncodedDecodedAndRemoved)
{
    // The last part is taken as a file name, so folders are made only down to b.
    ASSERT_TRUE(CFile(m_folder.Path("t\\a//b/page.lua")).CreateFullDirectory());
    CEncodedFile page(m_folder.Path("t/a/b/page.lua"));
    ASSERT_TRUE(page.Open("wb") && page.Write("x = 1") && page.Append() && page.AddNewLine());
    page.Close();
    ASSERT_TRUE(page.SaveEncodedFile(m_folder.Path("t/a/encoded"), 3));
    // Copying an encoded file writes its decoded content.
    ASSERT_TRUE(CEncodedFile(m_folder.Path("t/a/encoded")).CopyFile(m_folder.Path("t/decoded"), true));
    EXPECT_EQ(m_folder.Read("t/decoded"), "x = 1\n");

    using Names = std::vector<STRING>;
    EXPECT_EQ(List("t/", CFileFinder::kFiles), Names{"t/decoded"});
    // A listing of folders begins with the folder itself; the recursive listing of files gives a
    // folder's own before those of its subfolders.
    EXPECT_EQ(List("t", CFileFinder::kDirectories), (Names{"t/", "t/a/"}));
    EXPECT_EQ(List("t", CFileFinder::kDirectories | CFileFinder::kRecursive), (Names{"t/", "t/a/", "t/a/b/"}));
    EXPECT_EQ(List("t", CFileFinder::kFiles | CFileFinder::kRecursive),
              (Names{"t/decoded", "t/a/encoded", "t/a/b/page.lua"}));

    EXPECT_TRUE(CFile::RenameDirectory(m_folder.Path("t/a"), m_folder.Path("t/moved")));
    EXPECT_EQ(m_folder.Read("t/moved/b/page.lua"), "x = 1\n");

    EXPECT_TRUE(CFile::RemoveAllDirectory(m_folder.Path("t")));
    EXPECT_FALSE(m_folder.Exists("t"));
    // A folder that is already gone counts as removed.
    EXPECT_TRUE(CFile::RemoveAllDirectory(m_folder.Path("t")));
    EXPECT_EQ(m_log.FailedChecks(), 0);
}

TEST_F(Files, TheWorkingDirectoryIsOnlyATextThatAGuardPutsBack)
{
    const auto processDirectory = std::filesystem::current_path();
    const STRING before = CFile::GetCurrentDirectory();
    {
        const CWorkingDirectoryGuard guard;
        // Only the text kept by CFile changes; the process stays in its own folder.
        CFile::SetCurrentDirectory(m_folder.Path());
        EXPECT_EQ(CFile::GetCurrentDirectory(), m_folder.Path());
        EXPECT_EQ(std::filesystem::current_path(), processDirectory);
    }
    EXPECT_EQ(CFile::GetCurrentDirectory(), before);
}

TEST_F(Files, RemovingATreeNeverFollowsALink)
{
    m_folder.Write("outside/precious", "kept");
    m_folder.Write("t/f", "");
    std::filesystem::create_directory_symlink(m_folder.Path("outside"), m_folder.Path("t/link"));

    // The link keeps t from being removed, though t/f goes. With a trailing slash the system would
    // resolve the link to outside, and the last entry is a file, not a folder.
    for (const char* doomed : {"t", "t/link", "t/link/", "outside/precious"}) {
        EXPECT_FALSE(CFile::RemoveAllDirectory(m_folder.Path(doomed))) << doomed;
        EXPECT_EQ(m_folder.Read("outside/precious"), "kept") << doomed;
    }
    EXPECT_FALSE(m_folder.Exists("t/f"));
}

} // namespace
} // namespace zarn

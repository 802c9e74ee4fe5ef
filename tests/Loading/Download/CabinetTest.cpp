/*
 * Unpacks cabinets built in memory, alone behind a container header or as packages of several
 * entries, and compares the files on disk with what went in. A container turns into one file at a
 * given path, while a package fills a map from destination address to temporary file. The tests
 * also count the files left in the folder, which shows whether sources, partial output or
 * temporary files stay behind. Captured log text tells expected errors from unexpected ones.
 */
#include "Main/ResourceFramework/Loading/Download/CabinetManager.h"

#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Files/FileFinder.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/BaseLibrary/WholeFile.h"
#include "tests/Support/Loading/Cabinet.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <random>

namespace zarn {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::Pair;

class Cabinets : public testing::Test {
protected:
    // Counts in subfolders too and includes the archives a test wrote itself, so expected numbers
    // must allow for them.
    unsigned CountFiles() const
    {
        CFileFinder finder;
        finder.Find(m_folder.Path(), CFileFinder::kFiles | CFileFinder::kRecursive);
        return finder.GetTotalFiles();
    }

    // Reads the temporary files while they still exist. The map sorts by destination, which gives
    // the expectations a fixed order whatever the order in the package.
    static std::map<std::string, std::string> Contents(const CCabinetManager::ExtractedFiles& files)
    {
        std::map<std::string, std::string> contents;
        for (const auto& [destination, file] : files)
            contents[destination.c_str()] = ReadWholeFile(file.name);
        return contents;
    }

    CLogCapture m_log;
    CTemporaryFolder m_folder;
};

TEST_F(Cabinets, EveryKindOfContainerUnpacksWithItsStoredTime)
{
    std::string noise(150'000, '\0'); // Does not shrink, so the header is stripped in several chunks.
    std::generate(noise.begin(), noise.end(), std::minstd_rand());
    const std::string cabinet = MakeCabinet({{"ignored", noise}});

    // The s suffix keeps the zero byte that ends the third header; a plain literal would lose it.
    // The empty header is a bare cabinet: it is not reported as compressed, yet it unpacks all the
    // same.
    for (const std::string& header : {"__ZARN_RESOURCE__"s, "__ZARN_RESOURCE2_"s, "__MOONWICK__\0"s, ""s}) {
        const std::string path = m_folder.Write("packed", header + cabinet);
        EXPECT_EQ(CCabinetManager::IsCompressedFile(path), !header.empty()) << header;
        ASSERT_TRUE(CCabinetManager::DecompressOneFile(path, m_folder.Path("new/file"))) << header;
        EXPECT_TRUE(m_folder.Read("new/file") == noise);
        // One file in total means that the packed source is gone after a success, and that the
        // second and later rounds replaced the earlier output.
        EXPECT_EQ(CountFiles(), 1u);

        unsigned size = 0;
        _FILETIME time;
        CFile(m_folder.Path("new/file")).GetFileSizeAndWriteTime(size, time);
        EXPECT_EQ(time.low, kCabinetTime);
    }
    EXPECT_EQ(m_log.FailedChecks(), 0);
}

TEST_F(Cabinets, OnlyAWholeHeaderMakesAContainer)
{
    // Near misses: nothing at all, a header one character short, a header without its closing zero
    // byte, and one with a different digit before a cabinet signature. Each must be left byte for
    // byte as it was.
    for (const std::string& content : {""s, "__ZARN_RESOURCE_"s, "__MOONWICK__ and text"s, "__ZARN_RESOURCE3_MSCF"s}) {
        const std::string path = m_folder.Write("file", content);
        EXPECT_FALSE(CCabinetManager::IsCompressedFile(path)) << content;
        EXPECT_EQ(CCabinetManager::DeleteCompressHeader(path), CCabinetManager::CabinetHeaderResult::NotCompressed);
        EXPECT_EQ(m_folder.Read("file"), content);
    }
    EXPECT_EQ(m_log.FailedChecks(), 0);
}

TEST_F(Cabinets, AContainerThatCannotBeUnpackedLeavesNoPartOfItsFile)
{
    const std::string container = MakeContainer(std::string(3000, 'x'));
    const std::string path = m_folder.Write("packed", container);
    // Source and destination are the same file here, so the call has to fail before it writes, or
    // it would destroy its own input.
    EXPECT_FALSE(CCabinetManager::DecompressOneFile(path, path));
    EXPECT_EQ(m_folder.Read("packed"), container);

    // A full disk, which shows only when the file is closed.
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    // The unpacked file has 3000 bytes, so a limit of 1000 is certain to be hit. The hard limit
    // stays as it was, because an unprivileged process could not raise it again afterwards.
    const rlimit small = {1000, limit.rlim_max};
    // Exceeding the limit raises this signal, which would end the process by default. Ignored, it
    // lets the write fail with an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool unpacked = CCabinetManager::DecompressOneFile(path, m_folder.Path("file"));
    // The limit holds for the whole process, so it is lifted before anything else is checked or
    // written.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(unpacked);
    EXPECT_FALSE(m_folder.Exists("file"));

    // A failed call keeps its source, but this round needs a damaged one: the last five bytes are
    // cut off.
    m_folder.Write("packed", container.substr(0, container.size() - 5));
    EXPECT_FALSE(CCabinetManager::DecompressOneFile(path, m_folder.Path("file")));
    EXPECT_FALSE(m_folder.Exists("file"));
    EXPECT_EQ(m_log.Count("CCabinetManager::DecompressOneFile - error"), 2);
}

TEST_F(Cabinets, PackageEntriesThatLeaveTheFolderAreSkipped)
{
    // Both kinds of slash separate folders, and a leading slash means the package's own folder.
    // "sub/../b.lua" stays inside and becomes b.lua. "/../site/x" is refused although it would
    // come back to the same folder, and "sub/.." because it names the folder itself rather than a
    // file.
    const std::string path = m_folder.Write("p.pak", MakeCabinet({{"sub\\a.lua", "a"},
                                                                  {"sub/../b.lua", "b"},
                                                                  {"/c.lua", "c"},
                                                                  {"../x", "!"},
                                                                  {"sub\\..\\..\\x", "!"},
                                                                  {".\"./x", "!"},
                                                                  {"/../site/x", "!"},
                                                                  {"sub/..", "!"}}));
    CCabinetManager::ExtractedFiles files;
    // Skipped entries make the whole call report failure, yet the three good ones are still
    // unpacked and handed over.
    EXPECT_FALSE(CCabinetManager::DecompressPackage(path, "http://h/site/p.pak", files));
    EXPECT_THAT(Contents(files), ElementsAre(Pair("http://h/site/b.lua", "b"), Pair("http://h/site/c.lua", "c"),
                                             Pair("http://h/site/sub/a.lua", "a")));
    EXPECT_EQ(m_log.Count("is not inside the package"), 5);
    // The package itself and its three unpacked entries.
    EXPECT_EQ(CountFiles(), 4u);
}

TEST_F(Cabinets, TemporaryFilesCollideNeitherBetweenPackagesNorBetweenEntriesOfOneName)
{
    CCabinetManager::ExtractedFiles first, second;
    EXPECT_TRUE(CCabinetManager::DecompressPackage(
        m_folder.Write("1.pak", MakeCabinet({{"a", "old"}, {"a", "new"}, {"b", ""}})), "/1.pak", first));
    EXPECT_TRUE(CCabinetManager::DecompressPackage(m_folder.Write("2.pak", MakeCabinet({{"c", "c"}, {"d", "d"}})),
                                                   "2.pak", second));

    // Destinations follow the package's address: "/1.pak" gives "/a", and "2.pak" without a slash
    // gives "c". Of two entries with one name the later wins, and an empty entry still yields a
    // file.
    EXPECT_THAT(Contents(first), ElementsAre(Pair("/a", "new"), Pair("/b", "")));
    EXPECT_THAT(Contents(second), ElementsAre(Pair("c", "c"), Pair("d", "d")));
    // Two packages plus a, b, c and d. The file of the replaced "old" entry must not remain, or
    // there would be seven.
    EXPECT_EQ(CountFiles(), 6u);
}

// 2000 is a leap year, so noon on 29 February lies 43200 seconds before 1 March. 2100 is not: 1
// March comes 59 days after New Year. Months outside the calendar must not index past a table:
// month 0 counts as January, and month 15 gives 365 days, the start of 1971, instead of carrying
// on to March.
TEST(CabinetTime, CountsLeapDaysAndSurvivesAnyStoredMonth)
{
    const struct {
        int year, month, day, hour;
        int64_t seconds;
    } cases[] = {
        {1970, 1, 1, 0, 0},          {2000, 2, 29, 12, 951825600}, {2000, 3, 1, 0, 951868800},
        {2100, 3, 1, 0, 4107542400}, {1970, 0, 1, 0, 0},           {1970, 15, 1, 0, 365 * 86400},
    };
    for (const auto& date : cases) {
        std::tm time = {};
        time.tm_year = date.year - 1900;
        // The field counts from zero, so the two odd months arrive as -1 and 14.
        time.tm_mon = date.month - 1;
        time.tm_mday = date.day;
        time.tm_hour = date.hour;
        EXPECT_EQ(_timegm(time), date.seconds) << date.year << '-' << date.month;
    }
}

} // namespace
} // namespace zarn

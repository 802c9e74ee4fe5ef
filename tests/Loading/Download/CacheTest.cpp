/*
 * Covers how a download cache places files and decides whether a copy on disk can be used. Path
 * lists give each remote folder a number, version lists hold a size and a time per file, and
 * transfers keep the old copy until the new one is committed. These objects hand their state on
 * through files in a temporary folder, so many tests destroy one and build another over the same
 * folder. A proxy that records addresses takes the place of the network, and the tests deliver its
 * results by hand.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Main/ResourceFramework/Loading/Download/CacheTransfer.h"
#include "Main/ResourceFramework/Loading/Download/DownloadProxy.h"
#include "Main/ResourceFramework/Loading/Download/FileVersionData.h"
#include "Main/ResourceFramework/Loading/Download/PathInfo.h"
#include "tests/Support/BaseLibrary/BrokenFolder.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/Loading/Cabinet.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>

namespace zarn {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

/// Records what it is asked to fetch, and fetches nothing.
class CRecordingProxy final : public CDownloadProxy {
public:
    void Cancel(const CMessageHandler* /*handler*/) override {}

    std::vector<std::string> fetched;

protected:
    // The handler is dropped without being called, so a request stays unanswered until a test
    // calls the completion method itself.
    void DownloadBody(const STRING& url, const STRING& /*localPath*/, HandlerRef /*handler*/,
                      uint32_t /*timeout*/) override
    {
        fetched.push_back(url.c_str());
    }
};

class CCacheTest : public testing::Test {
protected:
    // The time is set after the content, since writing would stamp the file with the current time
    // again.
    std::string WriteAt(const std::string& name, const std::string& content, uint32_t time) const
    {
        const std::string path = m_folder.Write(name, content);
        CFile(path).SetFileLastWriteTime({time});
        return path;
    }

    CLogCapture m_log;
    CTemporaryFolder m_folder;
};

using PathCache = CCacheTest;
using VersionLists = CCacheTest;
using CacheTransfers = CCacheTest;

TEST_F(PathCache, NumbersFoldersAndSavesThemOnceANumberIsGiven)
{
    // Number 2 is missing, so reading ends there and "behind a gap" is not taken over. The empty
    // name is the host's root folder, and it has no date yet.
    m_folder.Write("h_80/path.lua", "n0 = \"menu\"\nd0 = 131924741\nn1 = \"\"\nn3 = \"behind a gap\"\n");
    CPathInfo paths(m_folder.Path(), "h:80");
    EXPECT_EQ(paths.GetLocalPath("http://h:80/a.lua"), m_folder.Path("h_80/1/a.lua"));
    // Looking up a known folder gives out no number, so the file is left alone and still holds the
    // unread entry.
    paths.SaveIfChanged();
    EXPECT_THAT(m_folder.Read("h_80/path.lua"), HasSubstr("behind a gap"));

    // The next free number is 2, whose folder still holds a file from an earlier use. Giving the
    // number to art/sky has to clear that folder, or the stale a.png would pass for the new
    // folder's file.
    m_folder.Write("h_80/2/a.png", "of the folder behind the gap");
    EXPECT_EQ(paths.GetLocalPath("http://h:80/art/sky/a.png"), m_folder.Path("h_80/2/a.png"));
    EXPECT_FALSE(m_folder.Exists("h_80/2/a.png"));
    EXPECT_TRUE(m_folder.Exists("h_80/path.lua"));
    EXPECT_EQ(paths.GetLocalPath("http://h:80/art/sky/b.png"), m_folder.Path("h_80/2/b.png"));
    paths.SaveIfChanged();
    const std::string today = std::to_string(CDateTime::GetCurrentTime().ConvertToInteger());
    // The two folders used above carry today's date and come first; "menu" keeps the date it was
    // read with. The entry behind the gap is gone, as its number was never taken into the count.
    EXPECT_EQ(m_folder.Read("h_80/path.lua"),
              "n1 = \"\"\nd1 = " + today + "\nn2 = \"art/sky\"\nd2 = " + today + "\nn0 = \"menu\"\nd0 = 131924741\n");

    m_folder.Write("h_80/0/old", "");
    m_folder.Write("h_80/2/new", "");
    // Folder 0 was last used on the old stored date and goes, while folder 2 was used today and
    // stays.
    paths.DeleteOldOne(30);
    EXPECT_FALSE(m_folder.Exists("h_80/0"));
    EXPECT_TRUE(m_folder.Exists("h_80/2/new"));
}

TEST_F(PathCache, AnyFolderNameKeepsItsNumberOverARestart)
{
    // Names that break a carelessly written Lua string: a backslash before the closing quote, text
    // that looks like an escape and a comment, a line break and raw UTF-8 bytes. The 1 after the
    // line break matters because a short decimal escape, \10, would swallow it and read back as
    // \101.
    const std::string folders[] = {"back\\", "a\\034 n9=1 --", "line\r\n1", "$(_CURPATH_)", "\xED\x95\x9C"};
    {
        // Nothing here saves explicitly, so leaving the scope has to write the list.
        CPathInfo paths(m_folder.Path(), "h");
        for (const std::string& folder : folders)
            paths.GetLocalPath("http://h/" + folder + "/f");
    }
    CPathInfo paths(m_folder.Path(), "h");
    // Asking backwards exposes a lost list: the last folder would then get 0 instead of 4. The
    // counter is tested before it is decremented, so the unsigned value ends the loop after 0
    // without wrapping into another round.
    for (size_t number = std::size(folders); number-- > 0;) {
        EXPECT_EQ(paths.GetLocalPath("http://h/" + folders[number] + "/f"),
                  m_folder.Path("h/" + std::to_string(number) + "/f"));
    }
}

TEST_F(PathCache, ManagersThatShareTheExternalFolderGiveOutNumbersFromOneCount)
{
    // Both calls must return the same count for the same folder and host. With separate ones, x
    // and y would each get 0 and their files would mix in one folder.
    std::shared_ptr<CPathInfo> first = CPathInfo::Share(m_folder.Path(), "h");
    std::shared_ptr<CPathInfo> second = CPathInfo::Share(m_folder.Path(), "h");
    EXPECT_EQ(first->GetLocalPath("http://h/x/f"), m_folder.Path("h/0/f"));
    EXPECT_EQ(second->GetLocalPath("http://h/y/f"), m_folder.Path("h/1/f"));

    // Giving up a share clears the caller's pointer. The list is not written while another holder
    // remains, which the missing path.lua shows.
    CPathInfo::Unshare(first);
    EXPECT_FALSE(first);
    EXPECT_FALSE(m_folder.Exists("h/path.lua"));
    CPathInfo::Unshare(second);
    // The last holder's exit saved the list, so y keeps 1 and z continues with 2.
    std::shared_ptr<CPathInfo> later = CPathInfo::Share(m_folder.Path(), "h");
    EXPECT_EQ(later->GetLocalPath("http://h/y/f"), m_folder.Path("h/1/f"));
    EXPECT_EQ(later->GetLocalPath("http://h/z/f"), m_folder.Path("h/2/f"));
    CPathInfo::Unshare(later);
}

TEST_F(PathCache, NoAddressLeadsOutOfTheExternalFolder)
{
    // A host or file name that is just ".." becomes "__", since it would step up a folder. In
    // "..\..\x" replacing the backslashes is enough: the dots are then part of a longer name.
    const std::pair<STRING, const char*> cases[] = {
        {"http://../f", "__/0/f"}, {"http://..\\..\\x/f", ".._.._x/0/f"}, {"http://h/..", "h/0/__"}};
    // A new object per case starts the count afresh, hence folder 0 each time.
    for (const auto& [url, path] : cases)
        EXPECT_EQ(CPathInfo(m_folder.Path(), url.GetDomain()).GetLocalPath(url), m_folder.Path(path));
}

TEST_F(VersionLists, ACopyIsCurrentWithTheListedSizeAndATimeWithinThreeSeconds)
{
    CFileVersionData list("http://h/d");
    // The record under "file1" holds name, size and time. The entry "odd" is a number instead of
    // such a record: it costs one failed check, but the rest of the list still loads.
    ASSERT_EQ(list.LoadFileVersion(m_folder.Write("list", "FormatVersion = 2\nFileVersions = {\n\"file1\", file1 = "
                                                          "{\"a.lua\", 3, "s +
                                                              kCabinetTimeWords + "},\nodd = 5 }")),
              RESULT_OK);
    EXPECT_EQ(m_log.FailedChecks(), 1);
    EXPECT_EQ(list.GetFileTime("http://h/d/a.lua").low, kCabinetTime);

    // The tolerance excludes its bound: two seconds off in either direction is current, three is
    // not. The last copy has the right time but four bytes instead of three.
    const std::tuple<const char*, int, bool> cases[] = {
        {"abc", 2, true}, {"abc", -2, true}, {"abc", 3, false}, {"abc", -3, false}, {"abcd", 0, false}};
    for (const auto& [content, offset, current] : cases) {
        const std::string copy = WriteAt("copy", content, kCabinetTime + offset);
        EXPECT_EQ(list.CheckFileVersion("http://h/d/a.lua", copy), current) << content << offset;
        // A file that the list does not name is not current, however well the copy fits.
        EXPECT_FALSE(list.CheckFileVersion("http://h/d/b.lua", copy));
    }
}

// A version list is run as Lua, so these texts try what a list has no need for: library calls,
// string methods, an endless loop, unbounded memory, a precompiled chunk and a syntax error. Each
// must end in a plain failure, which for the two loops means that running time and memory have to
// be bounded.
TEST_F(VersionLists, AListCanDoNothingButSetValues)
{
    const std::string victim = m_folder.Write("victim", "");
    const std::string lists[] = {
        "os.remove('" + victim + "')",
        "x = ('x'):rep(9)",
        "while true do end",
        "local s = 'x' while true do s = s .. s end",
        "\x1BLua",
        "FileVersions = {",
    };
    for (const std::string& text : lists) {
        CFileVersionData list("http://h/d");
        EXPECT_EQ(list.LoadFileVersion(m_folder.Write("list", text)), RESULT_FAIL) << text;
        // A failed load also counts as settled, so it is a final answer and not one still awaited.
        EXPECT_TRUE(list.IsSettled() && list.IsFailed());
    }
    EXPECT_TRUE(m_folder.Exists("victim"));
}

TEST_F(VersionLists, AFolderWithoutAListHasItsFilesFetchedUntilAListIsDelivered)
{
    CRecordingProxy proxy;
    const std::string copy = WriteAt("cache/a.lua", "abc", kCabinetTime);
    proxy.Download("http://h/d/a.lua", copy, MakeHandler([] { return RESULT_OK; }), true, CDownloadProxy::kOneAttempt);
    // The file itself is fetched without a request for the folder's list. With no list known, the
    // copy cannot be confirmed as current either.
    EXPECT_THAT(proxy.fetched, ElementsAre("http://h/d/a.lua"));
    EXPECT_FALSE(proxy.CheckFileVersion("http://h/d/a.lua", copy));

    // The copy holds three bytes, so a list with size 9 rejects it and one with size 3 accepts it.
    // This shows which list is in force at each step.
    const auto listOf = [](int size) {
        return "FileVersions = { file1 = {\"a.lua\", " + std::to_string(size) + ", " + kCabinetTimeWords + "} }";
    };
    m_folder.Write("package/_FileVersion.lua", listOf(9));
    proxy.LoadFileVersions({{"http://h/d", m_folder.Path("package")}});
    EXPECT_FALSE(proxy.CheckFileVersion("http://h/d/a.lua", copy));

    const std::string list = m_folder.Write("cache/_FileVersion.lua", listOf(3));
    // A finished download reports its address and the local path. The address selects the folder
    // the list belongs to, and the path is the file to read.
    CTemplateMessageData2<STRING, STRING> delivered("http://h/d/_FileVersion.lua", list);
    EXPECT_EQ(proxy.DownloadFileVersionCompleted({}, MSG_DOWNLOAD_OK, &delivered), RESULT_OK);
    EXPECT_TRUE(proxy.CheckFileVersion("http://h/d/a.lua", copy));
    EXPECT_EQ(proxy.GetFileTime("http://h/d/a.lua").low, kCabinetTime);

    CTemplateMessageData2<STRING, STRING> elsewhere("http://h/e/_FileVersion.lua", list);
    // Three deliveries that must not be taken: a message other than a download result, a missing
    // payload, and a list for a folder that no one asked about. Each has its own result code.
    const std::tuple<int, CMessageData*, Result> refused[] = {
        {MSG_CHECK_LOCAL_DONE, &delivered, RESULT_NOT_HANDLED},
        {MSG_DOWNLOAD_OK, nullptr, RESULT_INVALID_CALL},
        {MSG_DOWNLOAD_OK, &elsewhere, RESULT_FAIL},
    };
    for (const auto& [message, data, result] : refused)
        EXPECT_EQ(proxy.DownloadFileVersionCompleted({}, message, data), result) << message;
    EXPECT_EQ(m_log.FailedChecks(), 2);
    // The refused deliveries must leave the list that was loaded before them in force.
    EXPECT_TRUE(proxy.CheckFileVersion("http://h/d/a.lua", copy));

    // When fetching the list fails, the folder's known list is dropped, so the copy that was
    // current a moment ago no longer is.
    EXPECT_EQ(proxy.DownloadFileVersionCompleted({}, MSG_DOWNLOAD_FAILED, &delivered), RESULT_OK);
    EXPECT_FALSE(proxy.CheckFileVersion("http://h/d/a.lua", copy));
    EXPECT_THAT(proxy.fetched, ElementsAre("http://h/d/a.lua"));
}

TEST_F(VersionLists, ADownloadedFileIsRecordedAndAPackageListReplacesAMissingOneOrIsReadAgain)
{
    CRecordingProxy proxy;
    const auto ignore = MakeHandler([] { return RESULT_OK; });
    const std::string copy = WriteAt("cache/a.lua", "abc", kCabinetTime);

    const std::string local = m_folder.Path("cache/a.lua");
    // A path that is not an address has no version to compare: it passes as current even if the
    // other file does not exist, reports time zero, and recording it succeeds without effect.
    EXPECT_TRUE(proxy.CheckFileVersion(local, "absent"));
    EXPECT_EQ(proxy.GetFileTime(local).low, 0u);
    EXPECT_EQ(proxy.InsertFileTime(local, "absent"), RESULT_OK);

    // Nothing can be recorded for a folder that was never asked for.
    EXPECT_EQ(proxy.InsertFileTime("http://h/d/a.lua", copy), RESULT_FAIL);
    EXPECT_TRUE(m_log.Contains("CDownloadProxy::InsertFileTime - can not find file version."));

    // Asking for a file makes its folder known, though still without a list. That is what lets
    // InsertFileTime succeed below where it failed above.
    proxy.Download("http://h/d/a.lua", copy, ignore, true, CDownloadProxy::kOneAttempt);
    EXPECT_FALSE(proxy.CheckFileVersion("http://h/d/a.lua", copy));
    // The size and time come from the copy itself: three bytes at kCabinetTime.
    EXPECT_EQ(proxy.InsertFileTime("http://h/d/a.lua", copy), RESULT_OK);
    EXPECT_TRUE(proxy.CheckFileVersion("http://h/d/a.lua", copy));
    EXPECT_EQ(proxy.GetFileTime("http://h/d/a.lua").low, kCabinetTime);
    // Same time but one byte more, so the size alone makes the copy outdated and the next request
    // fetches again.
    WriteAt("cache/a.lua", "abcd", kCabinetTime);
    EXPECT_FALSE(proxy.CheckFileVersion("http://h/d/a.lua", copy));
    proxy.Download("http://h/d/a.lua", copy, ignore, true, CDownloadProxy::kOneAttempt);
    EXPECT_THAT(proxy.fetched, ElementsAre("http://h/d/a.lua", "http://h/d/a.lua"));

    // A package brings lists: for a folder that has one, for one whose list is missing, and a broken one.
    const std::string listOfB = "FileVersions = { file1 = {\"b.lua\", 2, "s + kCabinetTimeWords + "} }";
    m_folder.Write("package/d/_FileVersion.lua", listOfB);
    m_folder.Write("package/e/_FileVersion.lua", listOfB);
    m_folder.Write("package/f/_FileVersion.lua", "FileVersions = {");
    proxy.Download("http://h/e/b.lua", m_folder.Path("cache/b.lua"), ignore, true, CDownloadProxy::kOneAttempt);
    // Folder d already has a record from InsertFileTime and is read again, e was requested but has
    // no list, and f brings a list that does not parse. Just the first of these logs a reload.
    proxy.LoadFileVersions({{"http://h/d", m_folder.Path("package/d")},
                            {"http://h/e", m_folder.Path("package/e")},
                            {"http://h/f", m_folder.Path("package/f")}});
    EXPECT_EQ(m_log.Count("CDownloadProxy::LoadFileVersions - reload."), 1);
    EXPECT_TRUE(m_log.Contains("reload. " + m_folder.Path("package/d/_FileVersion.lua")));
    EXPECT_TRUE(m_log.Contains("can not load file. " + m_folder.Path("package/f/_FileVersion.lua")));

    // One second later than listed is within the tolerance, and GetFileTime still answers with the
    // listed time, not the copy's.
    const std::string b = WriteAt("cache/b.lua", "bb", kCabinetTime + 1);
    for (const char* url : {"http://h/d/b.lua", "http://h/e/b.lua"}) {
        EXPECT_TRUE(proxy.CheckFileVersion(url, b)) << url;
        EXPECT_EQ(proxy.GetFileTime(url).low, kCabinetTime) << url;
    }
    EXPECT_FALSE(proxy.CheckFileVersion("http://h/f/b.lua", b));

    // A copy knows what the original knows, and a later change of the original leaves it alone.
    CRecordingProxy other;
    other.CopyFileVersionsFrom(&proxy);
    // Loading the broken list for e takes away what the original knew about that folder. The copy
    // must keep its own record, so the two cannot share one that changes.
    proxy.LoadFileVersions({{"http://h/e", m_folder.Path("package/f")}});
    EXPECT_FALSE(proxy.CheckFileVersion("http://h/e/b.lua", b));
    EXPECT_TRUE(other.CheckFileVersion("http://h/e/b.lua", b));
    EXPECT_TRUE(other.CheckFileVersion("http://h/d/b.lua", b));
    // Earlier steps have already failed checks on purpose, so the null source is measured as an
    // increase of one.
    const int failedChecks = m_log.FailedChecks();
    other.CopyFileVersionsFrom(nullptr);
    EXPECT_EQ(m_log.FailedChecks(), failedChecks + 1);
}

TEST_F(VersionLists, TheToolListsAContainerAsTheFileInside)
{
    WriteAt("a.lua", "abc", kCabinetTime);
    // The list is for comparing unpacked copies, so a container is recorded with the five bytes
    // inside it and the time stored in its cabinet.
    m_folder.Write("sub/b.png", MakeContainer("12345"));
    // It has a container's header but no cabinet behind it, so there is no inner size to record
    // and the expected list leaves it out.
    m_folder.Write("sub/broken", "__ZARN_RESOURCE__?");
    m_folder.Write("sub/deep/c", "");
    const auto listOf = [](const std::string& record) {
        return "FormatVersion = 2\nFileVersions = {\n\"file1\", file1 = {" + record + kCabinetTimeWords + "},\n}\n";
    };

    // With true the run goes no deeper than the direct subfolders, so sub/deep gets its list in
    // the second run.
    EXPECT_EQ(CFileVersionData(m_folder.Path()).MakeFileVersion(true, 0), RESULT_OK);
    EXPECT_FALSE(m_folder.Exists("sub/deep/_FileVersion.lua"));
    EXPECT_EQ(CFileVersionData(m_folder.Path()).MakeFileVersion(false, 0), RESULT_OK);
    EXPECT_TRUE(m_folder.Exists("sub/deep/_FileVersion.lua"));
    // The first run left a list in this folder, yet the second does not record it: a list never
    // contains itself.
    EXPECT_EQ(m_folder.Read("_FileVersion.lua"), listOf("\"a.lua\", 3, "));
    EXPECT_EQ(m_folder.Read("sub/_FileVersion.lua"), listOf("\"b.png\", 5, "));
}

TEST_F(VersionLists, TheToolFailsWhenAFolderCannotBeRead)
{
    m_folder.Write("a.lua", "abc");
    m_folder.Write("sub/b.lua", "12345");
    m_folder.Write("sub/deep/c.lua", "");
    struct SCase {
        const char* broken;
        bool directSubfoldersOnly;
    };
    // An empty name breaks the root itself. The deepest folder needs a full run, because one
    // limited to direct subfolders would not read it and so would not notice.
    for (const auto& [broken, directSubfoldersOnly] : {
             SCase{"", true},
             SCase{"sub", true},
             SCase{"sub/deep", false},
         }) {
        SCOPED_TRACE(broken);
        ASSERT_TRUE(BreakFolder(m_folder.Path(broken), EIO));
        const int failedChecks = m_log.FailedChecks();
        EXPECT_EQ(CFileVersionData(m_folder.Path()).MakeFileVersion(directSubfoldersOnly, 0), RESULT_FAIL);
        // The failure must also be logged; the count is compared with its value before the call
        // since earlier rounds have raised it.
        EXPECT_GT(m_log.FailedChecks(), failedChecks);
        // Each round breaks one folder, so it has to be mended before the next, and before the
        // last check, which shows that the same tree succeeds once it can be read.
        MendFolders();
    }
    EXPECT_EQ(CFileVersionData(m_folder.Path()).MakeFileVersion(false, 0), RESULT_OK);
}

TEST_F(CacheTransfers, AfterACrashThePartCountsAsAbsentAndTheOldCopyIsNotLost)
{
    const std::string path = m_folder.Write("live/f", "old");
    {
        // From here until Commit the path may be overwritten piece by piece, because the transfer
        // keeps the old copy aside.
        CCacheTransfer transfer(path);
        m_folder.Write("live/f", "ne");
        // Copying the folder in the middle of a transfer captures what a crash would leave: the
        // partial "ne" and whatever is kept beside it. Two copies allow two ways of recovery.
        for (const char* crashed : {"failing", "installed"})
            std::filesystem::copy(m_folder.Path("live"), m_folder.Path(crashed));
        m_folder.Write("live/f", "new");
        transfer.Commit();
    }
    EXPECT_TRUE(CCacheTransfer::IsComplete(path));
    EXPECT_EQ(m_folder.Read("live/f"), "new");
    // After the commit one file is left, so nothing set aside for the transfer remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path("live")), {}), 1);

    EXPECT_FALSE(CCacheTransfer::IsComplete(m_folder.Path("failing/f")));
    // A new transfer on the crashed path is opened and dropped at once without a commit. That
    // rolls back, so the partial file gives way to "old".
    EXPECT_TRUE(CCacheTransfer(m_folder.Path("failing/f")).IsOpen());
    EXPECT_TRUE(CCacheTransfer::IsComplete(m_folder.Path("failing/f")));
    EXPECT_EQ(m_folder.Read("failing/f"), "old");

    // The other recovery: installing a whole file over the crash remains also makes the path
    // complete.
    EXPECT_TRUE(CCacheTransfer::Install(m_folder.Write("source", "packaged"), m_folder.Path("installed/f")));
    EXPECT_TRUE(CCacheTransfer::IsComplete(m_folder.Path("installed/f")));
}

TEST_F(CacheTransfers, AFileInstalledDuringATransferSurvivesItsFailure)
{
    {
        const CCacheTransfer transfer(m_folder.Path("f"));
        // The path was empty when the transfer began. Installing now must change what a rollback
        // returns to, or the uncommitted end of the transfer would leave nothing instead of
        // "packaged".
        EXPECT_TRUE(CCacheTransfer::Install(m_folder.Write("source", "packaged"), m_folder.Path("f")));
        m_folder.Write("f", "par");
    }
    EXPECT_EQ(m_folder.Read("f"), "packaged");
}

} // namespace
} // namespace zarn

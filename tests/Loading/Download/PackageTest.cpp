/*
 * Tests how a cabinet package is unpacked into its folder and which later downloads its files make
 * unnecessary. The fixture turns each request into a wait for a state flag, so a test loads a
 * package, fetches scripts, and then compares the server's request list, the log and the files on
 * disk. The last test instead calls the package's device load by hand, under a clock that jumps.
 */
#include "Main/ResourceFramework/Loading/Download/ScriptPackage.h"

#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"
#include "tests/Support/Loading/Cabinet.h"
#include "tests/Support/Loading/DownloadTest.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace zarn {
namespace {

using testing::ElementsAre;

constexpr ResourceFlag kPageRequest = REQUEST_LOAD_AT_ONCE | REQUEST_FAIL_AT_ONCE | REQUEST_SKIP_VERSION_CHECK;

class PackageThreads : public CDownloadTest {
protected:
    bool LoadPackage(const STRING& path)
    {
        return RunUntilFlag(Resources().GetPackage(path, 1, kPageRequest), FLAG_ON_DEVICE);
    }

    // Waits only for the download flag, so the script need not be read or run for the fetch to
    // count as done.
    bool FetchScript(const std::string& path)
    {
        return RunUntilFlag(Resources().GetLuaScript(Url(path), REQUEST_DOWNLOAD_ONLY, false, false), FLAG_DOWNLOADED);
    }

    /// Each file below a folder, with its content.
    std::map<std::string, std::string> Files(const std::string& name) const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path(name))) {
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(folder.Path(name))] = ReadWholeFile(entry.path().c_str());
        }
        return files;
    }

    // Builds the text of a version list with one entry. For main.lua with its 18 characters it
    // gives FileVersions = {'file1', file1 = {'main.lua', 18, ...}}, where the size must match the
    // packaged content and the time words must match the cabinet's.
    static std::string ListOf(const std::string& name, const std::string& content)
    {
        return "FileVersions = {'file1', file1 = {'" + name + "', " + std::to_string(content.size()) + ", " +
               kCabinetTimeWords + "}}";
    }
};

TEST_F(PackageThreads, OnlyTheFilesThatAPackagesOwnListsCoverNeedNoDownload)
{
    const std::string main = "x = 'sub/part.lua'";
    // Each folder needs a list of its own. The list in "broken" raises an error after its table
    // and the one in "empty" names nothing, so empty/a.lua is packaged but not covered.
    m_server.Serve("/listed/p.pak", MakeCabinet({{"main.lua", main},
                                                 {"_FileVersion.lua", ListOf("main.lua", main)},
                                                 {"sub\\part.lua", ""},
                                                 {"sub\\_FileVersion.lua", ListOf("part.lua", "")},
                                                 {"broken/_FileVersion.lua", ListOf("a.lua", "") + " error()"},
                                                 {"empty/_FileVersion.lua", ""},
                                                 {"empty/a.lua", ""}}));
    ASSERT_TRUE(LoadPackage(Url("/listed/p.pak")) && FetchScript("/listed/main.lua"));
    EXPECT_THAT(Fetched(), ElementsAre("/listed/p.pak"));

    // Without a list the packaged main.lua does not count as current, so the served text must
    // replace it. The same goes for /listed/empty/a.lua below.
    m_server.Serve("/bare/p.pak", MakeCabinet({{"main.lua", "-- packaged"}}));
    m_server.Serve("/bare/main.lua", "-- served");
    m_server.Serve("/listed/empty/a.lua", "");
    ASSERT_TRUE(LoadPackage(Url("/bare/p.pak")) && FetchScript("/bare/main.lua") && FetchScript("/listed/empty/a.lua"));
    // The requests are compared in sorted order, which is why /bare/main.lua stands before the
    // package that was loaded first.
    EXPECT_THAT(Fetched(), ElementsAre("/bare/main.lua", "/bare/p.pak", "/listed/empty/a.lua", "/listed/p.pak"));
    EXPECT_EQ(ReadWholeFile(CachePath("/bare/main.lua")), "-- served");
}

TEST_F(PackageThreads, APackageChangesNothingOutsideItsFolder)
{
    // The first two entries climb out of the folder, one with slashes and one with backslashes,
    // and only sub/a.lua may arrive.
    const std::string package = MakeCabinet({{"../_ZarnStartup.lua", "!"},
                                             {"..\\other\\a.lua", "!"},
                                             {"sub/a.lua", "packaged"},
                                             {"taken", "a folder has this name"}});
    folder.Write("a.lua", "the working folder's");
    // Makes "taken" a folder with something in it, so the packaged file of that name cannot be
    // moved there. This is the one failed move that the log must show.
    folder.Write("site/taken/kept", "");
    folder.Write("site/p.pak", package);
    // The snapshot is taken after all the setup writes, so one new file is the only difference
    // allowed, and a leftover temporary file would show as well.
    auto expected = Files("");
    expected["site/sub/a.lua"] = "packaged";

    ASSERT_TRUE(LoadPackage(folder.Path("site/p.pak")));
    EXPECT_TRUE(Files("") == expected);
    EXPECT_EQ(log.Count("can not move"), 1);

    m_server.Serve("/site/p.pak", package);
    WriteWholeFile(CachePath("/other/a.lua"), "another folder's");
    ASSERT_TRUE(LoadPackage(Url("/site/p.pak")));
    EXPECT_EQ(ReadWholeFile(CachePath("/other/a.lua")), "another folder's");
    EXPECT_EQ(ReadWholeFile(CachePath("/site/sub/a.lua")), "packaged");
    EXPECT_FALSE(CFile(CachePath("/_ZarnStartup.lua")).CheckExistence());
}

TEST_F(PackageThreads, WhatIsNoCabinetLoadsAsEmptyAndOnlyItsCachedCopyIsDeleted)
{
    m_server.Serve("/p.pak", "<html>Please log in</html>");
    ASSERT_TRUE(LoadPackage(Url("/p.pak")) && LoadPackage(folder.Write("local.pak", "no cabinet")));
    EXPECT_TRUE(folder.Exists("local.pak"));

    Restart();
    // The same address now has a real cabinet. Its file can only appear if the bad copy from the
    // first load is no longer used.
    m_server.Serve("/p.pak", MakeCabinet({{"a", "a"}}));
    ASSERT_TRUE(LoadPackage(Url("/p.pak")));
    EXPECT_EQ(ReadWholeFile(CachePath("/a")), "a");
}

/// Storage so slow that every look at the time finds 600 ms gone.
struct SHurriedClock final : CClock {
    // Installs itself as the clock for its lifetime and puts the previous one back at the end, so
    // it must not outlive that one.
    SHurriedClock() : previous(Replace(this)) {}
    ~SHurriedClock() { Replace(previous); }
    uint32_t Now() const override { return now += 600; }
    void Sleep(uint32_t) override {}

    CClock* previous;
    mutable uint32_t now = 0;
};

TEST_F(PackageThreads, ALargePackageIsMovedIntoPlaceInSlices)
{
    Restart(0);
    std::vector<SCabinetEntry> entries;
    for (char letter = 'a'; letter <= 'v'; ++letter)
        entries.push_back({letter + std::string("/f.lua"), "new"});
    m_server.Serve("/p.pak", MakeCabinet(entries));
    WriteWholeFile(CachePath("/c/f.lua"), "old");
    // The package is read before the hurried clock starts, so the slices below count only the move
    // into place.
    CScriptPackage* package = Resources().GetPackage(Url("/p.pak"), 0, kPageRequest);
    ASSERT_TRUE(package->IsFileLoaded());

    const SHurriedClock hurried;
    int slices = 1;
    // Counts the final call too. The 22 files, a to v, take 11 calls, which is two files a call on
    // average. The bound of 100 ends the loop if the load never finishes.
    while (package->Load(LOAD_DEVICE) == RESULT_RESUME_LATER && slices < 100)
        ++slices;
    EXPECT_EQ(slices, 11);
    for (const SCabinetEntry& entry : entries)
        EXPECT_EQ(ReadWholeFile(CachePath("/" + entry.name)), "new");
}

} // namespace
} // namespace zarn

/*
 * Checks how scripts pull in the files they name, and how a script's class is loaded and run. A
 * script is announced as downloaded only when the files it waits for are there, which the tests
 * show by holding back a file on the server or leaving it out of the folder. Plain files named by
 * a script take part only under their name for the time being, and the access counts show that
 * these holds are given back. The last test calls the class loader directly, without a resource
 * manager of its own in view.
 */
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"

#include "Main/ResourceFramework/Loading/Download/ScriptPackage.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "tests/Support/Loading/DownloadTest.h"

#include <gmock/gmock.h>

namespace zarn {
namespace {

using testing::ElementsAre;

class ScriptThreads : public CDownloadTest {
protected:
    CLuaScriptObject* Request(const STRING& path, bool checkOnlyThis = false, bool runOnDownload = false)
    {
        return Resources().GetLuaScript(path, REQUEST_DOWNLOAD_ONLY, checkOnlyThis, runOnDownload);
    }

    // Looks the name up without counting as an access. An unknown name gives false, just like a
    // file that is still on its way.
    bool IsDownloaded(const std::string& path) const
    {
        const CResourceObject* resource = Resources().FindByName(Url(path));
        return resource && resource->IsDownloaded();
    }
};

// The script names "lib/b.lua" twice, and both library scripts point back to it, yet the server
// sees four requests. Neither "other/a.lua" nor the file behind $(_AUTOLOADOFF_) is asked for.
TEST_F(ScriptThreads, ScriptsThatNameEachOtherAreFetchedOnceAndAnnouncedWhenAllIsThere)
{
    m_server.Serve("/a.lua", "x = {'lib/b.lua', 'lib/b.lua', 'other/a.lua', 'lib/c.lua'}\n"
                             "function a_ClassDefinition() folder = ZARN_DYNAMIC_DATA.GetCurrentPath() end");
    m_server.Serve("/lib/b.lua", "x = {'../a.lua', 'c.lua', '$(_AUTOLOADON_)data.txt', '$(_AUTOLOADOFF_)no.lua'}");
    m_server.Serve("/lib/c.lua", "x = '../a.lua'; ranC = true");
    m_server.Serve("/lib/data.txt", "data");
    m_server.Block("/lib/data.txt");

    // Frames go on while the server holds the last file back.
    const CLuaScriptObject* script = Request(Url("/a.lua"), false, true);
    // "c.lua" waits for nothing but the circle and is announced, while "b.lua" still lacks the
    // data file that the server holds back.
    ASSERT_TRUE(RunUntil([&] { return IsDownloaded("/lib/c.lua") && m_server.Requests().size() == 4; }));
    RunFrames(20, 100);
    EXPECT_FALSE(script->IsDownloaded() || IsDownloaded("/lib/b.lua"));
    // The class function would set this value, so the script has not been run before everything is
    // there.
    EXPECT_EQ(Eval("folder"), "nil");

    m_server.Release("/lib/data.txt");
    ASSERT_TRUE(RunUntilFlag(script, FLAG_DOWNLOADED));
    // Only the requested script runs: "c.lua" was fetched but did not set its variable.
    EXPECT_EQ(Eval("folder, ranC"), '"' + m_server.Url("") + "\", nil");

    // The plain file's name is free for another kind, and its copy is current.
    const CResourceObject* again = Resources().GetPackage(Url("/lib/data.txt"), 1, REQUEST_DOWNLOAD_ONLY);
    EXPECT_TRUE(again && again->IsDownloaded());
    EXPECT_THAT(Fetched(), ElementsAre("/a.lua", "/lib/b.lua", "/lib/c.lua", "/lib/data.txt"));
    // The scripts that named it have given back their holds once the download was complete.
    EXPECT_EQ(Resources().FindByName(Url("/lib/b.lua"))->GetAccessCount(), 0);
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(ScriptThreads, APlainFileHasFreedItsNameByTheTimeAnyScriptThatNamesItIsAnnounced)
{
    const std::string text = "x = '$(_AUTOLOADON_)" + m_server.Url("/shared") + "'";
    m_server.Serve("/shared", "");
    int freed = 0;
    const CLuaScriptObject* first = nullptr;
    for (const char* name : {"a.lua", "b.lua"}) {
        CLuaScriptObject* script = Request(folder.Write(name, text));
        script->RegisterNotifyHandler(NOTIFY_DOWNLOADED, 1, MakeHandler([&] {
                                          // Adds 1 if the name is already free at the moment of
                                          // the announcement. Both scripts share the file, so the
                                          // sum has to be 2.
                                          freed += !Resources().FindByName(Url("/shared"));
                                          return RESULT_OK;
                                      }));
        first = first ? first : script;
    }
    ASSERT_TRUE(RunUntilFlag(first, FLAG_DOWNLOADED));
    EXPECT_EQ(freed, 2);

    folder.Write("here.txt", "");
    // The plain file is local and present, so the script is complete within the request, with no
    // frames run.
    EXPECT_TRUE(Request(folder.Write("c.lua", "x = '$(_AUTOLOADON_)here.txt'"))->IsDownloaded());
    EXPECT_EQ(Resources().FindByName(folder.Path("here.txt")), nullptr);
}

// The package already owns the name when the scripts ask for the same file, so they wait for it
// instead of creating a plain file. With checkOnlyThis the first script ignores the missing file
// and is complete at once.
TEST_F(ScriptThreads, AFileThatAnotherKindHoldsIsWaitedForAsItIs)
{
    const CScriptPackage* package = Resources().GetPackage(folder.Path("late.pak"), 1, REQUEST_DOWNLOAD_ONLY);
    const std::string text = "x = '$(_AUTOLOADON_)late.pak'";
    EXPECT_TRUE(Request(folder.Write("alone.lua", text), true)->IsDownloaded());
    const CLuaScriptObject* script = Request(folder.Write("a.lua", text));
    EXPECT_FALSE(script->IsDownloaded());

    // A script that is dropped while it waits lets go.
    CGeneralID<2> dropped = Request(folder.Write("dropped.lua", text))->GetID();
    Resources().CloseResourceID(dropped, true);

    folder.Write("late.pak", "");
    // 40 frames of 100 ms are 4 s, enough for the next look for the missing file.
    RunFrames(40, 100);
    EXPECT_TRUE(script->IsDownloaded());
    EXPECT_EQ(Resources().FindByName(folder.Path("late.pak")), package);
    // Just the test's own request is left. A hold kept by any of the scripts, the dropped one
    // included, would show here.
    EXPECT_EQ(package->GetAccessCount(), 1);
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(ScriptThreads, TheSearchForACircleVisitsEachScriptOnce)
{
    // Each level names both scripts of the next: there are 2^40 ways down to the missing ones.
    constexpr int kLevels = 40;
    // Writes 80 scripts, levels 0 to 39. The last two name "l40.lua" and "r40.lua", which do not
    // exist.
    for (int level = 0; level < kLevels; ++level) {
        for (const char side : {'l', 'r'}) {
            folder.Write(STRING::Formatted("%c%d.lua", side, level),
                         STRING::Formatted("x = {'l%d.lua', 'r%d.lua'}", level + 1, level + 1));
        }
    }
    const CGeneralID<2> top = Request(folder.Path("l0.lua"))->GetID();
    EXPECT_TRUE(Resources().IsChecking(top, folder.Path("r40.lua")));
    // No script names this one, so the answer is found only after all that can be reached has been
    // searched. Visiting each script once keeps that short.
    EXPECT_FALSE(Resources().IsChecking(top, folder.Path("r0.lua")));
}

TEST(LoadClass, RunsAScriptOnceInItsFolderAndDefinesItsClass)
{
    CScriptContext<> test;
    // The text is written to a local file but loaded under a web address, so the script sees the
    // folder and name of that address instead of its place on disk.
    const auto load = [&](const char* name, const std::string& text, bool force = false, bool pushPath = true) {
        return CLuaScriptObject::LoadClass(&test.Script(), test.folder.Write(name, text), "http://h/d/f.lua", false,
                                           force, pushPath);
    };
    const std::string menu = "runs = (runs or 0) + 1; here = '$(_CURPATH_)'\n"
                             "function Menu_ClassDefinition() folder, file = ZARN_DYNAMIC_DATA.GetCurrentPath() end";
    EXPECT_EQ(load("Menu.LUA", menu), RESULT_OK);
    // Another file with the same name stands for the same class, which is already defined. It
    // counts as a success without a second run, so "runs" stays 1.
    EXPECT_EQ(load("other/Menu.LUA", menu), RESULT_OK);
    EXPECT_EQ(test.Eval("runs, folder, file, here:sub(1, 10)"), R"(1, "http://h/d", "f.lua", "http://h/d")");
    // Forced, so the script runs again. Without the pushed path the class function finds an empty
    // folder.
    EXPECT_EQ(load("Menu.LUA", menu, true, false), RESULT_OK);
    EXPECT_EQ(test.Eval("runs, folder"), R"(2, "")");

    // A script without a class function is no failure, unlike a file that does not end in ".lua"
    // or one that raises an error.
    EXPECT_EQ(load("plain.lua", ""), RESULT_NOT_HANDLED);
    EXPECT_EQ(load("text.txt", "function text_ClassDefinition() end"), RESULT_FAIL);
    EXPECT_EQ(load("broken.lua", "error()"), RESULT_FAIL);
    EXPECT_EQ(test.log.FailedChecks(), 0);
    EXPECT_EQ(load("bad.lua", "function bad_ClassDefinition() error() end"), RESULT_FAIL);
    // The path pushed for the failed class function has been taken off again.
    EXPECT_EQ(test.Eval("ZARN_DYNAMIC_DATA.GetCurrentPath()"), R"("", "")");
}

} // namespace
} // namespace zarn

/*
 * Attaches script loaders to objects and watches them through Lua: each generated class appends
 * "+Name" to the global `trace` when it is constructed and "-Name" when it is destroyed. One
 * string comparison therefore shows which instances lived and in what order. Scripts come from a
 * temporary folder or from a test server that can hold a download back. An instance need not exist
 * when the loader is attached, so the tests wait through MakeInstance or RunUntil before they look
 * at its effects.
 */
#include "Main/GraphicFramework/Binding/ScriptLoader.h"

#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Main/GraphicFramework/Binding/ScriptFunctionHandler.h"
#include "tests/Support/Loading/DownloadTest.h"

namespace zarn {
namespace {

// The methods are pasted in before the last `end`, inside the definition function, because they
// are written as `function C:Name()` and C is local to it.
std::string ClassScript(const std::string& name, const std::string& methods = {})
{
    return "function " + name + "_ClassDefinition() local C = {} " + name + " = C\n" +
           "function C:Constructor() trace = trace .. '+" + name + "' end\n" +
           "function C:Destructor() trace = trace .. '-" + name + "' end\n" + methods + "\nend";
}

class CScriptLoaderTest : public CDownloadTest {
protected:
    // The constructors append to `trace`, and Lua raises an error when nil is concatenated, so it
    // must be a string before any script runs.
    CScriptLoaderTest() { Execute("trace = ''"); }

    static CScriptLoader* LoaderOf(CBase* object) { return object->GetFO<CScriptLoader>(FOID_SCRIPT_LOADER); }

    CBase* MakeObject(const STRING& script)
    {
        auto* object = new CBase(GetContext());
        CScriptLoader::CreateOn(*object, script);
        return object;
    }

    // Waits until Lua knows an instance for the object's ID. The wait is an EXPECT, so after a
    // timeout the test is marked as failed but goes on with the object.
    CBase* MakeInstance(const std::string& name, const std::string& methods = {})
    {
        CBase* object = MakeObject(folder.Write("classes/" + name + ".lua", ClassScript(name, methods)));
        EXPECT_TRUE(
            RunUntil([&] { return Eval("ZARN.GetInstance(" + LuaID(object->GetID()) + ") ~= nil") == "true"; }));
        return object;
    }
};

TEST_F(CScriptLoaderTest, AnInstanceLivesFromAttachmentToDeletionAndTakesHandlerCalls)
{
    // On keeps a string payload as it is and any other payload as the name of its Lua type, so one
    // handler shows both conversions.
    CBase* door = MakeInstance("Door", R"(
        function C:On(data, ...) heard = { type(data) == 'string' and data or type(data), ... }
                                 folder, file = ZARN_DYNAMIC_DATA.GetCurrentPath() return 7 end
        function C:Broken() error('no') end)");
    CScriptFunctionHandler handler(GetContext(), door->GetID(), "On");
    CTemplateMessageData<STRING> text("knock");
    CTemplateMessageData<char> opaque('x');

    // The payload arrives as the first Lua argument with the two parameters after it, and the 7
    // that the script returns becomes the result of the call.
    EXPECT_EQ(handler({1234, 5}, 0x90001, &text), 7u);
    EXPECT_EQ(Eval("table.unpack(heard)"), R"("knock", 1234, 5)");
    EXPECT_EQ(Eval("folder, file"), '"' + folder.Path("classes") + R"(", "Door.lua")");
    handler({}, 0x90001, &opaque);
    EXPECT_EQ(Eval("heard[1]"), R"("userdata")");
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();

    LoaderOf(door)->CallScriptHandler("Broken", {}, STRING());
    // The path is set while a handler runs. It has to be empty again even when the handler ends in
    // an error, as Broken does.
    EXPECT_EQ(Eval("ZARN_DYNAMIC_DATA.GetCurrentPath()"), R"("", "")");

    // The file is there now, so a second instance starts within the call.
    MakeObject(folder.Path("classes/Door.lua"));
    door->Delete(false);
    EXPECT_EQ(Eval("trace"), R"("+Door+Door-Door")");
    // The handler was made from the object's ID, so a call after the deletion finds nobody and
    // reports that instead of reaching a dead object.
    EXPECT_EQ(handler({}, 0x90001, &text), RESULT_NOT_HANDLED);
}

TEST_F(CScriptLoaderTest, AHandlerMayHaveItsOwnObjectCollected)
{
    // Marks the object given by the script's ID arguments for deletion and collects at once, while
    // that object's own Lua handler is still running.
    Script().AddFunction("Collect", [](CGlueCall& call) {
        call.GetMainManager()->DeleteThisLater(call.FindBase(1));
        call.GetMainManager()->GarbageCollection(true);
        return 0;
    });
    CBase* bomb = MakeInstance("Bomb", "function C:On() Collect(self.id, self.contextId) trace = trace .. '!' end");
    EXPECT_EQ(CScriptFunctionHandler(GetContext(), bomb->GetID(), "On")({}, 0x90001, nullptr), RESULT_OK);
    // The "!" is appended after the collection was requested, yet it stands before "-Bomb": the
    // instance outlives the handler call that is in progress.
    EXPECT_EQ(Eval("trace"), R"("+Bomb!-Bomb")");
}

// Three loaders ask for the same blocked file. One object is then deleted and another swaps its
// loader for a local script, so a single "+Late" may follow the release.
TEST_F(CScriptLoaderTest, OnlyLoadersThatAreStillAttachedStartWhenTheDownloadEnds)
{
    m_server.Serve("/Late.lua", ClassScript("Late"));
    m_server.Block("/Late.lua");
    CBase* waiting = MakeObject(Url("/Late.lua"));
    // With the download still blocked there is no instance to call, which is a failure and not
    // merely an unhandled message.
    EXPECT_EQ(LoaderOf(waiting)->CallScriptHandler("On", {}, STRING()), RESULT_FAIL);
    MakeObject(Url("/Late.lua"))->Delete(false);

    CBase* changed = MakeObject(Url("/Late.lua"));
    changed->UnregisterFunctionObject(FOID_SCRIPT_LOADER);
    CScriptLoader::CreateOn(*changed, folder.Write("Near.lua", ClassScript("Near")));
    ASSERT_TRUE(RunUntil([&] { return Eval("trace") == R"("+Near")"; }));

    m_server.Release("/Late.lua");
    // Waits for any change and then compares the whole trace, so that a wrong start shows up as a
    // wrong string and not as a timeout.
    ASSERT_TRUE(RunUntil([&] { return Eval("trace") != R"("+Near")"; }));
    EXPECT_EQ(Eval("trace"), R"("+Near+Late")");

    CTemplateMessageData<CResourceObject::FileMap> files({});
    waiting->SendToSelf(MSG_GATHER_RESOURCE_FILES, &files);
    EXPECT_EQ(files.first, (CResourceObject::FileMap{{Url("/Late.lua"), CachePath("/Late.lua")}}));
}

TEST_F(CScriptLoaderTest, AReloadRunsTheFileAgainAndKeepsTheInstance)
{
    CBase* door = MakeInstance("Door");
    // The new text defines no class and just appends. A second "+Door" or a "-Door" in the trace
    // would mean that the instance had been replaced.
    folder.Write("classes/Door.lua", "trace = trace .. ' again'");
    door->SendToSelf(MSG_RELOAD_SCRIPT);
    EXPECT_EQ(Eval("trace"), R"("+Door again")");
}

// Hen and Egg name each other, so following the relations recursively leads back to the start. The
// plain search finds just the egg; the recursive one also finds the hen, and has to end despite
// the circle.
TEST_F(CScriptLoaderTest, RelativeObjectsAreFollowedThroughScriptsThatMadeEachOther)
{
    CBase* hen = MakeInstance("Hen");
    CBase* egg = MakeInstance("Egg");
    Script().InsertRelativeObject("Hen.lua", egg->GetID());
    Script().InsertRelativeObject("Egg.lua", hen->GetID());

    for (const bool recursive : {false, true}) {
        CSelectionBase found;
        CScriptLoader::VisitedScripts visited;
        LoaderOf(hen)->GetRelativeObjects(recursive, found, visited, recursive);
        EXPECT_TRUE(found.IsIn(egg->GetID()));
        EXPECT_EQ(found.IsIn(hen->GetID()), recursive);
    }
    const STRING eggScript = folder.Path("classes/Egg.lua");
    ASSERT_TRUE(Resources().FindByName(eggScript));
    // The egg is the one object here that runs Egg.lua. The hen's relation to it must not keep the
    // script resource alive.
    egg->Delete(false);
    EXPECT_FALSE(Resources().FindByName(eggScript));
}

TEST_F(CScriptLoaderTest, ThePathIsSavedOnlyIntoASectionThatExists)
{
    CDataStorage source;
    source.WriteSection("CScriptLoader", "1") << "Door.lua";
    const CScriptLoader loader(FOID_SCRIPT_LOADER, &source);

    CDataStorage saved;
    EXPECT_EQ(loader.SaveProperty(&saved), RESULT_NOT_HANDLED);
    // This call leaves the section in place, so the same save that was not handled before now
    // succeeds. The values are read back in the order of writing: first the version, then the
    // path.
    CParamSet& section = *saved.GetData("CScriptLoader", false);
    EXPECT_EQ(loader.SaveProperty(&saved), RESULT_OK);
    EXPECT_EQ(section.Read<STRING>(), "1");
    EXPECT_EQ(section.Read<STRING>(), "Door.lua");
}

} // namespace
} // namespace zarn

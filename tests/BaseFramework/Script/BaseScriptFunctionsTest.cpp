/*
 * Runs the engine functions that scripts find in the table ZARNGLUE, and compares their results,
 * their log lines and their effects on objects, time, packets and files. Script snippets go
 * through Execute or Eval, and Eval gives the results back as one text, with strings in quotes and
 * commas between values. A function that fails returns no value at all, which Eval shows as an
 * empty text when the call stands alone. Inside a list Lua turns such a call into nil, except in
 * the last place, where it adds nothing.
 */
#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFunctionObjects/Components/BaseFunctionObjectFactory.h"
#include "Base/BaseFunctionObjects/Components/NodeObject.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gmock/gmock.h>

namespace zarn {
namespace {

using testing::ElementsAre;

class BaseScriptFunctions : public testing::Test, public CScriptContext<> {
protected:
    // The object is made by its member initializer after the script context and before this body,
    // so its id can be handed to the script here. G, id and contextId are globals that the
    // snippets below rely on.
    BaseScriptFunctions() { Execute("G = ZARNGLUE id, contextId = " + LuaID(object->GetID())); }

    CBase* object = new CBase(GetContext());
};

TEST_F(BaseScriptFunctions, AreInEveryScriptManagerOfTheContext)
{
    // pairs gives the names in no fixed order, so they are sorted before they are joined.
    const std::string names =
        "(function() local names = {} for name in pairs(ZARNGLUE) do names[#names + 1] = name end "
        "table.sort(names) return #names, table.concat(names, ' ') end)()";
    const std::string expected =
        "33, \"Assert CalcLeftDay CalcLeftTime CopyFile DecryptString DeleteFile EnableLog EncryptString FindObject "
        "GetBinary GetBinaryBylstring GetCurrentTime GetFileSize GetFloat GetGlobalRegistry GetInstanceName GetInt16 "
        "GetInt32 GetInt8 GetMACAddress GetSpecificFolder GetString GetUserDataPath InitAES RemoveFolder SendMessage "
        "SendStringMessage SetContentsTime SetGlobalRegistry SetInstanceName SetProperty SetTimeAverageCount Sleep\"";
    EXPECT_EQ(Eval(names), expected);

    // The new manager has a Lua state of its own. G was set in the old one and is nil here, while
    // the engine's functions have to be there again.
    GetContext()->SetScriptManager(std::make_unique<CLuaScriptManager>(GetContext(), Script().GetStartupScript()));
    EXPECT_EQ(Eval("G, " + names), "nil, " + expected);
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(BaseScriptFunctions, AContextWithoutTheStartupScriptLogsAndGoesOn)
{
    ASSERT_TRUE(CFile(folder.Path("_ZarnStartup.lua")).DeleteFile());
    CGlobalData bare;
    bare.Run();
    EXPECT_TRUE(log.Contains("_ZarnStartup.lua can not be opened."));
    // One failed check for each of the 33 functions, as there is no ZARNGLUE table to put them in.
    // The state itself must still run plain Lua.
    EXPECT_EQ(log.FailedChecks(), 33);
    EXPECT_EQ(EvalLua(*bare.GetScriptManager(), "ZARNGLUE, 1 + 1"), "nil, 2");
}

TEST_F(BaseScriptFunctions, FinalizersCanCallThemWhileTheContextEnds)
{
    // The global keeps the table alive until the Lua state closes, so the finalizer runs while the
    // context is being torn down. Assert comes last: its line in the log shows that the calls
    // before it came back without raising an error.
    Execute("kept = setmetatable({}, { __gc = function() "
            "G.FindObject('a') G.SendMessage(0, 0, id, contextId) G.SetProperty(id, contextId, 3, {}, true) "
            "G.GetCurrentTime() G.SetContentsTime(1) G.SetTimeAverageCount(1) G.CalcLeftDay() "
            "G.Assert(false, 'finalized') end })");
    DestroyContext();
    EXPECT_TRUE(log.Contains("finalized"));
}

TEST_F(BaseScriptFunctions, NameAndFindObjects)
{
    EXPECT_EQ(Eval("G.FindObject('door')"), "");
    Execute("G.SetInstanceName(id, contextId, 'door')");
    EXPECT_EQ(EvalID("G.FindObject('door')"), object->GetID());
    // A wrong context id gives no value, so only the name from the first call appears.
    EXPECT_EQ(Eval("G.GetInstanceName(id, contextId), G.GetInstanceName(id, contextId + 1)"), R"("door")");
}

TEST_F(BaseScriptFunctions, SetPropertyLoadsOrCreatesTheComponent)
{
    GetContext()->SetFactory(std::make_unique<CBaseFunctionObjectFactory>(GetContext()));
    // The object has no such component yet and the last argument doesn't ask for one, so nothing
    // is returned. With true, type 5 can't be created and gives false, while type 3 is created.
    EXPECT_EQ(Eval("G.SetProperty(id, contextId, 3, {}, false)"), "");
    EXPECT_EQ(Eval("G.SetProperty(id, contextId, 5, {}, true)"), "false");
    EXPECT_EQ(Eval("G.SetProperty(id, contextId, 3, {}, true)"), "true");
    const auto* node = object->GetFO<CNodeObject>(FOID_NODE_OBJECT);
    ASSERT_TRUE(node);
    // The object must be the only holder; a second reference left over from the creation would
    // keep the component alive after it.
    EXPECT_EQ(node->GetReferenceCount(), 1);

    // The component exists by now, so the call needs no last argument and loads into the same
    // instance, which is why the old pointer sees the flag.
    EXPECT_EQ(Eval("G.SetProperty(id, contextId, 3, { 'CNodeObject', CNodeObject = { '1', 6 } })"), "true");
    EXPECT_EQ(node->GetFlag(), 6u);
}

TEST_F(BaseScriptFunctions, SendMessagesAtOnceOrLater)
{
    std::vector<std::string> received;
    object->RegisterMessageProc(77, MakeHandler([&](const CGeneralID<1000>& sender, int, CMessageData* data) {
                                    received.push_back(LuaID(sender) + " " + PayloadOf<STRING>(data)->c_str());
                                    return RESULT_OK;
                                }));
    object->GetStringMessageMap(true)->RegisterMessageProc("name", MakeHandler([&](CMessageData* data) {
                                                               received.push_back(
                                                                   PayloadOf<STRING, STRING>(data)->second.c_str());
                                                               return RESULT_OK;
                                                           }));

    // 'later' is sent first but with a delay of 100 ms. After the frame of 50 ms only the other
    // two have arrived; the next frame brings the clock to 110 ms and delivers it.
    Execute("G.SendMessage(5, 6, id, contextId, 77, 'later', 100) G.SendMessage(7, 8, id, contextId, 77, 'now', -1) "
            "G.SendStringMessage(0, 0, id, contextId, 'name', 'value')");
    RunFrames(1, 50);
    EXPECT_THAT(received, ElementsAre("7, 8 now", "value"));
    RunFrames(1, 60);
    EXPECT_THAT(received, ElementsAre("7, 8 now", "value", "5, 6 later"));
}

TEST_F(BaseScriptFunctions, TellAndShapeTime)
{
    Execute("G.SetTimeAverageCount(0) G.SetContentsTime(0.5)");
    RunFrames(1, 130000);
    // At a speed of 0.5 the frame of 130000 ms counts as 65000 ms, while the current time below
    // still reads 130000.
    EXPECT_EQ(Time().GetDT(false), 65000u);

    Execute("G.Sleep(250) G.Sleep(-1)");
    // With 60 the 130 seconds give 2.17, cut to 2. The case 2^29 matters because 2^29 * 1000 is a
    // multiple of 2^32 and would wrap to zero as a 32-bit divisor; the answer has to be a plain 0.
    EXPECT_EQ(Eval("G.GetCurrentTime(), G.GetCurrentTime(60), G.GetCurrentTime(2^29), G.GetCurrentTime(0, true)"),
              "130000, 2, 0, 131250");
    // The hour -3 counts as 0: from midnight to 00:00:05 of the next day are 86400 + 5 seconds.
    // Two and a half days are cut to 2.
    EXPECT_EQ(Eval("G.CalcLeftTime(2012, 1, 2, 0, 0, 5, 2012, 1, 1, -3, 0, 0), "
                   "G.CalcLeftDay(2012, 1, 1, 0, 0, 0, 2012, 1, 3, 12, 0, 0)"),
              "86405, 2");
}

TEST_F(BaseScriptFunctions, WalkThroughALivePacket)
{
    CBinarySetForPacket packet(true, true, false);
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    packet.SetData(AsBytes({"\0\0\1\2\xFF\xFE\xFF\0\0\xC0\x3F\0\0\0\2hixy\0\0\0\x09", 23}));
    {
        CBinaryPacketMessageData payload(&packet);
        Script().SetValue("p", static_cast<void*>(&payload));
        // Each read moves on by what it took, and Lua evaluates the arguments from left to right.
        // A length of -1 gives all 23 bytes without moving, as the read after it still finds "xy".
        EXPECT_EQ(Eval("G.GetInt32(p), G.GetInt16(p), G.GetInt8(p), G.GetFloat(p), G.GetString(p), "
                       "G.GetBinaryBylstring(p, 0), #G.GetBinaryBylstring(p, -1), G.GetBinaryBylstring(p, 2)"),
                  R"(258, -2, 255, 1.5, "hi", "", 23, "xy")");
        EXPECT_EQ(Eval("G.GetBinary(p), G.GetInt8(p)"), "nil");
        EXPECT_TRUE(log.Contains("GlueGetBinary - has wrong format.2"));
        EXPECT_TRUE(log.Contains("GlueGetInt8 - has wrong format."));
    }
    // The payload is gone, but p still holds its address. That, a context, a foreign userdata and
    // a missing argument must each be refused with a line in the log.
    EXPECT_EQ(Eval("G.GetInt32(p), G.GetInt32(GLOBALDATA), G.GetInt32(io.stdout), G.GetInt32()"), "nil, nil, nil");
    EXPECT_EQ(log.Count("GlueGetInt32 - data is not a binary."), 4);
}

TEST_F(BaseScriptFunctions, KeepFilesBesideTheCallingScript)
{
    Script().SetValue("source", STRING(folder.Write("source.txt", "12345")));
    Script().CallFunction("ZARN_DYNAMIC_DATA.PushPath", STRING(folder.Path("pages")), "a.lua");
    // The path is taken from the folder of the calling script, "pages", with the ".." resolved,
    // and the folder is created at once.
    Execute("saves = G.GetUserDataPath('x/../saves') copy = saves .. 'deep/copy.txt'");
    EXPECT_EQ(Script().GetStringValue("saves"), folder.Path("pages/saves/"));
    EXPECT_TRUE(folder.Exists("pages/saves"));
    EXPECT_EQ(Eval("G.GetSpecificFolder(3, 'saves') == saves"), "true");

    // The first copy also creates the folder "deep". The second call forbids overwriting and gives
    // false because the target exists.
    EXPECT_EQ(Eval("G.CopyFile(source, copy), G.CopyFile(source, copy, true), G.GetFileSize(copy)"), "true, false, 5");
    EXPECT_EQ(Eval("G.DeleteFile(source), G.DeleteFile(source), G.GetFileSize(source)"), "true, false, 0");
    EXPECT_EQ(Eval("G.RemoveFolder(saves)"), "true");
    EXPECT_FALSE(folder.Exists("pages/saves"));
}

TEST_F(BaseScriptFunctions, FailWithALogLineAndNoResults)
{
    const std::pair<const char*, const char*> cases[] = {
        {"G.SetProperty(id, contextId, 3)", "GlueSetProperty - prop data is nil."},
        {"G.GetSpecificFolder(4, 'x')", "GlueGetSpecificFolder - invalid folderType."},
        {"G.GetSpecificFolder(-1, 'x')", "GlueGetSpecificFolder - invalid folderType."},
        {"G.GetUserDataPath('_ZarnStartup.lua/x')", "_GetUserDataPath - can not create full directory."},
        {"G.CopyFile('', 'b')", "GlueCopyFile - srcPath or destPath is null."},
        {"G.CopyFile('a', '/dev/null/x/b')", "GlueCopyFile - can not create full directory."},
        {"G.DeleteFile()", "GlueDeleteFile - filePath is null."},
        {"G.RemoveFolder('')", "GlueRemoveFolder - filePath is null."},
        {"G.GetMACAddress()", "GlueGetMACAddress - not supported for qe."},
        {"G.InitAES()", "GlueEncryptString - not supported for qe."},
    };
    for (const auto& [call, line] : cases) {
        // Clearing the log first ties the expected line to this one call.
        log.Clear();
        EXPECT_EQ(Eval(call), "") << call;
        EXPECT_TRUE(log.Contains(line)) << call << log.Text();
    }
}

TEST_F(BaseScriptFunctions, AssertWritesToTheLogWhileItIsOn)
{
    log.Clear();
    // In Lua 0 counts as true, so only the nil fails. The "%s" in the message must reach the log
    // as it stands, not be taken for a format.
    EXPECT_EQ(Eval("G.Assert(0, 'passed'), G.Assert(nil, '5%s')"), "true, false");
    Execute("G.EnableLog(false) G.Assert(false, 'muted') G.EnableLog(true) G.Assert(false, '5%s')");
    // Once the engine has switched the log off, a script's own EnableLog(true) must not bring it
    // back. Two entries remain: one from the nil above and one from the call after the log was on
    // again.
    Script().SetEnableLog(false);
    Execute("G.EnableLog(true) G.Assert(MODE_DEBUG_INTERNAL ~= false, 'muted for good')");
    EXPECT_EQ(log.Count("5%s"), 2);
    EXPECT_EQ(log.Entries().size(), 2u) << log.Text();
}

} // namespace
} // namespace zarn

/*
 * Exercises the Lua script manager from both sides: engine code that runs files, reads globals and
 * calls script functions, and scripts that call engine functions through CGlueCall. Much of it is
 * about state that has to come back in order, namely the Lua stack, the context's current path and
 * the bookkeeping of nested calls, even when a script or an engine function fails. Several tests
 * repeat one call after a series of changes, to show that what the manager remembers about
 * contexts, objects and folders is dropped when it no longer holds.
 */
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Base/BaseLibrary/Files/EncodedFile.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gtest/gtest.h>
#include <lauxlib.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace zarn {
namespace {

class LuaScriptManager : public testing::Test, public CScriptContext<> {
protected:
    // Runs after each test of this fixture: whatever was called, also on a failing way, must leave
    // nothing on the Lua stack.
    void TearDown() override { EXPECT_EQ(lua_gettop(Lua().GetState()), 0); }

    CLuaScriptManager& Lua() const { return dynamic_cast<CLuaScriptManager&>(Script()); }
};

TEST_F(LuaScriptManager, RunsAFileNameOnceUnlessForced)
{
    const std::string path = folder.Write("a/count.lua", "count = (count or 0) + 1 return 1, 2");
    // The quotes around the path are dropped. The script's two return values are of no use here
    // and must not stay on the stack.
    EXPECT_TRUE(Script().RunScriptFile('"' + path + '"'));
    // No such file exists, but count.lua has run already and only the file name decides, so the
    // call succeeds without running anything.
    EXPECT_TRUE(Script().RunScriptFile(folder.Path("elsewhere/count.lua")));
    EXPECT_EQ(Eval("count"), "1");
    EXPECT_TRUE(Script().RunScriptFile(path, true));
    // The forced run raised count from 1 to 2, and this makes it 20.
    EXPECT_TRUE(Script().RunScriptString("count = count * 10 return 1, 2"));
    EXPECT_EQ(Eval("count"), "20");
}

TEST_F(LuaScriptManager, LogsAFailedScriptAndNeverRunsItAgain)
{
    ASSERT_TRUE(CEncodedFile(folder.Write("encoded.lua", "x = = 1")).SaveEncodedFile("", 1));
    // The message with "%s" and "%n" must be logged as it stands. The encoded script must not give
    // its path as the chunk name, so Lua reports it as "?".
    const std::pair<std::string, const char*> cases[] = {
        {folder.Write("syntax.lua", "\nx = = 1"), "syntax.lua:2: unexpected symbol"},
        {folder.Write("raises.lua", "error('100%s %n')"), "raises.lua:1: 100%s %n"},
        {folder.Path("encoded.lua"), "encoded.lua] returns an error [[string \"?\"]:1: unexpected symbol"},
    };
    for (const auto& [path, message] : cases) {
        EXPECT_FALSE(Script().RunScriptFile(path));
        // A script that failed isn't tried again even when forced: the call returns false and the
        // message stays at one in the log.
        EXPECT_FALSE(Script().RunScriptFile(path, true));
        EXPECT_EQ(log.Count(message), 1) << log.Text();
        EXPECT_TRUE(log.Contains(path + " is now loading."));
    }

    // A missing file is not remembered as a failure, so the same name runs once the file has been
    // written.
    EXPECT_FALSE(Script().RunScriptFile(folder.Path("late.lua")));
    EXPECT_TRUE(Script().RunScriptFile(folder.Write("late.lua", "")));
    // The error value is a table, not a text, and has to be handled as well.
    EXPECT_FALSE(Script().RunScriptString("error({})"));
}

TEST_F(LuaScriptManager, ReadsAndWritesGlobalsAndTables)
{
    Execute("text, number, no, a = '12', -2.75, false, { b = 'field', { 5, 'six' }, 7 }");
    EXPECT_EQ(Script().GetIntegerValue("text"), 12);
    // -2.75 is cut towards zero.
    EXPECT_EQ(Script().GetIntegerValue("number"), -2);
    EXPECT_EQ(Script().GetStringValue("number"), "-2.75");
    // The global holds false, so this asks whether a value is there, not whether it is true.
    EXPECT_TRUE(Script().CheckValue("no"));
    // CheckValue takes a plain name, so the dot does not lead into the table.
    EXPECT_FALSE(Script().CheckValue("a.b"));
    EXPECT_FALSE(Script().StartReadingTable("text"));

    ASSERT_TRUE(Script().StartReadingTable("a"));
    // Names are now looked up inside "a", which has no field of that name. For the same reason the
    // global "text" isn't found below.
    EXPECT_FALSE(Script().StartReadingTable("a"));
    EXPECT_EQ(Script().GetStringValue("b"), "field");
    EXPECT_FALSE(Script().CheckValue("text"));
    // Tables are counted from 0 here: index 0 is { 5, 'six' } and index 1 is the number 7, which
    // can't be opened. The getters by number count from 1 as Lua does, so 2 gives "six" inside and
    // 7 one level up.
    EXPECT_FALSE(Lua().StartReadingTable(1));
    ASSERT_TRUE(Lua().StartReadingTable(0));
    EXPECT_EQ(Lua().GetStringValue(2), "six");
    Script().EndReadingTable(0);
    EXPECT_EQ(Lua().GetIntegerValue(2), 7);
    // The write goes to the global "b" even though a table is being read, as the check after the
    // last EndReadingTable shows.
    Script().SetValue("b", 0.5);
    Script().EndReadingTable(-1);
    EXPECT_EQ(Script().GetDoubleValue("b"), 0.5);
}

TEST_F(LuaScriptManager, SurvivesMetamethodsAndFinalizersThatRaise)
{
    // With this metatable, reading an unset global or setting a new one raises an error. Each of
    // the three accesses from the engine below must turn that into one failed check instead of
    // letting it escape.
    Execute("function collide() setmetatable({}, { __gc = error }) end "
            "setmetatable(_G, { __index = function() error('unset') end, __newindex = function() error('new') end })");
    log.Clear();
    EXPECT_EQ(Script().GetIntegerValue("missing"), 0);
    Script().SetValue("missing", 1);
    EXPECT_FALSE(Script().FunctionCallBefore("missing.f", false, false));
    // The call is closed although its start failed.
    Script().FunctionCallAfter();
    EXPECT_EQ(log.FailedChecks(), 3) << log.Text();

    // The metatable goes first, as it would disturb the accesses below. collide leaves behind a
    // table whose finalizer raises an error once it is collected.
    Execute("setmetatable(_G, nil) collide()");
    log.Clear();
    // A hundred strings of 10000 bytes make Lua collect garbage during one of these writes, so the
    // finalizer fails in the middle of an engine call.
    for (int round = 0; round < 100; ++round)
        Script().SetValue("filler", STRING(std::string(10000, 'x')));
    EXPECT_TRUE(log.Contains("__gc")) << log.Text();
}

TEST_F(LuaScriptManager, CallsFunctionsByDottedName)
{
    Execute("A = { B = { tag = 'self', f = function(self, ...) return self.tag, select('#', ...), ... end } }");
    log.Clear();
    {
        const CScriptFunctionGuard guard(&Script());
        // The last argument passes the table A.B as self, which is how the function gets at its
        // tag.
        ASSERT_TRUE(Script().FunctionCallBefore("A.B.f", true));
        // An id is passed as two values, so the script counts four arguments: 1003, 4, the text
        // and the pointer.
        Script().FunctionCallArgument(CGeneralID<1000>(1003, 4));
        Script().FunctionCallArgument("text");
        Script().FunctionCallArgument(static_cast<void*>(this));
        EXPECT_EQ(Script().FunctionCall(6), RESULT_OK);
        EXPECT_EQ(Script().FunctionCallStringResult(1), "self");
        EXPECT_EQ(Script().FunctionCallIntegerResult(2), 4);
        EXPECT_EQ(Script().FunctionCallDoubleResult(3), 1003);
        EXPECT_EQ(Script().FunctionCallStringResult(5), "text");
        EXPECT_EQ(Script().FunctionCallPointerResult(6), this);
        // There are only six results. Asking for a seventh gives an empty text and the single
        // failed check expected below.
        EXPECT_EQ(Script().FunctionCallStringResult(7), "");
    }
    EXPECT_EQ(log.FailedChecks(), 1) << log.Text();

    // "A.B.tag.len" is the subtle one: in Lua a string leads on to string.len, but a dotted name
    // may only pass through tables.
    for (const char* name : {"Missing.f", "A.B", "A.B.tag.len", "A.C.f", ""})
        EXPECT_EQ(Script().CallFunction(name, 1), RESULT_NOT_HANDLED) << name;
}

/// Calls the script function named by argument 1, and gives the status, its result and the path before and after.
int GlueCallBack(CGlueCall& call)
{
    // Nests one script call in another on the same manager.
    CScriptManager* page = call.GetGlobalData()->GetScriptManager();
    const STRING pathBefore = call.GetGlobalData()->GetCurrentPath();
    Result status = 0;
    STRING text;
    {
        // The result is copied into text before the guard ends the call. The path is read again
        // only after that, so the caller can see whether the inner call left it changed.
        const CScriptFunctionGuard guard(page);
        page->FunctionCallBefore(call.GetStringArgument(1));
        status = page->FunctionCall(1, false);
        // After a failed call there is no result to fetch, so text stays empty.
        if (IsSucceeded(status))
            text = page->FunctionCallStringResult(1);
    }
    return call.Return(status, text, pathBefore, call.GetGlobalData()->GetCurrentPath(), call.GetCurrentScriptFile());
}

TEST_F(LuaScriptManager, NestedCallsSurviveAnErrorInTheInnermost)
{
    Script().AddFunction("ZARNGLUE.CallBack", GlueCallBack);
    // Each level enters a folder of its own and calls the next through the engine. T.U.second does
    // so inside a coroutine, so that call arrives from another Lua thread than the first.
    Execute(R"(
        local function from(folder, callee)
            ZARN_DYNAMIC_DATA.PushPath(folder, folder .. '.lua')
            local text = table.concat({ ZARNGLUE.CallBack(callee) }, ' ')
            ZARN_DYNAMIC_DATA.PopPath()
            return '(' .. text .. ')'
        end
        T = { U = {} }
        function T.first() return from('one', 'T.U.second'), 42 end
        function T.U.second() return coroutine.wrap(from)('two', 'third') end
        function third() return from('three', 'fourth') end
        function fourth() error('boom', 0) end)");
    const STRING path = GetContext()->GetCurrentPath();
    log.Clear();
    {
        const CScriptFunctionGuard guard(&Script());
        Script().FunctionCallBefore("T.first");
        EXPECT_EQ(Script().FunctionCall(2), RESULT_OK);
        // Read from the inside out: fourth fails, so level three reports 10000 and an empty text,
        // hence the two spaces. The levels above report 1 and carry the inner text along. Each one
        // finds its own path and file again after its call.
        EXPECT_EQ(Script().FunctionCallStringResult(1),
                  "(1 (1 (10000  three/ three/ three.lua) two/ two/ two.lua) one/ one/ one.lua)");
        EXPECT_EQ(Script().FunctionCallIntegerResult(2), 42);
    }
    EXPECT_EQ(GetContext()->GetCurrentPath(), path);
    // Only the innermost call logs the error; the levels above receive a status and succeed.
    EXPECT_EQ(log.Entries().size(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("CLuaScriptManager::FunctionCall - error on calling [fourth]. error is [boom]"));
}

TEST_F(LuaScriptManager, AnEmptyPathIsEmptyAgainAfterACallFromAFolder)
{
    Script().AddFunction("ZARNGLUE.CallBack", GlueCallBack);
    Execute(R"(
        function Empty() return "" end
        function FromFolder()
            ZARN_DYNAMIC_DATA.PushPath("one", "one.lua")
            local text = table.concat({ ZARNGLUE.CallBack("Empty") }, " ")
            ZARN_DYNAMIC_DATA.PopPath()
            return text
        end)");
    // An empty path is a value of its own here: it must come back as it was, neither with a slash
    // added nor as the folder "one".
    GetContext()->SetCurrentPath("");
    {
        const CScriptFunctionGuard guard(&Script());
        Script().FunctionCallBefore("FromFolder");
        EXPECT_EQ(Script().FunctionCall(1), RESULT_OK);
        EXPECT_EQ(Script().FunctionCallStringResult(1), "1  one/ one/ one.lua");
    }
    EXPECT_STREQ(GetContext()->GetCurrentPath().c_str(), "");
}

TEST_F(LuaScriptManager, EndlessRecursionThroughTheEngineEndsInAnError)
{
    Script().AddFunction("CallBack", GlueCallBack);
    Execute("function again() CallBack('again') end");
    // The call succeeds because the error stops in an inner call: GlueCallBack gets it as a status
    // and returns normally, and so do the levels above it.
    EXPECT_EQ(Script().CallFunction("again"), RESULT_OK);
    EXPECT_TRUE(log.Contains("stack overflow"));
    EXPECT_FALSE(log.Contains("lua stack error"));
}

TEST_F(LuaScriptManager, EngineFunctionsGoIntoExistingTablesOnly)
{
    Execute("A = {}");
    log.Clear();
    // A has no table B, so the function goes nowhere. Neither A.B nor a global f may appear as a
    // side effect.
    Script().AddFunction("A.B.f", GlueNotSupported);
    EXPECT_EQ(log.FailedChecks(), 1);
    EXPECT_EQ(Eval("next(A), f"), "nil, nil");
}

TEST_F(LuaScriptManager, EngineFunctionsConvertArgumentsAndResults)
{
    Script().AddFunction("integer", [](CGlueCall& call) { return call.Return(call.GetIntegerArgument(1)); });
    // Numbers are cut towards zero and then wrapped to 32 bits: 0xFF000080 is 4278190208, and less
    // 2^32 that is -16777088. What is no number gives 0.
    EXPECT_EQ(Eval("integer(2.9), integer(-2.9), integer('3'), integer(0xFF000080), integer(2^32 + 5), integer(0/0), "
                   "integer({}), integer()"),
              "2, -2, 3, -16777088, 5, 0, 0, 0");

    // The first Return already puts values on the stack. Argument 3 was not passed and must still
    // read as nil afterwards, not as one of those values. The second Return gives the count of
    // both, 3 + 1 + 1 + 2 = 7.
    Script().AddFunction("late", [](CGlueCall& call) {
        call.Return(call.GetVector3Argument(1), call.GetStringArgument(1), call.IsStringArgument(1));
        return call.Return(call.IsNilArgument(3), call.GetIntegerArgument(3));
    });
    EXPECT_EQ(Eval("late(1.5, 2)"), R"(1.5, 2, 0, "1.5", false, true, 0)");

    // A number is taken as its text, but a table is refused, and then the function returns no
    // value.
    Script().AddFunction("bytes", [](CGlueCall& call) {
        CBinarySet set;
        return call.GetBinaryArgument(1, &set) ? call.Return(&set) : 0;
    });
    // The zero byte inside the string must survive both directions.
    EXPECT_EQ(Eval(R"(bytes('a\0\255') == 'a\0\255', bytes(12), bytes(''), bytes({}))"), R"(true, "12", "")");

    Script().AddFunction("measure", [](CGlueCall& call) {
        bool isText = false;
        unsigned length = 0;
        return call.GetDirectBinaryOrStringArgument(1, isText, length) ? call.Return(isText ? "text" : "binary", length)
                                                                       : 0;
    });
    // A Lua string counts as binary with its full length of 3, zero byte included, while the
    // number 12 counts as a text of 2 characters.
    EXPECT_EQ(Eval(R"(measure('a\0b'))"), R"("binary", 3)");
    EXPECT_EQ(Eval("measure(12)"), R"("text", 2)");

    // Lua promises a C function only 20 free stack slots, so Return has to make room for
    // thousands. Result 5001 is the matrix's 0, which puts its 12 at 5013.
    Script().AddFunction("many", [](CGlueCall& call) {
        call.ReturnZeroValues(5000);
        return call.Return(CMatrix4(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    });
    EXPECT_EQ(Eval("select(5013, many())"), "12, 13, 14, 15");
}

TEST_F(LuaScriptManager, ExceptionsStayOutOfLuaAndLuaErrorsPass)
{
    // The 1 is handed over before the exception, yet it must not reach the script: pcall shows
    // only its own true.
    Script().AddFunction("Throw", [](CGlueCall& call) -> int {
        call.Return(1);
        throw std::runtime_error("bad");
    });
    // A thrown number doesn't derive from std::exception, so a handler for that type alone would
    // miss it.
    Script().AddFunction("ThrowNumber", [](CGlueCall&) -> int { throw 1; });
    // This is Lua's own error and has to pass through to the script's pcall instead of being
    // swallowed like an exception.
    Script().AddFunction("Raise", [](CGlueCall& call) { return luaL_error(call.GetState(), "raised"); });
    const STRING path = GetContext()->GetCurrentPath();
    Execute("ZARN_DYNAMIC_DATA.PushPath('pages', 'a.lua')");

    EXPECT_EQ(Eval("pcall(Throw)"), "true");
    EXPECT_TRUE(log.Contains("GlueThrow - exception."));
    EXPECT_EQ(Eval("pcall(ThrowNumber)"), "true");
    EXPECT_EQ(Eval("pcall(Raise)"), R"(false, "raised")");
    // All three calls entered the folder "pages", and the path must be back after each way of
    // leaving.
    EXPECT_EQ(GetContext()->GetCurrentPath(), path);
}

TEST_F(LuaScriptManager, OnlyALiveContextIsHonoured)
{
    // The temporary context dies at the end of this statement, so GLOBALDATA holds the address of
    // a context that no longer lives.
    Script().SetValue("GLOBALDATA", static_cast<void*>(std::make_unique<CGlobalData>().get()));
    EXPECT_EQ(Eval("ZARNGLUE.GetCurrentTime()"), "");
    Execute("GLOBALDATA = io.stdout");
    EXPECT_EQ(Eval("ZARNGLUE.GetCurrentTime()"), "");
    // Deleting a file needs no context, so this still answers, with false because there is no such
    // file.
    EXPECT_EQ(Eval("ZARNGLUE.DeleteFile('/no/such/file')"), "false");
}

TEST_F(LuaScriptManager, AContextIsFoundAnewWhenGlobalDataOrTheLiveContextsChange)
{
    Script().AddFunction("Context",
                         [](CGlueCall& call) { return call.Return(static_cast<const void*>(call.GetGlobalData())); });
    Execute("own = GLOBALDATA");
    // The answer may now be remembered; each step below takes away one of its grounds.
    EXPECT_EQ(Eval("Context() == own"), "true");

    auto other = std::make_unique<CGlobalData>();
    Script().SetValue("GLOBALDATA", static_cast<void*>(other.get()));
    EXPECT_EQ(Eval("Context() == GLOBALDATA, Context() == own"), "true, false");
    // GLOBALDATA keeps its value here and only the set of live contexts changes. A remembered
    // answer that watched just the global would return a dead context.
    other.reset();
    log.Clear();
    EXPECT_EQ(Eval("Context()"), "");
    EXPECT_EQ(log.FailedChecks(), 1) << log.Text();

    Execute("GLOBALDATA = own");
    EXPECT_EQ(Eval("Context() == own"), "true");

    // As a script reads it: through the metatable of the globals when it is not there itself.
    Execute("GLOBALDATA = nil setmetatable(_G, { __index = function(_, key) if key == 'GLOBALDATA' then return own end "
            "end })");
    EXPECT_EQ(Eval("Context() == own"), "true");
    Execute("setmetatable(_G, nil) GLOBALDATA = own");
}

TEST_F(LuaScriptManager, AScriptsFolderIsEnteredAgainWhenTheContextsPathChangedSinceTheLastCall)
{
    Script().AddFunction("Where", [](CGlueCall& call) { return call.Return(call.GetGlobalData()->GetCurrentPath()); });
    Execute("ZARN_DYNAMIC_DATA.PushPath('pages', 'a.lua')");
    CGlobalData& context = *GetContext();
    // Each case names a change to the path, makes it, and gives the path expected once a call has
    // come and gone.
    const struct {
        const char* change;
        std::function<void()> make;
        const char* after;
    } cases[] = {
        {"set to the folder", [&] { context.SetCurrentPath("pages"); }, "pages/"},
        {"set elsewhere", [&] { context.SetCurrentPath("elsewhere"); }, "elsewhere/"},
        {"set to the folder again", [&] { context.SetCurrentPath("pages/"); }, "pages/"},
        {"traded",
         [&] {
             STRING traded("traded/");
             // The local takes the context's old path in exchange and drops it at the end of the
             // block.
             context.ExchangeCurrentPath(traded);
         },
         "traded/"},
    };
    // Every change follows a call that found the path to be the folder's already, or left it so.
    for (const auto& [change, make, after] : cases) {
        make();
        EXPECT_EQ(Eval("Where()"), R"("pages/")") << change;
        // The call saw "pages/", but what the change set must be in place again afterwards.
        EXPECT_EQ(context.GetCurrentPath(), after) << change;
    }
}

/// A component that has nothing but its name.
class CNamed final : public CFunctionObject {
public:
    CNamed(int role, std::string text) : CFunctionObject(role), name(std::move(text)) {}

    // The role doubles as the FOID, so the class can stand under whatever role a test picks.
    int GetFOID() const override { return GetRoleID(); }

    const std::string name;

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override { return MakeReference<CNamed>(GetRoleID(), name); }
};

TEST_F(LuaScriptManager, AnObjectAndItsComponentAreFoundAnewWhenAnObjectOrAnyComponentChanges)
{
    constexpr int kRole = FOID_DATA_STORAGE;
    Script().AddFunction("Named", [](CGlueCall& call) {
        // The cast holds because this test registers nothing but CNamed under this role.
        const auto* component = static_cast<const CNamed*>(call.FindFunctionObject(1, kRole));
        return component ? call.Return(component->name.c_str()) : 0;
    });
    CBase* object = new CBase(GetContext());
    // The returned function takes the name by value but the object by reference, so after renew it
    // works on the new object. The guard that MakeReference returns ends with the statement; from
    // then on the registration must hold the component.
    const auto give = [&](const char* name) {
        return [&, name] { object->RegisterFunctionObject(kRole, MakeReference<CNamed>(kRole, name).Get()); };
    };
    // The old object goes before the new one is made, so a remembered pointer to it would be
    // stale.
    const auto renew = [&] {
        object->Delete(false);
        object = new CBase(GetContext());
        give("new")();
    };
    const struct {
        const char* change;
        std::function<void()> make;
        const char* answer;
    } cases[] = {
        {"given one", give("first"), R"("first")"},
        {"disabled", [&] { object->EnableFO(kRole, false); }, ""},
        {"enabled", [&] { object->EnableFO(kRole, true); }, R"("first")"},
        {"taken away", [&] { object->UnregisterFunctionObject(kRole); }, ""},
        {"given another", give("second"), R"("second")"},
        {"replaced by a new object under a new id", renew, R"("new")"},
        {"left without its id", [&] { object->ResetInstanceInfo(); }, ""},
    };
    for (const auto& [change, make, answer] : cases) {
        const CGeneralID<1000> before = object->GetID();
        make();
        // The id is read anew after every change, because two of the changes alter it.
        Execute("id, contextId = " + LuaID(object->GetID()));
        // The old id was answered in an earlier round and must find nothing now.
        if (before != object->GetID()) {
            EXPECT_EQ(Eval("Named(" + LuaID(before) + ")"), "") << change;
        }
        // Each change follows an answer about the object as it was, and the answer after the change is kept too.
        EXPECT_EQ(Eval("Named(id, contextId)"), answer) << change;
        EXPECT_EQ(Eval("Named(id, contextId)"), answer) << change;
    }
    // Without its id the main manager no longer holds it.
    object->Delete(false);
}

TEST_F(LuaScriptManager, EngineFunctionsAskForTheScriptsFolderAsAScriptWould)
{
    Script().AddFunction("Where", [](CGlueCall& call) {
        return call.Return(call.GetGlobalData()->GetCurrentPath(), call.GetCurrentScriptFile());
    });
    const std::string path = GetContext()->GetCurrentPath().c_str();
    Execute("D = ZARN_DYNAMIC_DATA D.PushPath('pages', 'a.lua')");
    // The changes add up from row to row. Three pushes follow the first one, so three pops lead
    // back to "pages/" and "a.lua". GetCurrentPath is then hidden behind a metatable, replaced
    // there, put back and replaced directly, and last of all the whole table is hidden. Each time
    // the engine must get what a script would get from the same lookup.
    const std::pair<const char*, std::string> cases[] = {
        {"", R"("pages/", "a.lua")"},
        {"D.PushPath('pages/', 'b.lua')", R"("pages/", "b.lua")"},
        {"D.PushPath('other', 'a.lua')", R"("other/", "a.lua")"},
        {"D.PushPath(12, 34)", R"("12/", "34")"},
        {"D.PopPath() D.PopPath() D.PopPath()", R"("pages/", "a.lua")"},
        {"Get = D.GetCurrentPath D.GetCurrentPath = nil setmetatable(D, { __index = { GetCurrentPath = Get } })",
         R"("pages/", "a.lua")"},
        {"setmetatable(D, { __index = { GetCurrentPath = function() return 'meta', 'm.lua' end } })",
         R"("meta/", "m.lua")"},
        {"setmetatable(D, nil) D.GetCurrentPath = Get", R"("pages/", "a.lua")"},
        {"D.PushPath('', 'c.lua')", '"' + path + R"(", "c.lua")"},
        {"D.GetCurrentPath = function() return 'own', 'own.lua' end", R"("own/", "own.lua")"},
        {"ZARN_DYNAMIC_DATA = nil setmetatable(_G, { __index = function(_, key) return key == 'ZARN_DYNAMIC_DATA' and "
         "D "
         "or nil end })",
         R"("own/", "own.lua")"},
        {"setmetatable(_G, nil)", '"' + path + R"(", "")"},
    };
    for (const auto& [change, answer] : cases) {
        Execute(change);
        EXPECT_EQ(Eval("Where()"), answer) << change;
        EXPECT_EQ(GetContext()->GetCurrentPath(), path) << change;
    }
}

TEST_F(LuaScriptManager, APathSetDuringACallGivesWayToThePathBefore)
{
    Script().AddFunction("Move", [](CGlueCall& call) {
        call.GetGlobalData()->SetCurrentPath(call.GetStringArgument(1));
        return call.Return(call.GetGlobalData()->GetCurrentPath());
    });
    Script().AddFunction("CallBack", GlueCallBack);
    const STRING path = GetContext()->GetCurrentPath();
    Execute("ZARN_DYNAMIC_DATA.PushPath('pages', 'a.lua') function Inner() return Move('moved') end");

    // The function sees the path it set, but the change lasts only until the call returns.
    EXPECT_EQ(Eval("Move('moved')"), R"("moved/")");
    EXPECT_EQ(GetContext()->GetCurrentPath(), path);
    // The inner call comes from the folder that the outer one entered already.
    EXPECT_EQ(Eval("CallBack('Inner')"), R"(1, "moved/", "pages/", "pages/", "a.lua")");
    EXPECT_EQ(GetContext()->GetCurrentPath(), path);
}

TEST_F(LuaScriptManager, RecordsCreatedObjectsByFileName)
{
    Script().AddFunction("Create", [](CGlueCall& call) {
        call.RecordCreatedObject(call.GetIDArgument(1));
        return 0;
    });
    // Both objects are recorded under the script that is running, a.lua in "pages".
    Execute("ZARN_DYNAMIC_DATA.PushPath('pages', 'a.lua') Create(1001, 0) Create(1002, 0)");
    Script().DeleteRelativeObject("a.lua", {1001, 0});

    CSelectionBase selection;
    // The folder differs, but only the file name counts. One object is left because 1001 was taken
    // out above.
    Script().GetRelativeObjects("other/a.lua", selection);
    EXPECT_EQ(selection.GetTotal(), 1);
    EXPECT_TRUE(selection.IsIn({1002, 0}));

    log.Clear();
    Script().DeleteRelativeObject("a.lua", {1002, 0});
    // The first removal succeeds and the second finds nothing, which gives the one failed check.
    Script().DeleteRelativeObject("a.lua", {1002, 0});
    EXPECT_EQ(log.FailedChecks(), 1);
}

TEST(LuaScriptManagerThreads, SeparateManagersShareNothing)
{
    const CScriptContext<> test;
    test.folder.Write("data.lua", "value = '$(_CURPATH_)a'");
    // Each round builds a manager of its own with the thread's path in it. If any of the compiling
    // state were shared, "one/a" and "two/a" would get mixed up.
    const auto read = [&](const STRING& currentPath) {
        for (int round = 0; round < 20; ++round) {
            CLuaScriptManager script(test.GetContext(), test.Script().GetStartupScript());
            script.SetValue("_ZARN_FOR_CURRENT_PATH_", currentPath);
            EXPECT_TRUE(script.RunScriptString("_LoadLuaScript('data.lua')"));
            EXPECT_EQ(script.GetStringValue("value"), currentPath + "/a");
        }
    };
    std::thread other(read, "one");
    read("two");
    // The thread uses the context through a reference, so it has to end before the test's locals
    // do.
    other.join();
}

} // namespace
} // namespace zarn

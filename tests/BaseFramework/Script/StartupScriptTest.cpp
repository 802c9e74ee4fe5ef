/*
 * Drives the Lua functions of ZARN, ZARN_DYNAMIC_DATA and ZARNGLUE with small scripts and compares
 * the results as text. The tests cover the life of objects made from a script class, a stack of
 * paths and the protection of the engine's functions. Each test creates its own script context, so
 * no globals carry over from one to the next.
 */
#include "Base/BaseFunctionObjects/Script/BaseScriptManagerInitializer.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(StartupScript, GivesEachObjectAnInstanceOfItsClass)
{
    const CScriptContext<> test;
    test.Execute(R"(
        Door, destroyed = {}, 0
        function Door:Constructor() self.knocks = 0 end
        function Door:Knock(data, sender) self.knocks = self.knocks + data + sender end
        function Door:Count() return self.knocks end
        function Door:Destructor() destroyed = destroyed + 1 ZARN.CallDestructor(self.id, self.contextId) end
        for contextId, class in ipairs{ 'Door', 'Door', 'FailedToLoad' } do
            ZARN.NewInstance(class, 1000, contextId)
            ZARN.CallConstructor(1000, contextId)
        end
        function send(name, contextId) return ZARN.CallHandler(name, 1000, contextId, 30, 0, '4') end)");
    // Lua evaluates the calls from left to right, so Knock has run before Count: 0 + 30 + 4 gives
    // 34. The second Door still has 0, as instances share no state. An unknown method and an
    // object without a class both answer 10001.
    EXPECT_EQ(test.Eval("send('Knock', 1), send('Count', 1), send('Count', 2), send('Other', 1), send('Count', 3)"),
              "1, 34, 0, 10001, 10001");

    // Door's Destructor calls ZARN.CallDestructor again for the same object, yet destroyed must
    // end at 1.
    test.Execute("ZARN.CallDestructor(1000, 1) ZARN.CallDestructor(1000, 3) ZARN.CallDestructor(5, 5)");
    EXPECT_EQ(test.Eval("destroyed, send('Count', 1), send('Count', 2)"), "1, 10001, 0");
}

TEST(StartupScript, ThePathStackSurvivesAPopTooMany)
{
    const CScriptContext<> test;
    test.Execute("D = ZARN_DYNAMIC_DATA D.PopPath() D.PushPath('a', 'a.lua') D.PushPath('b', 'b.lua') D.PopPath()");
    EXPECT_EQ(test.Eval("D.GetCurrentPath()"), R"("a", "a.lua")");
    // Lua cuts a call that is not last in a list to one value, so a PopPath without a result would
    // also show as nil.
    EXPECT_EQ(test.Eval("D.PopPath(), D.GetCurrentPath()"), R"(nil, "", "")");
}

TEST(StartupScript, ThePathStackGivesBackWhatItWasGivenAlsoWhenTheScriptRunsByHand)
{
    const CScriptContext<> test;
    // The cases build on each other: three pushes, one pop that uncovers the 5 again, then three
    // pops for the two entries left. The stack is thus empty for the second round.
    const std::pair<const char*, const char*> cases[] = {
        {"D.PushPath('a', 'a.lua', 'more')", R"("a", "a.lua")"},
        {"D.PushPath(5, false)", R"(5, "")"},
        {"D.PushPath()", R"("", "")"},
        {"D.PopPath()", R"(5, "")"},
        {"D.PopPath() D.PopPath() D.PopPath()", R"("", "")"},
    };
    for (const char* start : {"", "_LoadLuaScript('_ZarnStartup.lua')"}) {
        test.Execute(start);
        test.Execute("D = ZARN_DYNAMIC_DATA");
        for (const auto& [change, top] : cases) {
            test.Execute(change);
            EXPECT_EQ(test.Eval("D.GetCurrentPath()"), top) << start << change;
        }
    }
}

TEST(StartupScript, ProtectsTheEngineFunctionsFromScriptsButNotFromTheEngine)
{
    const CScriptContext<> test;
    for (int registration = 0; registration < 2; ++registration) {
        test.GetContext()->SetScriptManagerInitializer(std::make_unique<CBaseScriptManagerInitializer>());
        EXPECT_EQ(test.Script().CallFunction("ZARN.ProtectGlueFunctions"), RESULT_OK);
        EXPECT_FALSE(test.Script().RunScriptString("ZARNGLUE.Assert = print"));
        // Since print returns nothing, the answer true shows that the refused assignment left the
        // old function in place.
        EXPECT_EQ(test.Eval("ZARNGLUE.Assert(true)"), "true");
    }
    EXPECT_EQ(test.log.FailedChecks(), 0) << test.log.Text();
}

} // namespace
} // namespace zarn

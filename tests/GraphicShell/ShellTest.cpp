/*
 * Tests the graphic context and the application without a real window. Some tests drive
 * CApplication and its frame loop directly; others swap the managers of a context, or run Lua
 * against the ZARNGLUE table through Execute and Eval. RunFrames lets work that waits for the next
 * frame take place before a result is checked.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Shell/Application.h"
#include "Main/GraphicFramework/Shell/GraphicGlobalData.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

/// A graphic context that has been given no window.
class Shell : public testing::Test, public CScriptContext<CGraphicGlobalData> {};

/// The base, resource and graphic layers each register their own functions; the logic layer adds the rest.
TEST_F(Shell, AGraphicContextHasTheFunctionsOfItsThreeLayers)
{
    // The sum is 243. A function added to or removed from one layer changes its number here.
    constexpr int kBase = 33, kResource = 55, kGraphic = 155;
    Execute("count = 0 for _ in pairs(ZARNGLUE) do count = count + 1 end");
    EXPECT_EQ(Eval("count"), std::to_string(kBase + kResource + kGraphic));
    EXPECT_EQ(Eval("type(ZARNGLUE.StopAnimation), ZARNGLUE.ResetAnimation, ZARNGLUE.CreateLogicObject"),
              "\"function\", nil, nil");
}

TEST_F(Shell, LoopsOverFramesUntilItIsFinished)
{
    CApplication application;
    // Running before Initialize must simply return.
    application.Run(false);
    application.Initialize(nullptr);
    const CTimeManager& time = *application.GetGlobalData()->GetTimeManager();
    application.SetIdleHandler(MakeHandler([&](CMessageData* data) {
        if (time.GetFrameCount() == 3) {
            CApplication* caller = PointerPayloadOf<CApplication>(data);
            // This drops the handler while it is still running, so from here on the closure uses
            // only its local `caller`.
            caller->SetIdleHandler(nullptr);
            caller->FinishProcess();
        }
        return RESULT_OK;
    }));

    application.Run(true);
    // The application is already finished, so this returns without a frame and the count stays at
    // 3. Run(false) below still does a single frame, which makes it 4.
    application.Run(true);
    EXPECT_EQ(time.GetFrameCount(), 3u);
    application.Run(false);
    EXPECT_EQ(time.GetFrameCount(), 4u);
}

TEST_F(Shell, AContextKeepsItsFirstApplication)
{
    CApplication first;
    CApplication second;
    first.Initialize(nullptr);
    first.SetGlobalData(std::make_unique<CGraphicGlobalData>());
    // Fetched after SetGlobalData, which puts a new context in place of the one from Initialize.
    CGlobalData* context = first.GetGlobalData();

    // The cast selects the base that GetBrowserNotifier hands out, whose address can differ from
    // that of the whole application. The value is ignored, because `first` is already registered.
    context->SetData(GLOBAL_APPLICATION, static_cast<CBrowserNotifier*>(&second));
    context->SetData(GLOBAL_LIGHTMAP_MANAGER, &second);
    EXPECT_EQ(GetBrowserNotifier(context), &first);
    EXPECT_EQ(context->GetData(GLOBAL_LIGHTMAP_MANAGER), nullptr);
    EXPECT_FALSE(first.SetWindow(nullptr));
}

TEST_F(Shell, ResourceDevicesFollowEitherManager)
{
    CGraphicGlobalData& context = *GetContext();
    const auto hasDevice = [&] {
        return context.GetResourceManager()->GetResourceDevice(CResourceDevice::DEVICE_IMAGE) != nullptr;
    };
    // The context has a window manager at this point, so a new resource manager must get its
    // devices from it at once.
    context.SetResourceManager(std::make_unique<CResourceManager>(&context, "", false, 0));
    EXPECT_TRUE(hasDevice());

    context.SetWindowManager(nullptr);
    EXPECT_FALSE(hasDevice());
    RunFrames();
    // Lua cuts every call but the last to one value and expands the last to all its results. The
    // answer "0, nil" therefore means that GetScreenSize gave nil and GetPickupData gave nothing
    // at all.
    EXPECT_EQ(Eval("ZARNGLUE.GetFPS(), ZARNGLUE.GetScreenSize(), ZARNGLUE.GetPickupData()"), "0, nil");

    context.SetWindowManager(std::make_unique<CWindowManager>(&context));
    EXPECT_TRUE(hasDevice());
}

/// Scripts pass anything: no function may crash on, or raise an error for, a wrong or missing object.
TEST_F(Shell, EveryFunctionSurvivesObjectsOfTheWrongKind)
{
    // The objects are two pairs of IDs that name nothing and one object of each of ten kinds.
    // Every function is called bare, then with each object followed by odd numbers, where 0 / 0 is
    // NaN and 1e30 fits no integer, then with the object and its neighbour, the last wrapping
    // round to the first. The functions left out would wait, touch files or switch the log.
    Execute(R"(
        local function make(kind) return { ZARNGLUE.CreateGraphicObject("", "", 0, 0, kind, {}) } end
        local kinds = { 0x10012, 0x1000F, 0x10013, 0x10014, 0x10015, 0x10016, 0x1001A, 0x1001C, 0x1001D, 0x1001F }
        local objects = { { 0, 0 }, { 123456, -1 } }
        for _, kind in ipairs(kinds) do objects[#objects + 1] = make(kind) end

        local takesPathOrTime = { Sleep = true, DeleteFile = true, RemoveFolder = true, CopyFile = true }
        for name, call in pairs(ZARNGLUE) do
            if not takesPathOrTime[name] and name ~= "EnableLog" then
                call()
                for index, a in ipairs(objects) do
                    local b = objects[index % #objects + 1]
                    call(a[1], a[2])
                    call(a[1], a[2], -1, 0 / 0, 1e30)
                    call(a[1], a[2], b[1], b[2], 1, 1, 1, 1)
                end
            end
        end)");
    RunFrames(2);
}

TEST_F(Shell, TheRecordOfAScriptsObjectsDoesNotGrowWithTheDead)
{
    // Each round makes one object, sends it a message and lets a frame pass. After twenty rounds
    // the record must hold 1 object and not 20.
    for (int round = 0; round < 20; ++round) {
        Execute(R"(
            local id, contextId = ZARNGLUE.CreateGraphicObject("", "", 0, 0, 0x10012, {})
            ZARNGLUE.SendMessage(0, 0, id, contextId, 0x30009, "", 0))");
        RunFrames();
    }
    CSelectionBase recorded;
    Script().GetRelativeObjects("", recorded);
    EXPECT_EQ(recorded.GetTotal(), 1);
}

TEST_F(Shell, NamesWithoutAnEffectGiveNothing)
{
    // Forgets what the setup logged, so that the check for an empty log covers this one call.
    log.Clear();
    EXPECT_EQ(Eval("ZARNGLUE.VideoStartRec()"), "");
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Eval("ZARNGLUE.GetTerrainHeight(1, 2)"), "");
    EXPECT_TRUE(log.Contains("GlueGetTerrainHeight - not supported for qe."));
    // This message is a plain log entry, while the one for PlayParticleSystem also counts as a
    // failed check, which raises the number to 1.
    EXPECT_EQ(log.FailedChecks(), 0);
    EXPECT_EQ(Eval("ZARNGLUE.PlayParticleSystem()"), "");
    EXPECT_TRUE(log.Contains("GluePlayParticleSystem - not support in QE."));
    EXPECT_EQ(log.FailedChecks(), 1);
}

} // namespace
} // namespace zarn

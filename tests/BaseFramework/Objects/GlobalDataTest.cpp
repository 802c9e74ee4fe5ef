/*
 * Tests what a global context owns and in which order it lets go: scoped guards over path and
 * flags, a network hook, a child context, and the objects, messages and timers left at its end.
 * Traced objects and handlers write to one call trace, and each Take returns the entries since the
 * one before, so the expected strings check order as well as occurrence.
 */
#include "Base/BaseFramework/Messages/HasMessageHandlerData.h"
#include "Base/BaseFramework/Objects/CurrentPathGuard.h"
#include "Base/BaseFramework/Objects/GlobalDataGuard.h"
#include "Base/BaseFramework/Objects/Network.h"
#include "Base/BaseFunctionObjects/Components/NodeObject.h"
#include "Base/BaseFunctionObjects/Script/ScriptManager.h"
#include "tests/BaseFramework/Objects/TracedObject.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

struct Context : testing::Test, CTestContext<> {
    // The trace is a member and dies before the base class, so the context has to go here, while
    // dying objects can still write to the trace.
    ~Context() override { DestroyContext(); }

    CCallTrace trace;
};

TEST_F(Context, GuardsRestoreThePathAndTheFlags)
{
    const STRING* path = GetContext()->GetService<STRING>(GLOBAL_CURRENT_PATH);
    {
        const CCurrentPathGuard outer(GetContext(), "pages");
        const CGlobalDataGuard active(GetContext(), 0x1, true);
        const CGlobalDataGuard inactive(GetContext(), 0x2, false);
        EXPECT_EQ(*path, "pages/");
        EXPECT_EQ(GetContext()->GetFlag(), 0x1u);
        const CCurrentPathGuard inner(GetContext(), "http://host/");
        EXPECT_EQ(*path, "http://host/");
    }
    EXPECT_EQ(*path, folder.Path() + "/");
    EXPECT_EQ(GetContext()->GetFlag(), 0u);
}

TEST_F(Context, OwnsItsNetworkHookAndStepsItAtItsInterval)
{
    struct CHook : CNetwork {
        explicit CHook(CCallTrace& calls) : trace(calls) {}
        ~CHook() override { trace.Add("~hook"); }
        void RunBody(uint32_t) override { trace.Add("step"); }
        CCallTrace& trace;
    };
    CNetwork* hook = new CHook(trace);
    hook->SetUpdateTimer(100);
    GetContext()->SetData(GLOBAL_NETWORK, hook);
    // Setting the hook that is already installed must not delete it: the first Take below expects
    // no "~hook".
    GetContext()->SetData(GLOBAL_NETWORK, hook);
    // The interval restarts at the frame that stepped: 100 ms are first passed at 120, and 200 is
    // only 80 ms later, so five frames give one step and the sixth, at 240, the second.
    RunFrames(5, 40);
    EXPECT_EQ(trace.Take(), "step");
    RunFrames(1, 40);
    GetContext()->SetData(GLOBAL_NETWORK, nullptr);
    EXPECT_EQ(trace.Take(), "step ~hook");
}

TEST_F(Context, AChildTakesOverThePageArgument)
{
    GetContext()->GetScriptManager()->SetValue("_ZARN_ARGUMENT_", "level=2");
    auto child = GetContext()->CreateChildGlobalData(nullptr);
    EXPECT_EQ(child->GetScriptManager()->GetStringValue("_ZARN_ARGUMENT_"), "level=2");
    EXPECT_EQ(child->GetTimeManager()->GetFrameCount(), 1u);

    const void* address = child.get();
    EXPECT_EQ(CGlobalData::FindLive(address), address);
    child.reset();
    EXPECT_EQ(CGlobalData::FindLive(address), nullptr);
}

TEST_F(Context, ItsEndFreesTreesQueuedDeletionsPostsAndTimers)
{
    CGlobalData* context = GetContext();
    const auto addNode = [&](const char* name, CNodeObject* parent) {
        const auto node = MakeReference<CNodeObject>();
        (new CTracedObject(context, trace, name))->RegisterFunctionObject(FOID_NODE_OBJECT, node.Get());
        if (parent)
            parent->AddChild(node.Get());
        return node.Get();
    };
    CNodeObject* root = addNode("root", nullptr);
    CNodeObject* branch = addNode("branch", root);
    addNode("leaf", branch);
    // Queued against id order, yet "~branch" is expected before "~released". The leaf outlives its
    // branch and goes later, among the objects that were never queued.
    Objects().DeleteThisLater(addNode("released", root)->GetOwner(), true);
    Objects().DeleteThisLater(branch->GetOwner(), false);

    const HandlerRef handler = trace.Handler("fired");
    Time().SetTimer(10, TIMER_REPEAT, handler);
    Time().SetTimer({}, "named", 10, 0, handler, {});
    {
        // The payload dies with this block, long before the 500 ms are over, so the queue has to
        // hold a copy of its own, and with it a reference to the handler.
        const CHasMessageHandlerData payload(handler);
        Objects().PostMessage({}, root->GetOwner()->GetID(), MSG_REDRAW, &payload, 500);
    }

    auto* witness = new CTracedObject(context, trace, "witness");
    // Objects that last until teardown still reach the main manager and the scripts, but the
    // timers are gone and messages fail instead of counting as not handled.
    witness->whenDestroyed = [&] {
        EXPECT_EQ(witness->GetTimeManager(), nullptr);
        EXPECT_NE(context->GetScriptManager(), nullptr);
        EXPECT_EQ(witness->GetMainManager()->SendMessage({}, witness->GetID(), MSG_REDRAW), RESULT_FAIL);
        EXPECT_EQ(witness->GetMainManager()->PostMessage({}, witness->GetID(), MSG_REDRAW), RESULT_FAIL);
    };

    // The fixture's destructor calls this again, so a second call must do no harm.
    DestroyContext();
    EXPECT_EQ(trace.Take(), "~branch ~released ~root ~leaf ~witness");
    // Only the local reference is left once both timers and the undelivered post have let go of
    // theirs.
    EXPECT_EQ(handler->GetReferenceCount(), 1);
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(Context, NeverTakesItsStartupScriptFromTheDirectoryOfTheProcess)
{
    CFile::SetCurrentDirectory("");
    // A second context, because the fixture's own was built before the directory changed.
    const CGlobalData context;
    EXPECT_EQ(context.GetScriptManager()->GetStartupScript(), "/_ZarnStartup.lua");
}

} // namespace
} // namespace zarn

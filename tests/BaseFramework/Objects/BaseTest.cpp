/*
 * Exercises CBase together with its surroundings: start-up, the choice between exact, group and
 * named handlers, deletion, unique names and the component registry. Most objects are built on the
 * context of the fixture, and messages go to them directly or through the object registry by id.
 * Frames are run where work has been left for later. Traces, reference counts and the log then
 * show what was called, what is still held and what was freed, and when. The last test stands
 * apart and checks the stored form of a name.
 */
#include "Base/BaseFunctionObjects/Components/BaseFunctionObjectFactory.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Components/NodeObject.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "tests/BaseFramework/Objects/TracedObject.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

/// Keeps its node in a member, and runs the group's chain after a message that nobody took.
class CHolder : public CBase {
public:
    using CBase::CBase;

    CReferenceGuard<CNodeObject> node;
    int initializations = 0;

private:
    void Initialize() override { ++initializations; }
    bool IsRunGroupMessageHandler(Result result, int) const override { return result == RESULT_NOT_HANDLED; }

    CFunctionObject* ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component) override
    {
        // Only the node id is tied to the member; for other ids the component is handed back as it
        // came.
        return foid == FOID_NODE_OBJECT ? GeneralManageMemberFunctionObject(node, mode, component) : component;
    }
};

struct EngineObject : testing::Test, CTestContext<> {
    // Ends the context while trace still exists, since objects left to it write to trace from
    // their destructors.
    ~EngineObject() override { DestroyContext(); }

    CCallTrace trace;
    CBaseFunctionObjectFactory factory{GetContext()};
};

TEST_F(EngineObject, InitialisesOnceByItselfOrWhenAsked)
{
    CHolder waiting(GetContext());
    CHolder asked(GetContext());
    asked.RegisterMessageProc(MSG_INITIALIZE, trace.Handler("told"));
    asked.Init();
    EXPECT_EQ(waiting.initializations, 0);
    // Two frames rather than one: the first initialises the waiting object, and the second would
    // show a repeat. The object that was asked must not be initialised again either.
    RunFrames(2);
    EXPECT_EQ(waiting.initializations, 1);
    EXPECT_EQ(asked.initializations, 1);
    EXPECT_EQ(trace.Take(), "told");
}

TEST_F(EngineObject, AsksTheExactChainBeforeTheGroup)
{
    CBase plain(GetContext());
    CHolder passing(GetContext());
    for (CBase* object : {&plain, static_cast<CBase*>(&passing)}) {
        object->RegisterMessageProc(MSG_MOUSE_MOVE, trace.Handler("exact", RESULT_NOT_HANDLED));
        // The group handler returns the number that it is given. Two messages give two different
        // results below, so it receives the message that was sent and not the number of the group.
        object->RegisterMessageProc(
            MSG_GROUP_MOUSE, MakeHandler([](const auto&, int message, CMessageData*) { return Result(message); }));
    }
    // An exact handler hides the group on a plain CBase even if it returns that it did not handle
    // the message. CHolder goes on to the group in that case.
    EXPECT_EQ(plain.SendToSelf(MSG_MOUSE_MOVE), RESULT_NOT_HANDLED);
    EXPECT_EQ(passing.SendToSelf(MSG_MOUSE_MOVE), 0x10009u);
    EXPECT_EQ(plain.SendToSelf(MSG_LBUTTON_UP), 0x10002u);
    EXPECT_EQ(plain.SendToSelf(MSG_KEY_UP), RESULT_NOT_HANDLED);

    // A handler that has removed itself no longer hides the group.
    plain.RegisterMessageProc(MSG_LBUTTON_UP, Doing([&] { plain.UnregisterAllProcByKey(1); }), 1);
    EXPECT_EQ(plain.SendToSelf(MSG_LBUTTON_UP), RESULT_OK);
    EXPECT_EQ(plain.SendToSelf(MSG_LBUTTON_UP), 0x10002u);
}

TEST_F(EngineObject, NamedMessagesGoOnlyToTheStringMap)
{
    CBase object(GetContext());
    CTemplateMessageData2<STRING, STRING> enable("Enable", "1");
    CTemplateMessageData2<STRING, STRING> other("enable", "1");
    object.RegisterMessageProc(MSG_STRING, trace.Handler("number"));
    // The first string of the payload is the name to look up, and case counts: "enable" does not
    // find "Enable". Without a payload there is no name, hence the bad data result. The handler
    // under the number is never asked.
    EXPECT_EQ(object.SendToSelf(MSG_STRING, &enable), RESULT_NOT_HANDLED);

    object.GetStringMessageMap(true)->RegisterMessageProc("Enable", trace.Handler("name", 4), 1);
    EXPECT_EQ(object.SendToSelf(MSG_STRING, &enable), 4u);
    EXPECT_EQ(object.SendToSelf(MSG_STRING, &other), RESULT_NOT_HANDLED);
    EXPECT_EQ(object.SendToSelf(MSG_STRING), RESULT_BAD_DATA);
    EXPECT_EQ(trace.Take(), "name");
}

TEST_F(EngineObject, DeleteIsQueuedUnlessHandledAndReleaseIsNeverHandled)
{
    auto* plain = new CTracedObject(GetContext(), trace, "plain");
    auto* handling = new CTracedObject(GetContext(), trace, "handling");
    // Having a handler is enough to stop the default deletion, even though this one returns that
    // it did not handle the message.
    handling->RegisterMessageProc(MSG_DELETE, trace.Handler("refused", RESULT_NOT_HANDLED));
    plain->RegisterMessageProc(MSG_RELEASE_ID, trace.Handler("release"));

    EXPECT_EQ(plain->SendToSelf(MSG_DELETE), RESULT_OK);
    EXPECT_EQ(handling->SendToSelf(MSG_DELETE), RESULT_NOT_HANDLED);
    EXPECT_EQ(plain->SendToSelf(MSG_RELEASE_ID), RESULT_OK);
    // The object can no longer be found by its id, but the deletion queued before still reaches it
    // in the next frame. The release handler was not asked, so it is missing from the trace.
    EXPECT_EQ(Objects().FindBase(plain->GetID()), nullptr);
    RunFrames();
    EXPECT_EQ(trace.Take(), "refused ~plain");
}

TEST_F(EngineObject, AUniqueNameBelongsToOneObjectAtATime)
{
    auto* first = new CBase(GetContext(), "hero", false);
    // The flag marks the name as local: such a name does not lead to the object in a lookup.
    CBase second(GetContext(), "label", true);
    EXPECT_EQ(Objects().FindBase("hero"), first);
    EXPECT_EQ(Objects().FindBase("label"), nullptr);

    EXPECT_FALSE(second.SetInstanceName({"hero", false}));
    EXPECT_TRUE(log.Contains("CBase::SetInstanceName - name[hero] already exists."));
    // An object that has a unique name cannot exchange it for another, even a free one.
    EXPECT_FALSE(first->SetInstanceName({"another", false}));
    new CBase(GetContext(), "hero", false);
    EXPECT_TRUE(log.Contains("CMainManager::CallbackByNewID - name[hero] already exists."));

    // A clone does not take over a unique name, which would then belong to two objects, but it
    // does keep a local one.
    EXPECT_EQ(first->CloneBase()->GetInstanceName(false), "");
    EXPECT_EQ(second.CloneBase()->GetInstanceName(true), "label");

    first->Delete(false);
    EXPECT_TRUE(second.SetInstanceName({"hero", false}));
    EXPECT_EQ(Objects().FindBase(CBaseName("hero", false)), &second);
}

TEST_F(EngineObject, TheRegistryCountsReferencesAndDisabling)
{
    CBase object(GetContext());
    const auto storage = factory.CreateFunctionObject(&object, FOID_DATA_STORAGE, FOID_DATA_STORAGE);
    // The two ids disagree, so the component is made but not registered: only this test refers to
    // it, against two references for the storage above.
    const auto refused = factory.CreateFunctionObject(&object, FOID_DATA_STORAGE, FOID_NOTIFIER_SET);
    EXPECT_EQ(storage->GetReferenceCount(), 2);
    EXPECT_EQ(storage->GetOwner(), &object);
    EXPECT_EQ(refused->GetReferenceCount(), 1);
    EXPECT_FALSE(object.RegisterFunctionObject(FOID_NOTIFIER_SET, refused.Get()));
    EXPECT_FALSE(factory.CreateFunctionObject(&object, 5, 5));

    object.EnableFO(FOID_DATA_STORAGE, false);
    object.EnableFO(FOID_DATA_STORAGE, false);
    // Disabling is counted: two calls off and one on leave the component hidden. The next call
    // brings it back and returns true, and one more finds nothing to undo and returns false.
    object.EnableFO(FOID_DATA_STORAGE, true);
    EXPECT_EQ(object.GetFO(FOID_DATA_STORAGE), nullptr);
    EXPECT_TRUE(object.EnableFO(FOID_DATA_STORAGE, true));
    EXPECT_FALSE(object.EnableFO(FOID_DATA_STORAGE, true));
    EXPECT_EQ(object.GetFO(FOID_DATA_STORAGE), storage.Get());
}

TEST_F(EngineObject, AComponentLeavesNothingBehindWhetherUnregisteredOrDestroyed)
{
    for (const bool destroyed : {false, true}) {
        CHolder owner(GetContext());
        factory.CreateFunctionObject(&owner, FOID_NODE_OBJECT, FOID_NODE_OBJECT);
        // The guard returned by the factory went with its statement, so both references belong to
        // the owner, and the node member is one of them.
        EXPECT_EQ(owner.node->GetReferenceCount(), 2);
        const HandlerKey key = owner.node->GetComponentKey();
        const HandlerRef handler = trace.Handler("component");
        owner.RegisterMessageProc(MSG_RUN, handler, key);
        owner.GetStringMessageMap(true)->RegisterMessageProc("name", handler, key);
        owner.RegisterIdleLoop(handler, key);

        if (destroyed)
            delete owner.node.Get();
        else
            owner.UnregisterFunctionObject(FOID_NODE_OBJECT);
        EXPECT_EQ(owner.GetFO(FOID_NODE_OBJECT), nullptr);
        // The message map, the string map and the idle loop have all let go of the handler; a
        // registration left in one of them would keep the count higher.
        EXPECT_EQ(handler->GetReferenceCount(), 1);
    }
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(EngineObject, WhatAHandlerDeletesIsFreedWhenTheDeliveryEnds)
{
    auto* object = new CTracedObject(GetContext(), trace, "object");
    CFunctionObject* storage = factory.CreateFunctionObject(object, FOID_DATA_STORAGE, FOID_DATA_STORAGE).Get();
    object->SetInstanceName({"name", false});
    object->RegisterMessageProc(MSG_RUN, Doing([&] {
                                    EXPECT_EQ(storage->GetReferenceCount(), 1);
                                    object->UnregisterFunctionObject(FOID_DATA_STORAGE);
                                    // Takes a reference to a component that has just lost its last
                                    // one and drops it again. This must not free it early, because
                                    // the second handler still reads its owner.
                                    ShareReference(storage);

                                    // Asked for four times by two routes, the deletion must happen
                                    // once. Until the delivery ends the object stays in memory,
                                    // marked as deleted and no longer found by name.
                                    Objects().DeleteThisLater(object);
                                    object->Delete(false);
                                    object->Delete(false);
                                    Objects().DeleteThisLater(object);
                                }));
    object->RegisterMessageProc(MSG_RUN, Doing([&] {
                                    EXPECT_EQ(storage->GetOwner(), nullptr);
                                    EXPECT_TRUE(object->IsDeleted());
                                    EXPECT_EQ(Objects().FindBase("name"), nullptr);
                                    trace.Add("later");
                                }),
                                1);
    EXPECT_EQ(Objects().SendMessage({}, object->GetID(), MSG_RUN), RESULT_OK);
    EXPECT_EQ(trace.Take(), "later ~object");
    // A request left in the queue would now delete the object a second time.
    RunFrames();
    EXPECT_EQ(trace.Take(), "");
}

TEST_F(EngineObject, OnlyTheLastPinFreesAndDestructorsMayDeleteMore)
{
    auto* first = new CTracedObject(GetContext(), trace, "first");
    auto* second = new CTracedObject(GetContext(), trace, "second");
    auto* third = new CTracedObject(GetContext(), trace, "third");
    first->whenDestroyed = [&] {
        // This pin ends while the outer one is already freeing. It must leave the third object to
        // that work, which is why ~second still comes before ~third.
        const CDeletionPin pin;
        third->Delete(false);
    };
    {
        const CDeletionPin outer;
        {
            const CDeletionPin inner;
            first->Delete(false);
            second->Delete(false);
        }
        // The inner pin is gone, but the outer one still holds back both deletions.
        EXPECT_EQ(trace.Take(), "");
    }
    EXPECT_EQ(trace.Take(), "~first ~second ~third");
}

TEST(BaseName, IsStoredAsItsTextAndThenItsLocalFlag)
{
    using namespace std::string_literals;
    CBinarySet stream;
    stream << CBaseName("hero", false);
    // The length 4 comes as four bytes, lowest first, then the text, and the false flag as the
    // final zero. The s suffix keeps the zeros inside the literal, where a plain string would end
    // at the first of them.
    EXPECT_EQ(AsText(stream.GetBytes()), "u\4\0\0\0ahero"s + "b\0"s);

    CBaseName name;
    stream >> name;
    EXPECT_EQ(name.GetName(false), "hero");
}

} // namespace
} // namespace zarn

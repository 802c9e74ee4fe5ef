/*
 * Sends one message to several objects that register the same handlers and checks that each
 * answers as itself and that a change to one leaves the others as they were. CKind supplies the
 * pre, main and post handlers, while CPart and CLeaver add keyed ones as components. They all
 * write to one trace, and the std::function hooks let a test act from inside a handler or a
 * detachment: change the chain, send again, delete the object or throw. The expected strings
 * therefore show both the order of the stages and the moment at which a change takes hold.
 */
#include "Base/BaseFramework/Objects/Base.h"
#include "tests/BaseFramework/Objects/TracedObject.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zarn {
namespace {

constexpr int kAsked = 0x7'0001;
constexpr int kFirstPart = 9001;
constexpr int kSecondPart = 9002;

/// Registers the same handlers as every other object of its kind, each of which names the object that it ran on.
class CKind : public CBase {
public:
    CKind(CGlobalData* context, CCallTrace& trace, std::string name)
        : CBase(context), m_trace(trace), m_name(std::move(name))
    {}
    // Puts the moment of destruction into the trace, so a test can tell whether it comes before or
    // after the last handler.
    ~CKind() override { m_trace.Add("~" + m_name); }

    // Hooks that run inside the pre and main handlers; an empty one is skipped.
    std::function<void()> duringPre;
    std::function<void()> duringMain;

private:
    void Initialize() override
    {
        // Pre and post go under the object's own handler key, while main goes under the default
        // key. Taking back everything under the handler key therefore leaves main in place.
        RegisterPreHandler(kAsked, 3, this, &CKind::Pre, GetHandlerKey());
        RegisterMessageProc(kAsked, this, &CKind::Main);
        RegisterPostHandler(kAsked, 0, this, &CKind::Post, GetHandlerKey());
    }

    Result Pre() { return Record("pre", duringPre); }
    Result Main() { return Record("main", duringMain); }
    Result Post() { return Record("post", {}); }

    Result Record(const std::string& stage, const std::function<void()>& action)
    {
        // The name is written before the action runs, so calls that the action sends appear after
        // it in the trace. An action may also throw, and the stage is on record even then.
        m_trace.Add(m_name + "." + stage);
        if (action)
            action();
        return RESULT_OK;
    }

    CCallTrace& m_trace;
    std::string m_name;
};

/// A component that answers the message of its owner under its own key.
class CPart : public CFunctionObject {
public:
    CPart(int foid, CCallTrace& trace, std::string name)
        : CFunctionObject(foid), m_trace(trace), m_name(std::move(name))
    {}

    // The id comes from the constructor, so one class can fill either the first or the second
    // place on an object.
    int GetFOID() const override { return GetRoleID(); }

    Result AttachTo(CBase* owner) override
    {
        // The component key decides where this handler runs among the keyed ones, whatever the
        // order in which components are attached.
        owner->RegisterMessageProc(kAsked, this, &CPart::Keyed, GetComponentKey());
        return CFunctionObject::AttachTo(owner);
    }

    std::function<void()> during;

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override
    {
        // A clone gets the id, the trace and the name, but starts without the hook in during.
        return MakeReference<CPart>(GetRoleID(), m_trace, m_name);
    }

private:
    Result Keyed()
    {
        m_trace.Add(m_name);
        if (during)
            during();
        return RESULT_OK;
    }

    CCallTrace& m_trace;
    std::string m_name;
};

/// A component that answers its owner's message under a key that it is given, and can act as it leaves.
class CLeaver : public CFunctionObject {
public:
    using KeyOf = std::function<HandlerKey(const CBase& owner, const CLeaver& self)>;

    CLeaver(int foid, CCallTrace& trace, std::string name, KeyOf keyOf)
        : CFunctionObject(foid), m_trace(trace), m_name(std::move(name)), m_keyOf(std::move(keyOf))
    {}

    int GetFOID() const override { return GetRoleID(); }

    Result AttachTo(CBase* owner) override
    {
        // A leaver without a key function registers nothing and stays silent, though it is
        // attached like any other component.
        if (m_keyOf)
            owner->RegisterMessageProc(kAsked, this, &CLeaver::Answer, m_keyOf(*owner, *this));
        return CFunctionObject::AttachTo(owner);
    }

    Result DetachFrom(CBase* owner) override
    {
        // Runs before the base class detaches the component, so the hook finds the owner with this
        // component's handler still answering.
        if (leaving)
            leaving(*owner);
        return CFunctionObject::DetachFrom(owner);
    }

    std::function<void(CBase& owner)> leaving;

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override
    {
        // The key function goes along to the clone, the leaving hook does not.
        return MakeReference<CLeaver>(GetRoleID(), m_trace, m_name, m_keyOf);
    }

private:
    Result Answer()
    {
        m_trace.Add(m_name);
        return RESULT_OK;
    }

    CCallTrace& m_trace;
    std::string m_name;
    KeyOf m_keyOf;
};

struct SharedChains : testing::Test, CTestContext<> {
    // The body of a destructor runs before the members are destroyed, so an object that goes down
    // with the context can still write its end to trace.
    ~SharedChains() override { DestroyContext(); }

    std::string Asked(CBase& object)
    {
        EXPECT_EQ(object.SendToSelf(kAsked), RESULT_OK);
        return trace.Take();
    }

    CCallTrace trace;
};

TEST_F(SharedChains, EachObjectOfAKindAnswersForItselfAndChangesAlone)
{
    CKind first(GetContext(), trace, "a");
    CKind second(GetContext(), trace, "b");
    first.Init();
    second.Init();
    EXPECT_EQ(Asked(second), "b.pre b.main b.post");
    EXPECT_EQ(Asked(first), "a.pre a.main a.post");

    first.RegisterMessageProc(kAsked, trace.Handler("a.replaced"));
    // Takes back pre and post of this object alone and leaves its main handler.
    second.UnregisterAllProcByKey(second.GetHandlerKey());
    // Made after the other two have changed: it must start with the full set, which shows that
    // neither change went into what the objects share.
    CKind third(GetContext(), trace, "c");
    third.Init();
    EXPECT_EQ(Asked(first), "a.pre a.replaced a.post");
    EXPECT_EQ(Asked(second), "b.main");
    EXPECT_EQ(Asked(third), "c.pre c.main c.post");

    EXPECT_EQ(third.UnregisterMessageProc(kAsked, kMainHandlerKey), RESULT_OK);
    // Pre and post are registered under this key, but this call does not reach those stages, so it
    // finds nothing and both still answer below.
    EXPECT_EQ(third.UnregisterMessageProc(kAsked, third.GetHandlerKey()), RESULT_NOT_HANDLED);
    EXPECT_EQ(Asked(third), "c.pre c.post");
    EXPECT_EQ(Asked(second), "b.main");
}

TEST_F(SharedChains, ComponentsRunInTheOrderOfTheirOwnKeysOnEachObject)
{
    CKind one(GetContext(), trace, "1");
    CKind two(GetContext(), trace, "2");
    // Keys follow the order in which components are made: the two objects register alike, with keys in turn.
    const auto x1 = MakeReference<CPart>(kFirstPart, trace, "x");
    const auto y1 = MakeReference<CPart>(kSecondPart, trace, "y");
    const auto y2 = MakeReference<CPart>(kSecondPart, trace, "y");
    const auto x2 = MakeReference<CPart>(kFirstPart, trace, "x");
    // The keys rise in the order x1, y1, y2, x2. Both objects get x first and y second, yet the
    // second one answers y before x, because y2 is older than x2. Handlers shared by position
    // alone would give both objects the same order.
    for (auto [object, x, y] : {std::tuple(&one, x1.Get(), y1.Get()), std::tuple(&two, x2.Get(), y2.Get())}) {
        object->Init();
        object->RegisterFunctionObject(kFirstPart, x);
        object->RegisterFunctionObject(kSecondPart, y);
    }
    EXPECT_EQ(Asked(one), "1.pre 1.main x y 1.post");
    EXPECT_EQ(Asked(two), "2.pre 2.main y x 2.post");

    one.UnregisterFunctionObject(kFirstPart);
    EXPECT_EQ(Asked(one), "1.pre 1.main y 1.post");
    EXPECT_EQ(Asked(two), "2.pre 2.main y x 2.post");
    // Disabling a component does not silence the handler that it registered.
    two.EnableFO(kSecondPart, false);
    EXPECT_EQ(Asked(two), "2.pre 2.main y x 2.post");
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(SharedChains, ChangesDuringACallWaitForThePassThatTheyChange)
{
    CKind object(GetContext(), trace, "o");
    CKind other(GetContext(), trace, "p");
    const auto part = MakeReference<CPart>(kFirstPart, trace, "x");
    for (CKind* each : {&object, &other})
        each->Init();
    object.RegisterFunctionObject(kFirstPart, part.Get());
    other.RegisterFunctionObject(kFirstPart, MakeReference<CPart>(kFirstPart, trace, "y").Get());

    // The main handler is in no pass, so its replacement answers in the same call; the keyed stage is in one.
    bool replaced = false;
    object.duringPre = [&] {
        if (!std::exchange(replaced, true))
            object.RegisterMessageProc(kAsked, trace.Handler("o.replaced"));
    };
    bool nested = false;
    part->during = [&] {
        if (std::exchange(nested, true))
            return;
        // The pass under way keeps its entries: the nested call still reaches x, which returns at
        // once because nested is set, and "late" is heard in neither call. Both changes show in
        // the next call.
        object.UnregisterAllProcByKey(part->GetComponentKey());
        object.RegisterMessageProc(kAsked, trace.Handler("late"), ~HandlerKey{0});
        trace.Add("(");
        object.SendToSelf(kAsked);
        trace.Add(")");
    };
    EXPECT_EQ(Asked(object), "o.pre o.replaced x ( o.pre o.replaced x o.post ) o.post");
    EXPECT_EQ(Asked(object), "o.pre o.replaced late o.post");
    EXPECT_EQ(Asked(other), "p.pre p.main y p.post");
}

TEST_F(SharedChains, AnObjectThatAHandlerDeletesHearsTheCallOut)
{
    auto* object = new CKind(GetContext(), trace, "d");
    object->Init();
    const auto part = MakeReference<CPart>(kFirstPart, trace, "x");
    object->RegisterFunctionObject(kFirstPart, part.Get());
    // The object is deleted in the middle of its own call. The component and post must still run,
    // and only then may the destructor write ~d. The part outlives the object through the
    // reference held by this test, so its owner must have been cleared.
    object->duringMain = [&] { object->Delete(false); };
    EXPECT_EQ(Objects().SendMessage({}, object->GetID(), kAsked), RESULT_OK);
    EXPECT_EQ(trace.Take(), "d.pre d.main x d.post ~d");
    EXPECT_EQ(part->GetOwner(), nullptr);
}

TEST_F(SharedChains, ACallThatAnExceptionEndsIsOverForTheObject)
{
    CKind object(GetContext(), trace, "o");
    object.Init();
    bool thrown = false;
    object.duringMain = [&] {
        if (!std::exchange(thrown, true))
            throw std::runtime_error("stop");
    };
    // The exception leaves through the send, so post is skipped. The registration that follows
    // must act at once, as on an object that is in no call.
    EXPECT_THROW(object.SendToSelf(kAsked), std::runtime_error);
    EXPECT_EQ(trace.Take(), "o.pre o.main");

    object.RegisterMessageProc(kAsked, trace.Handler("o.replaced"));
    EXPECT_EQ(Asked(object), "o.pre o.replaced o.post");
}

TEST_F(SharedChains, AComponentsHandlerUnderAKeyNotItsOwnStaysWithThatComponentWhenItLeaves)
{
    // Taking back what is registered under another key is up to that key's owner: the handler stays bound to the
    // component that registered it, even once another takes its place.
    const struct {
        const char* key;
        // Under the main key x takes the place of the object's own main handler; under the owner's
        // key it runs after it, as a keyed handler.
        CLeaver::KeyOf keyOf;
        const char* answers;
    } cases[] = {
        {"main", [](const CBase&, const CLeaver&) { return kMainHandlerKey; }, "o.pre x o.post"},
        {"owner's", [](const CBase& owner, const CLeaver&) { return owner.GetHandlerKey(); }, "o.pre o.main x o.post"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        CKind object(GetContext(), trace, "o");
        trace.Take(); // The object of the case before
        object.Init();
        const auto leaver = MakeReference<CLeaver>(kFirstPart, trace, "x", each.keyOf);
        object.RegisterFunctionObject(kFirstPart, leaver.Get());
        EXPECT_EQ(Asked(object), each.answers);

        object.UnregisterFunctionObject(kFirstPart);
        EXPECT_EQ(Asked(object), each.answers);
        // It has no key function, so "z" would appear in the trace only if the old handler had
        // been bound to whatever component holds the place.
        const auto successor = MakeReference<CLeaver>(kFirstPart, trace, "z", CLeaver::KeyOf());
        object.RegisterFunctionObject(kFirstPart, successor.Get());
        EXPECT_EQ(Asked(object), each.answers);
        // The leaver, declared after the object, is let go first at the end of the round, so its
        // handler is taken back before that.
        object.UnregisterAllProcByKey(each.keyOf(object, *leaver));
    }
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(SharedChains, AComponentLeavingWhileAnotherLeavesStillAnswers)
{
    CKind object(GetContext(), trace, "o");
    object.Init();
    const auto ownKey = [](const CBase&, const CLeaver& self) { return self.GetComponentKey(); };
    const auto first = MakeReference<CLeaver>(kFirstPart, trace, "x", ownKey);
    const auto second = MakeReference<CLeaver>(kSecondPart, trace, "y", ownKey);
    object.RegisterFunctionObject(kFirstPart, first.Get());
    object.RegisterFunctionObject(kSecondPart, second.Get());

    // Removing x starts the removal of y, whose hook sends first: both still answer. After the bar
    // y is gone, while x, still on its way out, answers once more. When both removals are over,
    // only the object's own handlers are left.
    first->leaving = [&](CBase& owner) {
        owner.UnregisterFunctionObject(kSecondPart);
        trace.Add("|");
        owner.SendToSelf(kAsked);
    };
    second->leaving = [&](CBase& owner) { owner.SendToSelf(kAsked); };
    object.UnregisterFunctionObject(kFirstPart);
    EXPECT_EQ(trace.Take(), "o.pre o.main x y o.post | o.pre o.main x o.post");
    EXPECT_EQ(Asked(object), "o.pre o.main o.post");
}

} // namespace
} // namespace zarn

/*
 * Builds a small tree of nodes, each registered with an owner object, and checks walks, links,
 * release and flags by the words that handlers write into a shared trace. A walk sends MSG_REDRAW
 * to the owners it passes, so the trace shows the order of the visit, and a destroyed owner adds
 * its name with a tilde. Taking the trace empties it, so each check sees what happened since the
 * last one.
 */
#include "Base/BaseFunctionObjects/Components/NodeObject.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "tests/BaseFramework/Objects/TracedObject.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

#include <map>

namespace zarn {
namespace {

/// The tree N(A(a1 a2) B(b1 b2) C), whose owners write their names into the trace on MSG_REDRAW.
struct NodeTree : testing::Test, CTestContext<> {
    NodeTree()
    {
        const std::pair<const char*, const char*> links[] = {{"N", nullptr}, {"A", "N"},  {"a1", "A"}, {"a2", "A"},
                                                             {"B", "N"},     {"b1", "B"}, {"b2", "B"}, {"C", "N"}};
        for (const auto& [name, parent] : links)
            Add(name, parent);
    }

    // The context goes first, because owners write into the trace as they are destroyed and the
    // trace is a member that ends before the base classes do.
    ~NodeTree() override { DestroyContext(); }

    void Add(const char* name, const char* parent)
    {
        auto* owner = new CTracedObject(GetContext(), trace, name);
        const auto node = MakeReference<CNodeObject>();
        owner->RegisterFunctionObject(FOID_NODE_OBJECT, node.Get());
        // Answering RESULT_NOT_HANDLED keeps a handler from ending the walks that stop on success.
        owner->RegisterMessageProc(MSG_REDRAW, trace.Handler(name, RESULT_NOT_HANDLED));
        // A bare pointer: the owner holds the reference, so the entry must not be used once the
        // owner is deleted.
        nodes[name] = node.Get();
        if (parent)
            nodes[parent]->AddChild(node.Get());
    }

    CBase* Owner(const char* name) { return nodes[name]->GetOwner(); }

    std::string Visit(const char* start, uint32_t mode = TRAVERSE_DOWN)
    {
        nodes[start]->Traverse(mode, {}, MSG_REDRAW);
        return trace.Take();
    }

    CCallTrace trace;
    std::map<std::string, CNodeObject*> nodes;
};

TEST_F(NodeTree, ModesDecideTheOrderAndTheEnd)
{
    // These replace the handlers from Add, so each name still appears once. Plain walks ignore
    // both results; TRAVERSE_STOP_ON_SUCCESS passes a2 and ends at b1, while
    // TRAVERSE_STOP_ON_FOUND already ends at a2.
    Owner("a2")->RegisterMessageProc(MSG_REDRAW, trace.Handler("a2", RESULT_STOP_TRAVERSAL));
    Owner("b1")->RegisterMessageProc(MSG_REDRAW, trace.Handler("b1", RESULT_OK));
    const struct {
        const char* start;
        uint32_t mode;
        const char* visited;
    } cases[] = {
        {"N", TRAVERSE_DOWN, "N A a1 a2 B b1 b2 C"},
        {"N", TRAVERSE_DOWN_CHILD_FIRST, "a1 a2 A b1 b2 B C N"},
        {"N", TRAVERSE_REVERSE, "N C B b2 b1 A a2 a1"},
        {"N", TRAVERSE_DOWN_CHILD_FIRST | TRAVERSE_REVERSE, "C b2 b1 B a2 a1 A N"},
        {"B", TRAVERSE_DOWN, "B b1 b2"},
        {"B", TRAVERSE_WITH_NEXT, "B b1 b2 C"},
        {"B", TRAVERSE_REVERSE, "C B b2 b1"},
        {"a1", TRAVERSE_UP, "a1 A N"},
        {"a1", TRAVERSE_UP_ROOT_FIRST, "N A a1"},
        {"N", TRAVERSE_STOP_ON_SUCCESS, "N A a1 a2 B b1"},
        {"N", TRAVERSE_STOP_ON_FOUND, "N A a1 a2"},
        {"A", TRAVERSE_STOP_ON_SUCCESS | TRAVERSE_REVERSE, "C B b2 b1"},
    };
    for (const auto& [start, mode, visited] : cases)
        EXPECT_EQ(Visit(start, mode), visited) << std::hex << mode;
    EXPECT_EQ(nodes["N"]->Traverse(TRAVERSE_STOP_ON_SUCCESS, {}, MSG_REDRAW), RESULT_OK);
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(NodeTree, RefusesLinksThatWouldBreakTheTree)
{
    EXPECT_EQ(nodes["A"]->AddChild(nullptr), RESULT_FAIL);
    EXPECT_EQ(nodes["A"]->AddChild(nodes["b1"]), RESULT_FAIL);
    EXPECT_EQ(nodes["N"]->AddChild(nodes["N"]), RESULT_FAIL);
    // N has no parent, so nothing but the check for a cycle can refuse this link.
    EXPECT_EQ(nodes["a1"]->AddChild(nodes["N"]), RESULT_FAIL);
    EXPECT_EQ(Visit("N"), "N A a1 a2 B b1 b2 C");
}

TEST_F(NodeTree, MovingASubtreeTellsItAndBothParents)
{
    const auto listen = [&](const char* name, int message, const char* word, CBase* expected) {
        Owner(name)->RegisterMessageProc(message, MakeHandler([=, this](CMessageData* data) {
                                             EXPECT_EQ(PointerPayloadOf<CBase>(data), expected) << word;
                                             trace.Add(word);
                                             return RESULT_OK;
                                         }));
    };
    // The listener sits on b2, not on the moved B, to show that the whole subtree is told. The
    // subtree hears which parent it left or joined, and the parents hear which child went or came.
    listen("b2", MSG_RESET_TRANSMITTER, "left", Owner("N"));
    listen("N", MSG_CHILD_REMOVED, "removed", Owner("B"));
    listen("b2", MSG_SET_TRANSMITTER, "joined", Owner("A"));
    listen("A", MSG_CHILD_ADDED, "added", Owner("B"));

    nodes["B"]->RemoveNode();
    nodes["A"]->AddChild(nodes["B"]);
    EXPECT_EQ(trace.Take(), "left removed joined added");
    EXPECT_EQ(Visit("N"), "N A a1 a2 B b1 b2 C");
    EXPECT_EQ(Visit("N", TRAVERSE_REVERSE), "N C A B b2 b1 a2 a1");
}

TEST_F(NodeTree, ChainsOfSiblingsMoveWhole)
{
    // Cutting the chain after A takes B and C away from N together, while they stay linked to each
    // other. SetChild then replaces the chain a1, a2 with theirs.
    nodes["A"]->SetNext(nullptr);
    EXPECT_EQ(nodes["C"]->GetParent(), nullptr);
    EXPECT_EQ(Visit("B", TRAVERSE_WITH_NEXT), "B b1 b2 C");
    nodes["A"]->SetChild(nodes["B"]);
    EXPECT_EQ(nodes["a2"]->GetParent(), nullptr);
    EXPECT_EQ(Visit("N", TRAVERSE_REVERSE), "N A C B b2 b1");
}

TEST_F(NodeTree, ADestroyedNodeLeavesNoLinksToItself)
{
    // "told" must not appear in the trace below: a node that is destroyed leaves its parent
    // without this message. Its children live on, but without parent or siblings.
    Owner("N")->RegisterMessageProc(MSG_CHILD_REMOVED, trace.Handler("told"));
    Owner("B")->Delete(true);
    EXPECT_EQ(Visit("N"), "~B N A a1 a2 C");
    EXPECT_EQ(Visit("b1", TRAVERSE_UP | TRAVERSE_WITH_NEXT), "b1");
}

TEST_F(NodeTree, AWalkVisitsWhatRemainsOnceWhileHandlersChangeTheTree)
{
    Add("D", "N");
    // Registered beside the tracing handler, this one moves A behind D and deletes three owners in
    // the middle of the walk, a1 among them. The walk still reaches a2 and C, does not visit A
    // again at its new place, and the deleted owners are destroyed only when it is over.
    Owner("a1")->RegisterMessageProc(MSG_REDRAW, Doing([&] {
                                         nodes["A"]->RemoveNode();
                                         nodes["N"]->AddChild(nodes["A"]);
                                         for (const char* name : {"B", "D", "a1"}) {
                                             nodes[name]->RemoveNode();
                                             Owner(name)->Delete(true);
                                         }
                                     }),
                                     1);
    EXPECT_EQ(Visit("N"), "N A a1 a2 C ~B ~D ~a1");

    Owner("C")->RegisterMessageProc(MSG_REDRAW, Doing([&] { nodes["C"]->RemoveNode(); }), 1);
    EXPECT_EQ(Visit("C", TRAVERSE_WITH_NEXT), "C A a2");
}

TEST_F(NodeTree, ReleaseDeletesChildrenFirstAndSparesWhoRefuses)
{
    // B is asked before the first deletion. Its refusal spares it together with b1 and b2, but it
    // loses its parent, since N goes.
    Owner("B")->RegisterMessageProc(MSG_BEFORE_RELEASE, trace.Handler("refused", RESULT_FAIL));
    EXPECT_EQ(Visit("N", TRAVERSE_RELEASE | TRAVERSE_REVERSE), "refused ~C ~a2 ~a1 ~A ~N");
    EXPECT_EQ(nodes["B"]->GetParent(), nullptr);
    EXPECT_EQ(Visit("B"), "B b1 b2");
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(NodeTree, CollectsDescendantsAndAncestors)
{
    const auto selected = [&](CSelectionBase& selection) {
        // The map is sorted by bytes, so names come with capitals first and not in the order of
        // the walk: "B N" for the ancestors of b1.
        for (const auto& [name, node] : nodes) {
            if (selection.IsIn(node->GetOwner()->GetID()))
                trace.Add(name);
        }
        return trace.Take();
    };
    CSelectionBase below, above;
    nodes["A"]->GetAllChilds(&below);
    EXPECT_EQ(selected(below), "A a1 a2");
    EXPECT_EQ(nodes["b1"]->GetAllParents(&above, false), Owner("N"));
    EXPECT_EQ(selected(above), "B N");
    EXPECT_EQ(nodes["N"]->GetAllParents(nullptr, false), nullptr);
    EXPECT_EQ(nodes["N"]->GetAllParents(nullptr, true), Owner("N"));
}

TEST_F(NodeTree, FlagsSpreadDownAndAreCountedOnceWhenLoaded)
{
    using Mode = CNodeObject::TraverseSetFlagMode;
    // Set counts, SetIfClear does not. After Set and SetIfClear one Reset clears the flags; after
    // two Sets one Reset leaves 6. ForceReset clears them whatever the count.
    const std::pair<Mode, unsigned> steps[] = {{Mode::Set, 6}, {Mode::SetIfClear, 6}, {Mode::Reset, 0},
                                               {Mode::Set, 6}, {Mode::Set, 6},        {Mode::Reset, 6},
                                               {Mode::Set, 6}, {Mode::ForceReset, 0}};
    for (const auto& [mode, flags] : steps) {
        CTemplateMessageData2<Mode, unsigned> change(mode, 6);
        nodes["A"]->Traverse(TRAVERSE_SET_FLAG, {}, 0, &change);
        EXPECT_EQ(nodes["a2"]->GetFlag(), flags);
    }

    nodes["C"]->SetFlag(0x3);
    Owner("C")->RegisterMessageProc(MSG_FLAG_CHANGED, MakeHandler([&](CMessageData* data) {
                                        const auto* change = PayloadOf<unsigned, bool>(data);
                                        trace.Add((change->second ? "+" : "-") + std::to_string(change->first));
                                        return RESULT_OK;
                                    }));
    CDataStorage properties;
    *properties.GetData("CNodeObject", false) << "1" << 0x5;
    // The loaded 0x5 replaces 0x3. Bit 0x1 was set before and is loaded too, yet one ResetFlag
    // clears it, which leaves 0x4 for the clone.
    nodes["C"]->LoadProperty(&properties);
    nodes["C"]->ResetFlag(0x1);
    EXPECT_EQ(trace.Take(), "+5 -1");

    const auto clone = nodes["C"]->Clone();
    EXPECT_EQ(dynamic_cast<CNodeObject&>(*clone).GetFlag(), 0x4u);
    EXPECT_EQ(dynamic_cast<CNodeObject&>(*clone).GetParent(), nullptr);
}

} // namespace
} // namespace zarn

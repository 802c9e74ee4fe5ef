/*
 * Tests which cursor the manager shows when several levels hold one, and which owner may take a
 * cursor back. CListedCursors replaces loading and showing with two sets of names, so the tests
 * see the choices of the base class without a real cursor.
 */
#include "Main/GraphicFramework/GUI/Window/CursorManager.h"

#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

#include <set>

namespace zarn {
namespace {

/// Shows any name of `showable`, and knows every name once it is loaded.
class CListedCursors final : public CCursorManager {
public:
    explicit CListedCursors(CGlobalData* context) : CCursorManager(context, nullptr) {}

    std::set<STRING> showable{"a", "b", "c"};

private:
    bool CheckCursor(const STRING& name) const override { return m_loaded.contains(name); }
    // True only for the first load of a name, since a second insertion adds nothing.
    bool LoadCursor(const STRING& name) override { return m_loaded.insert(name).second; }
    // Being loaded is not enough: "unknown" loads like any other name, but cannot be shown.
    bool ApplyCursorBody(const STRING& name) override { return showable.contains(name); }
    void ShowCursorBody(bool /*show*/) override {}

    std::set<STRING> m_loaded;
};

class CursorManager : public testing::Test {
protected:
    // Declared before the cursors, which take its context when they are built and have to be
    // destroyed before it.
    CTestContext<> m_engine;
    CListedCursors m_cursors{m_engine.GetContext()};
    const CGeneralID<1000> m_a{2001, 1}, m_b{2002, 1};
};

TEST_F(CursorManager, ShowsTheHighestLevelThatCanBeShown)
{
    m_cursors.SetCursor(CursorOrder::Low, "a", m_a);
    m_cursors.SetCursor(CursorOrder::High, "c", m_b);
    EXPECT_EQ(m_cursors.GetDisplayedCursor(), "c");
    // The level is below High, so "c" would stay in any case; that the name cannot be shown
    // matters only after the reset below.
    m_cursors.SetCursor(CursorOrder::Normal, "unknown", m_b);
    EXPECT_EQ(m_cursors.GetDisplayedCursor(), "c");

    m_cursors.ResetCursor(CursorOrder::High);
    // Normal is now the highest level that is set, but its cursor cannot be shown, so the choice
    // falls through to Low.
    EXPECT_EQ(m_cursors.GetDisplayedCursor(), "a");
    m_cursors.ResetCursor(CursorOrder::Low);
    EXPECT_TRUE(m_cursors.IsCurrentCursorDefault());
}

TEST_F(CursorManager, OnlyTheOwnerPopsAndARepeatedPushIsRefused)
{
    EXPECT_TRUE(m_cursors.PushCursor(CursorOrder::Normal, "a", m_a));
    // Refused for the owner, not the name: "b" is new, but m_a already has a cursor on this level.
    EXPECT_FALSE(m_cursors.PushCursor(CursorOrder::Normal, "b", m_a));
    EXPECT_TRUE(m_cursors.PushCursor(CursorOrder::Normal, "b", m_b));

    // m_a is covered by m_b, and only the owner of the top cursor can pop.
    EXPECT_FALSE(m_cursors.PopCursor(CursorOrder::Normal, m_a));
    EXPECT_EQ(m_cursors.GetDisplayedCursor(), "b");
    EXPECT_TRUE(m_cursors.PopCursor(CursorOrder::Normal, m_b));
    EXPECT_EQ(m_cursors.GetDisplayedCursor(), "a");
    EXPECT_TRUE(m_cursors.PopCursor(CursorOrder::Normal, m_a));
    EXPECT_TRUE(m_cursors.IsCurrentCursorDefault());
    EXPECT_FALSE(m_cursors.CheckCurrentCursorOwner(CursorOrder::Normal, m_a));
}

TEST_F(CursorManager, ACoveredCursorThatIsWithdrawnDoesNotComeBack)
{
    m_cursors.PushCursor(CursorOrder::Normal, "a", m_a);
    m_cursors.PushCursor(CursorOrder::Normal, "b", m_b);
    // Unlike a pop, this reaches a cursor below the top, and what is displayed stays the same.
    m_cursors.WithdrawCursor(CursorOrder::Normal, m_a);
    EXPECT_EQ(m_cursors.GetDisplayedCursor(), "b");
    m_cursors.WithdrawCursor(CursorOrder::Normal, m_b);
    // With "a" still in the stack, it would be displayed again here.
    EXPECT_TRUE(m_cursors.IsCurrentCursorDefault());
}

TEST(CursorNames, OneToTenAreTheSystemCursors)
{
    // The cases 0 and 11 lie just outside the range, and names that are no numbers, the empty one
    // among them, are not system cursors.
    const std::pair<const char*, bool> cases[] = {{"1", true},   {"10", true},   {"0", false},
                                                  {"11", false}, {"abc", false}, {"", false}};
    for (const auto& [name, isSystem] : cases)
        EXPECT_EQ(CCursorManager::IsSystemCursorName(name), isSystem) << name;
}

} // namespace
} // namespace zarn

/*
 * Checks whom a selection of objects notifies about changes, and how two selections are compared
 * and merged. In the first test three objects append their notices to one string, which records
 * both the messages and their order. The second test needs only ids and vectors, with no context
 * behind them.
 */
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(SelectionBase, TellsObjectsOnlyWhenTheyJoinOrLeave)
{
    const CTestContext<> test;
    std::string notices;
    const auto listener = [&](char name) {
        auto* object = new CBase(test.GetContext());
        for (const int message : {MSG_SELECT, MSG_DESELECT}) {
            // The name and the message are captured by value, because both are gone by the time a
            // handler runs.
            object->RegisterMessageProc(message, MakeHandler([&notices, name, message] {
                                            notices += {message == MSG_SELECT ? '+' : '-', name};
                                            return RESULT_OK;
                                        }));
        }
        return object->GetID();
    };
    const auto a = listener('a'), b = listener('b'), c = listener('c');

    CSelectionBase selection(test.GetContext());
    EXPECT_FALSE(selection.SelectID({}, kZeroVector, true));
    for (const auto& id : {c, b, c})
        EXPECT_TRUE(selection.SelectID(id, kZeroVector, true));
    selection.SelectID(a, kZeroVector, false);
    EXPECT_TRUE(selection.DeselectID(b, true));
    EXPECT_FALSE(selection.DeselectID(b, true));
    selection.EraseAll(true);
    // The second selection of c adds no notice, nor does a, which joined with the flag off.
    // EraseAll still tells a that it leaves.
    EXPECT_EQ(notices, "+c+b-b-a-c");
    EXPECT_EQ(selection.GetTotal(), 0);
}

TEST(SelectionBase, MergesAndIteratesInIdOrder)
{
    CSelectionBase first, second;
    first.SelectID({1005, 2}, kAxisX);
    second.SelectID({1001, 9}, kAxisY);
    EXPECT_FALSE(first.IsIn(&second));
    second.SelectID({1005, 2}, kAxisZ);
    // The vectors differ, X against Z, so the id alone decides.
    EXPECT_TRUE(first.IsIn(&second));

    CSelectionBase merged(first += second);
    EXPECT_TRUE(merged.IsEnd());
    merged.StartIteration();
    EXPECT_EQ(merged.GetCurrentBaseID(), CGeneralID<1000>(1001, 9));
    merged.GoToNext();
    // Both selections held this id; the vector of the right operand replaced X.
    EXPECT_EQ(merged.GetCurrentVector(), kAxisZ);
    merged.GoToNext();
    EXPECT_TRUE(merged.IsEnd());
}

} // namespace
} // namespace zarn

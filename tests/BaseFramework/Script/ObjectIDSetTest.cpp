/*
 * Checks a set that holds at most one context for each slot, first with a few chosen ids and then
 * with long random runs. In the random runs a std::map goes through the same changes, with the
 * slot as key and the context as value. Its size is compared after each step and its contents at
 * the end.
 */
#include "Base/BaseFunctionObjects/Script/ObjectIDSet.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace zarn {
namespace {

using ID = CObjectIDSet::ID;

// A map walks its keys in ascending order, so the ids come out sorted by slot, as GetSorted is
// expected to return them.
std::vector<ID> ContentsOf(const std::map<int32_t, int32_t>& model)
{
    std::vector<ID> ids;
    for (const auto& [slot, context] : model)
        ids.push_back({slot, context});
    return ids;
}

TEST(ObjectIDSet, KeepsOneIdForEachSlot)
{
    CObjectIDSet set;
    EXPECT_TRUE(set.IsEmpty());
    set.Insert({1005, 0});
    set.Insert({1001, 3});
    set.Insert({1005, 1});
    // Context 1 replaced context 0 in slot 1005, so three inserts leave two ids.
    EXPECT_EQ(set.GetSorted(), (std::vector<ID>{{1001, 3}, {1005, 1}}));

    // Only the id itself goes, not an older one of its slot.
    set.Erase({1005, 0});
    set.Erase({1002, 0});
    EXPECT_EQ(set.GetCount(), 2u);
    set.Erase({1005, 1});
    EXPECT_EQ(set.GetSorted(), (std::vector<ID>{{1001, 3}}));
    set.Erase({1001, 3});
    EXPECT_TRUE(set.IsEmpty());
}

// Runs of neighbouring slots collide, grow the table and wrap around its end; each step is checked against a map.
TEST(ObjectIDSet, AgreesWithAMapOverManyChanges)
{
    struct SCase {
        int32_t slots;
        int steps;
    };
    for (const SCase& test : {SCase{4, 200}, SCase{40, 2000}, SCase{3000, 20000}}) {
        SCOPED_TRACE(test.slots);
        std::mt19937 random(static_cast<unsigned>(test.slots));
        std::uniform_int_distribution<int32_t> slotOf(1000, 1000 + test.slots - 1);
        std::uniform_int_distribution<int32_t> contextOf(0, 2);
        CObjectIDSet set;
        std::map<int32_t, int32_t> model;
        for (int step = 0; step < test.steps; ++step) {
            const ID id{slotOf(random), contextOf(random)};
            if (random() % 3 == 0) {
                set.Insert(id);
                model[id.ID] = id.ContextID;
            } else {
                set.Erase(id);
                // An erase counts only if the context matches as well, so the model keeps a slot
                // whose context differs.
                if (const auto found = model.find(id.ID); found != model.end() && found->second == id.ContextID)
                    model.erase(found);
            }
            ASSERT_EQ(set.GetCount(), model.size()) << step;
        }
        EXPECT_EQ(set.GetSorted(), ContentsOf(model));
    }
}

} // namespace
} // namespace zarn

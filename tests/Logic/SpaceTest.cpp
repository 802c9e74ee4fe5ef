#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/LogicFramework/FindObjectFunction.h"
#include "tests/Logic/LogicTest.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

namespace zarn {
namespace {

using Index = CBlockManager::Index;

TEST_F(CLogicTest, ASpaceTakesANewBlockSizeAndMovesByItsFirstOneWhenTheOriginShifts)
{
    auto* space = Make<CSpace>();
    auto* box = Make(space);
    CBlockManager& graphics = *BlockOf(box->GetGraphicObject())->GetBlockManager();
    EXPECT_EQ(graphics.GetBlockSize(), Index(100, 100, 100));
    EXPECT_EQ(BlockOf(box)->GetBlockManager()->GetBlockSize(), Index(500, 500, 500));
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();

    Execute("ZARNGLUE.SetClientBlockSize(" + LuaID(space->GetID()) + ", 50, 60, 70)");
    Execute("ZARNGLUE.SetClientBlockSize(" + LuaID(space->GetID()) + ", 10, 0, 10)");
    EXPECT_EQ(graphics.GetBlockSize(), Index(50, 60, 70));

    graphics.SetOrigin({1, 0, -2});
    EXPECT_TRUE(IsNear(PositionOf(box)->GetWorldPosition(), {-100, 0, 200}));
}

TEST_F(CLogicTest, SearchesFindTheClientObjectsOfTheSearchersSpace)
{
    auto* space = Make<CSpace>();
    const auto place = [&](CLogicObject* parent, const CVector3& position, int type, const char* words) {
        auto* object = Make(parent, position);
        object->GetLogicInfo()->SetType(type);
        object->GetLogicInfo()->GetContextFlags().SetFlag(words);
        return object->GetID();
    };
    const auto searcher = place(space, {2100, 10, 10}, 1, "hero");
    const auto far = place(space, {10, 10, 10}, 2, "b c");
    const auto near = place(space, {2103, 14, 10}, 2, "a");
    place(space, {2097, 6, 10}, 2, "ab");
    place(Make<CSpace>(), {2100, 10, 11}, 2, "a");

    const CFindObjectFunction find(GetContext());
    float distance = -1;
    EXPECT_EQ(find.FindClosestObject(searcher, 2, distance), near);
    EXPECT_FLOAT_EQ(distance, 5);
    EXPECT_TRUE(find.FindClosestObject(searcher, 9, distance).IsNull());
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(find.FindClosestObject(searcher, 1, distance), searcher);

    const CBox around({-5, -5, -5}, {5, 5, 5});
    for (const CBox* box : {&around, static_cast<const CBox*>(nullptr)}) {
        CSelectionBase hits;
        find.FindAllObjectsWithContextFlag(searcher, "a b", hits, box);
        EXPECT_TRUE(hits.IsIn(near));
        EXPECT_EQ(hits.IsIn(far), !box);
        EXPECT_EQ(hits.GetTotal(), box ? 1 : 2);
    }
}

} // namespace
} // namespace zarn

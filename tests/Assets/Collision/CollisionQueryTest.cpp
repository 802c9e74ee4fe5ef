/*
 * Covers the query objects that carry a collision question and its answer: resetting a line query
 * for another run, and taking a moving box into a model's space and its result back.
 */
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithOBB.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

namespace zarn {
namespace {

TEST(CollisionQuery, ResetForgetsTheAnswerAndKeepsTheSegment)
{
    SCheckCollisionWithLine query({1, 2, 3}, {4, 5, 6}, SCheckCollisionWithLine::kRayCast, nullptr, {7, 0}, 1, 2);
    query.localEnd = {9, 9, 9};
    query.hitRatio = 0.5f;
    query.hitObject = {1000, 3};
    EXPECT_TRUE(query.CheckNext());

    query.Reset();

    EXPECT_FALSE(query.CheckNext());
    // A ratio of 1 stands for the whole segment, so any nearer hit is smaller.
    EXPECT_EQ(query.hitRatio, 1.0f);
    EXPECT_TRUE(query.hitObject.IsNull());
    EXPECT_TRUE(query.filterModel.IsNull());
    EXPECT_EQ(query.end, CVector3(4, 5, 6));
    EXPECT_EQ(query.localEnd, CVector3(9, 9, 9));
}

TEST(CollisionQuery, ABoxChangesSpaceAsAPointAndItsMoveAndNormalAsDirections)
{
    CMatrix4 matrix;
    // The centre (1, 0, 0) is doubled, turned to (0, 2, 0) and shifted to (10, 2, 0). The move (3,
    // 0, 0) becomes (0, 6, 0) without the shift.
    matrix.SetMatrix({10, 0, 0}, {0, 0, 90}, {2, 2, 2});
    SCheckCollisionWithOBB query(COBBox(CBox({0, -1, -1}, {2, 1, 1})), {3, 0, 0}, 0);

    query.SetLocalData(matrix);
    EXPECT_TRUE(IsNear(query.localBox.GetCenter(), {10, 2, 0}));
    EXPECT_TRUE(IsNear(query.localMove, {0, 6, 0}));

    query.ConvertResultToWorldData(matrix);
    // A zero normal must survive the conversion, and a real one must come out with length 1
    // despite the scale of 2.
    EXPECT_EQ(query.normal, kZeroVector);
    query.normal = kAxisX;
    query.ConvertResultToWorldData(matrix);
    EXPECT_TRUE(IsNear(query.normal, kAxisY));
}

} // namespace
} // namespace zarn

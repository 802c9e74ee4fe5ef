/*
 * Checks the geometry types against hand-worked numbers: integer rectangles, axis-aligned boxes,
 * block boxes, oriented boxes, and the free functions for triangles and collinear segments. Many
 * tests lean on the unit box, which reaches from -1 to 1 on each axis; PlacedCube turns and moves
 * it into an oriented box, so expected distances follow from half sides of 1. An axis-aligned box
 * counts its faces as inside, while an oriented one does not. Some tests carry one rectangle, box
 * or output variable through several steps, so the order of their lines matters.
 */
#include "Base/BaseLibrary/Geometry/BlockBox.h"
#include "Base/BaseLibrary/Geometry/ClientOBBox.h"
#include "Base/BaseLibrary/Geometry/Intersection.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

#include <gtest/gtest.h>

#include <optional>

namespace zarn {
namespace {

COBBox PlacedCube(const CVector3& position, const CVector3& degrees)
{
    CMatrix4 matrix;
    matrix.SetMatrix(position, degrees, kOneVector);
    return COBBox(kUnitBox) * matrix;
}

TEST(Rect, MergesAndIntersects)
{
    CRect4 rect;
    rect += {5, 5, 10, 10};
    rect += {8, 2, 20, 7};
    // A default rectangle takes over the first one merged into it: had its zeros counted, left and
    // top would be 0.
    EXPECT_EQ(rect, CRect4(5, 2, 20, 10));

    // Shares only the edge x = 20. That is enough to collide, but PlaceOn refuses an overlap
    // without width and must leave the rectangle alone, as the next PlaceOn still cuts 5..20 by
    // 0..12 to 5..12.
    const CRect4 touching(20, 0, 30, 30);
    EXPECT_TRUE(rect.CollideWithRect(touching));
    EXPECT_FALSE(rect.CollideWithRect(touching.MoveRect(1, 0)));
    EXPECT_FALSE(rect.PlaceOn(touching));
    EXPECT_TRUE(rect.PlaceOn({0, 4, 12, 30}));
    EXPECT_EQ(rect, CRect4(5, 4, 12, 10));
    EXPECT_TRUE(rect.IsIn(CPoint2(12, 10)));
    EXPECT_FALSE(rect.IsIn(rect.Enlarge(0, 1)));
    // Taking 5 off both sides of 5..12 gives 10..7, which comes back in order as 7..10.
    EXPECT_EQ(rect.Enlarge(-5, 1), CRect4(7, 3, 10, 11));

    const CLogCapture log;
    rect.Set(0x7FFFFFFFu, 1u);
    EXPECT_EQ(log.FailedChecks(), 1);
}

TEST(Rect, ConvertsBetweenPixelsAndDeviceCoordinates)
{
    const CRect4 view(100, 50, 300, 150);
    // Device coordinates have y upwards: (150 - 100) / 200 = 0.25 gives x = -0.5, and the top edge
    // gives y = 1.
    EXPECT_EQ(CPoint2(150, 50).GetNormalizedPoint(view), CVector3(-0.5f, 1, 0));
    // The result counts from the view's own corner, without its 100 and 50: x = -0.5 becomes 0.25
    // * 200 = 50. For the empty box below, a single pixel at the middle remains.
    EXPECT_EQ(view.ChangeBoxToThisViewRect({{-0.5f, 0, 0}, {1, 0.5f, 0}}), CRect4(50, 25, 200, 50));
    EXPECT_EQ(view.ChangeBoxToThisViewRect({}), CRect4(100, 50, 101, 51));
    EXPECT_EQ(CRect4(CBox({-1.9f, 2.9f, 0}, {1e20f, 3, 0})), CRect4(-1, 2, INT32_MAX, 3));
}

TEST(Rect, KeepsAViewportInsideTheWhole)
{
    const CRect4 view(5, 5, 35, 205);
    const CRect4 full(0, 10, 100, 110);
    // Only the view's size counts, 30 by 200. 90 + 30 passes the right edge 100, so x goes back to
    // 70; the height exceeds the whole, so y goes to its top. The second call moves nothing and
    // returns false.
    CPoint2 origin(90, 50);
    EXPECT_TRUE(origin.ArrangeViewportToFullRect(view, full));
    EXPECT_EQ(origin, CPoint2(70, 10));
    EXPECT_FALSE(origin.ArrangeViewportToFullRect(view, full));
}

TEST(Box, IsEmptyOnlyUntilItsFirstMerge)
{
    const CBox away({1, 2, 3}, {4, 5, 6});
    const CBox withOrigin(kZeroVector, {4, 5, 6});
    CBox box;
    box += away;
    EXPECT_TRUE(IsNear(box, away));

    // Set ends the empty state even with both corners at the origin, so += keeps the origin in the
    // union, while + still gives the other box alone.
    box.Set(kZeroVector, kZeroVector);
    EXPECT_TRUE(IsNear(box + away, away));
    EXPECT_TRUE(IsNear(box += away, withOrigin));

    CBox grown;
    grown.AddPoint({4, 5, 6});
    EXPECT_TRUE(IsNear(grown, withOrigin));
}

TEST(Box, LogsAMergeOfAnInvalidBoxAndAnInvalidResult)
{
    // A box is invalid where its min passes its max; the fields are set directly, as the constructor orders them.
    const auto make = [](CVector3 min, CVector3 max) {
        CBox box({1, 1, 1}, {2, 2, 2});
        box.min = min;
        box.max = max;
        return box;
    };
    // One check covers both operands together and another the result. In the last row the union
    // runs from min(5, 6) = 5 to max(1, 2) = 2, so both fail.
    const struct {
        const char* name;
        CBox merged;
        CBox other;
        int failedChecks;
    } cases[] = {
        {"both valid", make({0, 0, 0}, {1, 1, 1}), make({2, 2, 2}, {3, 3, 3}), 0},
        {"an inverted axis that the other covers", make({5, 0, 0}, {1, 1, 1}), make({0, 0, 0}, {10, 1, 1}), 1},
        {"the other inverted where this covers it", make({0, 0, 0}, {1, 1, 4}), make({0, 0, 3}, {1, 1, 2}), 1},
        {"both inverted, and so the union", make({5, 0, 0}, {1, 1, 1}), make({6, 0, 0}, {2, 1, 1}), 2},
    };
    for (const auto& c : cases) {
        const CLogCapture log;
        CBox box = c.merged;
        box += c.other;
        EXPECT_EQ(log.FailedChecks(), c.failedChecks) << c.name;
    }
}

TEST(Box, CountsItsFacesAsInside)
{
    EXPECT_TRUE(kUnitBox.IsIn(kOneVector));
    EXPECT_FALSE(kUnitBox.IsIn({0, 0, 2}));
    EXPECT_TRUE(kUnitBox.IsIn({0, 0, 2}, true));
    EXPECT_TRUE(kUnitBox.CollideWithUnitBox(true));
    // With this flag an overlap is not enough: the cube from 0 to 1 lies within the unit box, yet
    // the answer is false.
    EXPECT_FALSE(kUnitBox.CollideWithBox({kZeroVector, kOneVector}, true));
    EXPECT_TRUE((kUnitBox + CVector3(0, 0, -2)).CollideWithUnitBox(false));
    EXPECT_FALSE((kUnitBox + CVector3(0, 0, -2.1f)).CollideWithUnitBox(false));

    CBlockBox blocks, other;
    // Set puts the corners in order, so x runs from 0 to 2. Both ends belong to the box, which is
    // why the first box below still shares the block (2, 1, 0).
    blocks.Set({2, -1, 0}, {0, 1, 0});
    EXPECT_TRUE(blocks.IsIn({2, 1, 0}));
    EXPECT_FALSE(blocks.IsIn({2, 1, 1}));
    other.Set({2, 1, -3}, {5, 5, 0});
    EXPECT_TRUE(blocks.CollideWithBlockBox(other));
    other.Set({2, 2, 0}, {5, 5, 0});
    EXPECT_FALSE(blocks.CollideWithBlockBox(other));
}

TEST(Box, MeetsLinesOnEveryFace)
{
    const CBox box({1, 2, 3}, {3, 6, 9});
    const CVector3 inside(1.5f, 5, 4);
    const std::pair<CVector3, CVector3> exits[] = {
        {kAxisX, {3, 5, 4}},     {-kAxisX, {1, 5, 4}},   {kAxisY, {1.5f, 6, 4}},
        {-kAxisY, {1.5f, 2, 4}}, {kAxisZ, {1.5f, 5, 9}}, {-kAxisZ, {1.5f, 5, 3}},
    };
    for (const auto& [direction, exit] : exits) {
        const CVector3 outside = inside + direction * 10;
        CVector3 hit;
        float t = 0;
        EXPECT_TRUE(box.CollideWithInfiniteLine(inside, direction * 0.1f, hit));
        EXPECT_TRUE(IsNear(hit, exit));
        EXPECT_FALSE(box.CollideWithInfiniteLine(outside, direction, hit));

        // A segment is met only where it leaves the box, so the one coming in finds nothing. t is
        // the share of its length: towards +x the face is 1.5 of 10 away, giving 0.15.
        EXPECT_FALSE(box.CollideWithLine2(outside, inside, hit, t));
        EXPECT_TRUE(box.CollideWithLine2(inside, outside, hit = {}, t));
        EXPECT_TRUE(IsNear(hit, exit));
        EXPECT_NEAR(t, (exit - inside).Length() / 10, 1e-5);
    }

    // A line beside the box crosses its planes, but no face.
    CVector3 hit;
    EXPECT_FALSE(box.CollideWithInfiniteLine({0, 0, 0}, kAxisX, hit));
    EXPECT_TRUE(box.CollideWithLine({0, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(box.CollideWithLine({0, 0, 0}, {0.5f, 0, 0}));
}

TEST(Box, FindsTheLowestPointOfATriangleWithinIt)
{
    // The large triangle lies on z = x / 2 and leaves the box at x = -1, hence -0.5; the steep one
    // goes out through the bottom. The last lies on x + y + z = 3.5, past the box corner with the
    // sum 3, although their bounds overlap. A miss leaves contact.z at 0.
    const std::pair<Triangle, std::optional<float>> cases[] = {
        {{{{0, 0, 0.5f}, {0.5f, 0, -0.25f}, {0, 0.5f, 0}}}, -0.25f},
        {{{{-10, -10, -5}, {10, -10, 5}, {0, 20, 0}}}, -0.5f},
        {{{{0, 0, 0}, {0, 0.2f, -5}, {0.2f, 0, -5}}}, -1.0f},
        {{{{-10, -10, 2}, {10, -10, 3}, {0, 20, 4}}}, std::nullopt},
        {{{{3.5f, 0, 0}, {0, 3.5f, 0}, {0, 0, 3.5f}}}, std::nullopt},
    };
    for (const auto& [triangle, lowest] : cases) {
        CVector3 contact;
        ASSERT_EQ(kUnitBox.CollideWithTriangle(triangle[0], triangle[1], triangle[2], contact), lowest.has_value());
        EXPECT_NEAR(contact.z, lowest.value_or(0), 1e-4);
    }
}

TEST(OrientedBox, FollowsAMatrix)
{
    const CBox flat({1, 2, 3}, {5, 8, 3});
    EXPECT_TRUE(IsNear<CBox>(COBBox(flat), flat));

    COBBox box = PlacedCube({10, 0, 0}, {0, 0, 45});
    const float diagonal = std::sqrt(2.0f);
    EXPECT_TRUE(IsNear<CBox>(box, {{10 - diagonal, -diagonal, -1}, {10 + diagonal, diagonal, 1}}));
    EXPECT_TRUE(box.IsIn({11.3f, 0, 0}));
    // Within the bounds, but (0.9 + 0.9) / 1.414 = 1.27 from the centre along a turned axis. The
    // next point lies on a face.
    EXPECT_FALSE(box.IsIn({10.9f, 0.9f, 0}));
    EXPECT_FALSE(box.IsIn({10, 0, 1}));

    EXPECT_FALSE(box.SetAxisLength(3, 1));
    EXPECT_FALSE(box.SetAxisLength(2, 0.0005f));
    // The length counts from the centre: z now reaches 2, so the point that was on the face is
    // inside.
    EXPECT_TRUE(box.SetAxisLength(2, 2));
    EXPECT_TRUE(box.IsIn({10, 0, 1}));
}

TEST(OrientedBox, IsSeparatedByFacesOfEitherBoxAndByEdges)
{
    // touching is the sum of both reaches along the direction, such as 1.414 + 1. In the last row
    // an edge along x meets one along y, so only the axis across both edges separates the cubes,
    // not a face normal.
    const struct {
        CVector3 first, second, direction;
        float touching;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, kAxisY, 2},
        {{0, 0, 0}, {0, 0, 45}, kAxisX, 2.414f},
        {{0, 0, 45}, {0, 0, 0}, kAxisX, 2.414f},
        {{45, 0, 0}, {0, 45, 0}, kAxisZ, 2.828f},
    };
    for (const auto& [first, second, direction, touching] : cases) {
        const COBBox box = PlacedCube(kZeroVector, first);
        EXPECT_TRUE(box.CollideWithBoxOnlyDetection(PlacedCube(direction * (touching - 0.01f), second))) << second;
        EXPECT_FALSE(box.CollideWithBoxOnlyDetection(PlacedCube(direction * (touching + 0.01f), second))) << second;
    }
}

TEST(OrientedBox, CutsALineWithItsUnboundedPlanes)
{
    const COBBox box(kUnitBox);
    CVector3 first, second;
    EXPECT_TRUE(box.CollideWidthLine({-5, 7, 0}, {5, 7, 0}, first, second));
    // The points come by plane, the positive side first, not in their order along the line.
    EXPECT_TRUE(IsNear(first, {1, 7, 0}));
    EXPECT_TRUE(IsNear(second, {-1, 7, 0}));
    EXPECT_FALSE(box.CollideWidthLine(kZeroVector, {2, 2, 2}, first, second));
}

TEST(OrientedBox, MeetsOnlyTheFacesTurnedAgainstItsMovement)
{
    const CBox block({-10, -10, -10}, {10, 10, 10});
    for (const CVector3& normal : {kAxisX, kAxisY, kAxisZ, -kAxisX, -kAxisY, -kAxisZ}) {
        // One place in each triangle of the face.
        const CVector3 along = CVector3(normal.y, normal.z, normal.x) * 5 + CVector3(normal.z, normal.x, normal.y);
        for (const CVector3& offset : {along, -along}) {
            // The centre is 0.5 above the face, so a movement of 2 towards it gives 0.5 / 2 =
            // 0.25, although the cube's near side already reaches in to 9.5.
            const COBBox mover = PlacedCube(normal * 10.5f + offset, kZeroVector);
            float tMin = 1, tMax = 0;
            CVector3 found;
            EXPECT_FALSE(mover.CollideWithBox(block, normal, tMin, tMax, found));
            EXPECT_TRUE(mover.CollideWithBox(block, normal * -2, tMin, tMax, found));
            EXPECT_EQ(found, normal);
            EXPECT_NEAR(tMin, 0.25f, 1e-4);
            EXPECT_NEAR(tMax, 0.25f, 1e-4);
        }
    }

    float tMin = 1, tMax = 0;
    CVector3 found;
    EXPECT_FALSE(PlacedCube({0, 0, 10.5f}, kZeroVector).CollideWithBox(block, {1, 0, -1}, tMin, tMax, found));
}

TEST(OrientedBox, StopsAtTheFirstContactUnlessAskedForAll)
{
    // The corner at x = 0.5 lies inside and gives 0.5 / 2 = 0.25; the long sides enter the box at
    // x = -1 and give -0.5, the smallest ratio, which is found only by going on.
    for (const auto& [findAll, expected] : {std::pair(false, 0.25f), std::pair(true, -0.5f)}) {
        float ratio = 1;
        EXPECT_TRUE(COBBox(kUnitBox).CollideWithTriangle({0.5f, 0, 0}, {-5, 0.5f, 0}, {-5, -0.5f, 0}, {2, 0, 0}, ratio,
                                                         findAll));
        EXPECT_NEAR(ratio, expected, 1e-5);
    }
}

TEST(Intersection, ASegmentMeetsATriangleFromEitherSide)
{
    // The triangle has legs of 4, so u = x / 4 and v = y / 4. An origin on the edge u = 0 hits
    // with an epsilon of 0, but not with 0.01; (3, 2) fails with u + v = 1.25, and z = 5 with t =
    // 1.25, past the segment's end.
    const struct {
        CVector3 origin, direction;
        float epsilon;
        bool hits;
    } cases[] = {
        {{1, 2, 1}, {0, 0, -4}, 0, true},      {{1, 2, -1}, {0, 0, 4}, 0, true},  {{0, 2, 1}, {0, 0, -4}, 0, true},
        {{0, 2, 1}, {0, 0, -4}, 0.01f, false}, {{3, 2, 1}, {0, 0, -4}, 0, false}, {{1, 2, 5}, {0, 0, -4}, 0, false},
        {{1, 2, 1}, {0, 0, 4}, 0, false},      {{1, 2, 0}, {1, 0, 0}, 0, false},
    };
    for (const auto& [origin, direction, epsilon, hits] : cases) {
        CVector3 hit;
        float t = 0, u = 0, v = 0;
        ASSERT_EQ(RayTriangleIntersect(origin, direction, kZeroVector, {4, 0, 0}, {0, 4, 0}, hit, t, u, v, epsilon),
                  hits)
            << origin;
        if (hits) {
            EXPECT_EQ(hit, CVector3(origin.x, origin.y, 0));
            EXPECT_EQ(CVector3(t, u, v), CVector3(1, origin.x, origin.y) / 4);
        }
    }
    EXPECT_EQ(CalcTriangleArea({1, 1, 1}, {4, 1, 1}, {1, 1, 5}), 6);
}

TEST(Intersection, SegmentsOnOneLineOverlapInTheDirectionOfTheFirst)
{
    // The second segment's own direction has no influence: 7 to 3 comes out as 3 to 7. A first
    // segment without length gives its point twice, and a miss leaves both outputs at 0.
    const struct {
        float a0, a1, b0, b1;
        bool overlap;
        float start = 0, end = 0;
    } cases[] = {
        {0, 10, 7, 3, true, 3, 7}, {10, 0, -5, 4, true, 4, 0}, {0, 10, 11, 12, false},   {0, 10, -2, -1, false},
        {3, 3, 5, 0, true, 3, 3},  {6, 6, 5, 0, false},        {3, 3, 3, 3, true, 3, 3}, {3, 3, 4, 4, false},
    };
    for (const auto& c : cases) {
        CVector3 start, end;
        EXPECT_EQ(GetIntersectPointsFromTwoLinesWithSameDirection(kAxisY * c.a0, kAxisY * c.a1, kAxisY * c.b0,
                                                                  kAxisY * c.b1, start, end),
                  c.overlap);
        EXPECT_EQ(std::pair(start.y, end.y), std::pair(c.start, c.end));
    }
}

} // namespace
} // namespace zarn

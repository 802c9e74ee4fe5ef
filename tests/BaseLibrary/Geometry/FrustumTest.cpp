/*
 * Checks view frustums and planes. ExpectSameVolume compares a frustum with the projection matrix
 * of the same view, point by point over a grid, for perspective and orthographic views and for
 * both depth ranges. The other frustum tests use SquareFrustum, whose half width equals its depth,
 * so that bounds, cuts and clipped corners can be worked out by hand. The plane tests use the form
 * n * p + w = 0 with a unit normal, which makes the left side a signed distance.
 */
#include "Base/BaseLibrary/Geometry/Frustum.h"

#include "Base/BaseLibrary/Geometry/ClientOBBox.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zarn {
namespace {

/// From the origin down -z: at depth d, from 1 to 9, it reaches d to each side.
CFrustum SquareFrustum()
{
    return {kZeroVector, -kAxisZ, kAxisY, 1, kPi / 2, 1, 9};
}

bool Holds(const std::vector<CVector3>& points, const CVector3& wanted)
{
    return std::any_of(points.begin(), points.end(), [&](const CVector3& point) { return point.Equal(wanted); });
}

void ExpectSameVolume(const CFrustum& frustum, const CMatrix4& toClipSpace, bool zeroToOneDepth)
{
    // The points are 1.37 apart in each direction. One is inside where its clip coordinates stay
    // within w; the smallest distance to a limit is the margin. Points almost on a limit are left
    // out, as rounding would decide them, and the final count makes sure that enough points were
    // inside for the comparison to mean something.
    int inside = 0;
    for (int i = 0; i < 20 * 20 * 20; ++i) {
        const CVector3 point = CVector3(i % 20, i / 20 % 20, i / 400) * 1.37f - CVector3(12.1f, 11.3f, 13.7f);
        const CVector4 clip = toClipSpace * CVector4(point, 1);
        const float margin = std::min({clip.w - std::fabs(clip.x), clip.w - std::fabs(clip.y), clip.w - clip.z,
                                       zeroToOneDepth ? clip.z : clip.z + clip.w});
        if (!IsNearZero(margin)) {
            ASSERT_EQ(frustum.Culling(point, 0), margin > 0) << point;
        }
        inside += margin > 0;
    }
    EXPECT_GT(inside, 100);
}

TEST(Frustum, AgreesWithTheProjectionMatricesOnWhatIsInside)
{
    const CVector3 eye(3, -4, 2), target(-1, 2, 0), up(0.2f, 0, 1);
    CMatrix4 view, projection;
    view.Lookat(eye, target, up);

    for (const bool zeroToOne : {false, true}) {
        projection.Perspective(1, 1.5f, 3, 13, zeroToOne);
        // The frustum takes the aspect ratio before the angle, Perspective the angle before the
        // aspect ratio.
        ExpectSameVolume({eye, target, up, 1.5f, 1, 3, 13}, projection * view, zeroToOne);

        CFrustum moved(kZeroVector, -kAxisZ, kAxisY, 1.5f, 1, 3, 13);
        // The frustum is built in camera space, so the inverse of the view matrix carries it into
        // the world.
        moved.MultMatrix(view.Invert());
        ExpectSameVolume(moved, projection * view, zeroToOne);
        // Corner 4 is the far one at the upper right, which lands on (1, 1, 1) in either depth
        // range.
        EXPECT_TRUE(IsNear(projection * view * moved.GetCorners()[4], kOneVector));

        projection.Orthographic(-2, 6, -5, 3, 1, 11, zeroToOne);
        moved.SetFrustum(kZeroVector, -kAxisZ, kAxisY, -2, 6, -5, 3, 1, 11);
        moved.MultMatrix(view.Invert());
        ExpectSameVolume(moved, projection * view, zeroToOne);
    }
}

TEST(Frustum, SeesWhatReachesIntoIt)
{
    const CFrustum frustum = SquareFrustum();
    EXPECT_TRUE(frustum.Culling({0, 0, -11}, 2));
    EXPECT_FALSE(frustum.Culling({0, 0, -11}, 1.99f));
    // The box spans the depths 4 to 6, and at 6 the frustum reaches 6 to the side: a near face at
    // 5.9 is still seen, one at 6.1 is not.
    EXPECT_TRUE(frustum.IsLooked(COBBox(kUnitBox + CVector3(6.9f, 0, -5))));
    EXPECT_FALSE(frustum.IsLooked(COBBox(kUnitBox + CVector3(7.1f, 0, -5))));
}

TEST(Frustum, GivesItsBoundsAndThoseOfACut)
{
    CBox box;
    SquareFrustum().ConvertToBox(box);
    EXPECT_TRUE(IsNear(box, {{-9, -9, -9}, {9, 9, -1}}));
    EXPECT_TRUE(SquareFrustum().GetContactPoint({kAxisX, CVector3(4, 0, 0)}, box.min, box.max));
    // The frustum is 4 wide only from depth 4 on, so the cut runs from z = -4 to the far plane at
    // -9.
    EXPECT_TRUE(IsNear(box, {{4, -9, -9}, {4, 9, -4}}));
    EXPECT_FALSE(SquareFrustum().GetContactPoint(kGroundPlane, box.min, box.max));
}

TEST(Frustum, ClipsToABoxAndAddsWhereTheLightEnters)
{
    const CLogCapture log;
    const CFrustum frustum = SquareFrustum();
    const std::vector<CVector3> whole = frustum.Clip(-kAxisZ, {kOneVector * -20, kOneVector * 20});
    ASSERT_EQ(whole.size(), 16u);
    // Points come in pairs: a corner, then the place where light travelling down -z enters the box
    // above it, at z = 20.
    for (size_t i = 0; i < whole.size(); i += 2) {
        EXPECT_TRUE(Holds(whole, frustum.GetCorners()[i / 2]));
        EXPECT_TRUE(IsNear(whole[i + 1], {whole[i].x, whole[i].y, 20}));
    }

    // Without a direction there are the corners alone.
    const CBox inner({-1, -2, -6}, {2, 1, -4});
    const std::vector<CVector3> cut = frustum.Clip(kZeroVector, inner);
    EXPECT_EQ(cut.size(), 8u);
    for (const CVector3& corner : inner.GetCorners())
        EXPECT_TRUE(Holds(cut, corner)) << corner;

    // The sides of the frustum leave x from 3 to the depth, a triangle between depths 3 and 5.
    // With y from -1 to 1 that makes a prism of 6 corners.
    const std::vector<CVector3> wedge = frustum.Clip(kZeroVector, {{3, -1, -5}, {20, 1, 0}});
    EXPECT_EQ(wedge.size(), 6u);
    for (const CVector3& corner : {CVector3(3, 1, -3), CVector3(5, -1, -5), CVector3(3, 1, -5)})
        EXPECT_TRUE(Holds(wedge, corner)) << corner;

    EXPECT_TRUE(frustum.Clip(-kAxisZ, kUnitBox + CVector3(0, 0, 5)).empty());
    EXPECT_EQ(log.FailedChecks(), 0);
}

TEST(Frustum, AnEdgeThatGrazesTheBoxAddsNoStrayPoint)
{
    CFrustum frustum;
    // The slight tilt of the up vector lets the upper edge run almost within the box's face y =
    // 51, where a crossing point is badly determined and could land far off.
    frustum.SetFrustum({50, 50, 50}, {50, 50, 40}, {0.0002f, 1, 0}, -1, 1, -1, 1, 1, 3);
    const CBox box({40, 40, 40}, {60, 51, 60});
    const std::vector<CVector3> points = frustum.Clip(kZeroVector, box);
    EXPECT_FALSE(points.empty());
    for (const CVector3& point : points)
        EXPECT_TRUE(box.IsIn(point)) << point;
}

TEST(Plane, IsBuiltAndTransformedWithAUnitNormal)
{
    EXPECT_TRUE(IsNear(CPlane({0, 0, 2}, 4), {0, 0, 1, 4}));
    const CPlane plane({0, 0, 3}, {1, 0, 3}, {0, 1, 3});
    EXPECT_TRUE(IsNear(plane, {0, 0, 1, -3}));
    EXPECT_TRUE(IsNear(plane.GetPoint(), {0, 0, 3}));

    CMatrix4 matrix;
    matrix.SetMatrix({1, 7, 7}, {0, 90, 0}, {5, 5, 2});
    // The plane z = 3 is scaled to 6, turned onto x and moved by 1 to x = 7; the normal keeps its
    // unit length despite the scale.
    EXPECT_TRUE(IsNear(plane.Transform(matrix), {1, 0, 0, -7}));
}

TEST(Plane, CutsSegmentsAndPolygons)
{
    CVector3 start, end;
    EXPECT_TRUE(kGroundPlane.GetContactPoint({1, 2, 3}, {4, 5, 0}, start));
    EXPECT_EQ(start, CVector3(4, 5, 0));
    EXPECT_FALSE(kGroundPlane.GetContactPoint({1, 2, 3}, {4, 5, 1}, start));
    EXPECT_FALSE(kGroundPlane.GetContactPoint({1, 2, 0}, {4, 5, 0}, start));

    const CVector3 square[] = {{0, 0, 1}, {0, 0, -3}, {2, 0, -3}, {2, 0, 1}};
    EXPECT_TRUE(kGroundPlane.CollisionCheckWithPolygon(4, square, start, end));
    EXPECT_EQ(std::pair(start, end), std::pair(kZeroVector, CVector3(2, 0, 0)));
    EXPECT_FALSE(kGroundPlane.CollisionCheckWithPolygon(2, square, start, end));

    const CVector3 standing[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}};
    bool allOver = false;
    // A polygon that only touches the plane with a corner is not cut, but reported as lying wholly
    // above it.
    EXPECT_FALSE(kGroundPlane.CollisionCheckWithPolygon(3, standing, start, end, &allOver));
    EXPECT_TRUE(allOver);
}

TEST(Plane, GivesMatricesThatMeasureFromItAndCastOntoIt)
{
    const CPlane slope({0, 3, 4}, CVector3(0, 0, 5));
    // The distance is 0.6 * y + 0.8 * z - 4. The first matrix puts it in place of z: 3 + 8 - 4 =
    // 7. The second casts from a light at distance 4 through a point at 2, so the ray needs twice
    // that step: (1, 0, 10) + 2 * (1, 2, -4) = (3, 4, 2).
    EXPECT_TRUE(IsNear(slope.GetNearClipPlaneMatrix() * CVector3(1, 5, 10), {1, 5, 7}));
    EXPECT_TRUE(IsNear(slope.GetProjectionMatrixOnThisPlane({1, 0, 10}) * CVector3(2, 2, 6), {3, 4, 2}));
}

} // namespace
} // namespace zarn

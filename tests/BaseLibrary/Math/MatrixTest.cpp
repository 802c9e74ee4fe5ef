/*
 * Pins the conventions of the matrix, quaternion and angle code: the direction and order of turns,
 * the layout, the depth ranges, and what singular or degenerate input gives. Small helpers build
 * the matrices many tests start from, and IsNear allows for rounding. Much is checked by letting
 * two routes agree, such as a quaternion against a matrix turned by the same angles, or a matrix
 * against the one rebuilt from its parts. Tests that fail checks on purpose hold a log capture and
 * count them.
 */
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zarn {
namespace {

CMatrix4 Made(const CVector3& position, const CVector3& degrees, const CVector3& scale = kOneVector)
{
    CMatrix4 matrix;
    matrix.SetMatrix(position, degrees, scale);
    return matrix;
}

CMatrix4 Turned(const CVector3& degrees)
{
    return Made(kZeroVector, degrees);
}

// The vertical opening is 90 degrees and the aspect 2, so at distance d the view reaches 2d to the
// side and d upward.
CMatrix4 PerspectiveFrom1To9(bool zeroToOneDepth = false)
{
    CMatrix4 matrix;
    matrix.Perspective(kPi / 2, 2, 1, 9, zeroToOneDepth);
    return matrix;
}

TEST(Matrix, TurnsRightHandedAboutZThenYThenX)
{
    EXPECT_TRUE(IsNear(Turned({0, 0, 90}) * kAxisX, kAxisY));
    EXPECT_TRUE(IsNear(Turned({90, 0, 0}) * kAxisY, kAxisZ));
    EXPECT_TRUE(IsNear(Turned({0, 90, 0}) * kAxisZ, kAxisX));
    EXPECT_TRUE(IsNear(Turned({90, 90, 90}) * CVector3(1, 2, 3), {3, -2, 1}));

    CMatrix4 backward = Made({1, 2, 3}, kZeroVector);
    // FromAxisAngle turns the opposite way to SetMatrix. It replaces the rotation instead of
    // adding to it and keeps the position.
    backward.FromAxisAngle(kAxisZ, 30 * kDegreesToRadians);
    EXPECT_TRUE(IsNear(backward, Made({1, 2, 3}, {0, 0, -30})));
    backward.FromAxisAngle(kOneVector.Normalized(), 120 * kDegreesToRadians);
    EXPECT_TRUE(IsNear(backward.TransformDirection({1, 2, 3}), {2, 3, 1}));
}

TEST(Matrix, AppliesEachStepAfterThoseBefore)
{
    // The scale gives (2, 3, 4), the turn (-3, 2, 4) and the translation (7, 22, 34).
    EXPECT_TRUE(IsNear(Made({10, 20, 30}, {0, 0, 90}, {2, 3, 4}) * kOneVector, {7, 22, 34}));
    EXPECT_TRUE(IsNear(Turned({0, 0, 90}) * Made(kAxisX, kZeroVector) * kAxisX, {0, 2, 0}));

    CMatrix4 matrix = Made(kAxisX, kZeroVector);
    // Later steps act on the position too: (1, 0, 0) becomes (5, 0, 0) and then (0, 5, 0).
    matrix.Scale(5, 1, 1);
    matrix.RotateZ(90);
    EXPECT_TRUE(IsNear(matrix.GetPosition(), {0, 5, 0}));

    const CMatrix4 before = matrix;
    // Factors 0.0005 away from 1 and an angle of 0.0005 count as no change, so the comparison
    // needs no tolerance.
    matrix.Scale(1.0005f, 1, 0.9995f);
    matrix.RotateX(0.0005f);
    EXPECT_EQ(matrix, before);
}

TEST(Matrix, InvertsAffineAndProjectiveTransforms)
{
    const CMatrix4 affine = Made({5, -6, 7}, {10, 20, 30}, {2, -3, 0.5f});
    // Neither the last row nor the last column is 0, 0, 0, 1, so a method meant for affine
    // matrices cannot invert this one.
    const CMatrix4 dense(2, 1, 0, 3, -1, 4, 2, 1, 5, 0, 1, -2, 3, 2, -4, 6);
    for (const CMatrix4& matrix : {affine, PerspectiveFrom1To9() * affine, dense})
        EXPECT_TRUE(IsNear(matrix * matrix.Invert(), kIdentityMatrix));

    const CLogCapture log;
    // A scale of 0 on one axis makes the matrix singular. The failure is reported by a failed
    // check and a zero result.
    EXPECT_EQ(Made(kOneVector, kZeroVector, {1, 0, 1}).Invert(), kZeroMatrix);
    EXPECT_EQ(kZeroMatrix.Invert(), kZeroMatrix);
    EXPECT_EQ(PerspectiveFrom1To9().GetPosition(), kZeroVector);
    EXPECT_EQ(log.FailedChecks(), 3);
}

TEST(Matrix, ProjectsOntoEitherDepthRange)
{
    for (const bool zeroToOne : {false, true}) {
        const float nearDepth = zeroToOne ? 0 : -1;
        CMatrix4 matrix = PerspectiveFrom1To9(zeroToOne);
        EXPECT_TRUE(IsNear(matrix * CVector3(2, 1, -1), {1, 1, nearDepth}));
        EXPECT_TRUE(IsNear(matrix * CVector3(-9, 9, -9), {-0.5f, 1, 1}));
        // A point level with the eye has nothing to be divided by, and gives zero instead of
        // infinities.
        EXPECT_EQ(matrix * CVector3(3, 4, 0), kZeroVector);

        ASSERT_TRUE(matrix.Orthographic({100, 50, 900, 650}, zeroToOne));
        // The rectangle's y grows downward, so its top edge of 50 lands on +1. Depth runs from z =
        // 1 at the near plane to z = -1000 at the far one.
        EXPECT_TRUE(IsNear(matrix * CVector3(100, 50, 1), {-1, 1, nearDepth}));
        EXPECT_TRUE(IsNear(matrix * CVector3(900, 650, -1000), {1, -1, 1}));
    }
}

TEST(Matrix, ADegenerateProjectionChangesNothing)
{
    CMatrix4 matrix = kIdentityMatrix;
    EXPECT_FALSE(matrix.Perspective(0, 1, 1, 9, false));
    EXPECT_FALSE(matrix.Perspective(1, 0, 1, 9, false));
    EXPECT_FALSE(matrix.Orthographic({0, 5, 10, 5}, false));
    EXPECT_FALSE(matrix.Orthographic(0, 1, 0, 1, 2, 2, false));
    EXPECT_EQ(matrix, kIdentityMatrix);
}

TEST(Matrix, BoundsOfProjectedPointsAllowForThoseBehindTheEye)
{
    // Behind the eye, (8, -6, 2) is divided by the distance 2 without its sign, giving (2, -3) on
    // the side where the point lies, with a depth just below 0. A point level with the eye counts
    // as (0, 0). When no point lies in front, the bounds cover the whole view from -1 to 1.
    const std::pair<std::vector<CVector3>, CBox> cases[] = {
        {{{2, 1, -1}, {-9, 0, -9}}, {{-0.5f, 0, -1}, {1, 1, 1}}},
        {{{0, 0, -9}, {8, -6, 2}}, {{0, -3, -0.001f}, {2, 0, 1}}},
        {{{0, 0, -9}, {8, -6, 0}}, {{0, 0, -0.001f}, {0, 0, 1}}},
        {{{8, -6, 2}, {1, 1, 0}}, {{-1, -1, -0.001f}, {1, 1, -0.001f}}},
    };
    for (const auto& [points, expected] : cases) {
        CBox bounds;
        PerspectiveFrom1To9().ProjectPoints(static_cast<int>(points.size()), points.data(), bounds.min, bounds.max);
        EXPECT_TRUE(IsNear(bounds, expected));
    }
}

TEST(Matrix, BoundsATransformedRectangle)
{
    // The corners reach from 90.5 to 100.5 and from 10.5 to 50.5, and the fractions are dropped.
    // Values beyond the range of an integer stop at its limits.
    EXPECT_EQ(Made({100.5f, 10.5f, 0}, {0, 0, 90}, {2, 1, 1}) * CRect4(0, 0, 20, 10), CRect4(90, 10, 100, 50));
    EXPECT_EQ(Made(kZeroVector, kZeroVector, {1e30f, 1, 1}) * CRect4(-1, 0, 1, 2), CRect4(INT32_MIN, 0, INT32_MAX, 2));
}

TEST(Matrix, ExchangesTheYAndZAxes)
{
    CMatrix4 matrix(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Both the rows and the columns 1 and 2 change places, so 5 moves from the second place on the
    // diagonal to the third.
    matrix.TestConvertDxToMine();
    EXPECT_EQ(matrix, CMatrix4(0, 2, 1, 3, 8, 10, 9, 11, 4, 6, 5, 7, 12, 14, 13, 15));
}

TEST(Matrix, BlendsElementByElement)
{
    const CMatrix4 a = Made({4, 0, 0}, kZeroVector);
    const CMatrix4 b = Made({0, 8, 0}, kZeroVector, {5, 1, 1});
    const CMatrix4 expected = Made({3, 2, 0}, kZeroVector, {2, 1, 1});
    // Starting from b shows that SetBlendMatrix overwrites what was there, while AddBlendMatrix
    // adds to it.
    CMatrix4 blend = b;
    blend.SetBlendMatrix(a, 0.75f);
    blend.AddBlendMatrix(b, 0.25f);
    EXPECT_EQ(blend, expected);
    EXPECT_EQ(a.Lerp(b, 0.25f), expected);
}

TEST(DecomposeAffine, GivesBackWhatAMatrixWasMadeFrom)
{
    float sign = 0;
    // The last scale flattens the Y axis to nothing, and the rotation still has to come out of the
    // other two.
    for (const CVector3& scale : {CVector3(2, 5, 3), CVector3(7, 7, 7), CVector3(4, 4, 0.01f), CVector3(2, 0, 3)}) {
        const CMatrix4 matrix = Made({1, 2, 3}, {30, 20, 50}, scale);
        EXPECT_TRUE(IsNear(matrix.GetScale(&sign), scale));
        EXPECT_TRUE(IsNear(matrix.GetRotation(), {30, 20, 50}, 0.01f));
        EXPECT_EQ(sign, 1);
    }

    // A mirror on one axis comes back as a negative scale on all three, with a half turn about X
    // that makes Y and Z positive again.
    const CMatrix4 mirrored = Made(kZeroVector, kZeroVector, {-2, 3, 4});
    EXPECT_TRUE(IsNear(mirrored.GetScale(&sign), {-2, -3, -4}));
    EXPECT_TRUE(IsNear(mirrored.GetRotation(), {180, 0, 0}));
    EXPECT_EQ(sign, -1);
}

TEST(DecomposeAffine, PartsRebuildShearedMirroredAndFlattenedMatrices)
{
    std::vector<CMatrix4> matrices = {
        {{1, 2, 0}, kAxisY, kAxisZ},        {{-1, 2, 0}, kAxisY, {3, 0, 2}},
        {kAxisY, kAxisX, kAxisZ},           {-kAxisX, -kAxisY, -kAxisZ},
        {{1, 2, 3}, {2, 4, 6}, {0, 1, 0}},  {{1, 2, 3}, {2, 4, 6}, {-1, -2, -3}},
        {kAxisY, kZeroVector, kZeroVector}, {kZeroVector, kZeroVector, kZeroVector},
    };
    // The fixed seed gives the same matrices on every run. The braces below also fix the order of
    // the draws from left to right, which parentheses would leave open.
    std::mt19937 random(1);
    const auto anyVector = [&] {
        const auto any = [&] { return static_cast<float>(random() % 6001) / 1000 - 3; };
        return CVector3{any(), any(), any()};
    };
    for (int i = 0; i < 500; ++i) {
        matrices.push_back({anyVector(), anyVector(), anyVector()});
        matrices.back().SetOrigin(anyVector());
    }

    for (const CMatrix4& matrix : matrices) {
        CVector3 translation, scale;
        CQuaternion rotation, orientation;
        float sign = 0;
        matrix.DecomposeAffine(translation, rotation, orientation, scale, sign);

        CMatrix4 rebuilt;
        rebuilt.SetMatrix(translation, rotation, orientation, scale, sign);
        ASSERT_TRUE(IsNear(rebuilt, matrix));
        // Scales are never negative here, because a mirror is carried by the sign alone.
        ASSERT_EQ(ComponentAbs(scale), scale);
        ASSERT_NEAR(rotation.DotProduct(rotation), 1, 1e-5);
        // No orientation is farther than 63 degrees from the nearest one that describes the same axes.
        ASSERT_GT(std::fabs(orientation.w), std::cos(31.5f * kDegreesToRadians)) << matrix;
    }
}

TEST(ConvertToAngleVector, TurnsXIntoTheDirectionAndZTowardUp)
{
    const CVector3 vectors[] = {kAxisX, kAxisY, kAxisZ, -kAxisX, -kAxisY, -kAxisZ, {1, 2, 3}, {-3, 1, -2}, {0, -1, 2}};
    for (const CVector3& direction : vectors) {
        for (const CVector3& up : vectors) {
            const CVector3 side = up.CrossProduct(direction).Normalized();
            // When up is parallel to the direction, nothing determines where Y should point.
            if (side == kZeroVector)
                continue;
            const CMatrix4 matrix = Turned(direction.ConvertToAngleVector(up));
            EXPECT_TRUE(IsNear(matrix * kAxisX, direction.Normalized(), 0.001f)) << "up " << up;
            EXPECT_TRUE(IsNear(matrix * kAxisY, side, 0.001f)) << direction << ", up " << up;
        }
    }
    EXPECT_TRUE(IsNear(CVector3(1, -1, 0).ConvertToAngleVector(kAxisZ), {0, 0, 315}));
}

TEST(Quaternion, TurnsLikeTheMatrixOfTheSameAngles)
{
    // The last three are near half turns, about each axis in turn.
    for (const CVector3& degrees : {CVector3(30, 20, 50), {10, 90, 40}, {170, 10, 5}, {5, 170, 10}, {10, 5, 170}}) {
        // These turns run X, Y, Z, the reverse of the order in SetMatrix. ConvertDegreeVector
        // answers in the order of SetMatrix, so its angles differ from the ones put in although
        // the turn is the same.
        CMatrix4 xFirst = kIdentityMatrix;
        xFirst.RotateX(degrees.x);
        xFirst.RotateY(degrees.y);
        xFirst.RotateZ(degrees.z);
        CQuaternion q;
        q.ConvertDegreeToQuaternion(degrees);
        EXPECT_TRUE(IsNear(q.ConvertToMatrix(), xFirst));
        EXPECT_TRUE(IsNear(q.MulVec({1, 2, 3}), xFirst * CVector3(1, 2, 3)));
        EXPECT_TRUE(IsNear(q.Inverse().ConvertToMatrix(), xFirst.Transpose()));
        EXPECT_TRUE(IsNear(Turned(q.ConvertDegreeVector()), xFirst));

        // FromAxes takes the axes as rows, so passing columns gives the transpose, which for a
        // rotation is the inverse.
        q.FromAxes(xFirst.GetColumn(0), xFirst.GetColumn(1), xFirst.GetColumn(2));
        EXPECT_TRUE(IsNear(q.ConvertToMatrix(), xFirst.Transpose()));
    }
    // With Y at 90 degrees, X and Z turn about the same line. X is reported as 0 and Z takes the
    // sum, 10 + 40 = 50; at -90 it takes the difference, 40 - 10 = 30.
    EXPECT_TRUE(IsNear(Turned({10, 90, 40}).GetRotation(), {0, 90, 50}, 0.01f));
    EXPECT_TRUE(IsNear(Turned({10, -90, 40}).GetRotation(), {0, -90, 30}, 0.01f));
}

TEST(Quaternion, KeepsItsOutputsWhereThereIsNoAxis)
{
    CQuaternion q;
    q.SetQuaternion({0, 5, 0}, 1);
    // A zero axis describes no turn, so the quaternion keeps the one set before.
    q.SetQuaternion(kZeroVector, 2);
    CVector3 axis;
    float angle = 0;
    q.GetAxisAngle(axis, angle);
    EXPECT_TRUE(IsNear(axis, kAxisY));
    EXPECT_NEAR(angle, 1, 1e-5);

    const CLogCapture log;
    // A quaternion that is not of unit length fails a check and leaves both outputs alone. A w
    // slightly above 1, as rounding can produce, counts as no turn: the angle becomes 0 and the
    // axis stays.
    CQuaternion(2, 0, 0, 0).GetAxisAngle(axis, angle);
    EXPECT_EQ(log.FailedChecks(), 1);
    EXPECT_NEAR(angle, 1, 1e-5);
    CQuaternion(0, 0, 0, 1.0001f).GetAxisAngle(axis, angle);
    EXPECT_TRUE(IsNear(axis, kAxisY));
    EXPECT_EQ(angle, 0);
}

TEST(Quaternion, BlendsEvenlyAlongTheShorterArc)
{
    const auto aboutZ = [](float degrees) {
        return CQuaternion(0, 0, std::sin(degrees * kPi / 360), std::cos(degrees * kPi / 360));
    };
    EXPECT_TRUE(IsNear(aboutZ(0).SLerp(aboutZ(120), 0.25f), aboutZ(30)));
    // 240 degrees is reached sooner as -120, and a quarter of that is -30.
    EXPECT_TRUE(IsNear(aboutZ(0).SLerp(aboutZ(240), 0.25f), aboutZ(-30)));
    EXPECT_TRUE(IsNear(aboutZ(10).SLerp(-aboutZ(20), 0.5f), aboutZ(15)));
    // These two are the same turn with opposite signs. The angle between them is 0, and a plain
    // slerp would divide by its sine.
    EXPECT_TRUE(IsNear(aboutZ(10).SLerp(-aboutZ(10), 0.5f), aboutZ(10)));
}

} // namespace
} // namespace zarn

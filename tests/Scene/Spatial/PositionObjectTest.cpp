/*
 * Checks how a position object turns what is set on it into stored values and matrices, and back.
 * Tests set motion data, eye points or saved sections, then read the values relative to the parent
 * or the matrices, where adjustments and fake parents come in. The last two load hand-written
 * sections, and the first of these also compares what is saved byte for byte.
 */
#include "Main/GraphicFramework/Scene/Spatial/LayoutObject.h"
#include "Main/GraphicFramework/Scene/Spatial/MotionObject.h"
#include "tests/Scene/Spatial/SpatialTest.h"

namespace zarn {
namespace {

using enum MotionType;
using Placing = CSpatialTest;

// The parent is at x = 10, turned by 90 degrees and twice as large. The world offset (0, 6, 0)
// turns back to (6, 0, 0) and halves to (3, 0, 0), and the angle becomes 120 - 90 = 30.
TEST_F(Placing, WorldValuesAreStoredRelativeToTheParent)
{
    C3DObject* parent = PutBox({10, 0, 0});
    PositionOf(parent)->SetMotionData(Rotation, {0, 0, 90});
    PositionOf(parent)->SetMotionData(Scale, {2, 2, 2});
    CPositionObject& child = *PositionOf(AddBox(parent, {}));

    const CVector3 world[] = {{10, 6, 0}, {0, 0, 120}, {1, 1, 1}};
    EXPECT_TRUE(child.SetMotionData(WorldAll, world));

    EXPECT_TRUE(IsNear(child.GetMotionData(Position), {3, 0, 0}));
    EXPECT_TRUE(IsNear(child.GetMotionData(Rotation), {0, 0, 30}, 0.01f));
    EXPECT_TRUE(IsNear(child.GetMotionData(Scale), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(IsNear(child.GetMotionData(WorldPosition), world[0]));
    EXPECT_TRUE(IsNear(child.GetMotionData(WorldRotation), world[1], 0.01f));
    // A step of 0.0005 from the stored 3 is too small to count as a change.
    EXPECT_FALSE(child.SetMotionData(Position, {3.0005f, 0, 0}));
}

// The window position is kept for the camera that was current when it was set. The other camera's
// matrix leaves the label at zero, while the right one gives (50 - 30, 60 - 20) = (20, 40).
TEST_F(Placing, AWindowPositionBelowA3DObjectWaitsForTheCurrentCamera)
{
    const CGeneralID<1000> camera(2000, 0), other(2001, 0);
    CPositionObject& label = *PositionOf(MakeGUIObject({0, 0, 10, 10}, PutBox({})));
    Host().PushCurrentCamera(camera, {});
    EXPECT_FALSE(label.SetMotionData(WorldPosition, {50, 60, 0}));
    Host().PopCurrentCamera();

    CMatrix4 parentInWindow = kIdentityMatrix;
    parentInWindow.Translate(30, 20, 0);
    label.RecalcMatrixForDifferentCoordinate(other, parentInWindow);
    EXPECT_EQ(label.GetMotionData(Position), kZeroVector);
    label.RecalcMatrixForDifferentCoordinate(camera, parentInWindow);
    EXPECT_EQ(label.GetRelativeMatrix().GetPosition(), CVector3(20, 40, 0));
}

TEST_F(Placing, TooFewVectorsChangeNothing)
{
    CPositionObject position;
    for (const MotionType type : {All, WorldAll, PositionRotation, WorldPositionRotation}) {
        // Cleared in each round, so that the two failed checks belong to one set and one get of
        // the same type.
        log.Clear();
        EXPECT_FALSE(position.SetMotionData(type, CVector3(1, 2, 3)));
        EXPECT_EQ(position.GetMotionData(type), kZeroVector);
        EXPECT_EQ(log.FailedChecks(), 2);
    }
    EXPECT_EQ(position.GetMotionData(Position), kZeroVector);
}

TEST_F(Placing, AnAdjustmentAndAFakeParentShowOnlyInTheMatrices)
{
    CPositionObject& position = *PositionOf(Make<C3DObject>());
    position.SetAdjustOriginData(Position, {1, 0, 0});
    position.SetAdjustOriginData(Scale, {1, 3, 1});
    position.SetMotionData(Position, {4, 0, 0});
    CMatrix4 parent = kIdentityMatrix;
    parent.Translate(0, 0, 7);
    position.SetFakeParentMatrix(parent);

    // Scale 3 takes the y axis to (0, 3, 0), then 4 + 1 moves it along x, and the fake parent
    // moves it by 7 along z.
    EXPECT_TRUE(IsNear(position.GetWorldMatrix() * kAxisY, {5, 3, 7}));
    EXPECT_EQ(position.GetMotionData(Position), CVector3(4, 0, 0));
    EXPECT_EQ(position.GetMotionData(Scale), kOneVector);
}

TEST_F(Placing, AnEyeFacesItsTargetWithAUsableUp)
{
    const struct {
        CVector3 target, up;
    } cases[] = {
        {{1, 7, 3}, kAxisZ}, {{1, 2, -2}, kAxisX}, // Straight down, where +z cannot be up.
    };
    for (const auto& [target, up] : cases) {
        CPositionObject& position = *PositionOf(PutBox({}));
        position.SetEyeTargetUp({1, 2, 3}, target, kAxisZ, false);

        // seenTarget starts 5 from the eye, as far away as both targets are, so a point at that
        // distance along the view direction matches them.
        CVector3 seenEye, seenTarget(6, 2, 3), seenUp;
        position.GetEyeTargetUp(seenEye, seenTarget, seenUp, true);
        EXPECT_TRUE(IsNear(seenEye, {1, 2, 3}));
        EXPECT_TRUE(IsNear(seenTarget, target, 0.01f));
        EXPECT_TRUE(IsNear(seenUp, up, 0.01f));
    }
    EXPECT_EQ(log.FailedChecks(), 0);
}

TEST_F(Placing, AnEyeStaysWhereTheWayFromItsTargetLeavesTheLastAreaBox)
{
    CPositionObject& position = *PositionOf(PutBox({}));
    position.AddAreaBox({{-1, -2, -1}, {9, 3, 4}});
    position.AddAreaBox({{-1, -2, -1}, {5, 3, 4}});

    // From the target at the origin, the way along x leaves the smaller box at 5 and the larger at
    // 9, so the eye stops at 9. At 7 it is outside the smaller box but stays, since the larger one
    // still holds it.
    position.SetEyeTargetUp({20, 0, 0}, {}, kAxisZ, false);
    EXPECT_TRUE(IsNear(position.GetWorldPosition(), {9, 0, 0}));
    position.SetEyeTargetUp({7, 0, 0}, {}, kAxisZ, false);
    EXPECT_TRUE(IsNear(position.GetWorldPosition(), {7, 0, 0}));
    position.ClearAreaBox();
    position.SetEyeTargetUp({20, 0, 0}, {}, kAxisZ, false);
    EXPECT_TRUE(IsNear(position.GetWorldPosition(), {20, 0, 0}));
}

TEST_F(Placing, LoadsAndSavesItsThreeSections)
{
    CDataStorage written;
    written.WriteSection("CPositionObject", "CPositionObject-2")
        << CVector3(1, 2, 3) << CVector3(0, 0, 90) << CVector3(2, 2, 2) << true << true << true << CVector3(10, 0, 0)
        << kZeroVector << kOneVector;
    written.WriteSection("CMotionObject", "1")
        << 2 << 9 << kAxisX << 13 << kAxisY << 7 << 0.5f << -3.0f << CVector3(0, 0, -10) << true;
    written.WriteSection("CLayoutObject", "CLayoutObject-2") << -1 << 0x1001;

    CPositionObject position(FOID_POSITION_OBJECT, &written);
    // The x axis doubles, turns to (0, 2, 0), then moves by (1, 2, 3) and by the adjustment (10,
    // 0, 0), which is neither turned nor scaled.
    EXPECT_TRUE(IsNear(position.GetRelativeMatrix() * kAxisX, {11, 4, 3}));
    EXPECT_EQ(position.GetMotionData(ScaleVelocity), kAxisY);
    EXPECT_EQ(position.GetLayoutObject()->GetFlag(), 0x1001u);

    CDataStorage saved;
    position.SaveProperty(&saved);
    const auto bytesOf = [](const CParamSet& section) {
        unsigned size = 0;
        const uint8_t* bytes = section.GetDataAndSizeInByte(size);
        return std::vector(bytes, bytes + size);
    };
    for (const auto& [name, section] : written.GetSections())
        EXPECT_EQ(bytesOf(*saved.GetData(name, true)), bytesOf(*section)) << name.c_str();
}

TEST_F(Placing, LoadsOldVersionsAndListsThatEndEarly)
{
    CDataStorage written;
    written.WriteSection("CPositionObject", "1")
        << CVector3(1, 2, 3) << kZeroVector << kOneVector << true << true << true << CVector3(10, 0, 0);
    // The count promises far more entries than follow, and the second entry has a type but no
    // vector. Loading must stop where the data ends and still keep the first entry.
    written.WriteSection("CMotionObject", "1") << INT32_MAX << 9 << kAxisX << 10;
    written.WriteSection("CLayoutObject", "CLayoutObject") << 0x4;

    CPositionObject position;
    position.GetLayoutObject(true)->SetFlag(LAYOUT_CENTER_Y);
    EXPECT_EQ(position.LoadProperty(&written), RESULT_OK);

    EXPECT_EQ(position.GetRelativeMatrix().GetPosition(), CVector3(1, 2, 3));
    EXPECT_EQ(position.GetMotionData(Velocity), kAxisX);
    // The loaded flags replace the one set before the load instead of joining it.
    EXPECT_EQ(position.GetLayoutObject()->GetFlag(), LAYOUT_RIGHT);
}

} // namespace
} // namespace zarn

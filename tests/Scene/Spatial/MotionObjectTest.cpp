/*
 * Drives a position object frame by frame through speeds, eased and plain destinations, forces and
 * collisions, and checks where it ends up and which notices it sends. The first fixture writes the
 * notices into a string as "[", "." and "]", so one comparison covers their number and order. A
 * destination merely says where to go: a test also gives a speed and then runs frames. The second
 * fixture turns on collision checks and adds walls and a walking state.
 */
#include "Main/GraphicFramework/Scene/Spatial/MotionObject.h"

#include "tests/Scene/Spatial/SpatialTest.h"

#include <string>

namespace zarn {
namespace {

using enum MotionType;
using Contacts = std::vector<std::pair<CGeneralID<1000>, bool>>;

class Motion : public CSpatialTest {
protected:
    Motion()
    {
        Time().SetTimeSmooth(false);
        On(m_mover, MSG_MOVING_STARTED, [this](CMessageData*) { m_notices += '['; });
        On(m_mover, MSG_MOVING, [this](CMessageData*) { m_notices += '.'; });
        On(m_mover, MSG_MOVING_STOPPED, [this](CMessageData*) { m_notices += ']'; });
        Record(m_mover, MSG_COLLIDED_2, m_contacts);
    }

    // Notes the other object's ID, with true when a contact begins and false when it ends. The
    // vector is captured by reference and must outlive the messages.
    static void Record(CBase* object, int message, Contacts& contacts)
    {
        On(object, message, [&contacts](CMessageData* data) {
            const auto* contact = PayloadOf<CGeneralID<1000>, bool>(data);
            contacts.emplace_back(contact->first, contact->second);
        });
    }

    // The local reference to the target ends with this call, so the mover has to hold one of its
    // own for the destination to last.
    void GoTo(MotionType type, const CVector3& goal, uint32_t mode, float easeTime = 0)
    {
        const auto target = MakeReference<CPositionObject>();
        target->SetMotionData(type, goal);
        m_position.SetDestination(target.Get(), false, mode, easeTime);
    }

    /// In frames of 10 ms.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 100)), 10); }

    C3DObject* m_mover = PutBox({});
    // Its initialiser uses m_mover, which therefore has to be declared first.
    CPositionObject& m_position = *PositionOf(m_mover);
    std::string m_notices;
    Contacts m_contacts;
};

TEST_F(Motion, SpeedsMoveAnObjectUntilItIsStopped)
{
    m_position.SetMotionData(Acceleration, {2, 0, 0});
    m_position.SetMotionData(RotationVelocity, {0, 0, 30});
    m_position.SetMotionData(ScaleVelocity, {0, 1, 0});
    // A notice every 300 ms gives three dots in the 1000 ms before the stop.
    m_position.SetTimer(300);
    RunFrames(10, 100);
    m_position.Stop();
    RunFrames(10, 100);

    // Each step takes the speed that it ends with: 0.02 * (1 + 2 + ... + 10).
    EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), {1.1f, 0, 0}));
    EXPECT_TRUE(IsNear(m_position.GetMotionData(Rotation), {0, 0, 30}));
    EXPECT_TRUE(IsNear(m_position.GetMotionData(Scale), {1, 2, 1}));
    EXPECT_EQ(m_position.GetMotionData(Velocity), kZeroVector);
    EXPECT_EQ(m_notices, "[...]");
}

TEST_F(Motion, StepsBelowTheToleranceAddUpAndContentsTimeScalesThem)
{
    m_position.SetMotionData(Velocity, {0.1f, 0, 0});
    m_position.SetMotionByContentsTime(true);
    Time().SetContentsTime(0.5f);
    // A frame of 10 ms moves the object by 0.1 * 0.5 * 0.01 = 0.0005. A hundred such steps have to
    // add up to 0.05 instead of being lost one by one.
    RunSeconds(1);
    EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), {0.05f, 0, 0}));
}

TEST_F(Motion, AnEasedMoveFollowsItsScheduleAndEndsExactlyOnItsTarget)
{
    GoTo(Position, {6, 8, 0}, DESTINATION_POSITION | DESTINATION_EASE, 1);
    RunSeconds(1);
    EXPECT_EQ(m_notices, "");

    // One second up to a speed of 2, four at it, and one of braking.
    m_position.SetMotionData(Velocity, {0, 0, 2});
    // Holds the seconds of a leg and the total distance at its end. The speed was given along z,
    // yet the goal lies along (0.6, 0.8, 0): its length counts, not its direction. The first half
    // second covers 0.5 * 2 * 0.25 = 0.25, and braking mirrors it, with 0.25 left at 9.75.
    const std::pair<float, float> legs[] = {{0.5f, 0.25f}, {0.5f, 1}, {4, 9}, {0.5f, 9.75f}};
    for (const auto& [seconds, distance] : legs) {
        RunSeconds(seconds);
        EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), CVector3(0.6f, 0.8f, 0) * distance, 0.03f));
    }
    EXPECT_EQ(m_notices, "[");

    RunSeconds(0.6f);
    EXPECT_EQ(m_position.GetWorldPosition(), CVector3(6, 8, 0));
    EXPECT_EQ(m_notices, "[]");
}

TEST_F(Motion, EveryKindOfMoveArrivesOnce)
{
    constexpr uint32_t kEased = DESTINATION_POSITION | DESTINATION_EASE;
    const struct {
        const char* name;
        MotionType speedType, type;
        uint32_t mode;
        CVector3 goal, end;
    } cases[] = {
        {"there already", Velocity, Position, kEased, {}, {}},
        {"too short to cruise", Velocity, Position, kEased, {3, 0, 0}, {3, 0, 0}},
        {"eased without a velocity", Acceleration, Position, kEased, {3, 0, 0}, {3, 0, 0}},
        {"no snap", Velocity, Position, DESTINATION_POSITION | DESTINATION_NO_SNAP, {0.5f, 0, 0}, {0.6f, 0, 0}},
        {"scale", ScaleVelocity, Scale, DESTINATION_SCALE, {3, 1, 0.5f}, {3, 1, 0.5f}},
    };
    for (const auto& [name, speedType, type, mode, goal, end] : cases) {
        m_position.SetMotionData(Position, kZeroVector);
        m_notices.clear();
        GoTo(type, goal, mode, 1);
        m_position.SetMotionData(speedType, {0, 2, 0});
        // Without the snap, steps of 2 * 0.1 = 0.2 pass the goal at 0.5 and end at 0.6. The other
        // rows end on their goal.
        RunFrames(40, 100);
        EXPECT_TRUE(IsNear(m_position.GetMotionData(type), end)) << name;
        EXPECT_EQ(m_notices, "[]") << name;
    }
}

TEST_F(Motion, EachAxisTurnsTheShorterWayAtFullSpeed)
{
    m_position.SetMotionData(Rotation, {10, 0, 350});
    // Here x goes down by 40 through 0 instead of up by 320, and z up by 20 through 360. Both turn
    // at the full 20 a second, so z arrives after one second and x after two. On the way an angle
    // may leave the range of 0 to 360, as -20 does.
    GoTo(Rotation, {330, 0, 10}, DESTINATION_ROTATION);
    m_position.SetMotionData(RotationVelocity, {0, 20, 0});

    RunSeconds(0.5f);
    EXPECT_TRUE(IsNear(m_position.GetMotionData(Rotation), {0, 0, 360}, 0.01f));
    RunSeconds(1);
    EXPECT_TRUE(IsNear(m_position.GetMotionData(Rotation), {-20, 0, 10}, 0.01f));
    RunSeconds(1);
    EXPECT_EQ(m_position.GetMotionData(Rotation), CVector3(330, 0, 10));
    EXPECT_EQ(m_notices, "[]");
}

TEST_F(Motion, AnEaseThatWasStoppedDoesNotSteerTheNextMovement)
{
    GoTo(Position, {100, 0, 0}, DESTINATION_POSITION | DESTINATION_EASE, 1);
    m_position.SetMotionData(Velocity, {2, 0, 0});
    RunSeconds(2);
    m_position.Stop();

    m_position.SetMotionData(Velocity, kAxisY);
    RunSeconds(1);
    // An ease left over from the stopped move would still be changing the speed here.
    EXPECT_EQ(m_position.GetMotionData(Velocity), kAxisY);
}

TEST_F(Motion, HandlersOfTheNoticesMayRedirectAndDeleteTheObject)
{
    CVector3 end;
    On(m_mover, MSG_MOVING_STARTED, [&](CMessageData*) { GoTo(Position, {0, 2, 0}, DESTINATION_POSITION); });
    On(m_mover, MSG_MOVING_STOPPED, [&](CMessageData*) {
        // Read before the deletion, since m_position belongs to the object that is deleted.
        end = m_position.GetWorldPosition();
        m_mover->Delete(false);
    });
    GoTo(Position, {5, 0, 0}, DESTINATION_POSITION);
    m_position.SetMotionData(Velocity, {4, 0, 0});
    RunSeconds(1);

    EXPECT_EQ(end, CVector3(0, 2, 0));
    EXPECT_EQ(m_index->GetTotal(), 0u);
}

TEST_F(Motion, ACopiedDestinationGivesItsPlaceSpeedsAndForces)
{
    CPositionObject& model = *PositionOf(PutBox({5, 0, 0}));
    model.SetMotionData(RotationVelocity, kAxisZ);
    model.SetForce({1000, 7}, CForceInfo(kAxisX, kZeroVector));

    // Passing true takes over the model's state at once, with no frame in between.
    EXPECT_TRUE(m_position.SetDestination(&model, true, 0, 0));
    EXPECT_EQ(m_position.GetWorldPosition(), CVector3(5, 0, 0));
    EXPECT_EQ(m_position.GetMotionData(RotationVelocity), kAxisZ);

    m_position.Stop();
    RunFrames();
    // Stop ends the speeds but not the force, which lasts until it is reset under the same key.
    EXPECT_TRUE(m_position.GetMotionObject()->IsMoving());
    m_position.ResetForce({1000, 7});
    RunFrames();
    EXPECT_FALSE(m_position.GetMotionObject()->IsMoving());
}

TEST_F(Motion, ADestinationDoesNotOutliveTheObjectThatSteersTowardIt)
{
    // Without a speed none of them arrives, and so none lets its destination go by itself.
    C3DObject* first = PutBox({5, 0, 0});
    C3DObject* second = PutBox({0, 5, 0});
    // One object steers toward itself and two toward each other, so the held references form rings
    // that deletion has to break.
    const std::pair<C3DObject*, C3DObject*> steering[] = {{m_mover, m_mover}, {first, second}, {second, first}};
    std::vector<CReferenceGuard<CPositionObject>> places;
    for (const auto& [object, target] : steering) {
        // This extra reference keeps the position object readable after the deletion; a count of 1
        // then means that nothing else holds it.
        places.push_back(ShareReference(PositionOf(object)));
        PositionOf(object)->SetDestination(PositionOf(target), false, DESTINATION_POSITION, 0);
    }
    RunFrames(2);

    for (C3DObject* object : {m_mover, first, second})
        object->Delete(false);
    RunFrames(2);
    for (const auto& place : places)
        EXPECT_EQ(place->GetReferenceCount(), 1);
}

class Collision : public Motion {
protected:
    Collision() { m_position.CreateMotionData().SetCollisionCheckMode(COLLISION_STATIC); }

    /// Its near face is at x = 5.
    C3DObject* AddWall() { return PutBox({5.5f, 0, 0}, {0.5f, 50, 5}); }

    // Loads the motion state from a property section: a walk at 2 along x under a downward pull of
    // 10. Depending on the mode, the height is the highest step to climb or the altitude at which
    // a fall ends. The values have to be written in the order in which they are read.
    void StartWalking(uint32_t mode, float height)
    {
        CDataStorage properties;
        properties.WriteSection("CMotionObject", "1")
            << 1 << 9 << CVector3(2, 0, 0) << static_cast<int32_t>(mode | COLLISION_GRAVITY) << height
            << CVector3(0, 0, -10) << false;
        m_position.LoadProperty(&properties);
    }
};

TEST_F(Collision, ABoxStopsAtAWallAndBothHearOfItOnce)
{
    C3DObject* wall = AddWall();
    Contacts wallContacts;
    Record(wall, MSG_COLLIDED, wallContacts);
    m_position.SetMotionData(Position, {0.3f, 0, 0});
    GoTo(Position, {20, 0, 0}, DESTINATION_POSITION);
    m_position.SetMotionData(Velocity, {10, 0, 0});
    m_position.GetMotionObject()->SetCollisionCheckMode(COLLISION_BASE_ALTITUDE);
    // The wall is met in the fourth frame; the other six show that a lasting contact is not
    // reported again.
    RunFrames(10, 100);

    // The step to 4.3 goes 0.3 into the wall, and is taken back by 1.05 times that.
    EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), {3.985f, 0, 0}));
    EXPECT_EQ(m_notices, "[]");
    EXPECT_EQ(m_contacts, (Contacts{{wall->GetID(), true}}));
    EXPECT_EQ(wallContacts, (Contacts{{m_mover->GetID(), true}}));

    m_position.SetMotionData(Velocity, {-10, 0, 0});
    RunFrames(10, 100);
    EXPECT_EQ(m_contacts, (Contacts{{wall->GetID(), true}, {wall->GetID(), false}}));
    EXPECT_EQ(wallContacts.size(), 2u);
}

TEST_F(Collision, AtASlantItTakesOneStepAlongASingleObstacle)
{
    // The step to (4.2, 5.6) puts the wall level with the box's centre: 1.05 back, and as much along the wall.
    for (const CVector3 end : {CVector3(3.57f, 5.81f, 0), CVector3(3.57f, 4.76f, 0)}) {
        // Each pass adds a wall on the same spot and leaves the earlier one. Going back gives 4.2
        // - 0.63 = 3.57 and 5.6 - 0.84 = 4.76, and the move along the wall raises y to 5.81. The
        // second pass meets two walls, and that move is left out.
        BoundingOf(AddWall())->SetFlag(BOUNDING_ONLY_FOR_BOXES);
        m_position.SetMotionData(Position, kZeroVector);
        m_position.SetMotionData(Velocity, {6, 8, 0});
        RunFrames(20, 100);
        EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), end, 0.001f));
    }
}

TEST_F(Collision, NodeFlagsExemptAnObstacle)
{
    // The number counts contact notices. The first flag lets the mover pass in silence, while the
    // direction flags let it through but still report the start and end of the contact.
    const std::pair<unsigned, size_t> cases[] = {
        {NODE_NO_COLLISION, 0},
        {NODE_NO_HORIZONTAL_COLLISION, 2},
        {NODE_NO_HORIZONTAL_COLLISION | NODE_NO_VERTICAL_COLLISION, 2},
    };
    C3DObject* wall = AddWall();
    for (const auto& [flags, notices] : cases) {
        m_contacts.clear();
        NodeOf(wall)->AssignFlag(flags);
        m_position.SetMotionData(Position, kZeroVector);
        m_position.SetMotionData(Velocity, {10, 0, 0});
        RunSeconds(1);
        EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), {10, 0, 0}, 0.001f)) << flags;
        EXPECT_EQ(m_contacts.size(), notices) << flags;
    }
}

TEST_F(Collision, AnIdleObjectReportsContactsAndStaysWhereItIsPut)
{
    C3DObject* wall = AddWall();
    const CGeneralID<1000> id = wall->GetID();
    // The box now overlaps the wall by 0.5, but without a speed it is not pushed out.
    m_position.SetMotionData(Position, {4.5f, 0, 0});
    RunFrames(2);
    EXPECT_EQ(m_position.GetWorldPosition(), CVector3(4.5f, 0, 0));

    wall->Delete(false);
    m_position.SetMotionData(Position, {4.6f, 0, 0});
    RunFrames(2);
    EXPECT_EQ(m_contacts, (Contacts{{id, true}, {id, false}}));
}

TEST_F(Collision, AWalkerLandsClimbsALowStepAndStopsAtAHighOne)
{
    // The floor's top is at -2, so the box rests at -1. The low step starts at x = 5 and rises
    // 0.3, within the knee height of 0.5. The high one starts at x = 10 and rises 0.9 more, so the
    // box stops with its centre at 9.
    PutBox({0, 0, -3}, {40, 40, 1});
    PutBox({20, 0, -2}, {15, 10, 0.3f});
    PutBox({20, 0, -2}, {10, 10, 1.2f});
    StartWalking(COLLISION_KNEE_HEIGHT, 0.5f);

    RunSeconds(1.5f);
    EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), {3, 0, -1}, 0.01f));
    RunSeconds(2);
    EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), {7, 0, -0.7f}, 0.01f));
    RunSeconds(3);
    EXPECT_TRUE(IsNear(m_position.GetWorldPosition(), {9, 0, -0.7f}, 0.01f));
}

TEST_F(Collision, AFallEndsAtTheBaseAltitude)
{
    StartWalking(COLLISION_BASE_ALTITUDE, -3);
    RunSeconds(0.5f);
    EXPECT_TRUE(IsNear(m_position.GetMotionData(TotalVelocity), {2, 0, -5}, 0.01f));
    RunSeconds(1);
    // No floor was placed, so the altitude alone ends the fall, after about 0.77 seconds. It
    // applies to the object's position and not to the underside of its box. The downward speed is
    // cleared while the walk goes on.
    EXPECT_EQ(m_position.GetWorldPosition().z, -3);
    EXPECT_EQ(m_position.GetMotionData(TotalVelocity), CVector3(2, 0, 0));
}

} // namespace
} // namespace zarn

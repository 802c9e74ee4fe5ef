#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/GeneralID.h"
#include "Include/Reference.h"
#include "Include/Result.h"
#include "Main/GraphicFramework/Scene/Spatial/EaseData.h"
#include "Main/GraphicFramework/Scene/Spatial/ForceInfo.h"
#include "Main/GraphicFramework/Scene/Spatial/MotionType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zarn {

class CBase;
class CBox;
class CDataStorage;
class COBBox;
class CPositionObject;
class CStatistics;
struct SCheckCollisionWithOBB;

// The collision check mode, as saved properties hold it. With any bit set, a moving object stops at obstacles.
constexpr uint32_t COLLISION_KNEE_HEIGHT = 0x1;   ///< It climbs steps lower than its knee.
constexpr uint32_t COLLISION_BASE_ALTITUDE = 0x2; ///< It never sinks below a floor.
constexpr uint32_t COLLISION_GRAVITY = 0x4;
constexpr uint32_t COLLISION_STATIC = 0x8; ///< Its contacts are also reported when something else moves it.

/// Adds or takes away whole turns until the angle lies within the bounds, which both count as inside.
float ArrangeAngle(float angle, float min, float max);

/// Moves a position component by speeds and accelerations, steers it to a destination, stops it at obstacles, and
/// tells its owner of all that. Owned by the component. Main thread only.
class CMotionObject {
public:
    explicit CMotionObject(CPositionObject& position);
    CMotionObject(const CMotionObject&) = delete;
    CMotionObject& operator=(const CMotionObject&) = delete;
    ~CMotionObject();

    Result LoadProperty(CDataStorage* storage);
    Result SaveProperty(CDataStorage* storage) const;

    /// One step. Handlers of the started and stopped notices run inside it.
    void Run(uint32_t milliseconds);
    /// Gives up the destination and, with `reset`, the speeds.
    void Stop(bool reset);
    bool IsMoving() const { return m_isMoving; }

    /// For the velocities and accelerations. One that is not zero starts the movement.
    void SetMotionData(MotionType type, const CVector3& vector);
    CVector3 GetMotionData(MotionType type) const;
    /// Takes over the speeds and the forces.
    void CopyData(const CMotionObject& source);

    /// A destination moves nothing by itself: it turns the speeds toward it, and ends the movement on arrival.
    void SetDestination(CPositionObject& target, uint32_t mode, float easeTime);
    void ResetDestination();
    CVector3 GetDestination(MotionType type) const;

    /// An object with a force counts as moving, but no step applies one.
    void SetForce(const CGeneralID<1000>& id, const CForceInfo& force);
    void ResetForce(const CGeneralID<1000>& id);

    /// The period of MSG_MOVING in milliseconds; 0 for none.
    void SetTimer(uint32_t interval) { m_movingInterval = interval; }
    void ResetTimer() { m_movingInterval = m_movingElapsed = 0; }

    void SetCollisionCheckMode(uint32_t mode) { m_collisionCheckMode = mode; }
    void SetBaseAltitude(float height) { m_baseAltitude = height; }
    void SetKneeHeight(float height) { m_kneeHeight = height; }

    /// Turns `direction` into the vector that leads along it from the box's centre to its surface.
    static bool GetContactVectorWithBox(const COBBox& box, CVector3& direction);

private:
    /// The motion of the position, the rotation or the scale.
    struct SChannel {
        CVector3 velocity;
        CVector3 acceleration;

        bool IsAtRest() const { return velocity.Equal(kZeroVector) && acceleration.Equal(kZeroVector); }
        /// Keeps the two lengths. An acceleration whose components add up to no more than 0 brakes.
        void TurnTo(const CVector3& direction);
    };

    /// An object that overlapped at the last check.
    struct SContact {
        CGeneralID<1000> id;
        bool seenAgain;
    };

    // MotionObject.cpp. A channel is named by its DESTINATION_ bit.

    bool IsRealMoving();
    bool IsSteered(uint32_t channel) const { return m_target && (m_destinationMode & channel); }
    void SendMovingMsg(uint32_t milliseconds);

    void AdjustMotionDataWithDestination();
    void AimPosition();
    void AimRotation();
    void AimScale();

    void RunPosition(float seconds);
    void RunRotation(float seconds);
    void RunScale(float seconds);
    void Halt(SChannel& speeds, uint32_t channel);
    void Place(MotionType type, const CVector3& current, const CVector3& next);

    // MotionObjectCollision.cpp

    bool CheckCollision(const CVector3& from, CVector3& to, bool contactsOnly);
    bool GetCollidedObjects(const CBox& box);
    void BeginContact(CBase& object);
    void EndUnseenContacts();
    void PostContact(const CGeneralID<1000>& id, bool touching) const;
    int GetCollisionData(SCheckCollisionWithOBB& query, unsigned skippedNodeFlag) const;
    bool CheckVerticalCollision(COBBox box, const CVector3& from, CVector3& to);
    bool CheckHorizontalCollision(COBBox box, const CVector3& from, CVector3& to, bool verticalBlocked) const;
    void CheckBaseAltitude(CVector3& point);

    CPositionObject& m_position;

    SChannel m_translation;
    SChannel m_rotation;
    SChannel m_scale;
    uint32_t m_runningChannels = 0;
    std::map<CGeneralID<1000>, CForceInfo> m_forces;
    std::unique_ptr<CStatistics> m_stepTimes; ///< Where there are any, a step takes their average.

    CReferenceGuard<CPositionObject> m_target;
    uint32_t m_destinationMode = 0;
    CVector3 m_remainingRotation;
    SEaseData m_ease;
    bool m_destinationPrepared = false;

    bool m_isMoving = false;
    bool m_movingStartedSent = false;
    bool m_skipPositionUpdate = false; ///< A handler has stopped the object during this step.
    uint32_t m_movingInterval = 0;
    uint32_t m_movingElapsed = 0;

    uint32_t m_collisionCheckMode = 0;
    float m_baseAltitude = 0.0f;
    float m_kneeHeight = 0.0f;
    CVector3 m_gravity;
    CVector3 m_baseVelocity; ///< What gravity has added since the last landing.
    CVector3 m_previousWorldPosition;
    std::vector<SContact> m_contacts; ///< In id order.
    std::vector<CBase*> m_obstacles;  ///< Valid during one check; a member only to keep its storage.
};

} // namespace zarn

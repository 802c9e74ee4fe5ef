#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/MotionObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithOBB.h"

#include <algorithm>
#include <cmath>

namespace zarn {
namespace {

constexpr size_t kUpAxis = 2;

/// A contact further behind the box's centre than this, in half lengths, is one that the box has passed.
constexpr float kLeastContactValue = -0.5f;
/// A blocked object is pulled back a little further than it went in.
constexpr float kPullBackFactor = 1.05f;
/// From this slant on it slides as far along the obstacle as it was pulled back.
constexpr float kFullSlideSlant = 0.3f;

/// A graphic object is known to others as the object whose visible form it is.
const CGeneralID<1000>& GetIdentity(CBase& object)
{
    const CGraphicObject* graphic = GraphicOf(&object);
    const CBase* owner = graphic ? graphic->GetOwner() : nullptr;
    return owner ? owner->GetID() : object.GetID();
}

/// The box turned about its up axis until the nearer of its other two lies along the movement.
COBBox TurnAlong(const COBBox& box, const CVector3& move)
{
    if (IsNearZero(move.x) && IsNearZero(move.y))
        return box;

    const CVector3 heading = CVector3(move.x, move.y, 0.0f).Normalized();
    const CVector3& up = box.GetAxis(kUpAxis);
    const bool alongX = std::fabs(heading.DotProduct(box.GetAxis(0))) > std::fabs(heading.DotProduct(box.GetAxis(1)));
    const CVector3 x = alongX ? heading : heading.CrossProduct(up).Normalized();
    const CVector3 y = alongX ? up.CrossProduct(heading).Normalized() : heading;
    return {box.GetCenter(), x * box.GetAxisLength(0), y * box.GetAxisLength(1), up * box.GetAxisLength(kUpAxis)};
}

} // namespace

/// True when the horizontal movement is blocked. Unless `contactsOnly`, moves `to` out of the obstacles.
bool CMotionObject::CheckCollision(const CVector3& from, CVector3& to, bool contactsOnly)
{
    if (m_collisionCheckMode == 0 || from.Equal(to))
        return false;
    const CBoundingInterface* bounding = BoundingOf(m_position.GetOwner());
    CBox box;
    if (!bounding || !bounding->GetRealBox(box, false) || !bounding->GetOBB())
        return false;

    const COBBox swept = TurnAlong(*bounding->GetOBB(), to - from);
    CheckBaseAltitude(to);
    if (!GetCollidedObjects((box + (to - from)) + box) || contactsOnly)
        return false;

    const bool verticalBlocked = CheckVerticalCollision(swept, from, to);
    return CheckHorizontalCollision(swept, from, to, verticalBlocked);
}

void CMotionObject::CheckBaseAltitude(CVector3& point)
{
    if ((m_collisionCheckMode & COLLISION_BASE_ALTITUDE) && point.z < m_baseAltitude) {
        point.z = m_baseAltitude;
        m_baseVelocity = kZeroVector;
    }
}

// Contacts

/// Makes what overlaps the box the obstacles, and reports the contacts that begin and end. True when there are any.
bool CMotionObject::GetCollidedObjects(const CBox& box)
{
    CBase* owner = m_position.GetOwner();
    const CBlockObject* block = BlockOf(owner);
    if (!block || !block->GetBlockManager() || !GraphicOf(owner))
        return false;

    CTemplateMessageData query(SCheckCollisionWithOBB(COBBox(box), kZeroVector, SCheckCollisionWithOBB::kOverlapOnly));
    block->GetBlockManager()->GetObjects(box, m_obstacles, true);
    std::erase_if(m_obstacles, [&](CBase* object) {
        const CGraphicNodeObject* node = NodeOf(object);
        return object == owner || !node || node->HasFlag(NODE_NO_COLLISION) ||
               IsFailed(object->MessageProc(owner->GetID(), MSG_CHECK_OBB_COLLISION, &query));
    });

    for (SContact& contact : m_contacts)
        contact.seenAgain = false;
    for (CBase* object : m_obstacles)
        BeginContact(*object);
    EndUnseenContacts();
    return !m_obstacles.empty();
}

/// Or goes on with one that has begun.
void CMotionObject::BeginContact(CBase& object)
{
    const auto contact = std::ranges::lower_bound(m_contacts, object.GetID(), {}, &SContact::id);
    if (contact != m_contacts.end() && contact->id == object.GetID()) {
        contact->seenAgain = true;
        return;
    }
    m_contacts.insert(contact, {object.GetID(), true});
    PostContact(object.GetID(), true);
}

void CMotionObject::EndUnseenContacts()
{
    for (const SContact& contact : m_contacts) {
        if (!contact.seenAgain)
            PostContact(contact.id, false);
    }
    std::erase_if(m_contacts, [](const SContact& contact) { return !contact.seenAgain; });
}

/// Tells the owner and, if it is still there, the other object.
void CMotionObject::PostContact(const CGeneralID<1000>& id, bool touching) const
{
    CBase* owner = m_position.GetOwner();
    CMainManager* manager = owner ? owner->GetMainManager() : nullptr;
    if (!manager)
        return;

    using Contact = CTemplateMessageData2<CGeneralID<1000>, bool>;
    CBase* other = manager->FindBase(id);
    const Contact withOther(other ? GetIdentity(*other) : id, touching);
    manager->PostMessage({}, owner->GetID(), MSG_COLLIDED_2, &withOther);

    if (GraphicOf(other)) {
        const Contact withOwner(GetIdentity(*owner), touching);
        manager->PostMessage(withOwner.first, id, MSG_COLLIDED, &withOwner);
    }
}

// Sweeps

bool CMotionObject::GetContactVectorWithBox(const COBBox& box, CVector3& direction)
{
    const CVector3 unit = direction.Normalized();
    const CVector3 beyond = unit * (2.0f * (box.GetAxisLength(0) + box.GetAxisLength(1) + box.GetAxisLength(2)));
    CVector3 entry, exit;
    if (!Verify(box.CollideWidthLine(box.GetCenter() + beyond, box.GetCenter() - beyond, entry, exit))) {
        LogDebug("CMotionObject::GetContactVectorWithBox - CollideWidthLine is failed.");
        return false;
    }
    direction = unit * ((exit - entry).Length() * 0.5f);
    return true;
}

/// The number of obstacles that the query hits. It is left with the earliest contact.
int CMotionObject::GetCollisionData(SCheckCollisionWithOBB& query, unsigned skippedNodeFlag) const
{
    const CBase* owner = m_position.GetOwner();
    CTemplateMessageData payload(query);
    int hits = 0;
    for (CBase* object : m_obstacles) {
        const CGraphicNodeObject* node = NodeOf(object);
        if (owner && node && !node->HasFlag(skippedNodeFlag))
            hits += IsSucceeded(object->MessageProc(owner->GetID(), MSG_CHECK_OBB_COLLISION, &payload));
    }
    if (hits > 0)
        query = payload.first;
    return hits;
}

/// Lands the object on what is under it, or stops it at what is above. True when it cannot take the new height.
bool CMotionObject::CheckVerticalCollision(COBBox box, const CVector3& from, CVector3& to)
{
    float rise = to.z - from.z;
    box.Move(kAxisZ * rise);
    if (IsNearZero(rise))
        rise = m_collisionCheckMode & COLLISION_GRAVITY ? m_gravity.z : 0.0f;
    CVector3 probe = kAxisZ * rise;
    if (IsNearZero(rise) || !GetContactVectorWithBox(box, probe))
        return false;

    SCheckCollisionWithOBB query(box, probe, SCheckCollisionWithOBB::kKeepTesting);
    bool blocked = GetCollisionData(query, NODE_NO_VERTICAL_COLLISION) > 0;
    if (blocked && query.secondContactValue > kLeastContactValue && query.secondContactValue < 1.0f + kTolerance) {
        const float depth = (1.0f - query.contactTime) * probe.z;
        blocked = (m_collisionCheckMode & COLLISION_KNEE_HEIGHT) && std::fabs(depth) >= m_kneeHeight;
        to.z = blocked ? from.z : to.z - depth;
        m_baseVelocity = kZeroVector;
    }
    CheckBaseAltitude(to);
    return blocked;
}

/// Pulls the object back out of what it runs into, and slides it along a single obstacle. True when it hit any.
bool CMotionObject::CheckHorizontalCollision(COBBox box, const CVector3& from, CVector3& to, bool verticalBlocked) const
{
    const CVector3 move(to.x - from.x, to.y - from.y, 0.0f);
    if (move.Equal(kZeroVector))
        return false;

    // What is lower than the knee passes under the box.
    if (!verticalBlocked && (m_collisionCheckMode & COLLISION_KNEE_HEIGHT)) {
        if (const float halfHeight = box.GetAxisLength(kUpAxis) - m_kneeHeight; Verify(halfHeight > 0.0f))
            box.SetAxisLength(kUpAxis, halfHeight);
    }
    box.Move(move);
    CVector3 probe = move;
    if (!GetContactVectorWithBox(box, probe))
        return false;

    SCheckCollisionWithOBB query(box, probe, SCheckCollisionWithOBB::kKeepTesting);
    const int hits = GetCollisionData(query, NODE_NO_HORIZONTAL_COLLISION);
    if (hits == 0 || query.secondContactValue <= kLeastContactValue || query.secondContactValue >= 1.0f)
        return hits > 0;

    const CVector3 heading = move.Normalized();
    const float back = probe.Length(false) * (1.0f - query.contactTime) * kPullBackFactor;
    CVector3 slide = (to - from).GetReflectedParallelVector(query.normal);
    slide.z = 0.0f;
    to -= heading * back;
    if (hits == 1 && !slide.Equal(kZeroVector)) {
        const float slant = 1.0f - std::fabs(query.normal.DotProduct(heading));
        to += slide.Normalized() * (back * (slant > kFullSlideSlant ? 1.0f : slant));
    }
    return true;
}

} // namespace zarn

/*
 * Keeps an object's position, rotation and scale relative to its parent and builds a relative and
 * a world matrix from them. Writes go through SetMotionData, which converts world or laid-out
 * vectors to the stored form before RecalcMatrix builds the relative matrix and messages the
 * owner. CalcWorldMatrix then multiplies in the parent's matrix, and world reads show a write only
 * after that. Layout, adjustment, area boxes and values waiting for a parent rectangle or a camera
 * share a block made on first use. Velocities, destinations, timers and forces go to a motion
 * part, also made on demand, which Run drives.
 */
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/LayoutObject.h"
#include "Main/GraphicFramework/Scene/Spatial/MotionObject.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace zarn {
namespace {

constexpr char kSection[] = "CPositionObject";
// LoadProperty compares a section's version with this one to decide whether the adjustment flag
// follows the layout flag.
constexpr char kVersion[] = "CPositionObject-2";

/// What SetAdjustOriginData has given. By default it changes nothing.
struct SAdjustment {
    CVector3 position;
    CVector3 rotation;
    CVector3 scale = kOneVector;

    // Lets SetAdjustOriginData drop an adjustment that no longer does anything, so that it is
    // neither applied nor saved.
    bool IsNeutral() const
    {
        return position.Equal(kZeroVector) && rotation.Equal(kZeroVector) && scale.Equal(kOneVector);
    }
};

/// The single vectors that a type sets, in order. None for the integrator's types.
std::span<const MotionType> GetPlaceTypes(MotionType type)
{
    using enum MotionType;
    // The order must match the enum values 0 to 5, because a single type is looked up by its
    // number, and the first and last three are handed out as the local and the world row.
    static constexpr MotionType kSingles[] = {Position, Rotation, Scale, WorldPosition, WorldRotation, WorldScale};
    static constexpr MotionType kStored[] = {StoredPosition};
    const auto local = std::span(kSingles).first<3>();
    const auto world = std::span(kSingles).last<3>();

    switch (type) {
    case All:
        return local;
    case WorldAll:
        return world;
    case PositionRotation:
        return local.first<2>();
    case WorldPositionRotation:
        return world.first<2>();
    case StoredPosition:
        return kStored;
    default:
        // WorldScale is 5 and finds the last entry, while Velocity is 9 and falls through to the
        // empty span. A negative number becomes a huge index and falls through too.
        if (const auto index = static_cast<size_t>(type); index < std::size(kSingles))
            return {&kSingles[index], 1};
        return {};
    }
}

/// True when the difference is large enough to count as a change.
bool Replace(CVector3& stored, const CVector3& value)
{
    // The new value is stored even when it is too close to the old one to count, so only the
    // matrices stay as they were.
    return !std::exchange(stored, value).Equal(value);
}

/// An up vector that is not parallel to the one given.
CVector3 TurnAside(const CVector3& up)
{
    // (x, y, z) becomes (y, -x, 0), whose dot product with the original is xy - xy = 0. A vertical
    // up would give a zero vector that way, so (0, 0, 1) takes the other branch and becomes (1, 0,
    // 0).
    if (!IsNearZero(up.x) || !IsNearZero(up.y))
        return {up.y, -up.x, 0.0f};
    return {up.z, 0.0f, -up.x};
}

} // namespace

// State that many objects can do without. Code that only reads it tests m_extras for null first,
// and code that writes goes through Extras(), which creates it.
struct CPositionObject::SExtras {
    // Stands in for the parent's matrix when CalcWorldMatrix is called without one.
    std::optional<CMatrix4> fakeParentMatrix;
    std::optional<SAdjustment> adjustment;
    std::vector<CBox> areaBoxes;

    std::optional<CVector3> pendingOrigin; ///< A laid-out position that waits for a parent rectangle.
    CGeneralID<1000> pendingCamera;        ///< Whose matrix `pendingWorldPosition` waits for.
    CVector3 pendingWorldPosition;
    std::unique_ptr<CLayoutObject> layout; ///< Only objects placed against their parent's rectangle have one.
};

CPositionObject::CPositionObject(int foid, CDataStorage* properties) : CFunctionObject(foid)
{
    LoadProperty(properties);
}

CPositionObject::CPositionObject(const CPositionObject* source) : CFunctionObject(source) {}

// Defined here because SExtras is complete only in this file, and destroying the owned block needs
// the complete type.
CPositionObject::~CPositionObject() = default;

CReferenceGuard<CFunctionObject> CPositionObject::CloneBody() const
{
    return MakeReference<CPositionObject>(this);
}

// Allocates the block if there is none yet. Don't call it merely to look something up; test
// m_extras instead.
CPositionObject::SExtras& CPositionObject::Extras()
{
    if (!m_extras)
        m_extras = std::make_unique<SExtras>();
    return *m_extras;
}

// Null means that the stored position is already the final one relative to the parent.
CLayoutObject* CPositionObject::Layout() const
{
    return m_extras ? m_extras->layout.get() : nullptr;
}

// Null when there is no parent or the parent has no position component, so callers must test it.
CPositionObject* CPositionObject::GetParentPosition() const
{
    return PositionOf(ParentOf(GetOwner()));
}

Result CPositionObject::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    // A motion part loaded by the constructor was created before there was an owner to run it, so
    // the run is requested again here with the owner passed in.
    NeedToRun(owner);
    return CFunctionObject::AttachTo(owner);
}

Result CPositionObject::DetachFrom(CBase* owner)
{
    // The destination is given up while the component is still attached. The motion part itself
    // stays.
    if (m_motion)
        m_motion->ResetDestination();
    return CFunctionObject::DetachFrom(owner);
}

// Properties

Result CPositionObject::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;

    const bool adjusted = m_extras && m_extras->adjustment;
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    // LoadProperty reads these values in exactly this order. The flags tell it which parts to
    // create before they load their own data, and the adjustment's vectors follow only when the
    // last flag is true.
    section << m_position << m_rotation << m_scale << (m_motion != nullptr) << (Layout() != nullptr) << adjusted;
    if (adjusted)
        section << m_extras->adjustment->position << m_extras->adjustment->rotation << m_extras->adjustment->scale;

    if (m_motion)
        m_motion->SaveProperty(storage);
    if (CLayoutObject* layout = Layout())
        layout->SaveProperty(storage);
    return RESULT_OK;
}

Result CPositionObject::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;

    const CDeletionPin pin;
    STRING version;
    if (CParamSet* section = storage->ReadSection(kSection, &version)) {
        *section >> m_position >> m_rotation >> m_scale;
        // The flags only create the parts. Their contents are read further down, once this section
        // is finished.
        if (section->Read<bool>())
            CreateMotionData();
        GetLayoutObject(section->Read<bool>());
        // The version is tested first, so that the flag is read only from sections recent enough
        // to hold it.
        if (version >= kVersion && section->Read<bool>()) {
            SAdjustment& adjustment = Extras().adjustment.emplace();
            *section >> adjustment.position >> adjustment.rotation >> adjustment.scale;
        }
    }

    if (m_motion)
        m_motion->LoadProperty(storage);
    if (CLayoutObject* layout = Layout())
        layout->LoadProperty(storage);
    // Comes last, since the layout and the adjustment just loaded both take part in the relative
    // matrix.
    RecalcMatrix();
    return RESULT_OK;
}

// The place

void CPositionObject::SetMatViewCoord(bool windowCoordinates)
{
    // The flag is stored in any case, but only an object with a layout has its matrix rebuilt for
    // it.
    if (std::exchange(m_matViewCoord, windowCoordinates) != windowCoordinates && Layout())
        RecalcMatrix();
}

// The parent matrix and rectangle matter only for Position, and only with a layout. Local rotation
// and scale come back as stored, without the adjustment, whereas the world values are taken from
// the matrix and include it.
CVector3 CPositionObject::GetMotionData(MotionType type, const CMatrix4* parentMatrix, const CRect4* parentRect)
{
    switch (type) {
    case MotionType::Position:
        return GetLaidOutPosition(parentMatrix, parentRect);
    case MotionType::StoredPosition:
        return m_position;
    case MotionType::Rotation:
        return m_rotation;
    case MotionType::Scale:
        return m_scale;
    case MotionType::WorldPosition:
        return m_worldMatrix.GetPosition();
    case MotionType::WorldRotation:
        return m_worldMatrix.GetRotation();
    case MotionType::WorldScale:
        return m_worldMatrix.GetScale();
    default:
        // The integrator refuses the types that cannot be read.
        return Verify(m_motion) ? m_motion->GetMotionData(type) : kZeroVector;
    }
}

// Returns true when the place has changed, and always for the integrator's types once the check is
// passed. With `recalcNow` false the caller has to call RecalcMatrix itself, or the matrices keep
// the old place.
bool CPositionObject::SetMotionData(MotionType type, std::span<const CVector3> vectors, bool recalcNow)
{
    const auto placeTypes = GetPlaceTypes(type);
    // All needs three vectors and PositionRotation two; more are ignored. The integrator's types
    // give an empty list, so the separate test for emptiness is what protects front() below.
    if (!Verify(!vectors.empty() && vectors.size() >= placeTypes.size()))
        return false;

    const CDeletionPin pin;
    if (placeTypes.empty()) {
        CreateMotionData().SetMotionData(type, vectors.front());
        return true;
    }

    bool changed = false;
    // `|=` does not short-circuit, so the remaining vectors are stored even after one has reported
    // a change.
    for (size_t i = 0; i < placeTypes.size(); ++i)
        changed |= SetPlace(placeTypes[i], vectors[i]);
    if (changed && recalcNow)
        RecalcMatrix();
    return changed;
}

bool CPositionObject::SetPlace(MotionType type, const CVector3& vector)
{
    switch (type) {
    case MotionType::Position:
        // m_position holds the place before the layout, so a laid-out position has to be converted
        // back first.
        return Replace(m_position, GetOriginPosition(vector));
    case MotionType::Rotation:
        return Replace(m_rotation, vector);
    case MotionType::Scale:
        // Compared exactly: between small scales the tolerance is a large factor.
        return std::exchange(m_scale, vector) != vector;
    case MotionType::WorldPosition:
        return SetWorldPosition(vector);
    // The world scale is kept while the rotation is replaced, and the relative rotation is read
    // from the resulting matrix. WorldScale does the same with the roles swapped. Without a
    // parent, world and relative values are the same.
    case MotionType::WorldRotation: {
        const CPositionObject* parent = GetParentPosition();
        return Replace(m_rotation,
                       parent ? MakeRelativeMatrix(*parent, vector, m_worldMatrix.GetScale()).GetRotation() : vector);
    }
    case MotionType::WorldScale: {
        const CPositionObject* parent = GetParentPosition();
        return Replace(m_scale,
                       parent ? MakeRelativeMatrix(*parent, m_worldMatrix.GetRotation(), vector).GetScale() : vector);
    }
    default:
        // This value is already in the form before the layout. A laid-out position still waiting
        // would otherwise overwrite it in GetLaidOutPosition.
        ClearPendingOrigin();
        return Replace(m_position, vector);
    }
}

bool CPositionObject::SetWorldPosition(const CVector3& position)
{
    const CPositionObject* parent = GetParentPosition();
    // The parent's matrix can be used directly unless this object is in window coordinates and its
    // parent is not. In that case the position waits for RecalcMatrixForDifferentCoordinate.
    if (!parent || !m_matViewCoord || parent->m_matViewCoord)
        return Replace(m_position, CalcPositionFromParentMatrix(position, parent ? &parent->m_worldMatrix : nullptr));

    // Only a camera knows where in the window the parent is.
    if (const CWindowManagerBase* windowManager = GetWindowManager(GetOwner()->GetGlobalData())) {
        Extras().pendingCamera = windowManager->GetCurrentCamera();
        Extras().pendingWorldPosition = position;
    } else {
        m_position = position;
    }
    // Nothing is reported as changed, so this write alone does not make SetMotionData rebuild the
    // matrix.
    return false;
}

/// The relative matrix that gives the object this rotation and scale in the world, where it stands.
CMatrix4 CPositionObject::MakeRelativeMatrix(const CPositionObject& parent, const CVector3& rotation,
                                             const CVector3& scale) const
{
    CMatrix4 world;
    world.SetMatrix(GetWorldPosition(), rotation, scale);
    // CalcWorldMatrix computes world = parent * relative, so relative = inverse(parent) * world.
    return parent.m_worldMatrix.Invert() * world;
}

// Replaces one of the three parts and keeps the other two. The matrices are not touched here, so
// the result shows after the next RecalcMatrix.
void CPositionObject::SetAdjustOriginData(MotionType type, const CVector3& adjustment)
{
    SAdjustment adjusted = m_extras ? m_extras->adjustment.value_or(SAdjustment()) : SAdjustment();
    if (type == MotionType::Position)
        adjusted.position = adjustment;
    else if (type == MotionType::Rotation)
        adjusted.rotation = adjustment;
    else if (Verify(type == MotionType::Scale))
        adjusted.scale = adjustment;

    if (!adjusted.IsNeutral())
        Extras().adjustment = adjusted;
    else if (m_extras)
        m_extras->adjustment.reset();
}

CBox CPositionObject::GetWorldBox(const CBox& local) const
{
    // A stamp names one world matrix of one component. The box is compared by its bytes, as Projected reads them; a
    // padding byte that differs costs one projection more.
    struct SLast {
        uint64_t worldStamp = 0;
        CBox local;
        CBox world;
    };
    // One entry per thread serves all objects, so no lock is needed. It pays when the same box is
    // asked for repeatedly; two objects asked in turn are projected each time.
    thread_local SLast last;
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): a box is the same only bit for bit.
    if (last.worldStamp != m_worldStamp || std::memcmp(&last.local, &local, sizeof(CBox)) != 0)
        last = {m_worldStamp, local, local.Projected(m_worldMatrix)};
    return last.world;
}

// Matrices

void CPositionObject::RecalcMatrix(bool notify, const CMatrix4* parentMatrix, const CRect4* parentRect)
{
    // Builds the relative matrix only. With `notify` false the owner hears nothing, and the world
    // matrix stays out of date until CalcWorldMatrix runs.
    const CDeletionPin pin;
    const CVector3 position = GetLaidOutPosition(parentMatrix, parentRect);
    if (m_extras && m_extras->adjustment) {
        // Offset and turn are added and the factor is multiplied per axis: a scale of (2, 2, 2)
        // with a factor of (0.5, 1, 1) gives (1, 2, 2). The stored vectors stay unadjusted, so
        // applying this on every call does not accumulate.
        const auto& [offset, turn, factor] = *m_extras->adjustment;
        m_relativeMatrix.SetMatrix(position + offset, m_rotation + turn,
                                   {m_scale.x * factor.x, m_scale.y * factor.y, m_scale.z * factor.z});
    } else {
        m_relativeMatrix.SetMatrix(position, m_rotation, m_scale);
    }

    if (notify && GetOwner())
        NotifyMatrixChanged(*GetOwner());
}

void CPositionObject::NotifyMatrixChanged(CBase& owner) const
{
    owner.MessageProc({}, MSG_CALC_WORLD_MATRIX, nullptr);
    if (m_matViewCoord && !m_ignoreRecalcWholeBoundingArea)
        PostRecalcBoundingRect(ParentOf(&owner));
}

void CPositionObject::CalcWorldMatrix(const CMatrix4* parentMatrix)
{
    if (!parentMatrix) {
        // Without a parent matrix the fake one takes its place, and without that the relative
        // matrix is the world matrix.
        const bool faked = m_extras && m_extras->fakeParentMatrix;
        m_worldMatrix = faked ? *m_extras->fakeParentMatrix * m_relativeMatrix : m_relativeMatrix;
    } else {
        // A laid-out position depends on the parent's matrix, so the relative matrix is rebuilt
        // before it is used. No notification is sent, because the world matrix is being calculated
        // right here.
        if (Layout())
            RecalcMatrix(false, parentMatrix);
        m_worldMatrix = *parentMatrix * m_relativeMatrix;
    }
    // Renewed once the matrix is written: whatever the layout above read and kept went with the matrix before.
    m_worldStamp = NewChangeStamp();
}

void CPositionObject::SetFakeParentMatrix(const CMatrix4& matrix, const CRect4* rect)
{
    std::optional<CMatrix4>& fake = Extras().fakeParentMatrix;
    // Must be compared before the new matrix is stored. A rectangle counts as a change for an
    // object with a layout, since it can move the object under an unchanged matrix. If nothing
    // changed, the relative matrix is still rebuilt, but without notifying.
    const bool changed = fake != matrix || (rect && Layout());
    fake = matrix;
    ClearPendingOrigin();
    RecalcMatrix(changed, &*fake, rect);
}

void CPositionObject::RecalcMatrixForDifferentCoordinate(const CGeneralID<1000>& camera, const CMatrix4& matrix)
{
    const CDeletionPin pin;
    // Only the camera noted by SetWorldPosition may resolve the waiting position. Clearing it
    // first makes the position apply once, so that later calls don't undo newer writes.
    if (m_extras && !camera.IsNull() && camera == m_extras->pendingCamera) {
        m_extras->pendingCamera = {};
        m_position = CalcPositionFromParentMatrix(m_extras->pendingWorldPosition, &matrix);
    }
    RecalcMatrix(false, &matrix);
}

// Layout

CLayoutObject* CPositionObject::GetLayoutObject(bool create)
{
    // With `create` false this is a mere lookup and may return null.
    if (create && !Layout())
        Extras().layout = std::make_unique<CLayoutObject>(this);
    return Layout();
}

CVector3 CPositionObject::GetLaidOutPosition(const CMatrix4* parentMatrix, const CRect4* parentRect)
{
    if (!Layout())
        return m_position;

    const CDeletionPin pin;
    if (m_extras && m_extras->pendingOrigin) {
        // Tries the waiting conversion again. The value is copied because GetOriginPosition resets
        // the optional that holds it before using its argument.
        const CVector3 origin = GetOriginPosition(CVector3(*m_extras->pendingOrigin));
        // GetOriginPosition has put it back, so the rectangle is still missing. The provisional
        // result is returned, but not stored in m_position.
        if (m_extras->pendingOrigin)
            return origin;
        m_position = origin;
    }
    return Layout()->GetLayoutPosition(m_position, parentMatrix, parentRect);
}

// The inverse of the layout: finds the stored position that would be laid out at `laidOut`. When
// the layout cannot tell yet, the value is kept as pending and the returned origin is provisional.
// The argument must not refer to the pending value itself, which is cleared before it is read.
CVector3 CPositionObject::GetOriginPosition(const CVector3& laidOut)
{
    if (!Layout())
        return laidOut;

    // Cleared first: the conversion may resize the object, which lays it out again.
    const CDeletionPin pin;
    ClearPendingOrigin();
    bool ok = true;
    const CVector3 origin = Layout()->GetOriginPosition(laidOut, ok);
    if (!ok)
        Extras().pendingOrigin = laidOut;
    return origin;
}

void CPositionObject::ClearPendingOrigin()
{
    if (m_extras)
        m_extras->pendingOrigin.reset();
}

CVector3 CPositionObject::CalcPositionFromParentMatrix(const CVector3& position, const CMatrix4* parentMatrix)
{
    // With an unrotated, unscaled parent at (10, 0, 0), the world position (12, 0, 0) becomes (2,
    // 0, 0), which is then taken back through the layout. Without a matrix the position is
    // returned as it is, and the layout is not consulted.
    return parentMatrix ? GetOriginPosition(parentMatrix->Invert() * position) : position;
}

// The object as an eye

Result CPositionObject::CheckUpVector(const CVector3& eye, const CVector3& target, const CVector3& up)
{
    // A cosine near 1 or -1 means that up lies along the line of sight and leaves the roll
    // undefined, as when looking straight down with z as up.
    const float cosine = (target - eye).Normalized().DotProduct(up.Normalized());
    return IsNearEqual(std::fabs(cosine), 1.0f) ? RESULT_FAIL : RESULT_OK;
}

// The object looks along its x axis with z as up. `target` is also an input: its distance from the
// eye is kept, so a target 5 units away ends up 5 units ahead.
void CPositionObject::GetEyeTargetUp(CVector3& eye, CVector3& target, CVector3& up, bool fixedUp) const
{
    const CVector3 ownUp = m_worldMatrix.TransformDirection(kAxisZ).Normalized();
    const CVector3 forward = m_worldMatrix.TransformDirection(kAxisX).Normalized();

    eye = GetWorldPosition();
    const float distance = (target - eye).Length();
    // A target that coincides with the eye gives no distance, so 1 is used to keep the direction
    // usable.
    target = eye + forward * (IsNearZero(distance) ? 1.0f : distance);
    up = fixedUp && IsSucceeded(CheckUpVector(eye, target, kAxisZ)) ? kAxisZ : ownUp;
    Verify(IsSucceeded(CheckUpVector(eye, target, up)));
}

Result CPositionObject::SetEyeTargetUp(const CVector3& eye, const CVector3& target, const CVector3& up, bool local)
{
    CVector3 position = eye;
    LocateInBox(target, eye, position);
    // The area boxes may have moved the eye onto the target. There is no direction to turn to
    // then, so only the position is set and the rotation stays.
    if (position.Equal(target)) {
        SetMotionData(local ? MotionType::Position : MotionType::WorldPosition, position);
        return RESULT_OK;
    }

    // Looking straight down with up (0, 0, 1) fails the check, and TurnAside supplies (1, 0, 0)
    // instead.
    const CVector3 usableUp = IsSucceeded(CheckUpVector(position, target, up)) ? up : TurnAside(up);
    Verify(IsSucceeded(CheckUpVector(position, target, usableUp)));
    const CVector3 place[] = {position, (target - position).ConvertToAngleVector(usableUp)};
    SetMotionData(local ? MotionType::PositionRotation : MotionType::WorldPositionRotation, place);
    return RESULT_OK;
}

void CPositionObject::AddAreaBox(const CBox& box)
{
    Extras().areaBoxes.push_back(box);
}

void CPositionObject::ClearAreaBox()
{
    if (m_extras)
        m_extras->areaBoxes.clear();
}

// Leaves `out` as it is when `to` lies in one of the boxes or when no box is hit, so the caller
// must fill it beforehand. Otherwise it gets the hit with the largest fraction: of hits at 0.3 and
// 0.7, the one at 0.7.
void CPositionObject::LocateInBox(const CVector3& from, const CVector3& to, CVector3& out) const
{
    if (!m_extras || std::ranges::any_of(m_extras->areaBoxes, [&](const CBox& box) { return box.IsIn(to); }))
        return;

    // Below any fraction from 0 up, so that a hit right at the start still counts.
    float farthest = -1.0f;
    CVector3 exit = out;
    for (const CBox& box : m_extras->areaBoxes) {
        CVector3 hit;
        float fraction = 0.0f;
        if (box.CollideWithLine2(from, to, hit, fraction) && fraction > farthest) {
            farthest = fraction;
            exit = hit;
        }
    }
    out = exit;
}

// Motion

CMotionObject& CPositionObject::CreateMotionData()
{
    if (!m_motion) {
        m_motion = std::make_unique<CMotionObject>(*this);
        // Must follow the creation, because NeedToRun does nothing while there is no motion part.
        NeedToRun(GetOwner());
    }
    return *m_motion;
}

void CPositionObject::NeedToRun(CBase* owner)
{
    if (m_motion)
        RequestRun(owner, RUN_MOTION, true, this);
}

void CPositionObject::Run(const SRunTimeData& time)
{
    if (m_motion)
        m_motion->Run(m_motionByContentsTime ? time.scaled : time.raw);
}

void CPositionObject::Stop()
{
    if (m_motion)
        m_motion->Stop(true);
}

// Either starts an approach to the target or, with `copyTarget`, takes over its world place at
// once along with its motion. False after a copy means that neither object has a motion part, so
// no motion was copied.
bool CPositionObject::SetDestination(CPositionObject* target, bool copyTarget, uint32_t mode, float easeTime)
{
    if (!Verify(target))
        return false;
    if (!copyTarget) {
        CreateMotionData().SetDestination(*target, mode, easeTime);
        return true;
    }

    const CDeletionPin pin;
    const CMatrix4& world = target->m_worldMatrix;
    const CVector3 place[] = {world.GetPosition(), world.GetRotation(), world.GetScale()};
    SetMotionData(MotionType::WorldAll, place);
    if (!m_motion && !target->m_motion)
        return false;

    // An approach of its own would pull the object away from the place just copied, so it is
    // dropped before the target's motion is taken over.
    CreateMotionData().ResetDestination();
    if (target->m_motion)
        m_motion->CopyData(*target->m_motion);
    return true;
}

CVector3 CPositionObject::GetDestination(MotionType type) const
{
    return Verify(m_motion) ? m_motion->GetDestination(type) : kZeroVector;
}

void CPositionObject::SetTimer(uint32_t interval)
{
    CreateMotionData().SetTimer(interval);
}

// Does not create a motion part, unlike SetTimer: without one there is no timer to reset.
// ResetForce works the same way.
void CPositionObject::ResetTimer()
{
    if (m_motion)
        m_motion->ResetTimer();
}

void CPositionObject::SetForce(const CGeneralID<1000>& id, const CForceInfo& force)
{
    CreateMotionData().SetForce(id, force);
}

void CPositionObject::ResetForce(const CGeneralID<1000>& id)
{
    if (m_motion)
        m_motion->ResetForce(id);
}

} // namespace zarn

/*
 * Gives a scene object its region in the block index, its culling, its answers to collision
 * queries, and optional steering. MessageProc takes the culling and collision messages itself and
 * leaves the others to the base class. Culling ends in CullForPass, which tests the bounds and
 * enters the object in the camera's list. Collision queries are moved into the object's own space
 * and answered by the render object or the bounds. Controller and look-at target share one
 * steering record that is made on first use, and InnerRun drives both. After a move, CalcOtherData
 * renews first the box and then the region.
 */
#include "Main/GraphicFramework/Scene/World/3DObject.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Include/Prefetch.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/GraphicFramework/Scene/World/BaseController.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithOBB.h"

#include <cmath>
#include <utility>

namespace zarn {

namespace {

constexpr int kMotionMessages[] = {MSG_MOVING_STARTED, MSG_MOVING, MSG_MOVING_STOPPED, MSG_COLLIDED, MSG_COLLIDED_2};
constexpr PostHandleOrder kAnimationFinishedOrder = 0;
constexpr uint8_t kMirrorClipPlane = 0;

/// The bounds' Culling, or what it answered last time for the same view, bounds and world matrix. The box that
/// `data` receives is empty before.
bool TestBounds(const CBoundingInterface& bounding, const SCullingData& data, uint64_t view, uint64_t place,
                CCullList::SCullMemo* memo)
{
    // A stamp of zero cannot identify a state, so nothing is remembered for it and the bounds are
    // asked directly.
    const uint64_t bounds = bounding.GetCullingStamp();
    if (!memo || view == 0 || bounds == 0)
        return bounding.Culling(&data);
    if (memo->Holds(view, bounds, place)) {
        // The box is handed back for a visible object only, as a hidden one never reaches the
        // camera's list.
        if (memo->visible)
            *data.projected = memo->projected;
        return memo->visible;
    }
    // Both answers are kept, so a hidden object is also spared the test until the view, the bounds
    // or the matrix gets another stamp.
    const bool visible = bounding.Culling(&data);
    *memo = {view, bounds, place, visible, *data.projected};
    return visible;
}

} // namespace

// Life

C3DObject::C3DObject(CGlobalData* context, int foid, CDataStorage* properties)
    : CGraphicObject(context, foid, properties)
{
    C3DObject::LoadProperty(properties);
}

// Takes over neither controller nor look-at target from the source.
C3DObject::C3DObject(const C3DObject* source) : CGraphicObject(source) {}

C3DObject::~C3DObject() = default;

CReferenceGuard<CFunctionObject> C3DObject::CloneBody() const
{
    return MakeReference<C3DObject>(this);
}

void C3DObject::Initialize()
{
    CGraphicObject::Initialize();
    if (Verify(GetPositionObject()))
        GetPositionObject()->SetMatViewCoord(false);
    // A block component that is already there is kept.
    if (!m_block)
        CreateComponent(FOID_BLOCK_OBJECT, FOID_BLOCK_OBJECT);

    for (const int message : kMotionMessages)
        RegisterMessageProc(message, this, &C3DObject::SendToOwner);
    RegisterMessageProc(MSG_RECALC_REGION, this, &C3DObject::RecalcRegion);
    RegisterPostHandler(MSG_ANIMATION_FINISHED, kAnimationFinishedOrder, this, &C3DObject::SendToOwner, GetHandlerKey(),
                        HandleType::IfUnhandled);
}

CFunctionObject* C3DObject::ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component)
{
    // The block component is the one slot that this class adds; other kinds go on to the base
    // class.
    if (foid == FOID_BLOCK_OBJECT)
        return GeneralManageMemberFunctionObject(m_block, mode, component);
    return CGraphicObject::ManageMemberFunctionObject(mode, foid, component);
}

Result C3DObject::LoadProperty(CDataStorage* storage)
{
    const CDeletionPin pin;
    // Loads a controller that exists but creates none. A class that needs one asks for it through
    // SetController, as C3DLight does.
    if (CBaseController* controller = storage ? GetController() : nullptr)
        controller->LoadProperty(storage);
    return CGraphicObject::LoadProperty(storage);
}

Result C3DObject::SaveProperty(CDataStorage* storage) const
{
    if (const CBaseController* controller = storage ? GetController() : nullptr)
        controller->SaveProperty(storage);
    return CGraphicObject::SaveProperty(storage);
}

Result C3DObject::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CDeletionPin pin;
    switch (message) {
    case MSG_CULLING:
        return Culling(sender, message, data);
    case MSG_CHECK_LINE_COLLISION:
        return CheckCollisionWithLine(data);
    case MSG_CHECK_OBB_COLLISION:
        return CheckCollisionWithOBB(data);
    default:
        return CGraphicObject::MessageProc(sender, message, data);
    }
}

// The controller and the look-at target

std::unique_ptr<CBaseController> C3DObject::CreateController(CDataStorage* properties)
{
    return std::make_unique<CBaseController>(GetGlobalData(), properties, this);
}

// For classes whose section only makes sense together with the position, such as a light's target.
// The result is null if the storage lacks the section.
CParamSet* C3DObject::ReadSectionAfterPosition(CDataStorage& storage, std::string_view section, STRING& version)
{
    if (CPositionObject* position = GetPositionObject())
        position->LoadProperty(&storage);
    return storage.ReadSection(section, &version);
}

// Objects that are never steered carry just an empty pointer.
C3DObject::SSteering& C3DObject::Steering()
{
    if (!m_steering)
        m_steering = std::make_unique<SSteering>();
    return *m_steering;
}

void C3DObject::SetController(bool create, CDataStorage* properties)
{
    if (!create) {
        // The controller's own code may be what is running now, from MouseEvent, KeyEvent or
        // InnerRun, so it is given to CDeletionPin::Free and not destroyed by a plain reset.
        if (m_steering)
            CDeletionPin::Free(std::move(m_steering->controller));
    } else if (CBaseController* controller = GetController()) {
        controller->LoadProperty(properties);
    } else {
        // Built completely before it is stored, so GetController does not find it while
        // CreateController is at work.
        std::unique_ptr<CBaseController> created = CreateController(properties);
        Steering().controller = std::move(created);
    }
}

Result C3DObject::MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    CBaseController* controller = GetController();
    // Without a controller the event counts as not handled, and so falls through to the base class
    // just as if a controller had refused it.
    const Result result = controller ? controller->MessageProc(sender, message, data) : RESULT_NOT_HANDLED;
    if (IsFailed(result))
        return CGraphicObject::MouseEvent(sender, message, data);
    // Sent only after the controller has accepted the mouse event. KeyEvent sends nothing of the
    // kind.
    if (CMainManager* manager = GetMainManager())
        manager->SendMessage(GetID(), sender, MSG_START_CONTROL);
    return result;
}

Result C3DObject::KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    CBaseController* controller = GetController();
    const Result result = controller ? controller->MessageProc(sender, message, data) : RESULT_NOT_HANDLED;
    return IsSucceeded(result) ? result : CGraphicObject::KeyEvent(sender, message, data);
}

// An empty target ends the following. It does not create a steering record just to clear it.
void C3DObject::SetLookatTarget(const CGeneralID<1000>& target, const SLookAtData& data)
{
    if (!target.IsNull())
        Steering().lookAt = SLookAt{target, data.matrix};
    else if (m_steering)
        m_steering->lookAt.reset();
    // The run request is held only as long as there is a target.
    RequestRun(this, RUN_LOOK_AT, !target.IsNull(), this);
}

Result C3DObject::InnerRun(const SRunTimeData& time)
{
    CGraphicObject::InnerRun(time);
    // The run bit is tested as well, because InnerRun may have been called for the look-at target
    // alone. The raw time is in milliseconds, so 16 becomes 0.016 seconds.
    if (CBaseController* controller = GetController(); controller && (GetRunBits() & RUN_CONTROLLER))
        controller->Run(static_cast<float>(time.raw) * kSecondsPerMillisecond);
    // After the controller, so that the object faces its target from the place it has just been
    // moved to.
    if (m_steering && m_steering->lookAt)
        FaceLookAtTarget();
    return RESULT_OK;
}

void C3DObject::FaceLookAtTarget()
{
    CPositionObject* position = GetPositionObject();
    const SLookAt& lookAt = *m_steering->lookAt;
    // Looked up by ID on each run, since the target may have gone in the meantime. The object then
    // keeps its last direction.
    const CPositionObject* target = PositionOf(FindObject(GetGlobalData(), lookAt.target));
    if (!position || !target)
        return;
    // The matrix from SetLookatTarget shifts the point that is looked at; an identity matrix means
    // the target's own position.
    const CVector3 point = lookAt.offset * target->GetWorldPosition();
    SetTargetPos(point);
    // The object's own position goes in unchanged, so this turns the object without moving it.
    position->SetEyeTargetUp(position->GetWorldPosition(), point, kAxisZ, false);
}

// The place

void C3DObject::PrefetchForRun(int depth) const
{
    CGraphicObject::PrefetchForRun(depth);
    if (depth == 0)
        PrefetchObject(m_block.Get());
}

void C3DObject::CalcOtherData()
{
    // The block component is read last, and seldom lies in the cache when many objects move: its load overlaps the box.
    PrefetchObject(m_block.Get());
    if (CBoundingInterface* bounding = GetBoundingInterface())
        bounding->Calc3DBox();
    // With message 0 only the object's own region is renewed, and the owner is not told.
    RecalcRegion(GetID(), 0, nullptr);
    CGraphicObject::CalcOtherData();
}

Result C3DObject::RecalcRegion(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (m_block)
        m_block->CalcRegion();
    // Only a real message is passed on, and only by an object that is a component of its owner.
    if (message == MSG_RECALC_REGION && IsComponentOfOwner())
        SendToOwner(sender, message, data);
    return RESULT_OK;
}

void C3DObject::PlaceIn2D(const CRect4& rect)
{
    const CDeletionPin pin;
    const CGraphicNodeObject* node = GetNodeObject();
    CBoundingInterface* bounding = GetBoundingInterface();
    CBox box;
    if (!bounding || !Verify(node && node->IsDifferentCoord(node->GetParentOwner())) ||
        !bounding->GetRealBox(box, true))
        return;

    const CBox area = rect;
    // The smaller ratio keeps the proportions and lets the whole box fit. A box with radii 2 and 1
    // in a square with radius 100 gives 50 and 100, so the scale is 50. A box that is flat along
    // one axis gives infinity there, and the other axis decides.
    const float scale = std::fmin(area.GetRadius().x / box.GetRadius().x, area.GetRadius().y / box.GetRadius().y);
    CPositionObject* position = GetPositionObject();
    // Catches a box that is flat along both axes, for which neither ratio is finite.
    if (!Verify(position && std::isfinite(scale)))
        return;
    position->SetMotionData(MotionType::Scale, kOneVector * scale);
    position->SetMotionData(MotionType::WorldPosition, area.GetCenter() - box.GetCenter());
    bounding->SetViewRect({0, 0, rect.GetWidth(), rect.GetHeight()});
}

// Culling

Result C3DObject::Culling(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* data)
{
    C3DCamera* camera = PointerPayloadOf<C3DCamera>(data);
    if (!Verify(camera))
        return RESULT_BAD_DATA;
    // Being culled is a normal outcome, so the answer of CullingBody is not passed on as a failure
    // of the message.
    CullingBody(camera);
    return RESULT_OK;
}

Result C3DObject::CullingBody(C3DCamera* camera)
{
    // No memo is given, so the bounds are tested anew on this path.
    return CullForPass(*camera, GetCullingPass(GetGlobalData()));
}

SCullingPass C3DObject::GetCullingPass(CGlobalData* context)
{
    const CGraphicAPI* device = GetGraphicAPI(context);
    // Without a device the pass is neither for shadows nor clipped by a plane.
    if (!device)
        return {};
    return {device->HasEngineFlag(ENGINE_SHADOW_PASS | ENGINE_AMBIENT_PASS),
            device->GetClipPlaneInWorld(kMirrorClipPlane)};
}

// Success means that the object is now in the camera's list; each failure means that it was left
// out. The cheap tests on flags come first, and the test of the bounds comes last.
Result C3DObject::CullForPass(C3DCamera& camera, const SCullingPass& pass, CCullList::SCullMemo* memo)
{
    // A camera never enters itself in its own list.
    if (&camera == this || (GetNodeObject() && GetNodeObject()->HasFlag(NODE_NO_CULLING)))
        return RESULT_FAIL;
    if (pass.castingShadows && GetRenderObject() && GetRenderObject()->HasFlag(RENDER_NO_SHADOW))
        return RESULT_FAIL;

    // The sky and endless objects go in with an empty box.
    CBox projected;
    if (GetRenderOrderType(GetRenderOrder(false)) != RENDER_ORDER_SKY) {
        const CBoundingInterface* bounding = GetBoundingInterface();
        if (!bounding || !GetPositionObject())
            return RESULT_FAIL;
        const SCullingData view{.viewProjection = &camera.GetCurrentMatrix(MatrixType::ViewProjection),
                                .world = &GetPositionObject()->GetWorldMatrix(),
                                .projected = &projected,
                                .frustum = camera.GetCullingFrustum(),
                                .clipVolume = &camera.GetClipVolume(),
                                .clipPlane = pass.clipPlane};
        // An object that is always visible skips the test, so its projected box stays empty. The
        // stamp of the world matrix makes a remembered answer invalid once the object has moved.
        if (!bounding->HasFlag(BOUNDING_ALWAYS_VISIBLE) &&
            !TestBounds(*bounding, view, pass.view, GetPositionObject()->GetWorldMatrixStamp(), memo))
            return RESULT_FAIL;
    }
    camera.InsertCulledObject(this, projected);
    return RESULT_OK;
}

// Collision queries. An object that is scaled to nothing has no inverse matrix, and meets nothing.

Result C3DObject::CheckCollisionWithLine(CMessageData* data)
{
    auto* query = PayloadOf<SCheckCollisionWithLine>(data);
    if (!Verify(query))
        return RESULT_BAD_DATA;
    if (!GetPositionObject())
        return RESULT_NOT_HANDLED;
    const CMatrix4 toLocal = GetPositionObject()->GetWorldMatrix().Invert();
    if (toLocal == kZeroMatrix)
        return RESULT_FAIL;
    // Stored in the query because the render object and the bounds receive nothing but the query.
    query->localStart = toLocal * query->start;
    query->localEnd = toLocal * query->end;

    // One query can pass through many objects and keeps the nearest hit so far. If an earlier
    // object left 0.4, this one becomes the hit object only with a ratio below 0.4.
    const float ratioBefore = query->hitRatio;
    const CBoundingInterface* bounding = GetBoundingInterface();
    const bool boundsOnly = bounding && bounding->HasFlag(BOUNDING_ONLY_FOR_LINES);
    // An object that is tested by its bounds alone starts with the same answer as one whose body
    // has nothing to test, so both go on to the bounds below.
    Result result = boundsOnly ? RESULT_NOT_REACHED : CheckCollisionWithLineBody(query);
    if (result == RESULT_NOT_REACHED && bounding)
        result = bounding->CheckCollisionWithLine(query);

    if (IsSucceeded(result) && query->hitRatio < ratioBefore)
        query->hitObject = GetID();
    return result;
}

Result C3DObject::CheckCollisionWithLineBody(SCheckCollisionWithLine* query)
{
    // Without a render object the answer is the one that sends the caller on to the bounds.
    return GetRenderObject() ? GetRenderObject()->CheckCollisionWithLine(query) : RESULT_NOT_REACHED;
}

Result C3DObject::CheckCollisionWithOBB(CMessageData* data)
{
    auto* query = PayloadOf<SCheckCollisionWithOBB>(data);
    if (!Verify(query))
        return RESULT_BAD_DATA;
    if (!GetPositionObject())
        return RESULT_NOT_HANDLED;
    const CMatrix4& toWorld = GetPositionObject()->GetWorldMatrix();
    const CMatrix4 toLocal = toWorld.Invert();
    if (toLocal == kZeroMatrix)
        return RESULT_FAIL;
    // The body and the bounds both work in the object's own space, so this has to come before
    // either is asked.
    query->SetLocalData(toLocal);

    const CBoundingInterface* bounding = GetBoundingInterface();
    const bool overlapOnly = query->flags & SCheckCollisionWithOBB::kOverlapOnly;
    Result result;
    if (bounding && bounding->HasFlag(BOUNDING_ONLY_FOR_BOXES)) {
        result = bounding->CheckCollisionWithOBB(query, !overlapOnly);
    } else {
        const bool hasExtent = bounding && !bounding->HasFlag(BOUNDING_ALWAYS_VISIBLE);
        // A quick overlap test that spares the body's detailed one when the boxes do not even
        // touch. An object that is always visible has no extent to test, and goes straight to its
        // body.
        if (hasExtent && IsFailed(bounding->CheckCollisionWithOBB(query, false)))
            return RESULT_FAIL;
        result = CheckCollisionWithOBBBody(query);
        if (bounding && (result == RESULT_NOT_HANDLED || result == RESULT_NOT_REACHED)) {
            // The test above has already found the overlap, or the object has no limits, so a
            // query that wants no more is answered here.
            if (overlapOnly)
                return RESULT_OK;
            result = bounding->CheckCollisionWithOBB(query, true);
        }
    }
    // The result was worked out in the object's own space, while the caller expects world data. A
    // failed query has nothing to convert.
    if (IsSucceeded(result))
        query->ConvertResultToWorldData(toWorld);
    return result;
}

Result C3DObject::CheckCollisionWithOBBBody(SCheckCollisionWithOBB* query)
{
    return GetRenderObject() ? GetRenderObject()->CheckCollisionWithOBB(query) : RESULT_NOT_HANDLED;
}

} // namespace zarn

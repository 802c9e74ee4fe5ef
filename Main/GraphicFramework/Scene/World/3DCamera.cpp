/*
 * Keeps a camera's projection, view and combined matrices and its frustum in step with its
 * projection values and its position component. A placement goes into that component, and
 * CalcCameraData reads eye, target and up back from it before it builds the view matrix and the
 * frustum. A change of projection runs through CalcProjectionMatrix, which ends in the same step.
 * While a custom box is set, both leave the matrices alone. Loading, restoring and copying a
 * camera use these same setters, so the derived data follows.
 */
#include "Main/GraphicFramework/Scene/World/3DCamera.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Scene/Host/NestedMaterial.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/CameraController.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"

namespace zarn {

namespace {

constexpr const char* kSection = "C3DCamera";

// Each version is named for what it added. They compare as texts.
constexpr const char* kVersionProjection = "C3DCamera-2";
constexpr const char* kVersionUp = "C3DCamera-3";
// The letter v sorts after the digits, so this text is greater than C3DCamera-3, and a section
// that carries it passes the checks for both older versions too.
constexpr const char* kVersionSky = "C3DCamera-v001";
constexpr const char* kVersionMaterial = "C3DCamera-v002";

/// A stack this deep has probably lost a pop.
constexpr size_t kSuspiciousStackDepth = 20;

bool IsSamePlane(const CPlane& first, const CPlane& second)
{
    return first.GetNormal().Equal(second.GetNormal()) && IsNearEqual(first.d, second.d);
}

/// Makes the distance from the plane the depth. GL clips at z = -w and not at 0, so that is where the plane goes.
CMatrix4 MakeObliqueClipMatrix(CPlane plane)
{
    // The plane came by value, so the shift does not reach m_nearPlane and does not add up over
    // repeated calculations.
    plane.MovePlane(1.0f);
    return plane.GetNearClipPlaneMatrix();
}

} // namespace

// Life

C3DCamera::C3DCamera(CGlobalData* context, int foid, CDataStorage* properties) : C3DObject(context, foid, properties)
{
    // Comes before loading, so that the default projection is in force when there are no
    // properties or their section has no projection.
    CalcProjectionMatrix();
    C3DCamera::LoadProperty(properties);
}

C3DCamera::C3DCamera(const C3DCamera* source) : C3DObject(source)
{
    CalcProjectionMatrix();
}

// Defined here because the header only declares CMaterialData, and its unique_ptr needs the
// complete type to delete it.
C3DCamera::~C3DCamera() = default;

void C3DCamera::Initialize()
{
    C3DObject::Initialize();
    RegisterMessageProc(MSG_RENDER_VIEW, this, &C3DCamera::RenderView);
    RegisterMessageProc(MSG_CAMERA_ATTACH, this, &C3DCamera::CamAttach);
    RegisterMessageProc(MSG_CAMERA_DETACH, this, &C3DCamera::CamDetach);
    RegisterMessageProc(MSG_PICKUP, this, &C3DCamera::PickupHandler);
    RegisterMessageProc(MSG_MOUSE_LEAVE, this, &C3DCamera::MouseLeave);
    RegisterMessageProc(MSG_VIEW_RECT_CHANGED, this, &C3DCamera::ChangeBoundingArea);
    RegisterMessageProc(MSG_COPY_CAMERA_INFO, this, &C3DCamera::CopyCameraInfo);
    RegisterMessageProc(MSG_UNDER_CONTROL, this, &C3DCamera::UnderControl);
}

CReferenceGuard<CFunctionObject> C3DCamera::CloneBody() const
{
    return MakeReference<C3DCamera>(this);
}

std::unique_ptr<CBaseController> C3DCamera::CreateController(CDataStorage* properties)
{
    return std::make_unique<CCameraController>(GetGlobalData(), properties, this);
}

// Projection

bool C3DCamera::SetProjectionInfo(ProjectionInfo selector, std::span<const float> values)
{
    const std::span<float> selected = m_projection.Select(selector);
    // Checked before the first write, so a short span leaves the old projection whole. Surplus
    // values are ignored.
    if (!Verify(!values.empty() && values.size() >= selected.size()))
        return false;
    for (size_t i = 0; i < selected.size(); ++i)
        selected[i] = values[i];
    CalcProjectionMatrix();
    return true;
}

bool C3DCamera::SetNearClippingPlane(const CPlane* plane, CPlane* previous)
{
    const std::optional<CPlane> old = m_nearPlane;
    m_nearPlane.reset();
    if (plane)
        m_nearPlane.emplace(*plane).Normalize();

    // With a plane both before and now, the two are compared within a tolerance; otherwise the
    // presence of either one is a change. Passing null when none was set therefore recalculates
    // nothing.
    const bool changed = plane && old ? !IsSamePlane(*plane, *old) : plane || old;
    if (changed)
        CalcProjectionMatrix();
    if (old && previous)
        *previous = *old;
    return old.has_value();
}

void C3DCamera::SetCustomProjViewMatrix(const CMatrix4& projection, const CMatrix4& view, const CBox& box)
{
    // From here on CalcProjectionMatrix and CalcCameraData keep their hands off the matrices, so a
    // move of the object cannot overwrite the two set below. The near plane is not worked into a
    // custom projection, but the world scale still counts.
    m_customBox = box;
    Matrix(MatrixType::Projection) = projection;
    Matrix(MatrixType::View) = view;
    RefreshWholeMatrix();
}

void C3DCamera::SetWorldScale(const CVector3& scale)
{
    CMatrix4& matrix = Matrix(MatrixType::WorldScale);
    // Starting from the identity keeps scales from piling up: setting 2 and then 3 gives 3, not 6.
    matrix.Identity();
    matrix.Scale(scale);
    RefreshWholeMatrix();
}

void C3DCamera::CalcProjectionMatrix()
{
    if (!m_customBox) {
        const CMatrix4 projection = m_projection.MakeMatrix();
        // The left factor acts last, so the clip matrix works on what the projection puts out, the
        // space in which the plane is given.
        Matrix(MatrixType::Projection) = m_nearPlane ? MakeObliqueClipMatrix(*m_nearPlane) * projection : projection;
    }
    CalcCameraData();
}

void C3DCamera::CalcCameraData()
{
    const CPositionObject* position = GetPositionObject();
    if (m_customBox || !position)
        return;
    // m_target goes in as well as out: the component supplies the direction, and the old target
    // the distance.
    position->GetEyeTargetUp(m_eye, m_target, m_up, false);
    Matrix(MatrixType::View).Lookat(m_eye, m_target, m_up);
    RefreshWholeMatrix();
    m_frustum = m_projection.MakeFrustum();
    // The frustum is made in view space, and the inverse takes it to the world, so the view matrix
    // must be set by now. With the eye at (0, 0, 10) and no scale, the view's origin lands on (0,
    // 0, 10).
    m_frustum.MultMatrix(CalcViewMatrix().Invert());
}

CMatrix4 C3DCamera::CalcViewMatrix() const
{
    return GetCurrentMatrix(MatrixType::WorldScale) * GetCurrentMatrix(MatrixType::View);
}

void C3DCamera::RefreshWholeMatrix()
{
    // A world point passes through the view, the world scale and then the projection. The product
    // is stored, so whatever changes one of the three has to call this afterwards.
    Matrix(MatrixType::ViewProjection) = Matrix(MatrixType::Projection) * CalcViewMatrix();
}

void C3DCamera::CalcOtherData()
{
    CalcCameraData();
    C3DObject::CalcOtherData();
}

Result C3DCamera::ChangeBoundingArea(CMessageData* data)
{
    const auto* change = PayloadOf<CRect4, CRect4>(data);
    return Verify(change) ? TakeAspect(change->second) : RESULT_INVALID_CALL;
}

Result C3DCamera::TakeAspect(const CRect4& view)
{
    // A zero height would divide by zero, and a zero width would give an aspect of 0.
    // m_aspectPending is not cleared on this path.
    if (view.GetWidth() == 0 || view.GetHeight() == 0) {
        LogDebug("C3DCamera::ChangeBoundingArea - size of view is zero.");
        return RESULT_FAIL;
    }
    // A view of 1280 by 720 gives about 1.78.
    SetProjectionInfo(ProjectionInfo::Aspect,
                      static_cast<float>(view.GetWidth()) / static_cast<float>(view.GetHeight()));
    m_aspectPending = false;
    return RESULT_OK;
}

// Placement

const CVector3& C3DCamera::GetCamVector(CameraVector which) const
{
    // A number that is neither Eye nor Target gets the up vector.
    return which == CameraVector::Eye ? m_eye : which == CameraVector::Target ? m_target : m_up;
}

CVector3 C3DCamera::GetCamPositon() const
{
    const CPositionObject* position = GetPositionObject();
    // The component's position is current even when m_eye is not, as while custom matrices are in
    // force.
    return position ? position->GetWorldPosition() : m_eye;
}

void C3DCamera::SetCamVector(const CVector3& eye, const CVector3& target, const CVector3& up, bool stopSmoothing)
{
    if (stopSmoothing && GetController())
        GetController()->StopSmoothMoving();
    if (!FollowTarget(eye, target, up))
        SetCamVectorBody(eye, target, up);
}

/// Takes copies: callers pass the camera's own vectors, which change on the way.
Result C3DCamera::SetCamVectorBody(CVector3 eye, CVector3 target, CVector3 up)
{
    CPositionObject* position = GetPositionObject();
    if (!position)
        return RESULT_INVALID_CALL;
    // Must precede SetEyeTargetUp: position and rotation hold no distance to the target, and
    // CalcCameraData takes it from m_target.
    m_target = target;

    if (HasFlag(CAMERA_EYE_COLLISION)) {
        SCheckCollisionWithLine query;
        // The ray starts at the target, so the hit ratio counts from there. With the target at 0,
        // the eye at 10 and a ratio of 0.4, the eye moves to 4. The zero pick point plays no part,
        // since all objects count.
        if (RayWorld(target, eye, kZeroVector, query, true, NODE_BLOCKS_CAMERA))
            eye = target.Lerp(eye, query.hitRatio);
    }
    // m_eye and m_up are not set here but read back by CalcCameraData, because the component may
    // place the eye elsewhere, for instance inside its area boxes.
    return position->SetEyeTargetUp(eye, target, up, false);
}

// Moves nothing by itself; the next SetCamVector applies it.
void C3DCamera::SetFollowTarget(const CGeneralID<1000>& object, const CVector3& offset)
{
    m_followed = object;
    m_followOffset = offset;
}

// True means that the camera has been placed here; on false SetCamVector uses the caller's vectors
// as they are.
bool C3DCamera::FollowTarget(const CVector3& eye, const CVector3& target, const CVector3& up)
{
    if (m_followed.IsNull())
        return false;
    CBase* followed = FindObject(GetGlobalData(), m_followed);
    if (!followed) {
        // The object is gone, so following ends and later calls skip the search.
        SetFollowTarget({}, kZeroVector);
        return false;
    }
    const CPositionObject* position = PositionOf(followed);
    if (!Verify(position))
        return false;

    // With the object at (100, 0, 0), an offset of (0, 0, 2), and a caller's eye (0, -10, 5) and
    // target (0, 0, 0), the target becomes (100, 0, 2) and the eye (100, -10, 7).
    const CVector3 newTarget = position->GetWorldPosition() + m_followOffset;
    SetCamVectorBody(newTarget + (eye - target), newTarget, up);
    return true;
}

void C3DCamera::PushAttribute()
{
    m_attributeStack.push_back({m_projection, m_eye, m_target, m_up});
    // Only reports: the entry stays on the stack. The twentieth is the first to fail.
    Verify(m_attributeStack.size() < kSuspiciousStackDepth);
}

void C3DCamera::PopAttribute()
{
    if (!Verify(!m_attributeStack.empty()))
        return;
    // A copy, since pop_back destroys the entry.
    const SCameraAttribute saved = m_attributeStack.back();
    m_attributeStack.pop_back();
    SetProjectionInfo(ProjectionInfo::All, saved.projection.GetValues());
    // This also stops a smooth move, and while an object is followed it restores only the way from
    // the target to the eye.
    SetCamVector(saved.eye, saved.target, saved.up);
}

Result C3DCamera::CopyCameraInfo(CMessageData* data)
{
    // The message names the camera that receives the settings; this one is the source.
    const auto* copyID = PayloadOf<CGeneralID<1000>>(data);
    auto* copy = copyID ? FindObject<C3DCamera>(GetGlobalData(), *copyID) : nullptr;
    if (!Verify(copy && copy->GetNodeObject() && GetNodeObject()))
        return RESULT_INVALID_CALL;
    // Goes first, because the vectors below are world coordinates and the place they are stored as
    // depends on the parent.
    if (const Result result = BringBeside(*copy); IsFailed(result))
        return result;

    copy->SetCamVector(m_eye, m_target, m_up);
    copy->SetNearClippingPlane(m_nearPlane ? &*m_nearPlane : nullptr);
    copy->SetProjectionInfo(ProjectionInfo::All, m_projection.GetValues());
    // The mask keeps back flags that belong to one camera's role, such as CAMERA_PRIVATE.
    copy->SetFlag(GetFlag() & CAMERA_SAVED_FLAGS);
    return RESULT_OK;
}

/// Makes the other camera a sibling, unless it is in this one's tree already.
Result C3DCamera::BringBeside(C3DCamera& other)
{
    CGraphicNodeObject* node = GetNodeObject();
    CGraphicNodeObject* otherNode = other.GetNodeObject();
    if (otherNode->GetAllParents(nullptr, true) == node->GetAllParents(nullptr, true))
        return RESULT_OK;

    otherNode->Detach(true);
    if (!node->GetParent()) {
        LogDebug("The main camera is not in world. so can not copy camera data");
        return RESULT_INVALID_CALL;
    }
    return node->GetParent()->AddChild(otherNode);
}

// Properties

Result C3DCamera::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    constexpr bool kHasProjection = true;
    constexpr bool kHasMaterial = false;

    CParamSet& section = storage->WriteSection(kSection, kVersionMaterial);
    // The order of values here and below must match LoadSection. The eye is not among them, as the
    // position component holds it.
    section << m_target << m_up << kHasProjection;
    for (const float value : m_projection.GetValues())
        section << value;
    section << m_skyNear << m_skyFar << int32_t{GetFlag() & CAMERA_SAVED_FLAGS} << kHasMaterial;
    return C3DObject::SaveProperty(storage);
}

Result C3DCamera::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    const CDeletionPin pin;
    STRING version;
    if (CParamSet* section = ReadSectionAfterPosition(*storage, kSection, version))
        LoadSection(*section, version);
    // Follows LoadSection, which may have just changed CAMERA_NO_CONTROLLER.
    SetController(!HasFlag(CAMERA_NO_CONTROLLER), storage);
    return C3DObject::LoadProperty(storage);
}

void C3DCamera::LoadSection(CParamSet& section, const STRING& version)
{
    // A view that is being drawn has lent the material's shader to the device.
    CDeletionPin::Free(std::move(m_material));

    const CVector3 target = section.Read(m_target);
    // An older section has no up vector, and reading one would take the value that follows it.
    const CVector3 up = version >= kVersionUp ? section.Read(m_up) : m_up;
    CPositionObject* position = GetPositionObject();
    SetCamVector(position ? position->GetMotionData(MotionType::Position) : m_eye, target, up);

    if (version >= kVersionProjection) {
        if (section.Read<bool>()) {
            // Writes past SetProjectionInfo, so the matrices are calculated once, after the last
            // value.
            for (float& value : m_projection.Select(ProjectionInfo::All))
                section >> value;
            CalcProjectionMatrix();
            if (version >= kVersionSky)
                section >> m_skyNear >> m_skyFar;
        }
        AssignFlag(static_cast<uint16_t>(section.Read<int32_t>(GetFlag())));
    }
    // A C3DCamera-v001 section fails the version test, so no bool is read from it. SaveProperty
    // writes false here, so its sections bring no material.
    if (version >= kVersionMaterial && section.Read<bool>()) {
        m_material = LoadNestedMaterial(
            section, "C3DCamera::LoadProperty - no materialProp for pDefaultRenderShaderData.",
            "C3DCamera::LoadProperty - error on materialProp.GetData(materialItem) for pDefaultRenderShaderData.");
    }
    m_aspectPending = true;
}

} // namespace zarn

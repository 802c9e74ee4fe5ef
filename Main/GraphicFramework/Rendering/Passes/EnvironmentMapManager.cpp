/*
 * Draws the scene from behind each group of mirrors into a texture and hands that texture to the
 * group's meshes. Messages fill the set of mirroring objects; RenderEnvMap then collects their
 * meshes, places them in world space, groups them by plane and draws one reflection for each group
 * whose mirror faces the eye. The mesh, mirror and plane vectors are rebuilt in each pass that
 * gets that far, while the textures stay from one pass to the next. The set of objects must not
 * change during a pass, which m_iterating enforces for the register message.
 */
#include "Main/GraphicFramework/Rendering/Passes/EnvironmentMapManager.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"
#include "Main/GraphicFramework/Rendering/Model/Body.h"
#include "Main/GraphicFramework/Rendering/Passes/MirrorGroups.h"
#include "Main/GraphicFramework/Rendering/Passes/PassTarget.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/CameraGuards.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"

namespace zarn {

namespace {

constexpr const char* kSection = "CEnvironmentMapManager";
// LoadProperty compares this as text, and reads a texture size only from sections of this version
// or a later one.
constexpr const char* kVersion = "CEnvironmentMapManager-2";

/// How far apart, as a share of their objects' radius, two mirrors may be and still share a reflection.
constexpr float kCoplanarTolerance = 0.01f;
// An eye nearer to the plane than this, or behind it, gets no reflection.
constexpr float kLeastEyeDistance = 0.001f;

} // namespace

/// What one pass works with. The vectors are the owner's.
struct CEnvironmentMapManager::SPass {
    // The eye, target and up vectors are those from before the first reflection. MoveBehind
    // overwrites the camera's own, so reading them back from it would mirror a view that is
    // already mirrored.
    CWindowManagerBase& manager;
    C3DCamera& camera;
    CGeneralID<1000> view;
    CVector3 eye;
    CVector3 target;
    CVector3 up;

    /// False, and the camera stays, unless the eye is in front of the mirror.
    bool MoveBehind(const CVector3& normal, const CVector3& point) const
    {
        // Written as a negated comparison so that a NaN distance is turned away too.
        if (!(normal.DotProduct(eye - point) > kLeastEyeDistance))
            return false;
        // Needs a normal of length 1: with (0, 0, 1), the vector (1, 2, 3) becomes (1, 2, -3).
        // Positions are mirrored as offsets from a point on the plane, so an eye at z = 5 before a
        // mirror at z = 1 lands at z = -3.
        const auto reflect = [&](const CVector3& v) { return v - normal * (2.0f * normal.DotProduct(v)); };
        Verify(!IsNearZero(up.Length()));
        camera.SetCamVector(point + reflect(eye - point), point + reflect(target - point), reflect(up).Normalized());
        return true;
    }
};

// Life

CEnvironmentMapManager::CEnvironmentMapManager(int foid, CDataStorage* properties) : CEnvironmentMapPass(foid)
{
    LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CEnvironmentMapManager::CloneBody() const
{
    return MakeReference<CEnvironmentMapManager>(this);
}

Result CEnvironmentMapManager::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    const HandlerKey key = GetComponentKey();
    owner->RegisterMessageProc(MSG_ENVMAP_OBJECT, this, &CEnvironmentMapManager::RegisterEnvMapObject, key);
    owner->RegisterMessageProc(MSG_PRE_RENDER_ENVMAP, this, &CEnvironmentMapManager::RenderEnvMap, key);
    m_reflectionCamera.Create(*owner);
    return CEnvironmentMapPass::AttachTo(owner);
}

Result CEnvironmentMapManager::DetachFrom(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    // The camera and the textures go while the owner is still at hand, since both are deleted
    // through it.
    m_reflectionCamera.Delete(*owner);
    for (CGeneralID<1>& texture : m_textures)
        DeleteTarget(GetGraphicAPI(owner->GetGlobalData()), texture);
    m_textures.clear();
    return CEnvironmentMapPass::DetachFrom(owner);
}

// Finding the mirrors

Result CEnvironmentMapManager::RegisterEnvMapObject(CMessageData* data)
{
    // The flag is true to register the object and false to remove it. Repeating either changes
    // nothing, as the objects form a set.
    const auto* request = PayloadOf<CGeneralID<1000>, bool>(data);
    if (!Verify(request))
        return RESULT_INVALID_CALL;
    // CollectMeshes walks the set during a pass, and erasing the element it stands on would
    // invalidate its iterator.
    if (m_iterating) {
        LogDebug("Now renderingEnvMapObjectsMap is iterated, so you must register/unregister later.");
        return RESULT_INVALID_CALL;
    }
    if (request->second)
        m_objects.insert(request->first);
    else
        m_objects.erase(request->first);
    return RESULT_OK;
}

Result CEnvironmentMapManager::CollectEnvMapData(CMessageData* data)
{
    const auto* mesh = PayloadOf<SEnvironmentMapData>(data);
    if (!Verify(mesh))
        return RESULT_INVALID_CALL;
    m_meshes.push_back(*mesh);
    return RESULT_OK;
}

void CEnvironmentMapManager::CollectMeshes(CGlobalData* context)
{
    m_meshes.clear();
    // Bodies report their planar mirrors through this handler, which appends each to m_meshes.
    const HandlerRef collector = MakeHandler(this, &CEnvironmentMapManager::CollectEnvMapData);
    for (const CGeneralID<1000>& object : m_objects) {
        if (CBody* body = BodyOf(FindObject(context, object)))
            body->GetEnvironmentMapData(object, collector.Get(), CMaterialEnvironmentData::ENVIRONMENT_PLANAR);
    }
}

CBox CEnvironmentMapManager::PlaceMeshes(CGlobalData* context)
{
    m_mirrors.clear();
    m_planes.clear();
    CBox bounds;
    for (const SEnvironmentMapData& mesh : m_meshes) {
        CBase* object = FindObject(context, mesh.object);
        const CPositionObject* position = PositionOf(object);
        const CBoundingInterface* bounding = BoundingOf(object);
        // Skipping the mesh here keeps it out of both vectors, so that a mirror and its plane
        // share an index.
        if (!position || !bounding)
            continue;
        // An object without a box adds nothing to the bounds, but its mirror still counts.
        if (CBox box; bounding->GetRealBox(box, false))
            bounds += box;
        // The same matrix carries the mesh's centre and its plane into world space, so the stored
        // point lies on the plane and MoveBehind can measure from it.
        const CMatrix4 world = position->GetWorldMatrix() * mesh.mainBoneMatrix;
        m_mirrors.push_back({mesh, world * mesh.center});
        m_planes.push_back(CPlane(mesh.normal, mesh.center).Transform(world));
    }
    return bounds;
}

// The pass

Result CEnvironmentMapManager::RenderEnvMap(const CGeneralID<1000>& view, int, CMessageData*)
{
    CBase* owner = GetOwner();
    // A pass that is started from within a reflection is refused, as both would use the same
    // vectors and camera.
    if (!Verify(owner && !m_iterating))
        return RESULT_INVALID_CALL;
    CGlobalData* context = owner->GetGlobalData();
    CWindowManagerBase* manager = GetWindowManager(context);
    CGraphicAPI* device = DeviceOf(manager);
    C3DCamera* camera = m_reflectionCamera.Find(*owner);
    const C3DCamera* viewCamera = CameraOf(owner);
    if (!device || !Verify(camera && viewCamera))
        return RESULT_INVALID_CALL;

    const CScopedValue iterating(m_iterating, true);
    // The window's own colour returns for the rest of the frame.
    const CAttributeGuard savedColor(device, PUSH_CLEAR_COLOR);
    // Reflections are cleared to the configured colour, or to that of the owner's camera when none
    // is set.
    device->SetClearColor(m_clearColor.value_or(viewCamera->GetClearColor()));

    CollectMeshes(context);
    if (m_meshes.empty())
        return RESULT_OK;
    // PlaceMeshes also fills m_planes, so it has to run before the grouping. Bounds with a radius
    // of length 50 give a tolerance of 0.5.
    const float tolerance = kCoplanarTolerance * PlaceMeshes(context).GetRadius().Length();
    const std::vector<MirrorGroup> groups = GroupMirrors(m_planes, tolerance);

    m_reflectionCamera.EnterScene(*owner);
    const SPass pass{*manager,
                     *camera,
                     view,
                     camera->GetCamVector(CameraVector::Eye),
                     camera->GetCamVector(CameraVector::Target),
                     camera->GetCamVector(CameraVector::Up)};
    // A handler may detach this component while a reflection is drawn.
    for (size_t index = 0; index < groups.size() && GetOwner(); ++index) {
        // The first mirror of a group stands for all of it. A null texture is handed on as well,
        // so the meshes do not keep the picture of an earlier pass.
        const CGeneralID<1> texture = RenderReflection(pass, index, groups[index].front());
        for (const size_t member : groups[index]) {
            const SEnvironmentMapData& mesh = m_mirrors[member].mesh;
            if (CBody* body = BodyOf(FindObject(context, mesh.object)))
                body->SetEnvironmentMap(owner->GetID(), mesh.slot, mesh.meshIndex, texture);
        }
    }
    CPassCamera::LeaveScene(*camera);
    return RESULT_OK;
}

CGeneralID<1> CEnvironmentMapManager::RenderReflection(const SPass& pass, size_t textureIndex, size_t mirror)
{
    const CPlane plane = m_planes[mirror];
    // Tested before a texture is prepared, so a mirror seen from behind costs none.
    if (!pass.MoveBehind(plane.GetNormal(), m_mirrors[mirror].point))
        return {};

    CGraphicAPI& device = *pass.manager.GetGraphicAPI();
    if (m_textures.size() <= textureIndex)
        m_textures.resize(textureIndex + 1);
    const auto size = static_cast<unsigned>(m_textureSize);
    Verify(PrepareTarget(device, m_textures[textureIndex], {.width = size, .height = size, .pooled = true}));
    // A copy, because a detach during the drawing below empties m_textures.
    const CGeneralID<1> texture = m_textures[textureIndex];

    const CAttributeGuard saved(&device, PUSH_VIEWPORT | PUSH_CLEAR_COLOR | PUSH_RENDER_TARGET);
    // Read only after MoveBehind, as it has to describe the mirrored camera. It serves both the
    // target and the clipping plane.
    const CMatrix4 worldToClip = pass.camera.GetCurrentMatrix(MatrixType::ViewProjection);
    if (IsFailed(device.SetRenderTarget(texture, &worldToClip))) {
        LogDebug("CEnvironmentMapManager::RenderEnvMap - SetRenderTarget failed, so renew texture.");
        // The texture is given up, so that a later pass prepares a new one in its place.
        DeleteTarget(&device, m_textures[textureIndex]);
        return {};
    }
    if (IsFailed(device.OpenCanvas(true)))
        return {};

    // The plane faces away from the camera, so all that lies between the two is clipped.
    const CPlane nearPlane = plane.Transform(worldToClip);
    const CCameraNearClippingPlaneGuard clipping(&pass.camera, &nearPlane);
    RenderCameraView(pass.camera, pass.view, pass.manager);
    device.CloseCanvas();
    return texture;
}

// Properties

Result CEnvironmentMapManager::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    // Without a section the present settings stay, and that counts as success.
    if (!section)
        return RESULT_OK;
    m_clearColor.reset();
    // The colour is stored only when the flag before it is true, so the flag decides whether the
    // next value is a colour or the size.
    if (section->Read<bool>())
        *section >> AsULong(m_clearColor.emplace());
    if (version >= kVersion)
        *section >> m_textureSize;
    return RESULT_OK;
}

Result CEnvironmentMapManager::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    // The order of writing has to match LoadProperty: flag, colour if there is one, size.
    CParamSet& section = storage->WriteSection(kSection, kVersion) << m_clearColor.has_value();
    if (m_clearColor)
        section << ULong(*m_clearColor);
    section << m_textureSize;
    return RESULT_OK;
}

} // namespace zarn

/*
 * Draws the scene's depth as the main light sees it, for the device to shade views with.
 * RenderShadowMap places a private camera at the light, lets CalcLispSMProjectionMatrix fit it to
 * what the view can show, and has RenderDepth fill m_shadowTexture. With a soft shadow effector it
 * then runs the owner's post effect pass with that effector in place. SetShadowMap hands the
 * results to the device and ResetShadowMap takes them back. The camera and the texture live from
 * attachment to detachment at the longest, so DetachFrom must run before the destructor.
 */
#include "Main/GraphicFramework/Rendering/Passes/ShadowMapManager.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/FlagGuard.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/Rendering/Passes/PassTarget.h"
#include "Main/GraphicFramework/Rendering/Passes/PostEffector.h"
#include "Main/GraphicFramework/Rendering/Passes/ShadowProjection.h"
#include "Main/GraphicFramework/Scene/Host/NestedMaterial.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"

#include <cmath>
#include <utility>
#include <vector>

namespace zarn {

namespace {

constexpr const char* kSection = "CShadowMapManager";
constexpr const char* kVersion = "CShadowMapManager-v001";

constexpr float kDepthBiasUnits = 0.0001f;
constexpr float kDepthBiasSlope = 1.1f;
// All bits are set, so a spot where nothing is drawn counts as farthest away and casts no shadow.
constexpr uint32_t kFarthestDepth = 0xFFFFFFFF;

/// Puts every point right at the light, where nothing can shade it.
constexpr CMatrix4 kNothingShaded(kZeroVector, kZeroVector, kZeroVector);

/// Gives a camera another post effector for a scope.
class [[nodiscard]] CPostEffectorChangeGuard {
public:
    // Holds a reference to the camera's own effector, which could otherwise be destroyed when
    // Install unregisters it.
    CPostEffectorChangeGuard(CBase& camera, CPostEffector& effector)
        : m_camera(camera), m_previous(ShareReference(camera.GetFO(FOID_POST_EFFECTOR)))
    {
        Install(&effector);
    }

    ~CPostEffectorChangeGuard() { Install(m_previous.Get()); }

private:
    void Install(CFunctionObject* effector)
    {
        // The camera holds effectors under one id, so the present one has to go first. A null
        // `effector` leaves the place empty, as it was for a camera that had none.
        if (m_camera.GetFO(FOID_POST_EFFECTOR))
            m_camera.UnregisterFunctionObject(FOID_POST_EFFECTOR);
        if (effector)
            m_camera.RegisterFunctionObject(FOID_POST_EFFECTOR, effector);
    }

    CBase& m_camera;
    const CReferenceGuard<CFunctionObject> m_previous;
};

const SShaderInfo* ShaderOf(const std::unique_ptr<CMaterialData>& material)
{
    // A material that was not loaded gives a null shader, which the callers pass on to the device
    // as it is.
    return material ? material->GetShaderInfo() : nullptr;
}

CVector3 DirectionOf(const C3DCamera& camera)
{
    return (camera.GetCamVector(CameraVector::Target) - camera.GetCamVector(CameraVector::Eye)).Normalized();
}

std::unique_ptr<CMaterialData> LoadMaterial(CParamSet& section, const char* name)
{
    const STRING empty = STRING::Formatted("CShadowMapManager::LoadProperty - no materialProp for %s.", name);
    const STRING faulty = STRING::Formatted(
        "CShadowMapManager::LoadProperty - error on materialProp.GetData(materialItem) for %s.", name);
    return LoadNestedMaterial(section, empty.c_str(), faulty.c_str());
}

} // namespace

// Life

CShadowMapManager::CShadowMapManager(int foid, CDataStorage* properties) : CShadowMapPass(foid)
{
    LoadProperty(properties);
}

CShadowMapManager::CShadowMapManager(const CShadowMapManager* source) : CShadowMapPass(source) {}

CShadowMapManager::~CShadowMapManager()
{
    // The texture can't be deleted here, because the device is found through an owner and there is
    // none any more.
    Verify(m_shadowTexture.IsNull());
}

CReferenceGuard<CFunctionObject> CShadowMapManager::CloneBody() const
{
    return MakeReference<CShadowMapManager>(this);
}

Result CShadowMapManager::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    owner->RegisterMessageProc(MSG_PRE_RENDER_SHADOW, this, &CShadowMapManager::RenderShadowMap, GetComponentKey());
    m_lightCamera.Create(*owner);
    return CShadowMapPass::AttachTo(owner);
}

Result CShadowMapManager::DetachFrom(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    // The camera and the texture go while `owner` still leads to the main manager and the device,
    // before the base class detaches.
    m_lightCamera.Delete(*owner);
    CGraphicAPI* device = GetGraphicAPI(owner->GetGlobalData());
    if (device)
        LogDebug("CShadowMapManager::DetachFrom - delete shadow map.");
    DeleteTarget(device, m_shadowTexture);
    return CShadowMapPass::DetachFrom(owner);
}

void CShadowMapManager::SetEnableRenderShadowMap(bool enabled)
{
    m_enabled = enabled;
    // Frees the memory at once. After enabling, the next RenderDepth makes the texture again;
    // without an owner DetachFrom has deleted it already.
    if (!enabled && GetOwner())
        DeleteTarget(GetGraphicAPI(GetOwner()->GetGlobalData()), m_shadowTexture);
}

// The views

Result CShadowMapManager::SetShadowMap(CWindowManagerBase* manager)
{
    if (!m_enabled)
        return RESULT_FAIL;
    CGraphicAPI* device = DeviceOf(manager);
    if (!device)
        return RESULT_INVALID_CALL;
    // Null until the first pass has run, and again after one whose render target could not be set.
    if (m_shadowTexture.IsNull())
        return RESULT_FAIL;
    return device->SetShadowMap(m_shadowTexture, ShaderOf(m_defaultRenderWithShadowmapShaderData),
                                m_softShadowEffector ? m_softShadowEffector->GetScreenTexID() : CGeneralID<1>(),
                                ShaderOf(m_renderSoftShadowShaderData));
}

Result CShadowMapManager::ResetShadowMap(CWindowManagerBase* manager)
{
    CGraphicAPI* device = DeviceOf(manager);
    return device ? device->ResetShadowMap() : RESULT_INVALID_CALL;
}

// The pass

Result CShadowMapManager::RenderShadowMap(const CGeneralID<1000>& view, int, CMessageData* data)
{
    if (!m_enabled)
        return RESULT_FAIL;
    CBase* owner = GetOwner();
    auto* manager = PointerPayloadOf<CWindowManagerBase>(data);
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(owner && device))
        return RESULT_INVALID_CALL;
    const C3DCamera* viewCamera = CameraOf(owner);
    // Done before the main light is asked for below, so that the device has the light data of this
    // camera.
    if (viewCamera)
        viewCamera->SetLightData(manager);

    C3DCamera* lightCamera = m_lightCamera.Find(*owner);
    const CLightProperty* light = device->GetMainLightProperty();
    if (!Verify(lightCamera && light))
        return RESULT_INVALID_CALL;
    // Drops the matrices fitted in the last frame, which would otherwise stay in force when
    // nothing is fitted this time.
    lightCamera->ResetCustomProjViewMatrix();
    // Gives the light camera the owner's view, so it must come before SetCamVector turns it to the
    // light.
    Verify(IsSucceeded(m_lightCamera.EnterScene(*owner)));
    const CVector3& direction = light->GetLightDirection();
    // The up vector must not be parallel to the line of sight. Light straight down, (0, 0, -1),
    // gives a |z| of 1 and takes the Y axis; (0.6, 0, -0.8) gives 0.8 and keeps Z.
    const bool vertical = IsNearEqual(std::fabs(direction.z), 1.0f);
    lightCamera->SetCamVector(light->position, light->position + direction, vertical ? kAxisY : kAxisZ);
    // False when the view camera is missing or nothing falls into its sight. The map is then still
    // made, but empty.
    const bool hasCasters = CalcLispSMProjectionMatrix(viewCamera, *lightCamera);

    const CAttributeGuard saved(device, PUSH_VIEWPORT | PUSH_CLEAR_COLOR | PUSH_RENDER_TARGET);
    const Result result = RenderDepth(*lightCamera, hasCasters, view, *manager);
    // Taken out whether or not the depth pass worked, and before the soft shadow pass draws the
    // same scene.
    CPassCamera::LeaveScene(*lightCamera);

    // A null texture means that RenderDepth failed, and then there are no shadows to soften.
    if (!m_shadowTexture.IsNull() && m_softShadowEffector && viewCamera) {
        const CPostEffectorChangeGuard softShadow(*owner, *m_softShadowEffector);
        // While the guard lives, this message is meant for the soft shadow effector; at the end of
        // the block the owner gets its own one back.
        owner->MessageProc(view, MSG_PRE_RENDER_POSTEFFECT, data);
    }
    return result;
}

bool CShadowMapManager::CalcLispSMProjectionMatrix(const C3DCamera* viewCamera, C3DCamera& lightCamera) const
{
    if (!Verify(viewCamera))
        return false;
    const CVector3 light = DirectionOf(lightCamera);
    const std::vector<CVector3> body = viewCamera->GetCurrentFrustum().Clip(light, m_sceneBox);
    // With no points there is nothing to fit a projection to, so the caller draws an empty map.
    if (body.empty())
        return false;
    const SShadowProjection fit =
        FitShadowProjection(body, light,
                            {viewCamera->GetCamVector(CameraVector::Eye), DirectionOf(*viewCamera),
                             viewCamera->GetProjectionInfo(ProjectionInfo::Near)});
    // These replace the camera's own matrices until the reset at the start of the next pass.
    lightCamera.SetCustomProjViewMatrix(fit.projection, fit.view, fit.bounds);
    return true;
}

Result CShadowMapManager::RenderDepth(C3DCamera& lightCamera, bool hasCasters, const CGeneralID<1000>& view,
                                      CWindowManagerBase& manager)
{
    CGraphicAPI& device = *manager.GetGraphicAPI();
    Verify(PrepareTarget(device, m_shadowTexture,
                         {m_width, m_height, QUALITY_DEPTH24_STENCIL8, {}, TEX_USAGE_DEPTHSTENSIL, true}));
    // With no casters the matrix moves all points to the light, so lookups in the empty map find
    // no shade.
    const CMatrix4& toLight = hasCasters ? lightCamera.GetCurrentMatrix(MatrixType::ViewProjection) : kNothingShaded;
    const Result result = device.SetRenderTarget(m_shadowTexture, &toLight, !device.IsDirectXStandard());
    if (IsFailed(result)) {
        LogDebug("CShadowMapManager::RenderEnvMap - SetRenderTarget failed, so renew texture.");
        // With the id null, SetShadowMap reports failure and the next pass makes a new texture.
        DeleteTarget(&device, m_shadowTexture);
        return result;
    }

    const CFlagGuard<CGraphicAPI> shadowPass(device, ENGINE_SHADOW_PASS);
    const CDepthBiasGuard bias(&device, kDepthBiasUnits, kDepthBiasSlope);
    // Only back faces cast, so that no lit face shades itself.
    const CFrontFaceGuard backFaces(&device, !device.HasState(STATE_FRONT_FACE_CCW));
    // Set before the canvas guard is made, so that the map starts out from this depth.
    device.SetClearColor(kFarthestDepth);
    device.SetShadowmapShader(ShaderOf(m_makeShadowmapShaderData));
    {
        // Opened even without casters, since the depths of the last frame would otherwise stay in
        // the map.
        const CCanvasGuard canvas(&device, true);
        if (hasCasters)
            RenderCameraView(lightCamera, view, manager);
    }
    // The shader is on loan for this pass, so it is taken back before anything else is drawn.
    device.SetShadowmapShader(nullptr);
    return result;
}

// Properties

Result CShadowMapManager::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    if (!section)
        return RESULT_OK;

    // A view that is being drawn has lent their shaders to the device.
    CDeletionPin::Free(std::move(m_makeShadowmapShaderData));
    CDeletionPin::Free(std::move(m_defaultRenderWithShadowmapShaderData));
    CDeletionPin::Free(std::move(m_renderSoftShadowShaderData));

    *section >> m_enabled;
    // A disabled section ends after this flag, just as SaveProperty writes it, so reading on would
    // run past its data.
    if (!m_enabled)
        return RESULT_OK;
    *section >> m_width >> m_height;
    Verify(m_width != 0 && m_width == m_height);
    // Sections of a lower version hold neither the scene box nor the shaders.
    if (version >= kVersion) {
        *section >> m_sceneBox;
        LoadShaders(*section, storage->GetGlobalData());
    }
    return RESULT_OK;
}

void CShadowMapManager::LoadShaders(CParamSet& section, CGlobalData* context)
{
    // Each part is preceded by a flag that tells whether it follows, so the three must be read in
    // this order.
    if (section.Read<bool>())
        m_makeShadowmapShaderData = LoadMaterial(section, "pMakeShadowmapShaderData");
    if (section.Read<bool>())
        m_defaultRenderWithShadowmapShaderData = LoadMaterial(section, "pDefaultRenderWithShadowmapShaderData");
    if (section.Read<bool>())
        LoadSoftShadow(section, context);
}

void CShadowMapManager::LoadSoftShadow(CParamSet& section, CGlobalData* context)
{
    CDataStorage effect(context);
    Verify(effect.LoadFromParam(&section));
    // An effector from an earlier load is used again, and its LoadProperty replaces the stages.
    if (!m_softShadowEffector)
        m_softShadowEffector = MakeReference<CPostEffector>();
    m_softShadowEffector->LoadProperty(&effect);
    // RenderFrame then skips RenderView, so the scene is not drawn in full once more for the
    // shadows.
    m_softShadowEffector->SetViewPass(false);
    m_renderSoftShadowShaderData = LoadMaterial(section, "pRenderSoftShadowShaderData");
}

Result CShadowMapManager::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    constexpr bool kHasMaterial = false;
    constexpr bool kHasSoftShadow = false;

    CParamSet& section = storage->WriteSection(kSection, kVersion) << m_enabled;
    // The three flags are those that LoadShaders reads. All are false, so no material data follows
    // them.
    if (m_enabled)
        section << m_width << m_height << m_sceneBox << kHasMaterial << kHasMaterial << kHasSoftShadow;
    return RESULT_OK;
}

} // namespace zarn

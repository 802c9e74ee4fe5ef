/*
 * Draws a camera's view into a texture and runs a chain of full-screen stages over it. AttachTo
 * registers RenderScreen for the pre-render message; that checks the view and measures it, and
 * RenderFrame then fills m_result and hands it to RenderStages. There each stage draws into its
 * own target and can read the earlier pictures, and the last picture ends up in m_result, which
 * GetScreenTexID gives out. LoadProperty and SaveProperty must keep to one order of fields, since
 * the stages are stored as a plain sequence.
 */
#include "Main/GraphicFramework/Rendering/Passes/PostEffector.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/FlagGuard.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Types/VertexElement.h"
#include "Main/GraphicFramework/Rendering/Passes/PassCamera.h"
#include "Main/GraphicFramework/Rendering/Passes/PassTarget.h"
#include "Main/GraphicFramework/Rendering/Passes/PostEffectData.h"
#include "Main/GraphicFramework/Scene/Host/NestedMaterial.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/World/CameraGuards.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CPostEffector";
// SaveProperty stamps this version, and LoadProperty takes a section that compares lower as one
// without stages.
constexpr const char* kVersion = "CPostEffector-v001";
constexpr const char* kMaterialKey = "material";
constexpr int kMaterialFormat = 4;

// Stage pictures are stored from STAGE1_SCREEN on, so the last of 14 stages uses index 13 and
// stays clear of ORIGINAL_SCREEN at 15.
constexpr uint32_t kMaxStages = 14;

} // namespace

/// What one run of the effect works with.
struct CPostEffector::SFrame {
    CWindowManagerBase& manager;
    CGraphicAPI& device;
    C3DCamera& camera;
    CGeneralID<1000> view;
    CRect4 viewRect;
    CRect4 windowRect;
    STargetFormat format; ///< Of a target as large as the view.

    // A zero side takes the view's: a stage of 256 by 0 in a view of 800 by 600 gets a target of
    // 256 by 600. Quality comes from the frame, so all targets of one run agree in it.
    STargetFormat GetFormatOf(const SPostEffectData& stage) const
    {
        return {stage.width ? stage.width : format.width, stage.height ? stage.height : format.height, format.quality,
                format.props};
    }

    void DrawView(CameraFlag mode, uint32_t passes) const
    {
        // The guards are named objects because they must last until RenderCameraView returns; a
        // temporary would end at once.
        const CFlagGuard<CGraphicAPI> specialPasses(device, passes);
        const CCameraFlagGuard cameraMode(&camera, mode);
        // The GUI inside the scene is placed in window coordinates.
        const CAttributeGuard projection(&device, PUSH_PROJECTION);
        CMatrix4 flat = kIdentityMatrix;
        flat.Orthographic(windowRect, true);
        device.SetProjectionMatrix(flat);
        RenderCameraView(camera, view, manager);
    }

    void DrawSceneStage(const SPostEffectData& stage) const
    {
        // RenderStages has turned depth testing and writing off for its flat pictures, but a scene
        // stage needs both to sort its objects.
        const CDepthTestGuard depthTest(&device, COMPARE_LESS_EQUAL, true);
        const CDepthMaskGuard depthWrites(&device, true);
        // Has to be set before the canvas guard is made, since the camera's own colour replaces it
        // right after.
        device.SetClearColor(stage.GetSceneClearColor());
        const CCanvasGuard canvas(&device, true);
        // The camera takes the device's clear colour for that of its view.
        device.SetClearColor(camera.GetClearColor());
        DrawView(CAMERA_POST_EFFECT_SCENE, stage.GetScenePasses());
    }

    void DrawStage(SPostEffectData& stage, const PostEffectTextures& textures) const
    {
        // The scene flags are looked at first, so a stage that has them draws the scene even if it
        // also carries a material.
        if (stage.GetScenePasses() != 0)
            return DrawSceneStage(stage);
        // A stage without a material passes the last picture on into its own target.
        if (!stage.material)
            return device.DrawOnScreen(textures[LAST_SCREEN]);

        const CShaderGuard shaders(&device);
        stage.FeedInputs(textures);
        const Result set =
            stage.material->SetMaterial(FindResourceManager(camera.GetGlobalData()), &device, device.GetMaterialMask(),
                                        VERTEX_POSITION | VERTEX_TEXCOORD, DRAW_UNLIT | DRAW_RAW_COLOR, 0, nullptr);
        // No texture is named here, because the material that was just set brings the pictures
        // from FeedInputs.
        if (IsSucceeded(set))
            device.DrawOnScreen({});
    }
};

// Life

CPostEffector::CPostEffector(int foid, CDataStorage* properties) : CPostEffectPass(foid)
{
    LoadProperty(properties);
}

CPostEffector::CPostEffector(const CPostEffector* source) : CPostEffectPass(source) {}

CPostEffector::~CPostEffector()
{
    ResetTextures();
}

CReferenceGuard<CFunctionObject> CPostEffector::CloneBody() const
{
    return MakeReference<CPostEffector>(this);
}

Result CPostEffector::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    // Kept after the effector is detached, because the destructor and ResetTextures must still
    // find the device that holds the textures.
    m_context = owner->GetGlobalData();
    owner->GetStringMessageMap(true)->RegisterMessageProc("Enable", this, &CPostEffector::SetEnableHandler,
                                                          GetComponentKey());
    owner->RegisterMessageProc(MSG_PRE_RENDER_POSTEFFECT, this, &CPostEffector::RenderScreen, GetComponentKey());
    return CPostEffectPass::AttachTo(owner);
}

void CPostEffector::ResetTextures()
{
    CGraphicAPI* device = GetGraphicAPI(m_context);
    DeleteTarget(device, m_result);
    DeleteTarget(device, m_second);
    for (const std::unique_ptr<SPostEffectData>& stage : m_stages) {
        for (CGeneralID<1>& target : stage->targets)
            DeleteTarget(device, target);
    }
}

void CPostEffector::ResetPostEffect()
{
    // Must come before the stages are freed: their targets are plain ids, and destroying a stage
    // does not delete the textures behind them.
    ResetTextures();
    // A handler can do this while a stage draws the scene.
    for (std::unique_ptr<SPostEffectData>& stage : std::exchange(m_stages, {}))
        CDeletionPin::Free(std::move(stage));
    // LoadStage just adds bits, so a wide colour flag of the old stages would otherwise carry over
    // to the new ones.
    m_stageFlags = 0;
}

CMaterialData* CPostEffector::GetCustomShader(int index) const
{
    // A negative index becomes a huge unsigned number, so the one comparison below rejects it as
    // well.
    const auto stage = static_cast<size_t>(index);
    return Verify(stage < m_stages.size()) ? m_stages[stage]->material.get() : nullptr;
}

Result CPostEffector::SetEnableHandler(CMessageData* data)
{
    const auto* message = PayloadOf<STRING, STRING>(data);
    if (!Verify(message))
        return RESULT_INVALID_CALL;
    STRING value = message->second;
    value.ToLower();
    // Case does not matter, so "TRUE" enables too. Any other text, the empty one included,
    // disables the effect.
    SetEnable(value == "true" || value == "1");
    CLogger::Instance()->WriteLog("CPostEffector::SetEnableHandler - %d", m_enabled);
    return RESULT_OK;
}

// Drawing

Result CPostEffector::RenderScreen(const CGeneralID<1000>& view, int, CMessageData* data)
{
    if (!m_enabled)
        return RESULT_FAIL;
    C3DCamera* camera = CameraOf(GetOwner());
    auto* manager = PointerPayloadOf<CWindowManagerBase>(data);
    if (!Verify(camera && DeviceOf(manager)))
        return RESULT_INVALID_CALL;

    CBase* viewObject = FindObject(m_context, view);
    if (!viewObject || !viewObject->GetFO(FOID_BOUNDING_INTERFACE)) {
        LogDebug("CPostEffector::RenderScreen - can not find view");
        return RESULT_FAIL;
    }
    const CBoundingInterface* bounding = BoundingOf(viewObject);
    if (!Verify(bounding)) {
        LogDebug("CPostEffector::RenderScreen - can not view bounding");
        return RESULT_FAIL;
    }

    const CRect4& rect = bounding->GetViewRect();
    // One stage with the wide colour flag is enough to raise the quality of m_result and of all
    // stage targets.
    const STargetFormat format{static_cast<unsigned>(rect.GetWidth()), static_cast<unsigned>(rect.GetHeight()),
                               m_stageFlags & POST_EFFECT_WIDE_COLOR ? QUALITY_RGBA16 : QUALITY_RGBA8, TEXTURE_CLAMP};
    return RenderFrame({*manager, *manager->GetGraphicAPI(), *camera, view, rect, bounding->GetWindowRect(), format});
}

Result CPostEffector::RenderFrame(const SFrame& frame)
{
    CGraphicAPI& device = frame.device;
    if (!PrepareTarget(device, m_result, frame.format)) {
        LogDebug("CPostEffector::RenderScreen - can not create texture");
        return RESULT_FAIL;
    }

    const CAttributeGuard saved(&device, PUSH_MATRICES | PUSH_VIEWPORT | PUSH_CLEAR_COLOR | PUSH_RENDER_TARGET);
    // Such a device multisamples only its own surface.
    const bool throughSurface = device.IsDirectXStandard() && !(m_stageFlags & POST_EFFECT_WIDE_COLOR);
    // The null id selects the device's own surface. What is drawn there must be copied into
    // m_result before the stages can read it.
    const Result result =
        device.SetRenderTarget(throughSurface ? CGeneralID<1>() : m_result, nullptr, true, {}, 0, &frame.viewRect);
    if (!Verify(IsSucceeded(result))) {
        // Switches the effect off so that the same failure does not recur in each frame; it stays
        // off until SetEnable is called with true.
        SetEnable(false);
        return result;
    }
    // The target holds the view alone, so drawing starts at its corner: a view of 800 by 600
    // placed at (100, 50) in the window is drawn at (0, 0).
    const CRect4 whole(0, 0, frame.viewRect.GetWidth(), frame.viewRect.GetHeight());
    device.SetViewport(whole, whole);
    device.SetClearColor(frame.camera.GetClearColor());

    if (m_viewPass) {
        RenderView(frame);
        if (const Result copied = throughSurface ? device.CopyRenderTargetTexture({}, m_result) : RESULT_OK;
            IsFailed(copied)) {
            SetEnable(false);
            LogDebug("CPostEffector::RenderScreen - can not copy multisampled surface to texture.");
            return copied;
        }
        // Comes after the copy above, because the two-pass objects are drawn over what m_result
        // holds.
        if (frame.camera.IsShownTwoPassRenderObject())
            RenderTwoPassObjects(frame);
    }
    if (!m_stages.empty())
        RenderStages(frame);
    return result;
}

void CPostEffector::RenderView(const SFrame& frame) const
{
    const CCanvasGuard canvas(&frame.device, true);
    // m_stageFlags joins the flags of all stages, so one silhouette stage anywhere in the chain is
    // enough to choose the other view pass.
    const bool outlinesLater = m_stageFlags & POST_EFFECT_SILHOUETTE;
    frame.DrawView(CAMERA_POST_EFFECT_SCENE, outlinesLater ? uint32_t{ENGINE_VIEW_WITHOUT_SILHOUETTE} : 0);
}

/// These objects may read the view so far, so they are drawn over a copy of it.
void CPostEffector::RenderTwoPassObjects(const SFrame& frame)
{
    // On failure m_result is left as it is, so the frame goes on with the view but without these
    // objects.
    if (!PrepareTarget(frame.device, m_second, frame.format) ||
        IsFailed(frame.device.CopyRenderTargetTexture(m_result, m_second)))
        return;
    const CCanvasGuard canvas(&frame.device, false);
    frame.DrawView(CAMERA_POST_EFFECT_REDRAW, 0);
    // The finished picture becomes m_result, and the old one serves as the spare for the next
    // frame.
    std::swap(m_result, m_second);
}

void CPostEffector::RenderStages(const SFrame& frame)
{
    CGraphicAPI& device = frame.device;
    // The stages draw flat pictures over the whole target, so no transform of the scene may act on
    // them. The attribute guard in RenderFrame covers the matrices.
    device.SetProjectionMatrix(kIdentityMatrix);
    device.SetViewMatrix(kIdentityMatrix);
    device.SetWorldMatrix(kIdentityMatrix);
    device.SetTotalBoneMatrix(0);
    const CDepthTestGuard noDepthTest(&device, COMPARE_ALWAYS, false);
    const CDepthMaskGuard noDepthWrites(&device, false);
    const CLightingGuard unlit(&device, false);

    PostEffectTextures textures;
    // The first stage finds the view under both names. ORIGINAL_SCREEN then keeps it, while
    // LAST_SCREEN moves on after each stage that is drawn.
    textures[ORIGINAL_SCREEN] = textures[LAST_SCREEN] = m_result;
    // Points at the id itself and not at a copy, so that the swap at the end also changes the
    // stage's own target.
    CGeneralID<1>* lastTarget = &m_result;
    bool canSwap = true;

    // The size is read anew each time, since a handler may empty m_stages while DrawStage draws
    // the scene; the loop then ends at its next test.
    for (size_t index = 0; index < m_stages.size(); ++index) {
        SPostEffectData& stage = *m_stages[index];
        const STargetFormat format = frame.GetFormatOf(stage);
        CGeneralID<1>& target = stage.targets[stage.currentTarget];
        PrepareTarget(device, target, format);
        textures[STAGE1_SCREEN + index] = target;

        const bool keepsHistory = stage.flags & POST_EFFECT_HISTORY;
        if (keepsHistory) {
            // Flipped for the next frame; `target` is already bound and does not change. Frame 1
            // draws into target 0 and finds no target 1, so PREVIOUS_SCREEN falls back to
            // LAST_SCREEN. Frame 2 draws into target 1 and reads the picture of frame 1 from
            // target 0.
            stage.currentTarget = 1 - stage.currentTarget;
            const CGeneralID<1>& previous = stage.targets[stage.currentTarget];
            textures[PREVIOUS_SCREEN] = device.FindTexture(previous) ? previous : textures[LAST_SCREEN];
        }
        // A stage whose target cannot be set is passed over, and the next one reads the same
        // LAST_SCREEN as it would have.
        if (!Verify(IsSucceeded(device.SetRenderTarget(target))))
            continue;

        frame.DrawStage(stage, textures);
        textures[LAST_SCREEN] = target;
        lastTarget = &target;
        // A history stage must keep its picture for the next frame, and m_result must stay as
        // large as the view. A last stage of 256 by 256 in a larger view is therefore copied, not
        // swapped.
        canSwap = !keepsHistory && format.width == frame.format.width && format.height == frame.format.height;
    }

    // Saves a copy: the stage takes the old m_result as its target for the next frame. If no stage
    // was drawn, m_result is swapped with itself, which changes nothing.
    if (canSwap)
        std::swap(m_result, *lastTarget);
    else
        device.CopyRenderTargetTexture(*lastTarget, m_result);
}

// Properties

Result CPostEffector::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    // Without a section the present stages stay. They are dropped below once there is something to
    // replace them.
    if (!section)
        return RESULT_OK;
    ResetPostEffect();

    const uint32_t count = version >= kVersion ? section->Read<uint32_t>() : 0;
    if (!Verify(count <= kMaxStages)) {
        LogDebug("CPostEffector::LoadProperty - invalid total effect.");
        return RESULT_OK;
    }
    for (uint32_t i = 0; i < count; ++i)
        LoadStage(*section, FindResourceManager(storage->GetGlobalData()));
    return RESULT_OK;
}

void CPostEffector::LoadStage(CParamSet& section, CResourceManager* resources)
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t flags = 0;
    // The same order as in SaveProperty: width, height and flags, then the material unless the
    // flags say there is none.
    section >> width >> height >> flags;
    m_stageFlags |= flags;

    std::unique_ptr<CMaterialData> material;
    if (!(flags & POST_EFFECT_NO_MATERIAL)) {
        material = LoadNestedMaterial(section, "CPostEffector::LoadProperty - no materialProp.",
                                      "CPostEffector::LoadProperty - error on materialProp.GetData(materialItem).");
        if (!material)
            return;
    }
    // The stage's constructor replaces the input names, so it has to run before LoadDataOnDevice
    // gets the shader code.
    m_stages.push_back(std::make_unique<SPostEffectData>(width, height, flags, std::move(material)));
    // The paths of its images are relative to the script that is running now.
    if (CMaterialData* drawn = m_stages.back()->material.get(); drawn && resources)
        drawn->LoadDataOnDevice(resources);
}

Result CPostEffector::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    section << static_cast<uint32_t>(m_stages.size());
    for (const std::unique_ptr<SPostEffectData>& stage : m_stages) {
        section << stage->width << stage->height << stage->flags;
        // The reader takes a material for every stage that does not say it has none.
        if (!stage->materialAsRead) {
            Verify(stage->flags & POST_EFFECT_NO_MATERIAL);
            continue;
        }
        // The copy with the input names is what gets saved. The drawn material has custom map
        // names instead, from which a reload could not tell which pictures to feed.
        CDataStorage nested;
        CMaterialResource::SaveToParam(stage->materialAsRead.get(), nested.GetData(kMaterialKey, false),
                                       kMaterialFormat);
        nested.SaveToParam(&section);
    }
    return RESULT_OK;
}

} // namespace zarn

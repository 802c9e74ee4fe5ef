/*
 * Draws a camera's view, either as the scene itself or as the post effect over a scene already
 * drawn. For a scene, culling fills m_lists.culled, sorting builds the sky, main, two-pass and GUI
 * lists, and drawing walks them in order. The draw lists hold indices into the culled list, so
 * that list must stay as it is from sorting until the last draw. Objects that were drawn are
 * collected in m_lists.rendered, which picking reads later. A handler may start another draw of
 * the same camera, so RenderView and RenderScene set the outer view's record and lists aside and
 * put them back.
 */
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/Scene/Host/CameraGuard.h"
#include "Main/GraphicFramework/Scene/Host/CameraPasses.h"
#include "Main/GraphicFramework/Scene/Host/InSceneGUIGuard.h"
#include "Main/GraphicFramework/Scene/Host/TestImageRender.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingBox.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/GraphicFramework/Scene/World/BaseController.h"
#include "Main/GraphicFramework/Scene/World/FixedScreenSize.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

namespace zarn {

namespace {

// A render state of the device, and its two values.
constexpr uint32_t kFillMode = 0;
constexpr uint32_t kFillWireframe = 2;
constexpr uint32_t kFillSolid = 3;

// The head light stands above the eye, as seen from the target.
constexpr float kHeadLightPitch = 20.0f;
constexpr float kHeadLightPitchLimit = 85.0f;

constexpr size_t kPrefetchBatch = 16;

constexpr CRect4 kStatisticsRect(0, 20, 50, 40);

/// Lends the device a pass's shadow map for a scope. The pass may be null.
class [[nodiscard]] CShadowMapGuard {
public:
    CShadowMapGuard(CShadowMapPass* pass, CWindowManagerBase& manager) : m_pass(pass), m_manager(manager)
    {
        if (m_pass)
            m_pass->SetShadowMap(&m_manager);
    }

    ~CShadowMapGuard()
    {
        if (m_pass)
            m_pass->ResetShadowMap(&m_manager);
    }

private:
    CShadowMapPass* const m_pass;
    CWindowManagerBase& m_manager;
};

// Puts back the shader that it found, not a fixed default, so a view drawn inside another returns
// the outer view's shader to the device.
class [[nodiscard]] CDefaultRenderShaderGuard : CDeviceGuard {
public:
    CDefaultRenderShaderGuard(CGraphicAPI& device, const SShaderInfo* shader)
        : CDeviceGuard(&device), m_previous(device.GetDefaultRenderShaderInfo())
    {
        m_device->SetDefaultRenderShader(shader);
    }

    ~CDefaultRenderShaderGuard() { m_device->SetDefaultRenderShader(m_previous); }

private:
    const SShaderInfo* const m_previous;
};

/// Tells the render component, through the bounds, that its meshes are worth culling one by one. They may be null.
class [[nodiscard]] CPartlyVisibleGuard {
public:
    explicit CPartlyVisibleGuard(CBoundingInterface* bounding) : m_bounding(bounding)
    {
        if (m_bounding)
            m_bounding->SetFlagQuietly(BOUNDING_PARTLY_VISIBLE);
    }

    ~CPartlyVisibleGuard()
    {
        if (m_bounding)
            m_bounding->ResetFlagQuietly(BOUNDING_PARTLY_VISIBLE);
    }

private:
    CBoundingInterface* const m_bounding;
};

/// Bit for bit, so that a zero of the other sign, or a NaN, counts as a change.
bool SameBits(std::span<const float> first, std::span<const float> second)
{
    return std::ranges::equal(
        first, second, [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); });
}

bool SameBits(const CMatrix4& first, const CMatrix4& second)
{
    return SameBits(first.m, second.m);
}

bool SameBits(const CPlane& first, const CPlane& second)
{
    return SameBits(std::array{first.a, first.b, first.c, first.d}, std::array{second.a, second.b, second.c, second.d});
}

bool SameBits(const CFrustum::Planes& first, const CFrustum::Planes& second)
{
    return std::ranges::equal(first, second, [](const CPlane& a, const CPlane& b) { return SameBits(a, b); });
}

/// A number whose order is that of the key: the render order, then the depth, on which -0 is 0.
uint64_t GetRadixKey(const SSortData& key)
{
    // Read as integers, negative floats sort backwards and above the positive ones. Inverting them
    // and setting the top bit of the rest mends both: -2 becomes 0x3FFFFFFF, -1 becomes 0x407FFFFF
    // and 1 becomes 0xBF800000.
    const auto bits = std::bit_cast<uint32_t>(key.depth == 0.0f ? 0.0f : key.depth);
    const uint32_t depth = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
    return uint64_t{key.order} << 32 | depth;
}

/// Sorts a list whose places in the culled list ascend, as std::sort would, by digits from the lowest up: a pass keeps
/// the order of equal digits, and a digit that all keys share costs no pass. `scratch` keeps its storage.
void SortDrawList(std::vector<SDrawEntry>& list, std::vector<SDrawEntry>& scratch)
{
    constexpr size_t kFewEntries = 64;
    constexpr unsigned kDigitBits = 8;
    constexpr size_t kDigits = 64 / kDigitBits;
    constexpr size_t kValues = size_t{1} << kDigitBits;
    // The radix sort has 8 * 256 counts to clear and search whatever the length, which a short
    // list does not repay.
    if (list.size() < kFewEntries) {
        std::sort(list.begin(), list.end());
        return;
    }

    // One walk can count all eight digits, because the passes move entries about but leave the
    // keys as they are.
    std::array<std::array<uint32_t, kValues>, kDigits> counts{};
    for (const SDrawEntry& entry : list) {
        const uint64_t key = GetRadixKey(entry.key);
        for (size_t digit = 0; digit < kDigits; ++digit)
            ++counts[digit][key >> (digit * kDigitBits) & (kValues - 1)];
    }
    scratch.resize(list.size());
    for (size_t digit = 0; digit < kDigits; ++digit) {
        std::array<uint32_t, kValues>& starts = counts[digit];
        // The list has at least 64 entries here, so the zero count of an unused value cannot match
        // its size.
        if (std::ranges::find(starts, list.size()) != starts.end())
            continue;
        uint32_t start = 0;
        // Turns each count into the first place of its value: counts of 3, 0 and 2 become starts
        // of 0, 3 and 3.
        for (uint32_t& count : starts)
            start += std::exchange(count, start);
        for (const SDrawEntry& entry : list)
            scratch[starts[GetRadixKey(entry.key) >> (digit * kDigitBits) & (kValues - 1)]++] = entry;
        // The result of a pass is always in the list, whatever the number of passes; the two
        // vectors trade storage each time.
        list.swap(scratch);
    }
}

/// Gives a list room for `count` entries, and no more, when it has less: a list that keeps its storage from frame to
/// frame then carries none of the room that doubling leaves, and allocates nothing once it has grown.
template <typename Entry>
void ReserveExactly(std::vector<Entry>& list, size_t count)
{
    if (list.capacity() < count)
        list.reserve(count);
}

/// A depth that is no number would leave the draw list without an order.
float GetSortDepth(const CBox& box)
{
    return std::isnan(box.min.z) ? 0.0f : box.min.z;
}

void ApplyFixedScale(const CGraphicObject& object, const C3DCamera& camera, const CRect4& view)
{
    const CBoundingInterface* bounding = object.GetBoundingInterface();
    if (!bounding || !bounding->HasFlag(BOUNDING_FIXED_SCALE))
        return;
    // Only a CBoundingBox is asked for a wanted screen size; other bounds keep their scale even
    // with the flag set.
    const auto* box = dynamic_cast<const CBoundingBox*>(bounding);
    if (box && object.GetPositionObject())
        KeepFixedScreenSize(*object.GetPositionObject(), box->GetFixedScreenSize(), camera, view);
}

/// Culls for a camera the objects that need no message. The pass is taken anew whenever a handler may have run.
class CCameraCulling final : public CBlockManager::CDirectCulling {
public:
    explicit CCameraCulling(C3DCamera& camera) : m_camera(camera) {}

    void Cull(C3DObject& object, CCullList::SCullMemo& memo) override
    {
        // TakeCullingPass compares matrices and planes at each call, so the pass is kept from
        // object to object until a handler may have changed them.
        if (TakeHeard())
            m_pass = m_camera.TakeCullingPass();
        object.CullForPass(m_camera, m_pass, &memo);
    }

    void Expect(size_t candidates) override { m_camera.ReserveCulled(candidates); }

private:
    C3DCamera& m_camera;
    SCullingPass m_pass;
};

} // namespace

/// Only graphic objects get into the lists, and an id never comes to name anything else.
CGraphicObject* C3DCamera::FindListed(const CGeneralID<1000>& id) const
{
    return static_cast<CGraphicObject*>(FindObject(GetGlobalData(), id));
}

CBlockManager* C3DCamera::FindBlockManager() const
{
    return GetBlockObject() ? GetBlockObject()->GetBlockManager() : nullptr;
}

// The view

Result C3DCamera::RenderView(const CGeneralID<1000>& sender, int, CMessageData* data)
{
    auto* manager = PointerPayloadOf<CWindowManagerBase>(data);
    if (!Verify(DeviceOf(manager)))
        return RESULT_INVALID_CALL;
    CGraphicAPI& device = *manager->GetGraphicAPI();

    // A handler can have the camera draw again in the middle of a view, which then goes on where it was.
    const bool nested = m_rendering;
    const CScopedValue rendering(m_rendering, true);
    std::optional<CScopedValue<SViewRecord>> outerView;
    // Assigns m_view to itself, for the sake of the restore at the end of the scope: SaveViewData
    // overwrites the record that the outer view still needs.
    if (nested)
        outerView.emplace(m_view, m_view);

    FollowTarget(m_eye, m_target, m_up);
    const CCameraGuard current(manager, GetID(), sender);
    const CLightingGuard lighting(&device, true);
    // MouseEventInGUI reads this count; above one, it places a GUI element anew before handing it
    // a message.
    manager->IncreaseRenderingCamera();
    SaveViewData(sender, device);

    if (IsTwoPassRender(manager))
        RenderPostEffect(*manager);
    else
        RenderScene(*manager, nested);
    return RESULT_OK;
}

void C3DCamera::SaveViewData(const CGeneralID<1000>& viewID, const CGraphicAPI& device)
{
    CBase* view = FindObject(GetGlobalData(), viewID);
    const CBoundingInterface* bounding = BoundingOf(view);
    const CPositionObject* position = PositionOf(view);
    // A view without bounds or position leaves the earlier record in place, and a pending aspect
    // stays pending until a view has given its rect.
    if (!Verify(bounding && position))
        return;
    m_view = {viewID, bounding->GetViewRect(), bounding->GetWindowRect(), position->GetWorldMatrix(),
              device.GetClearColor()};
    if (m_aspectPending)
        TakeAspect(m_view.rect);
}

bool C3DCamera::IsTwoPassRender(CWindowManagerBase*, bool* showGUI)
{
    if (showGUI)
        *showGUI = true;
    const auto* effect = GetFO<CPostEffectPass>(FOID_POST_EFFECTOR);
    // A camera with CAMERA_POST_EFFECT_SCENE takes the RenderScene path even while the effect is
    // on. The same goes for an effect that has no screen texture yet.
    return effect && effect->IsEnabled() && !effect->GetScreenTexID().IsNull() && !HasFlag(CAMERA_POST_EFFECT_SCENE);
}

void C3DCamera::RenderScene(CWindowManagerBase& manager, bool nested)
{
    // The outer view is walking its lists, and has set the passes up.
    std::optional<CScopedValue<SCameraLists>> outerLists;
    // The inner view works on empty lists, and the outer ones come back when it ends, so the
    // indices that the outer walk is using still fit. The reflection map is reset by the outermost
    // view alone.
    if (nested)
        outerLists.emplace(m_lists, SCameraLists());
    else if (auto* reflections = GetFO<CEnvironmentMapPass>(FOID_ENVIRONMENT_MAP_MANAGER))
        reflections->ResetEnvMapObjectsMap();
    const CShadowMapGuard shadows(nested ? nullptr : GetFO<CShadowMapPass>(FOID_SHADOW_MAP_MANAGER), manager);

    BeforeRenderView(manager, false);
    RenderWithoutView(&manager);
    AfterRenderView(manager, false);
    ViewRender2D(manager);
}

void C3DCamera::RenderWithoutView(CWindowManagerBase* manager)
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device))
        return;
    const CDeletionPin pin;
    ViewCulling();
    // Sorting stores places in the culled list, so it has to follow the culling.
    ViewSorting(*device);

    const CShaderGuard shaders(device);
    const CDefaultRenderShaderGuard shader(*device, m_material ? m_material->GetShaderInfo() : nullptr);
    // The sky goes first: its depth comparison always passes, so drawn later it would cover the
    // scene.
    ViewRenderingSky(*manager);
    ViewRendering(*manager, false);
}

void C3DCamera::RenderPostEffect(CWindowManagerBase& manager)
{
    // The redraw does no culling of its own. It relies on the two-pass and culled lists that the
    // last RenderScene of this camera left behind.
    if (HasFlag(CAMERA_POST_EFFECT_REDRAW)) {
        if (IsShownTwoPassRenderObject()) {
            BeforeRenderView(manager, true);
            ViewRendering(manager, true);
            AfterRenderView(manager, true);
        }
        return;
    }

    CGraphicAPI& device = *manager.GetGraphicAPI();
    // Texture rows count from the top under DirectX and from the bottom otherwise. Under DirectX
    // the corners become (0, 0), (0, 1), (1, 0) and (1, 1): left top, left bottom, right top,
    // right bottom.
    const float top = device.IsDirectXStandard() ? 0.0f : 1.0f;
    const float bottom = 1.0f - top;
    const float texCoords[] = {0.0f, top, 0.0f, bottom, 1.0f, top, 1.0f, bottom};
    const CDepthMaskGuard noDepthWrites(&device, false);
    device.DrawRectangle(m_view.rect, 0xFFFFFFFF, true, 0, GetFO<CPostEffectPass>(FOID_POST_EFFECTOR)->GetScreenTexID(),
                         texCoords);
}

void C3DCamera::BeforeRenderView(CWindowManagerBase& manager, bool twoPass)
{
    // AfterRenderView pops what is pushed here, so the two calls go in pairs with the same twoPass
    // value. The matrices are set before the message, so the handlers in the space find them on
    // the device.
    manager.GetGraphicAPI()->PushAttribute(PUSH_MATRICES);
    SetMatrixBeforeRender(manager);
    if (!twoPass)
        SendToSpace(MSG_BEFORE_VIEW, manager);
    SetLightData(&manager);
}

void C3DCamera::AfterRenderView(CWindowManagerBase& manager, bool twoPass)
{
    CGraphicAPI* device = manager.GetGraphicAPI();
    if (!twoPass && device->IsRenderReal()) {
        // The objects drawn before have left their own world matrices on the device. The images
        // come before the pop because they need the camera's view and projection.
        device->SetWorldMatrix(kIdentityMatrix);
        RenderTestImage(device, false);
        manager.RenderTestImage(device, false);
    }
    device->PopAttribute(PUSH_MATRICES);
    if (!twoPass)
        SendToSpace(MSG_AFTER_VIEW, manager);
}

void C3DCamera::SetMatrixBeforeRender(CWindowManagerBase& manager) const
{
    CMatrix4 view = CalcViewMatrix();
    // A shadow map or a reflection serves both eyes, and is sampled with the matrix that its camera has.
    if (manager.IsReal3D() && !HasFlag(CAMERA_PRIVATE)) {
        // Each eye stands half the near distance to one side, and both look at the same target.
        // With a near plane at 0.2, the first pass is drawn from 0.1 to the left and the second
        // from 0.1 to the right.
        const CVector3 right = (m_target - m_eye).CrossProduct(m_up).Normalized();
        const CVector3 offset = right * (0.5f * m_projection[ProjectionInfo::Near]);
        view.Lookat(manager.IsFirstStereoPass() ? m_eye - offset : m_eye + offset, m_target, m_up);
    }

    CGraphicAPI& device = *manager.GetGraphicAPI();
    device.SetProjectionMatrix(GetCurrentMatrix(MatrixType::Projection));
    device.SetViewMatrix(view);
    device.SetWorldMatrix(kIdentityMatrix);
}

void C3DCamera::SendToSpace(int message, CWindowManagerBase& manager)
{
    CTemplateMessageData<CWindowManagerBase*> data(&manager);
    // A camera that is in no space has nobody to tell, and draws without these messages.
    if (const CBlockManager* blocks = FindBlockManager())
        GetMainManager()->SendMessage(GetID(), blocks->GetOwnerID(), message, &data);
}

void C3DCamera::SetLightData(CWindowManagerBase* manager) const
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!device || !HasFlag(CAMERA_HEAD_LIGHT))
        return;
    CLightProperty* light = device->GetMainLightPropertyForModification();
    if (!Verify(light))
        return;

    CVector3 turnedTarget;
    // CalcPitch writes the light's position straight into the device's main light. The turned
    // target that it also yields goes unused, since the light is aimed at the camera's own target.
    CBaseController::CalcPitch(m_eye, m_target, m_up, light->position, turnedTarget, kHeadLightPitch,
                               -kHeadLightPitchLimit, kHeadLightPitchLimit);
    light->kind = CLightProperty::kDirectional;
    light->SetLightDirection(m_target - light->position);
}

// Culling and sorting

Result C3DCamera::Culling(const CGeneralID<1000>&, int, CMessageData* data)
{
    auto* viewer = PointerPayloadOf<C3DCamera>(data);
    if (!Verify(viewer))
        return RESULT_BAD_DATA;
    // Here this camera is an object in another camera's view. It is registered for cube maps only
    // if that view keeps it, and being culled away still counts as RESULT_OK.
    if (IsSucceeded(CullingBody(viewer)) && GetFO(FOID_CUBE_MAP_MANAGER)) {
        if (CWindowManagerBase* manager = GetWindowManager(GetGlobalData()))
            manager->InsertCubeMapRenderObject(GetID());
    }
    return RESULT_OK;
}

void C3DCamera::ViewCulling()
{
    // The draw lists point into the culled one, so they go with it.
    m_lists.culled.clear();
    m_lists.sky.clear();
    m_lists.main.clear();
    m_lists.twoPass.clear();

    // A handler may take the last object out of the index, and delete its space.
    const CReferenceGuard<CBlockManager> blocks = ShareReference(FindBlockManager());
    if (!Verify(blocks))
        return;
    CTemplateMessageData<C3DCamera*> data(this);
    CCameraCulling direct(*this);
    // A custom box chooses the blocks by its own extent instead of the frustum. In both cases the
    // message data serves the objects that want to be told, and the direct culling serves the
    // others.
    if (m_customBox)
        blocks->Cull(blocks->CalcBlockUUID(*m_customBox), GetID(), &data, direct);
    else
        blocks->Cull(m_frustum, GetID(), &data, direct);
}

SCullingPass C3DCamera::TakeCullingPass()
{
    SCullingPass pass = GetCullingPass(GetGlobalData());
    SCullingView now{.viewProjection = GetCurrentMatrix(MatrixType::ViewProjection),
                     .planes = m_frustum.GetPlanes(),
                     .hasFrustum = GetCullingFrustum() != nullptr,
                     .unitClip = &GetClipVolume() == &kUnitBox,
                     .hasClipPlane = pass.clipPlane != nullptr,
                     .clipPlane = pass.clipPlane ? *pass.clipPlane : CPlane()};
    const SCullingView& last = m_cullingView;
    // A view that matches the last one bit for bit keeps its number, so what was remembered under
    // that number still holds; any difference brings a new stamp. Number 0 marks a record that has
    // not been filled. The planes count only while a frustum is in use, and a missing clip plane
    // is stored as a default one, so that two missing ones compare equal.
    const bool same = last.number != 0 && SameBits(now.viewProjection, last.viewProjection) &&
                      now.hasFrustum == last.hasFrustum && (!now.hasFrustum || SameBits(now.planes, last.planes)) &&
                      now.unitClip == last.unitClip && now.hasClipPlane == last.hasClipPlane &&
                      SameBits(now.clipPlane, last.clipPlane);
    now.number = same ? last.number : NewChangeStamp();
    m_cullingView = now;
    pass.view = now.number;
    return pass;
}

void C3DCamera::ReserveCulled(size_t candidates)
{
    ReserveExactly(m_lists.culled, candidates);
}

void C3DCamera::InsertCulledObject(const CGraphicObject* object, const CBox& box)
{
    // The last field records whether the box lies inside the clip volume. ViewRendering uses it to
    // decide whether the object's meshes are to be culled singly.
    if (object)
        m_lists.culled.push_back({object->GetID(), box, box.CollideWithBox(GetClipVolume(), true)});
}

void C3DCamera::ViewSorting(const CGraphicAPI& device)
{
    const auto* effect = GetFO<CPostEffectPass>(FOID_POST_EFFECTOR);
    // While the effect is on, two-pass objects wait in a list of their own for RenderPostEffect.
    // With it off nothing would draw that list, so they join the main one and take their place by
    // render order.
    std::vector<SDrawEntry>& lastList = effect && effect->IsEnabled() ? m_lists.twoPass : m_lists.main;
    // Before a view has been recorded the rect has no width, and the whole window stands in for
    // it.
    const CRect4 view = m_view.rect.GetWidth() != 0 ? m_view.rect : *device.GetWindowSize();

    m_lists.gui.clear();
    // The camera's own GUI children span the whole view. They are listed first, so the GUI of
    // scene objects is drawn over them.
    FindGUI(*this, kClipVolume);
    // Most objects go to the main list, and then it holds no more room than they take.
    ReserveExactly(m_lists.main, m_lists.culled.size());
    for (uint32_t index = 0; index < m_lists.culled.size(); ++index) {
        const STempCulledGraphicData entry = m_lists.culled[index];
        const CGraphicObject* object = FindListed(entry.id);
        if (!object)
            continue;
        const uint32_t order = object->GetRenderOrder(true);
        const RenderOrder type = GetRenderOrderType(order);
        auto& list = type == RENDER_ORDER_SKY ? m_lists.sky : type == RENDER_ORDER_TWO_PASS ? lastList : m_lists.main;
        const CBox box = entry.box.ToBox();
        // The indices go in ascending, which SortDrawList needs to settle equal keys by their
        // place in the culled list.
        list.push_back({{order, GetSortDepth(box)}, index});

        FindGUI(*object, box);
        ApplyFixedScale(*object, *this, view);
    }
    for (std::vector<SDrawEntry>* list : {&m_lists.sky, &m_lists.main, &m_lists.twoPass})
        SortDrawList(*list, m_lists.sorting);
}

void C3DCamera::FindGUI(const CGraphicObject& object, const CBox& box)
{
    CGraphicNodeObject* node = object.GetNodeObject();
    if (!node || !node->HasFlag(NODE_DIFFERENT_COORD))
        return;
    // The box on the screen becomes the area for the children, whose coordinates start at its
    // corner: a rect 200 wide and 150 high gives the bounds {0, 0, 200, 150}.
    const CRect4 rect = m_view.rect.ChangeBoxToThisViewRect(box);
    if (CBoundingInterface* bounding = object.GetBoundingInterface())
        bounding->SetViewRect({0, 0, rect.GetWidth(), rect.GetHeight()});

    for (const CNodeObject* child = node->GetChild(); child; child = child->GetNext()) {
        const CGraphicObject* gui = GraphicOf(child->GetOwner());
        if (gui && node->IsDifferentCoord(child->GetOwner()))
            m_lists.gui.push_back({gui->GetID(), rect});
    }
}

void C3DCamera::AddToGUIVector(std::span<const STempCulledGUIData> entries)
{
    for (const STempCulledGUIData& entry : entries) {
        // The typed lookup keeps out IDs that do not name a graphic object, which the static_cast
        // in FindListed depends on. ViewSorting clears the list, so entries added before it are
        // lost.
        if (Verify(FindObject<CGraphicObject>(GetGlobalData(), entry.id)))
            m_lists.gui.push_back(entry);
    }
}

// Drawing

void C3DCamera::ViewRenderingSky(CWindowManagerBase& manager)
{
    if (m_lists.sky.empty())
        return;
    // The sky turns with the camera, and does not move with it.
    CMatrix4 view;
    view.Lookat(kZeroVector, m_target - m_eye, m_up);
    CMatrix4 projection = kIdentityMatrix;
    // The sky has its own near and far distances, so its size need not fit the depth range of the
    // scene.
    projection.Perspective(m_projection[ProjectionInfo::FieldOfView], m_projection[ProjectionInfo::Aspect], m_skyNear,
                           m_skyFar, true);

    CGraphicAPI* device = manager.GetGraphicAPI();
    const CAttributeGuard matrices(device, PUSH_MATRICES);
    device->SetViewMatrix(view);
    device->SetProjectionMatrix(projection);
    device->SetWorldMatrix(kIdentityMatrix);
    // Wireframe mode leaves the sky solid.
    const CRenderStateGuard solid(device, kFillMode, kFillSolid);
    const CDepthTestGuard noDepthTest(device, COMPARE_ALWAYS, false);

    // Sky objects are not added to m_lists.rendered, so they cannot be picked.
    for (const SDrawEntry& entry : m_lists.sky) {
        if (CGraphicObject* object = FindListed(m_lists.culled[entry.culledIndex].id))
            object->Render(&manager, true, true);
    }
}

void C3DCamera::ViewRendering(CWindowManagerBase& manager, bool twoPass)
{
    const CRenderStateGuard fill(manager.GetGraphicAPI(), kFillMode,
                                 HasFlag(CAMERA_WIREFRAME) ? kFillWireframe : kFillSolid);
    const std::vector<SDrawEntry>& list = twoPass ? m_lists.twoPass : m_lists.main;
    // The two-pass draw adds to the list that the main draw began, so that picking finds the
    // objects of both.
    if (!twoPass) {
        m_lists.rendered.clear();
        ReserveExactly(m_lists.rendered, list.size());
    }
    for (size_t index = 0; index < list.size(); ++index) {
        // A list of 40 entries is fetched in runs of 16, 16 and 8, each just before its first
        // draw.
        if (index % kPrefetchBatch == 0)
            Prefetch(std::span(list).subspan(index, std::min(kPrefetchBatch, list.size() - index)));
        const STempCulledGraphicData& culled = m_lists.culled[list[index].culledIndex];
        CGraphicObject* object = FindListed(culled.id);
        if (!object)
            continue;
        // For an object wholly inside the view the guard gets null and does nothing.
        const CPartlyVisibleGuard clipped(culled.inside ? nullptr : object->GetBoundingInterface());
        // An object that did not draw stays out of the list, so it is neither picked nor counted
        // in the statistics.
        if (IsSucceeded(object->Render(&manager, true, true)))
            m_lists.rendered.push_back({culled.id, culled.box});
    }
}

/// A large scene does not fit the cache. A draw would wait for each link of its object in turn; here the waits overlap.
void C3DCamera::Prefetch(std::span<const SDrawEntry> entries) const
{
    for (const SDrawEntry& entry : entries) {
        if (const CGraphicObject* object = FindListed(m_lists.culled[entry.culledIndex].id))
            object->PrefetchForRender();
    }
}

void C3DCamera::ViewRender2D(CWindowManagerBase& manager)
{
    CGraphicAPI* device = manager.GetGraphicAPI();
    const CLightingGuard unlit(device, false);
    // A camera shown by a GUI element draws its scene but not its own GUI. Otherwise two cameras
    // that show each other would draw without end.
    if (!manager.IsInSceneGUI()) {
        const CAttributeGuard world(device, PUSH_WORLD);
        const CInSceneGUIGuard busy(manager);
        // Walks by index and copies the entry, because drawing an element may add to the list
        // through AddToGUIVector; entries added on the way are drawn too.
        for (size_t index = 0; index < m_lists.gui.size(); ++index) {
            const STempCulledGUIData entry = m_lists.gui[index];
            if (CGraphicObject* object = FindListed(entry.id)) {
                RecalcGUIMatrix(*object, entry.rect);
                object->Render(&manager, false, true);
            }
        }
    }

    RenderTestImage(device, true);
    if (manager.IsShowFPS()) {
        const int drawn = static_cast<int>(m_lists.rendered.size());
        DrawOverlayText(*device, STRING::Formatted("render = %d", drawn), kStatisticsRect);
    }
}

void C3DCamera::RecalcGUIMatrix(CGraphicObject& object, const CRect4& rect)
{
    // The element is first shifted to the corner of its rect and then carried along by the view's
    // world matrix. With a rect at left 100 and top 50, the element's origin lands at (100, 50) in
    // the view. An element without a position component still gets its world matrix calculated
    // from this parent.
    CMatrix4 offset = kIdentityMatrix;
    offset.SetOrigin(CPoint2(rect.left, rect.top));
    CMatrix4 parent = m_view.worldMatrix * offset;
    if (CPositionObject* position = object.GetPositionObject())
        position->RecalcMatrixForDifferentCoordinate(GetID(), parent);
    CTemplateMessageData<CMatrix4*> data(&parent);
    object.CalcWorldMatrix(GetID(), MSG_CALC_WORLD_MATRIX, &data);
}

} // namespace zarn

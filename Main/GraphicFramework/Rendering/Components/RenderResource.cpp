// The model render component: its properties, its life and its draw.

#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/Prefetch.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Rendering/Animation/AnimationPlayer.h"
#include "Main/GraphicFramework/Rendering/Model/Body.h"
#include "Main/GraphicFramework/Scene/Host/NestedMaterial.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Model/ResourceStatusData.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zarn {

namespace {

// LoadSection compares these names as text: the unnumbered one and "-2" have to sort before "-3"
// to be read as old content. A new name must sort after "-3" too.
constexpr const char* kSection = "CRenderResource";
constexpr const char* kVersionWithMorphModes = "CRenderResource-2";
constexpr const char* kVersionWithBody = "CRenderResource-3";
constexpr const char* kVersion = "CRenderResource-4";

/// Among a status's material bits: the object is drawn after the camera's post effect.
constexpr uint32_t kStatusTwoPass = 0x2000;

/// Lends the models a material for the owner's outline pass. Without one it does nothing.
class [[nodiscard]] CSetSilhouetteGuard {
public:
    // Without an owner or a material the manager stays null, which turns the destructor into a
    // no-op as well. The destructor sets null and not the material found before, so these guards
    // must not be nested.
    CSetSilhouetteGuard(const CBase* owner, CMaterialData* material)
        : m_resources(owner && material ? FindResourceManager(owner->GetGlobalData()) : nullptr)
    {
        if (m_resources)
            m_resources->SetOverrideMaterial(material);
    }

    ~CSetSilhouetteGuard()
    {
        if (m_resources)
            m_resources->SetOverrideMaterial(nullptr);
    }

    CSetSilhouetteGuard(const CSetSilhouetteGuard&) = delete;
    CSetSilhouetteGuard& operator=(const CSetSilhouetteGuard&) = delete;

private:
    CResourceManager* m_resources;
};

/// The status of one draw. Where the object's last draw named a lightmap, its name borrows a buffer that outlasts it,
/// so that a named lightmap allocates nothing from frame to frame; a draw that names none leaves the buffer alone.
struct SDrawStatus : SResourceStatusData {
    explicit SDrawStatus(bool namedLightmapBefore) : m_borrowed(namedLightmapBefore)
    {
        if (!m_borrowed)
            return;
        // The move brings the memory of an earlier name along, and Clear drops its text, so a draw
        // that names no lightmap ends with an empty name.
        lightmapName = std::move(s_nameBuffer);
        lightmapName.Clear();
    }
    ~SDrawStatus()
    {
        // A borrowed buffer goes back even when this draw left it empty, or its memory would be
        // lost. A name that was not borrowed is handed over as well, which gives the next borrower
        // its memory.
        if (m_borrowed || !lightmapName.empty())
            s_nameBuffer = std::move(lightmapName);
    }
    SDrawStatus(const SDrawStatus&) = delete;
    SDrawStatus& operator=(const SDrawStatus&) = delete;

    // One buffer for each thread, so draws on different threads do not move the same string.
    static inline thread_local STRING s_nameBuffer;

private:
    bool m_borrowed;
};

/// The type that the materials need, given the present one. A later type that a script has chosen stays.
RenderOrder ChooseRenderOrder(RenderOrder present, uint32_t materialBits)
{
    // This bit is tested first, so materials that report both bits ask for the two-pass type.
    if (materialBits & kStatusTwoPass)
        return std::max(present, RENDER_ORDER_TWO_PASS);
    if (materialBits & MATERIAL_OPACITY)
        return std::max(present, RENDER_ORDER_TRANSLUCENT);
    // Only the two types that this function itself can raise to are taken back once the materials
    // no longer need them; any other present type is left as it is.
    return present == RENDER_ORDER_TRANSLUCENT || present == RENDER_ORDER_TWO_PASS ? RENDER_ORDER_DEFAULT : present;
}

} // namespace

CRenderResource* RenderResourceOf(CBase* object)
{
    return dynamic_cast<CRenderResource*>(RenderOf(object));
}

CBody* BodyOf(CBase* object)
{
    const CRenderResource* render = RenderResourceOf(object);
    return render ? render->GetBody() : nullptr;
}

// Life

CRenderResource::CRenderResource(int foid, CDataStorage* properties) : CRenderObject(foid, properties)
{
    // The base constructor cannot reach this override, so the model section is read here. With
    // null properties the call returns at once, and the component starts without body and player.
    CRenderResource::LoadProperty(properties);
}

// Only the base part is handed on here: the body, the player and the other rare members start
// empty.
CRenderResource::CRenderResource(const CRenderResource* source) : CRenderObject(source) {}

CRenderResource::~CRenderResource()
{
    // The player is reference counted and may outlive this component, so its link to the owner is
    // cut here.
    if (CAnimationPlayer* player = Player())
        player->SetOwner(nullptr);
}

CReferenceGuard<CFunctionObject> CRenderResource::CloneBody() const
{
    return MakeReference<CRenderResource>(this);
}

Result CRenderResource::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    RegisterHandlers(*owner);
    // A player loaded by the constructor was made while there was no owner, so its owner and its
    // run request are supplied now.
    if (CAnimationPlayer* player = Player()) {
        player->SetOwner(owner);
        NeedToRun(owner, true);
    }
    return CRenderObject::AttachTo(owner);
}

Result CRenderResource::DetachFrom(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    // The pointer handlers were registered on the owner that is being left. Clearing the flag lets
    // CheckToRegisterInputHandler register them on the next one.
    m_inputHandlersRegistered = false;
    DetachPlayer(owner);
    return CRenderObject::DetachFrom(owner);
}

void CRenderResource::NeedToRun(CBase* owner, bool on)
{
    RequestRun(owner, RUN_MODEL, on, this);
}

Result CRenderResource::Run(const SRunTimeData& time)
{
    const CDeletionPin pin;
    const Result result = CRenderObject::Run(time);
    // The player is looked up after the base has run, so one that was replaced or dropped
    // meanwhile is not used. The result returned is that of the base.
    if (CAnimationPlayer* player = Player())
        player->Run(time, false);
    return result;
}

// The animation player

CAnimationPlayer* CRenderResource::GetAnimationPlayer(bool create)
{
    if (create && !Player() && GetOwner())
        CreatePlayer(GetOwner()->GetGlobalData());
    return Player();
}

void CRenderResource::CreatePlayer(CGlobalData* context)
{
    CAnimationPlayer& player =
        *(Rare().player = MakeReference<CAnimationPlayer>(context, FOID_ANIMATION_PLAYER, nullptr));
    player.SetOwner(GetOwner());
    NeedToRun(GetOwner(), true);
    // During loading the player is made first and the body receives it in its constructor. This
    // line serves a player that GetAnimationPlayer creates later, for a body that is already
    // there.
    if (m_body)
        m_body->SetAnimationPlayer(&player);
}

/// Takes back what the player has asked of the owner, too.
void CRenderResource::DetachPlayer(CBase* owner)
{
    CAnimationPlayer* player = Player();
    if (!player || !owner)
        return;
    player->InsertDeleteRunMap(false, owner);
    // The player itself stays in m_rare; only its ties to the owner are cut, so AttachTo can tie
    // the same player to another owner.
    player->SetOwner(nullptr);
    NeedToRun(owner, false);
}

// Properties

Result CRenderResource::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    // A storage without this section leaves the present body and player untouched, and the base
    // still reads its own properties.
    if (CParamSet* section = storage->ReadSection(kSection, &version))
        LoadSection(*storage, *section, version);
    return CRenderObject::LoadProperty(storage);
}

void CRenderResource::LoadSection(CDataStorage& storage, CParamSet& section, const STRING& version)
{
    const CDeletionPin pin;
    // A reload starts anew. The player gives up its run requests while it can still be reached,
    // before the reference to it is dropped. Clearing lightmapApplied makes the next draw apply
    // the lightmap to the new body; the silhouette material survives.
    DetachPlayer(GetOwner());
    if (m_rare) {
        m_rare->player.Reset();
        m_rare->selfMatrix.reset();
        m_rare->lightmapApplied = false;
    }
    CDeletionPin::Free(std::move(m_body));

    // During its construction it has no owner to ask.
    CGlobalData* context = storage.GetGlobalData();
    if (version < kVersionWithBody) {
        if (section.Read<bool>() && context)
            LoadOldContent(context, section, version);
    } else {
        // The flag is read before the context is tested, so it is consumed either way and the next
        // read finds its place. The player has to come before the body, whose constructor takes
        // it.
        if (section.Read<bool>() && context) {
            CreatePlayer(context);
            Player()->LoadProperty(&storage);
        }
        if (section.Read<bool>() && context) {
            m_body = std::make_unique<CBody>(context, Player());
            m_body->LoadProperty(&storage);
        }
        if (version == kVersion) {
            // The present intensity is the default for the read. SRare is made only for a value
            // that differs: 1.0 on a plain model allocates nothing, while 0.5 does.
            const float intensity = section.Read(GetLightmapIntensity());
            if (m_rare || intensity != GetLightmapIntensity())
                Rare().lightmapIntensity = intensity;
        }
    }
    // In each version the self matrix comes last, so everything before it must have been consumed
    // exactly.
    LoadSelfMatrix(section);
}

/// From before the player and the body had sections of their own: animations, models, and the morphs of one model.
void CRenderResource::LoadOldContent(CGlobalData* context, CParamSet& section, const STRING& version)
{
    // Reads a slot number and a path for each entry, then lets add read whatever else belongs to
    // it. The loop also stops at the end of the section or at a value of the wrong format, so a
    // count of 1000 before two entries does not run on.
    const auto readSlots = [&](int count, auto add) {
        for (; count > 0 && !section.IsAllRead(); --count) {
            const int slot = section.Read<int32_t>();
            const STRING path = section.Read<STRING>();
            if (section.IsWrongFormat())
                break;
            add(slot, path);
        }
    };

    if (const int count = section.Read<int32_t>(); count > 0) {
        CreatePlayer(context);
        readSlots(count, [&](int slot, const STRING& path) {
            SAniInfo info;
            // These two values follow the path in the section, so they must be read here, before
            // the loop goes on to the next slot.
            section >> info.fps >> info.looping;
            Player()->SetAnimation(slot, path, &info, false, 0, CModelProxy::kPlainModel, false, {});
        });
    }
    if (const int count = section.Read<int32_t>(); count > 0) {
        m_body = std::make_unique<CBody>(context, Player());
        readSlots(count, [&](int slot, const STRING& path) { m_body->SetModel(slot, path, CModelProxy::kPlainModel); });
    }
    if (const int count = section.Read<int32_t>(); count > 0) {
        const STRING path = section.Read<STRING>();
        // Only the "-2" section has morph modes. The unnumbered one has a single bool after the
        // path, which is read and dropped to keep the position.
        const bool hasModes = version == kVersionWithMorphModes;
        if (!hasModes)
            section.Read<bool>();
        // Without a body they are read all the same, to reach what follows.
        CBody none(context, nullptr);
        (m_body ? *m_body : none).LoadMorphingData(section, path, count, hasModes);
    }
}

void CRenderResource::LoadSelfMatrix(CParamSet& section)
{
    // The first flag says whether there is a matrix at all, the second whether it is stored whole
    // or as position, degrees and scale. SaveProperty writes the whole form.
    if (!section.Read<bool>())
        return;
    CMatrix4 matrix = kIdentityMatrix;
    if (section.Read<bool>()) {
        section >> matrix;
    } else {
        // Position and degrees are read into locals because C++ does not fix the order in which
        // arguments are evaluated; as arguments they could be read in the wrong order. The scale
        // may stay inline, being the only read left.
        const auto position = section.Read<CVector3>();
        const auto degrees = section.Read<CVector3>();
        matrix.SetMatrix(position, degrees, section.Read(kOneVector));
    }
    SetSelfMatrix(matrix);
}

Result CRenderResource::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    const CMatrix4* self = GetSelfMatrix();
    // LoadSection reads these back in the same order. A model with a body, no player and no self
    // matrix gives false, true, 1.0, false at the default intensity.
    section << (Player() != nullptr) << (m_body != nullptr) << GetLightmapIntensity() << (self != nullptr);
    // The extra true is the second flag of LoadSelfMatrix: a whole matrix follows.
    if (self)
        section << true << *self;

    if (CAnimationPlayer* player = Player())
        player->SaveProperty(storage);
    if (m_body)
        m_body->SaveProperty(storage);
    return CRenderObject::SaveProperty(storage);
}

void CRenderResource::SetSelfMatrix(const CMatrix4& matrix)
{
    // The old matrix is freed, so a pointer taken from GetSelfMatrix before this call must not be
    // used after it.
    Rare().selfMatrix = std::make_unique<CMatrix4>(matrix);
}

CRenderResource::SRare& CRenderResource::Rare()
{
    if (!m_rare)
        m_rare = std::make_unique<SRare>();
    return *m_rare;
}

void CRenderResource::SetSilhouette(bool on, CDataStorage& properties)
{
    // The flag is set before the material is read, so it stays on even if that fails and the old
    // material is kept.
    EnableSilhouette(on);
    std::unique_ptr<CMaterialData> material;
    if (on) {
        material = LoadFirstMaterial(properties, "CRenderResource::SetSilhouette - no materialProp.",
                                     "CRenderResource::SetSilhouette - error on materialProp.GetData(materialItem).");
        if (!material)
            return;
        material->LoadDataOnDevice(GetOwner() ? FindResourceManager(GetOwner()->GetGlobalData()) : nullptr);
    }
    // When switching off, the material is null here and the exchange takes the old one out. The
    // test avoids making an SRare merely to store null in it.
    if (m_rare || material)
        CDeletionPin::Free(std::exchange(Rare().silhouetteMaterial, std::move(material)));
}

// Drawing

Result CRenderResource::Render(CWindowManagerBase* manager, bool partlyVisible)
{
    // The guard has to live until the base has finished drawing, since its destructor takes the
    // material back.
    const CSetSilhouetteGuard silhouette(GetOwner(),
                                         HasSilhouette() && m_rare ? m_rare->silhouetteMaterial.get() : nullptr);
    return CRenderObject::Render(manager, partlyVisible);
}

void CRenderResource::PrefetchForRender() const
{
    PrefetchObject(this);
    if (!m_body)
        return;
    for (const CBody::SSlot& slot : m_body->GetSlots())
        slot.proxy->PrefetchForRender();
}

Result CRenderResource::RenderBody(CWindowManagerBase* manager, bool partlyVisible)
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device && GetOwner()))
        return RESULT_FAIL;
    // Having no body counts as success: there is simply nothing to draw.
    if (!m_body)
        return RESULT_OK;
    CAnimationPlayer* player = Player();
    const bool hasBillboards = player && player->HasBillboard();
    const CMatrix4* self = GetSelfMatrix();
    // In the plain case the world matrix is not changed, so it need not be saved and restored.
    if (!self && !hasBillboards)
        return RenderModels(*manager, *device, partlyVisible);

    // An outline draws twice in a row, and each draw starts from the owner's matrix.
    const CMatrix4 ownerMatrix = device->GetWorldMatrix();
    // Matrices apply from right to left, so the self matrix moves the models first and the owner's
    // matrix then places them.
    if (self)
        device->SetWorldMatrix(ownerMatrix * *self);
    const CBoneMatrixGuard bones(hasBillboards ? player : nullptr);
    if (hasBillboards)
        TurnBillboards(*manager, *device);
    const Result result = RenderModels(*manager, *device, partlyVisible);
    device->SetWorldMatrix(ownerMatrix);
    return result;
}

void CRenderResource::TurnBillboards(const CWindowManagerBase& manager, CGraphicAPI& device)
{
    const auto* camera =
        dynamic_cast<C3DCamera*>(GraphicOf(FindObject(manager.GetGlobalData(), manager.GetCurrentCamera())));
    // Under a camera of another kind the billboards keep their direction and the models are still
    // drawn.
    if (!camera)
        return;

    // The world matrix already includes the self matrix, so its inverse takes the camera into the
    // space of the models.
    const CMatrix4 toLocal = device.GetWorldMatrix().Invert();
    const CVector3 eye = toLocal * camera->GetCamVector(CameraVector::Eye);
    // Up is a direction, but the product treats it as a point and adds the translation;
    // subtracting the transformed origin removes that again. With a shift of (5,0,0), up (0,1,0)
    // gives (5,1,0) - (5,0,0) = (0,1,0). Normalize then removes any scale.
    CVector3 up = toLocal * camera->GetCamVector(CameraVector::Up) - toLocal * kZeroVector;
    up.Normalize();

    CMatrix4 turn = kIdentityMatrix;
    if (Player()->CalculateBillboard(eye, up, turn))
        device.SetWorldMatrix(device.GetWorldMatrix() * turn);
}

Result CRenderResource::RenderModels(CWindowManagerBase& manager, CGraphicAPI& device, bool partlyVisible)
{
    // The box of a mesh says nothing of where bones have taken it.
    std::optional<CMatrix4> culling;
    // The matrix is read here, after RenderBody has applied the self matrix, so it matches what is
    // drawn. Wholly visible objects pass null instead.
    if (partlyVisible && !Player())
        culling = device.GetFullMatrix();
    const CMatrix4* cullingMatrix = culling ? &*culling : nullptr;

    Result result = RESULT_OK;
    if (device.IsRenderReal()) {
        // Whether to borrow the name buffer is decided by the bits of the last reported draw, as
        // those of this one are not known yet.
        SDrawStatus status((m_lastMaterialBits & MATERIAL_LIGHTMAP) != 0);
        status.changingAlpha = IsChangingAlpha();
        const bool drawn = IsSucceeded(m_body->Render(&manager, cullingMatrix, &status, GetFlag()));
        // A draw that succeeds but is not ready is followed too, although the result is then
        // RESULT_NOT_ON_DEVICE.
        if (drawn)
            FollowStatus(status);
        if (!drawn || !status.ready)
            result = RESULT_NOT_ON_DEVICE;
    } else {
        // No status is requested here, so the stored bits and box remain those of the last real
        // draw.
        m_body->Render(&manager, cullingMatrix, nullptr, GetFlag());
    }

    if ((m_lastMaterialBits & MATERIAL_ENVIRONMENT) && GetOwner()) {
        CTemplateMessageData2 reflecting(GetOwner()->GetID(), true);
        manager.SendMessageToCurrentCamera(GetOwner()->GetID(), MSG_ENVMAP_OBJECT, &reflecting);
    }
    // The exchange runs only if the flag is set and there is a body, so lightmapApplied is not
    // used up earlier. It also calls Rare(), which is why m_rare can be used in the next line. The
    // models are already drawn by now, so the lightmap shows from a later draw on.
    if (HasFlag(RENDER_USE_LIGHTMAP) && m_body && !std::exchange(Rare().lightmapApplied, true))
        m_body->UseBakedLightmap(GetLightmapPath(false), m_rare->lightmapIntensity, true);
    return result;
}

void CRenderResource::FollowStatus(const SResourceStatusData& status)
{
    // An unchanged report ends here, which spares the owner's render order and bounds an update in
    // every frame.
    if (status.materialBits == m_lastMaterialBits && status.box.Equal(m_lastBox) &&
        status.redirected == m_lastRedirected)
        return;
    // The members are stored first because UpdateRenderOrder and SetBoundingBox read them and not
    // the status.
    m_lastBox = status.box;
    m_lastMaterialBits = status.materialBits;
    m_lastRedirected = status.redirected;

    UpdateRenderOrder();
    SetBoundingBox();
    if (status.redirected)
        CheckToRegisterInputHandler();
}

void CRenderResource::UpdateRenderOrder()
{
    CGraphicObject* graphic = GraphicOf(GetOwner());
    if (!graphic)
        return;
    const RenderOrder present = GetRenderOrderType(graphic->GetRenderOrder(false));
    // An object of such a type keeps it whatever its materials report; the case is only logged.
    if (present <= RENDER_ORDER_TOP_MOST) {
        LogDebug("CRenderResource::RenderBody - orderType is under CGraphicObject::RENDER_ORDER_TOP_MOST. %s",
                 m_body ? m_body->GetModelNameInSlot(0).c_str() : "");
    } else if (const RenderOrder needed = ChooseRenderOrder(present, m_lastMaterialBits); needed != present) {
        graphic->SetRenderOrder(needed, 0, false);
    }
}

/// With all models hidden the bounds stay: an object without any would be culled, and never report again.
void CRenderResource::SetBoundingBox()
{
    // Bounds without BOUNDING_FROM_RENDER are not fitted to the models and stay as they were set.
    CBoundingInterface* bounding = BoundingOf(GetOwner());
    if (!bounding || !bounding->HasFlag(BOUNDING_FROM_RENDER) || m_lastBox.Equal({}))
        return;
    CTemplateMessageData box(m_lastBox);
    bounding->MessageProc({}, MSG_BOUNDING, &box);
}

// Collision

Result CRenderResource::CheckCollisionWithLine(SCheckCollisionWithLine* query)
{
    return m_body ? m_body->CheckCollisionWithLine(query) : CRenderObject::CheckCollisionWithLine(query);
}

Result CRenderResource::CheckCollisionWithOBB(SCheckCollisionWithOBB* query)
{
    // With a player the base answers, as bones may have moved the models away from their meshes.
    // The line test above goes to the body in both cases.
    return m_body && !Player() ? m_body->CheckCollisionWithOBB(query) : CRenderObject::CheckCollisionWithOBB(query);
}

} // namespace zarn

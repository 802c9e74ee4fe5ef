/*
 * Holds the colours, range and cone of a light, works out how much of it reaches a point, and
 * writes a main light into the device. The position component owns position, target and up:
 * SetLightVector writes them there, and CalcOtherData fetches them into the copies that the
 * calculations use. Once the light has a transmitter, it listens for MSG_BEFORE_VIEW in its space
 * and applies itself before a view; a reset or a detach ends that. Loading reads the position
 * component first, because the light's own section holds the target but not the position.
 */
#include "Main/GraphicFramework/Scene/World/3DLight.h"

#include "Base/BaseFramework/Messages/BaseFunctionHandler.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/LightController.h"

#include <algorithm>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "C3DLight";

// A version that is none of these has the type, the colours and one cosine.
constexpr const char* kVersionTargetOnly = "1";
// Has an extra integer before the type, and stores neither range nor cone.
constexpr const char* kVersionColors = "C3DLight-2";
// Adds the outer cosine after the inner one.
constexpr const char* kVersionOuterCosine = "C3DLight-4";
// Adds the main light flag as the last field. SaveProperty writes this version.
constexpr const char* kVersionMainLight = "C3DLight-5";

/// An outer cosine up to this is no cone.
constexpr float kNoCone = -0.999f;

// After the block component has joined the index, and before it leaves.
constexpr PostHandleOrder kJoinSpaceOrder = 2;
constexpr PreHandleOrder kLeaveSpaceOrder = 3;

// The exact comparison works because kKeep is handed through unchanged, and -2 can be neither a
// cosine nor a sensible distance. With 50 kept, a value of -2 gives 50 and a value of 10 gives 10.
float NewOrKept(float value, float kept)
{
    return value == C3DLight::kKeep ? kept : value;
}

} // namespace

C3DLight::C3DLight(CGlobalData* context, int foid, CDataStorage* properties) : C3DObject(context, foid, properties)
{
    // The base constructor cannot reach this override, since the light does not exist yet while it
    // runs. The light's own section is therefore read here.
    C3DLight::LoadProperty(properties);
}

void C3DLight::Initialize()
{
    C3DObject::Initialize();
    RegisterMessageProc(MSG_FIND_LIGHT, this, &C3DLight::FindLightHandler);
    RegisterPostHandler(MSG_SET_TRANSMITTER, kJoinSpaceOrder, this, &C3DLight::SetTrasmitterPostHandler,
                        GetHandlerKey());
    RegisterPreHandler(MSG_RESET_TRANSMITTER, kLeaveSpaceOrder, this, &C3DLight::ResetTransmitterPreHandler,
                       GetHandlerKey());
}

CReferenceGuard<CFunctionObject> C3DLight::CloneBody() const
{
    return MakeReference<C3DLight>(this);
}

std::unique_ptr<CBaseController> C3DLight::CreateController(CDataStorage* properties)
{
    return std::make_unique<CLightController>(GetGlobalData(), properties, this);
}

// Settings

const CVector3& C3DLight::GetLightVector(LightVector which) const
{
    return which == LightVector::Position ? m_lightPosition : which == LightVector::Target ? m_target : m_up;
}

Result C3DLight::SetLightVector(CVector3 position, CVector3 target, CVector3 up)
{
    if (!GetPositionObject())
        return RESULT_INVALID_CALL;
    // The target is known at once, while the copies of position and up are refreshed in
    // CalcOtherData.
    m_target = target;
    return GetPositionObject()->SetEyeTargetUp(position, target, up, false);
}

void C3DLight::CalcOtherData()
{
    // The copies have to be fresh before ApplyLight, which derives the direction from them.
    if (const CPositionObject* position = GetPositionObject())
        position->GetEyeTargetUp(m_lightPosition, m_target, m_up, false);
    C3DObject::CalcOtherData();
    ApplyLight(false);
}

Result C3DLight::SetLightColor(LightColor which, uint32_t color)
{
    // The value is used as an index without a check, so it has to be one of the three colours.
    m_colors[static_cast<size_t>(which)] = color;
    ApplyLight(true);
    return RESULT_OK;
}

void C3DLight::SetLightType(LightType type)
{
    m_type = type;
    // A directional light reaches every point, so its box says nothing about which views it
    // matters to.
    if (type == LightType::Directional && GetBoundingInterface())
        GetBoundingInterface()->SetFlag(BOUNDING_ALWAYS_VISIBLE, true);
}

void C3DLight::SetAttenuationRange(float start, float end)
{
    // The end is settled first because the start is cut to it. A start of 80 with an end of 50
    // gives 50 for both, and changing only the end of 40 to 100 into 30 pulls the start down to 30
    // as well.
    m_attenuationEnd = NewOrKept(end, m_attenuationEnd);
    m_attenuationStart = std::min(NewOrKept(start, m_attenuationStart), m_attenuationEnd);
    if (!Verify(GetBoundingInterface() && GetPositionObject()))
        return;

    // The range is a distance in the world, and the box is in the light's own space.
    CVector3 scale = GetPositionObject()->GetMotionData(MotionType::WorldScale);
    // Protects the divisions below. With a flat scale the box simply takes the range as it is.
    if (!Verify(!IsNearZero(scale.x) && !IsNearZero(scale.y) && !IsNearZero(scale.z)))
        scale = kOneVector;
    // An end of 100 under a world scale of (2, 1, 4) gives a half size of (50, 100, 25), which the
    // scale turns back into 100 on each axis.
    const CVector3 reach(m_attenuationEnd / scale.x, m_attenuationEnd / scale.y, m_attenuationEnd / scale.z);
    CTemplateMessageData<CBox> box(CBox(-reach, reach));
    GetBoundingInterface()->MessageProc(GetID(), MSG_BOUNDING, &box);
}

// The wider a cone, the smaller its cosine, so the inner cosine may not be below the outer. The
// outer one wins: an inner of 0.5 with an outer of 0.8 stores 0.8 for both and answers true,
// because the comparison uses the inner cosine that was asked for.
bool C3DLight::SetValidLightCosineRange(float inner, float outer)
{
    inner = NewOrKept(inner, m_innerCosine);
    m_outerCosine = NewOrKept(outer, m_outerCosine);
    m_innerCosine = std::max(inner, m_outerCosine);
    return m_outerCosine > inner;
}

void C3DLight::ApplyLight(bool colorsOnly) const
{
    // A light that is not the main one gets no device here, and so leaves the shared property
    // alone.
    CGraphicAPI* device = m_mainLight ? GetGraphicAPI(GetGlobalData()) : nullptr;
    if (!device)
        return;
    CLightProperty* light = device->GetMainLightPropertyForModification();
    if (!Verify(light))
        return;

    // A positional main light is also written as a directional one, shining from its position
    // towards its target.
    if (!colorsOnly) {
        light->kind = CLightProperty::kDirectional;
        light->position = m_lightPosition;
        light->SetLightDirection(m_target - m_lightPosition);
    }
    light->ambient = GetLightColor(LightColor::Ambient);
    light->diffuse = GetLightColor(LightColor::Diffuse);
}

// Light at a point

float C3DLight::GetAttenuationRate(float distance) const
{
    // With equal ends every distance is settled by this test or the next one, so the division
    // never sees a zero. From 20 to 100, a distance of 60 gives (100 - 60) / 80 = 0.5.
    if (distance <= m_attenuationStart)
        return 1.0f;
    return distance > m_attenuationEnd ? 0.0f : (m_attenuationEnd - distance) / (m_attenuationEnd - m_attenuationStart);
}

float C3DLight::CheckLightCosine(const CVector3& point) const
{
    if (m_outerCosine <= kNoCone)
        return 1.0f;
    const float cosine = (m_target - m_lightPosition).Normalized().DotProduct((point - m_lightPosition).Normalized());
    if (cosine < m_outerCosine)
        return 0.0f;
    // Both differences are negative, so the share is positive. An outer of 0.5, an inner of 0.9
    // and a cosine of 0.7 give -0.2 / -0.4 = 0.5. Equal cosines never get as far as the division.
    return cosine >= m_innerCosine ? 1.0f : (m_outerCosine - cosine) / (m_outerCosine - m_innerCosine);
}

/// The share of the intensity that reaches a point. False outside the cone or the range.
bool C3DLight::CalculateReach(const CVector3& point, float& share) const
{
    share = 1.0f;
    if (m_type == LightType::Directional)
        return true;
    const float cone = CheckLightCosine(point);
    const float distance = (point - m_lightPosition).Length();
    share = cone * GetAttenuationRate(distance);
    return cone != 0.0f && distance <= m_attenuationEnd;
}

bool C3DLight::CalculateAmbient(const CVector3& point, CVector4& color) const
{
    float share = 0.0f;
    if (!CalculateReach(point, share))
        return false;
    color = CVector4(GetLightColor(LightColor::Ambient)) * share;
    return true;
}

bool C3DLight::CalculateDiffuse(const CVector3& point, const CVector3& normal, CVector4& color) const
{
    // For a directional light this is the same at every point: the way from the target back to the
    // position.
    const CVector3 toLight = m_lightPosition - (m_type == LightType::Directional ? m_target : point);
    float share = 0.0f;
    // Either failure leaves the colour untouched.
    if (!CalculateReach(point, share) || !CalculatePureDiffuse(toLight.Normalized(), normal, color))
        return false;
    color = color * share;
    return true;
}

bool C3DLight::CalculatePureDiffuse(const CVector3& toLight, const CVector3& normal, CVector4& color) const
{
    const float facing = normal.DotProduct(toLight);
    // A surface that is edge-on or turned away gets nothing. Otherwise the colour is scaled by the
    // cosine, so 60 degrees leaves half.
    if (facing <= 0.0f)
        return false;
    color = CVector4(GetLightColor(LightColor::Diffuse)) * facing;
    return true;
}

CVector3 C3DLight::GetLightPositionForShootingRay(const CVector3& point, float distance) const
{
    if (m_type != LightType::Directional)
        return m_lightPosition;
    return point + (m_lightPosition - m_target).Normalized() * distance;
}

// The space

CBase* C3DLight::FindSpace(const char* caller) const
{
    // The space is the owner of the block manager, so the block component must have joined one
    // before this can answer.
    const CBlockManager* blocks = GetBlockObject() ? GetBlockObject()->GetBlockManager() : nullptr;
    CBase* space = blocks ? FindObject(GetGlobalData(), blocks->GetOwnerID()) : nullptr;
    if (!space)
        LogDebug("C3DLight::%s - %s", caller, blocks ? "can not find space." : "no block data.");
    return space;
}

void C3DLight::LeaveSpace()
{
    // The ID is emptied in the same step, so none is left behind even if the space no longer
    // exists.
    if (CBase* space = FindObject(GetGlobalData(), std::exchange(m_space, {}))) {
        space->UnregisterMessageProc(MSG_BEFORE_VIEW, m_spaceKey);
        space->CheckEmptyHandler(MSG_BEFORE_VIEW);
    }
}

Result C3DLight::SetTrasmitterPostHandler()
{
    CBase* space = FindSpace("SetTrasmitterPostHandler");
    if (!space)
        return RESULT_FAIL;
    // A repeated message for the same space keeps the handler and its place in the order. A new
    // space means leaving the old one first, while m_spaceKey still fits it.
    if (space->GetID() != m_space) {
        LeaveSpace();
        m_space = space->GetID();
        m_spaceKey = NewHandlerKey();
        space->RegisterMessageProc(MSG_BEFORE_VIEW, MakeBaseHandler(this, &C3DLight::SetLightBeforeRender), m_spaceKey);
    }
    return RESULT_OK;
}

Result C3DLight::ResetTransmitterPreHandler()
{
    // Works from the remembered ID and not from the block data, so the handler goes even if
    // FindSpace then fails.
    LeaveSpace();
    return FindSpace("ResetTransmitterPreHandler") ? RESULT_OK : RESULT_FAIL;
}

Result C3DLight::DetachFrom(CBase* owner)
{
    // The result does not matter: a light without a space can be detached too.
    ResetTransmitterPreHandler();
    return C3DObject::DetachFrom(owner);
}

Result C3DLight::SetLightBeforeRender()
{
    // The device has one such property for all lights, so it is written again for each view, and
    // the main light that comes last counts.
    ApplyLight(false);
    return RESULT_OK;
}

Result C3DLight::FindLightHandler(CMessageData* data)
{
    auto* selection = PointerPayloadOf<CSelectionBase>(data);
    if (!Verify(selection))
        return RESULT_INVALID_CALL;
    selection->SelectID(GetID());
    return RESULT_OK;
}

// Properties

Result C3DLight::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    // LoadSection reads the fields in exactly this order, so a new field needs a new version and a
    // place at the end.
    CParamSet& section = storage->WriteSection(kSection, kVersionMainLight);
    section << m_target << static_cast<int32_t>(m_type);
    for (const uint32_t color : m_colors)
        section << ULong(color);
    if (m_type == LightType::Positional)
        section << m_attenuationEnd << m_attenuationStart << m_innerCosine << m_outerCosine;
    section << m_mainLight;
    return C3DObject::SaveProperty(storage);
}

Result C3DLight::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    const CDeletionPin pin;
    STRING version;
    if (CParamSet* section = ReadSectionAfterPosition(*storage, kSection, version))
        LoadSection(*section, version);
    SetController(true, storage);
    return C3DObject::LoadProperty(storage);
}

void C3DLight::LoadSection(CParamSet& section, const STRING& version)
{
    // Read even without a position component, so that the fields after it are still read from the
    // right place.
    const CVector3 target = section.Read(m_target);
    if (CPositionObject* position = GetPositionObject())
        SetLightVector(position->GetMotionData(MotionType::Position), target, m_up);
    if (version == kVersionTargetOnly)
        return;

    if (version == kVersionColors)
        section.Read<int32_t>(); // Has no meaning.
    const auto type = static_cast<LightType>(section.Read(static_cast<int32_t>(m_type)));
    // An unknown number leaves the type as it was, and loading goes on.
    if (Verify(type == LightType::Directional || type == LightType::Positional))
        SetLightType(type);
    for (uint32_t& color : m_colors)
        section >> AsULong(color);
    ApplyLight(true);

    // Goes by the type that was read and not by m_type, because that decided which fields were
    // written.
    if (type == LightType::Positional && version != kVersionColors)
        LoadRanges(section, version == kVersionOuterCosine || version == kVersionMainLight);
    if (version == kVersionMainLight)
        section >> m_mainLight;
}

void C3DLight::LoadRanges(CParamSet& section, bool hasOuterCosine)
{
    const float end = section.Read(m_attenuationEnd);
    const float start = section.Read(m_attenuationStart);
    // A wrong order does not stop the loading, since SetAttenuationRange cuts the start to the
    // end.
    Verify(start <= end);
    SetAttenuationRange(start, end);

    const float inner = section.Read(m_innerCosine);
    // Without a stored outer cosine both cones are the same, which gives the spot a hard edge.
    const float outer = hasOuterCosine ? section.Read(inner) : inner;
    Verify(outer <= inner);
    SetValidLightCosineRange(inner, outer);
}

} // namespace zarn

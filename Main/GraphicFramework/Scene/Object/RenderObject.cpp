/*
 * Draws a component under the render states its flags ask for, fades it in after its first draw,
 * and moves its colour toward a destination. Render hands the results of real draws to
 * TrackFirstDraw, which starts or resets the fade; Run then advances the fade and the colour
 * motion. Both share one run request to the owner, which CheckRun sends. So a change to m_moving
 * or m_fading must be followed by CheckRun, or the owner runs for nothing or does not run when it
 * should.
 */
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"

#include <cmath>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CRenderObject";
constexpr const char* kVersion = "CRenderObject-2";

// From its start at 0.01 the fade takes about 0.33 s: (1 - 0.01) / 3.
constexpr float kFadeAlphaPerSecond = 3.0f;

} // namespace

const CRenderObject::SColorMotion CRenderObject::kStill;

CReferenceGuard<CFunctionObject> CRenderObject::CloneBody() const
{
    return MakeReference<CRenderObject>(this);
}

Result CRenderObject::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    if (!section)
        return RESULT_OK;
    *section >> m_color >> m_colorToSubtree;
    // Older sections hold no flags, and leave the current ones as they are.
    if (version >= kVersion)
        AssignFlag(static_cast<uint32_t>(section->Read(static_cast<int32_t>(GetFlag()))));
    return RESULT_OK;
}

Result CRenderObject::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    storage->WriteSection(kSection, kVersion) << m_color << m_colorToSubtree << static_cast<int32_t>(GetFlag());
    return RESULT_OK;
}

Result CRenderObject::AttachTo(CBase* owner)
{
    // A motion that was set without an owner had nobody to ask, so the request is made here. It
    // goes to the parameter, since the base has not attached yet.
    if (m_moving || m_fading)
        RequestRun(owner, RUN_RENDER_EFFECT, true, this);
    return CFunctionObject::AttachTo(owner);
}

Result CRenderObject::DetachFrom(CBase* owner)
{
    // Whatever a derived class has asked for goes too.
    RequestRun(owner, RUN_RENDER_EFFECT | RUN_MODEL, false, this);
    return CFunctionObject::DetachFrom(owner);
}

// Drawing

Result CRenderObject::Render(CWindowManagerBase* manager, bool partlyVisible)
{
    constexpr uint32_t kFlagsWithGuards =
        RENDER_NO_DEPTH_TEST | RENDER_NO_LIGHTING | RENDER_NO_FOG | RENDER_REVERSE_FACE | RENDER_NO_DEPTH_WRITE;
    const CDeletionPin pin;
    CGraphicAPI* device = DeviceOf(manager);
    // Most draws change no state of their own, and skip the guards, which would all stand aside.
    if ((GetFlag() & kFlagsWithGuards) || IsChangingAlpha())
        return RenderUnderGuards(device, manager, partlyVisible);
    if (device && !UseShader())
        device->EndShaderAfterRender3D();
    return FollowDraw(device, RenderBody(manager, partlyVisible));
}

Result CRenderObject::RenderUnderGuards(CGraphicAPI* device, CWindowManagerBase* manager, bool partlyVisible)
{
    const auto deviceIf = [&](RenderFlag flag) { return HasFlag(flag) ? device : nullptr; };

    const CDepthTestGuard depthTest(deviceIf(RENDER_NO_DEPTH_TEST), COMPARE_ALWAYS, false);
    const CLightingGuard lighting(deviceIf(RENDER_NO_LIGHTING), false);
    const CFogGuard fog(deviceIf(RENDER_NO_FOG), false);
    // Turns the facing opposite to the one in force. The argument is computed even when the flag
    // is off, so it has to check the device itself.
    const CFrontFaceGuard frontFace(deviceIf(RENDER_REVERSE_FACE), device && !device->HasState(STATE_FRONT_FACE_CCW));
    const CDepthMaskGuard depthMask(deviceIf(RENDER_NO_DEPTH_WRITE), false);
    if (device && !UseShader())
        device->EndShaderAfterRender3D();

    CGraphicAPI* fading = IsChangingAlpha() ? device : nullptr;
    const CGlobalColorGuard fadeColor(fading, {1.0f, 1.0f, 1.0f, m_fadeAlpha});
    const CBlendGuard fadeBlend(fading, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, m_fadeAlpha < 1.0f);
    return FollowDraw(device, RenderBody(manager, partlyVisible));
}

Result CRenderObject::FollowDraw(const CGraphicAPI* device, Result result)
{
    if (device && device->IsRenderReal() && !HasFlag(RENDER_NO_FADE_IN))
        TrackFirstDraw(result);
    return result;
}

void CRenderObject::TrackFirstDraw(Result result)
{
    // A draw that fails undoes the first one: the next success starts again at alpha 0.01 and
    // sends MSG_RENDERED once more.
    if (result != RESULT_OK) {
        m_drawn = false;
        m_fadeAlpha = kFadeStartAlpha;
        if (std::exchange(m_fading, false))
            CheckRun();
    } else if (!std::exchange(m_drawn, true)) {
        m_fading = true;
        if (GetOwner())
            GetOwner()->MessageProc({}, MSG_RENDERED, nullptr);
        // The owner is looked up again in here, since the handler of MSG_RENDERED may have
        // detached this component.
        CheckRun();
    }
}

// The colour

const CVector4& CRenderObject::GetEffectMotion(EffectMotionType type) const
{
    const SColorMotion& motion = m_motion ? *m_motion : kStill;
    return type == EffectMotionType::Destination ? motion.destination
           : type == EffectMotionType::Speed     ? motion.speed
                                                 : m_color;
}

void CRenderObject::SetEffectMotion(EffectMotionType type, const CVector4& value)
{
    switch (type) {
    case EffectMotionType::Current:
        m_color = value;
        m_moving = false;
        break;
    case EffectMotionType::Destination:
        Motion().destination = value;
        // A destination equal to the current colour leaves no way to go, so no stop message
        // follows either.
        m_moving = !value.Equal(m_color);
        break;
    case EffectMotionType::Speed:
        Motion().speed = value;
        m_moving = true;
        break;
    }
    CheckRun();
}

CRenderObject::SColorMotion& CRenderObject::Motion()
{
    if (!m_motion)
        m_motion = std::make_unique<SColorMotion>();
    return *m_motion;
}

void CRenderObject::CheckRun()
{
    RequestRun(GetOwner(), RUN_RENDER_EFFECT, m_moving || m_fading, this);
}

Result CRenderObject::Run(const SRunTimeData& time)
{
    const CDeletionPin pin;
    AdjustEffectWithDestination();
    if (m_moving)
        RunEffectMotion(m_motionByContentsTime ? time.scaled : time.raw);

    if (m_fading) {
        // The fade uses raw time whatever the colour motion uses: a frame of 16 ms adds 0.048.
        m_fadeAlpha += static_cast<float>(time.raw) * kSecondsPerMillisecond * kFadeAlphaPerSecond;
        if (m_fadeAlpha >= 1.0f) {
            m_fadeAlpha = 1.0f;
            m_fading = false;
            CheckRun();
        }
    }
    return RESULT_OK;
}

/// The speed keeps its size, and turns toward the destination.
void CRenderObject::AdjustEffectWithDestination()
{
    if (!m_moving)
        return;
    SColorMotion& motion = Motion();
    const CVector4 way = motion.destination - m_color;
    const float distance = std::sqrt(way.DotProduct(way));
    // For a way of (0.3, 0.4, 0, 0) and a speed of size 2, the factor is 2 / 0.5 = 4 and the new
    // speed (1.2, 1.6, 0, 0). At distance 0 the factor is 0, which avoids the division and ends
    // the motion below.
    motion.speed = way * (distance != 0.0f ? std::sqrt(motion.speed.DotProduct(motion.speed)) / distance : 0.0f);
    if (motion.speed.Equal({}))
        SendStopMsg();
}

void CRenderObject::RunEffectMotion(uint32_t milliseconds)
{
    const SColorMotion& motion = Motion();
    const CVector4 way = motion.destination - m_color;
    const CVector4 step = motion.speed * (static_cast<float>(milliseconds) * kSecondsPerMillisecond);
    // Comparing squares spares the roots. With 0.5 to go at 1 per second, 100 ms gives a step of
    // 0.1, and 0.01 < 0.25 moves on; 600 ms gives 0.36, which would overshoot, so the colour lands
    // exactly on the destination.
    if (step.DotProduct(step) < way.DotProduct(way) && step.DotProduct(way) >= 0.0f) {
        m_color = m_color + step;
        return;
    }
    m_color = motion.destination;
    SendStopMsg();
}

void CRenderObject::SendStopMsg()
{
    // Cleared before the message, so that a handler can start a new motion, which CheckRun below
    // then reports.
    m_moving = false;
    const CBase* owner = GetOwner();
    if (CMainManager* manager = owner ? owner->GetMainManager() : nullptr)
        manager->SendMessage(owner->GetID(), owner->GetID(), MSG_RENDER_STOPPED);
    CheckRun();
}

} // namespace zarn

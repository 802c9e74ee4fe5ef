// The device's render state and matrices, the stacks that save them, its lights and its clip planes.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/SwapChainManager.h"

#include <bit>
#include <optional>
#include <utility>

namespace zarn {
namespace {

// Push and pop both widen the bits this way, so a swap chain saved alone still saves and restores
// its viewport, and the depth counts two.
uint32_t WithImpliedBits(uint32_t bits)
{
    return bits & PUSH_SWAP_CHAIN ? bits | PUSH_VIEWPORT : bits;
}

// Looks at the lowest eight bits only: 0b00010110 counts as 3.
int CountPushBits(uint32_t bits)
{
    return std::popcount(static_cast<uint8_t>(bits));
}

/// Takes the top of the stack when it is `wanted`. An empty stack fails a check.
template <class T>
std::optional<T> PopIf(bool wanted, std::vector<T>& stack)
{
    if (!wanted || !Verify(!stack.empty()))
        return std::nullopt;
    // A copy, since a reference to the top would dangle after pop_back.
    const T top = stack.back();
    stack.pop_back();
    return top;
}

} // namespace

// The function and the reference are stored even when the test is switched off.
bool CGraphicAPI::SetAlphaTest(bool on, AlphaFunction function, float reference)
{
    m_state.alphaFunction = function;
    m_state.alphaReference = reference;
    return Switch(STATE_ALPHA_TEST, on);
}

bool CGraphicAPI::SetBlending(bool on, BlendFunction source, BlendFunction destination, bool* changed)
{
    // The comparison must come before the fields are overwritten. A call that repeats the current
    // switch and functions reports false.
    if (changed) {
        *changed =
            on != HasState(STATE_BLENDING) || source != m_state.blendSource || destination != m_state.blendDestination;
    }
    m_state.blendSource = source;
    m_state.blendDestination = destination;
    return Switch(STATE_BLENDING, on);
}

bool CGraphicAPI::SetDepthTest(bool on, AlphaFunction function)
{
    m_state.depthFunction = function;
    return Switch(STATE_DEPTH_TEST, on);
}

uint32_t CGraphicAPI::SetClearColor(uint32_t color)
{
    return std::exchange(m_clearColor, color);
}

void CGraphicAPI::SetViewport(const CRect4& viewport, const CRect4& clip, bool)
{
    m_viewport = {viewport, clip};
}

void CGraphicAPI::SetGlobalColor(const CVector4& color)
{
    m_globalColor = color;
    ModifyShaderDefaultData();
}

void CGraphicAPI::SetTime(uint32_t milliseconds)
{
    m_time = milliseconds;
    ModifyShaderDefaultData();
}

void CGraphicAPI::SetViewportMatrix(const CMatrix4& matrix)
{
    m_viewportMatrix = matrix;
    CalcFullMatrix();
}

void CGraphicAPI::SetProjectionMatrix(const CMatrix4& matrix)
{
    m_projection = matrix;
    CalcFullMatrix();
}

void CGraphicAPI::SetViewMatrix(const CMatrix4& matrix)
{
    m_view = matrix;
    // The eye position follows from the view matrix alone, so this is where the kept one goes
    // stale. GetEyePosition works it out again on the next request.
    m_eye.reset();
    CalcFullMatrix();
}

void CGraphicAPI::SetWorldMatrix(const CMatrix4& matrix)
{
    m_world = matrix;
    // Only the world matrix differs here, so the kept product of the other three is reused and one
    // multiplication is enough.
    m_full = m_worldToClip * m_world;
    ModifyShaderDefaultData();
}

// Inverts the view matrix on the first request after a change and keeps the result. The reference
// is to that kept value, so copy it if it must outlast a new view matrix.
const CVector3& CGraphicAPI::GetEyePosition() const
{
    if (!m_eye)
        m_eye = m_view.Invert().GetPosition();
    return *m_eye;
}

// The viewport matrix is not reset and still takes part in the full matrix.
void CGraphicAPI::ResetMatrices()
{
    m_projection = m_view = m_world = kIdentityMatrix;
    m_eye.reset();
    CalcFullMatrix();
}

void CGraphicAPI::CalcFullMatrix()
{
    // Read from the right: a point passes through the view, then the projection, then the viewport
    // matrix. SetWorldMatrix puts the world matrix on the right of this product, so it acts first.
    m_worldToClip = m_viewportMatrix * m_projection * m_view;
    SetWorldMatrix(m_world);
}

// Each kind of state has its own stack, so pushes of different bits do not disturb each other. The
// depth grows by the number of bits: a push of view and world adds 2.
void CGraphicAPI::PushAttribute(uint32_t bits)
{
    if (!Verify(IsInitialized()))
        return;
    bits = WithImpliedBits(bits);
    if (bits & PUSH_SWAP_CHAIN)
        m_swapChainManager->Push();
    if (bits & PUSH_VIEWPORT)
        m_stacks.viewports.push_back(m_viewport);
    if (bits & PUSH_CLEAR_COLOR)
        m_stacks.clearColors.push_back(m_clearColor);
    if (bits & PUSH_PROJECTION)
        m_stacks.projections.push_back({m_projection, m_viewportMatrix});
    if (bits & PUSH_VIEW)
        m_stacks.views.push_back(m_view);
    if (bits & PUSH_WORLD)
        m_stacks.worlds.push_back(m_world);
    m_stacks.depth += CountPushBits(bits);
}

// Needs the bits of the matching push. A stack that is empty fails a check and leaves its piece of
// state alone, while the others are still restored.
void CGraphicAPI::PopAttribute(uint32_t bits)
{
    if (!Verify(IsInitialized()))
        return;
    bits = WithImpliedBits(bits);
    if (bits & PUSH_SWAP_CHAIN)
        m_swapChainManager->Pop();
    // Restored after the swap chain's pop, so the saved viewport has the last word.
    if (const auto saved = PopIf(bits & PUSH_VIEWPORT, m_stacks.viewports))
        SetViewport(saved->viewport, saved->clip);
    if (const auto saved = PopIf(bits & PUSH_CLEAR_COLOR, m_stacks.clearColors))
        SetClearColor(*saved);
    if (const auto saved = PopIf(bits & PUSH_PROJECTION, m_stacks.projections)) {
        // Assigned directly, because SetViewportMatrix recalculates the products from both
        // matrices in one go.
        m_projection = saved->projection;
        SetViewportMatrix(saved->viewportMatrix);
    }
    if (const auto saved = PopIf(bits & PUSH_VIEW, m_stacks.views))
        SetViewMatrix(*saved);
    if (const auto saved = PopIf(bits & PUSH_WORLD, m_stacks.worlds))
        SetWorldMatrix(*saved);

    // A pop of more than was pushed fails the check and the depth starts again from 0: depth 1
    // less 2 bits would be -1.
    const int remaining = m_stacks.depth - CountPushBits(bits);
    m_stacks.depth = Verify(remaining >= 0) ? remaining : 0;
}

void CGraphicAPI::CreateMainLight()
{
    // Per colour channel 0x94 + 0x6B = 0xFF, so the ambient and the full diffuse part add up to
    // exactly full brightness.
    constexpr uint32_t kAmbient = 0xFF949494;
    constexpr uint32_t kDiffuse = 0xFF6B6B6B;
    constexpr CVector3 kPosition(-10.0f, -10.0f, 10.0f);

    m_mainLight = std::make_unique<CLightProperty>();
    // The light has to exist before this call, whose result is dereferenced at once.
    CLightProperty& light = *GetMainLightPropertyForModification();
    light.position = kPosition;
    // Points from the position towards the origin: (10, 10, -10), stored at unit length as about
    // (0.58, 0.58, -0.58).
    light.SetLightDirection(-kPosition);
    light.ambient = kAmbient;
    light.diffuse = kDiffuse;
}

// ModifyShaderDefaultData runs on the request, not on the write. Ask again before a later change
// instead of keeping the pointer, or that change goes unannounced.
CLightProperty* CGraphicAPI::GetMainLightPropertyForModification()
{
    ModifyShaderDefaultData();
    return m_mainLight.get();
}

void CGraphicAPI::AddLight(CLightProperty* light)
{
    if (Verify(light))
        m_lights.push_back(ShareReference(light));
}

void CGraphicAPI::RemoveLights()
{
    m_lights.clear();
}

uint8_t CGraphicAPI::SetClipPlane(bool on, uint8_t slot, const CPlane* plane, const CPlane* planeInWorld)
{
    if (!on) {
        // Switching off a slot that holds no plane fails the check but does no other harm.
        if (!Verify(m_clipPlanes.erase(slot) != 0))
            LogDebug("CGraphicAPI::SetClipPlane - you reset one in empty slot.");
        return slot;
    }
    // Both planes must be given, though only the one in world space is stored.
    if (!Verify(plane && planeInWorld)) {
        LogDebug("CGraphicAPI::SetClipPlane - not (pPlane && pPlaneInWorld).");
        return slot;
    }
    // A slot already in use fails the check below, yet the new plane has replaced the old one by
    // then.
    const auto [stored, isNew] = m_clipPlanes.insert_or_assign(slot, *planeInWorld);
    if (!Verify(isNew))
        LogDebug("CGraphicAPI::SetClipPlane - already set.");
    stored->second.Normalize();
    return slot;
}

// Null for an empty slot. The pointer leads into m_clipPlanes, so do not use it after the slot is
// switched off.
const CPlane* CGraphicAPI::GetClipPlaneInWorld(uint8_t slot) const
{
    const auto plane = m_clipPlanes.find(slot);
    return plane != m_clipPlanes.end() ? &plane->second : nullptr;
}

} // namespace zarn

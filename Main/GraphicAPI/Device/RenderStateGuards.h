/*
 * Changes device state in a constructor and undoes it in the destructor, so an early return or an
 * exception cannot leave it behind. A shared base holds the device pointer, which is null when the
 * guard is disabled, and the destructors test it before they act. Some guards read the old value
 * and write it back, some end in a fixed state, and some pair an opening call with a closing one.
 * Guards on the same state must nest, the inner one ending first, and the device must outlive
 * them.
 */
#pragma once

#include "Main/GraphicAPI/Device/GraphicAPI.h"

// Each guard changes one piece of a device's state for a scope. Given no device, or a false `enable`, it does nothing.

namespace zarn {

// Keeps the device for the derived guards, with null standing for "do nothing".
class CDeviceGuard {
public:
    // A copy would undo the same change a second time.
    CDeviceGuard(const CDeviceGuard&) = delete;
    CDeviceGuard& operator=(const CDeviceGuard&) = delete;

protected:
    explicit CDeviceGuard(CGraphicAPI* device, bool enable = true) : m_device(enable ? device : nullptr) {}
    // Protected and not virtual: a guard is meant to live in a scope, not to be deleted through
    // this base.
    ~CDeviceGuard() = default;

    CGraphicAPI* const m_device;
};

/// For a switch whose setter returns what it was before.
template <bool (CGraphicAPI::*Set)(bool)>
class [[nodiscard]] CSwitchGuard : CDeviceGuard {
public:
    // The setter does two jobs at once: it makes the change and returns the value to go back to.
    // Without a device the && stops before the call.
    CSwitchGuard(CGraphicAPI* device, bool on) : CDeviceGuard(device), m_wasOn(device && (device->*Set)(on)) {}

    ~CSwitchGuard()
    {
        if (m_device)
            (m_device->*Set)(m_wasOn);
    }

private:
    const bool m_wasOn;
};

using CLightingGuard = CSwitchGuard<&CGraphicAPI::SetLighting>;
using CDepthMaskGuard = CSwitchGuard<&CGraphicAPI::SetDepthMask>;
using CFrontFaceGuard = CSwitchGuard<&CGraphicAPI::SetFrontFace>;
using CFogGuard = CSwitchGuard<&CGraphicAPI::SetFog>;

/// Switches culling off.
class [[nodiscard]] CResetFaceCullingGuard : CSwitchGuard<&CGraphicAPI::SetFaceCulling> {
public:
    // The base has no `enable` of its own, so a disabled guard is passed on as one without a
    // device.
    CResetFaceCullingGuard(CGraphicAPI* device, bool enable) : CSwitchGuard(enable ? device : nullptr, false) {}
};

/// Switches blending on.
class [[nodiscard]] CBlendGuard : CDeviceGuard {
public:
    CBlendGuard(CGraphicAPI* device, BlendFunction source, BlendFunction destination, bool enable = true)
        : CDeviceGuard(device, enable)
    {
        if (!m_device)
            return;
        // The functions are noted only if blending was on. Otherwise the defaults below are what
        // the destructor sets along with the switch.
        if (m_device->HasState(STATE_BLENDING)) {
            m_source = m_device->GetBlendSource();
            m_destination = m_device->GetBlendDestination();
        }
        m_wasOn = m_device->SetBlending(true, source, destination);
    }

    ~CBlendGuard()
    {
        if (!m_device)
            return;
        // Skips the call when blending was on before and the functions already match the saved
        // ones, as when a guard asks for what was set anyway.
        if (!m_wasOn || m_source != m_device->GetBlendSource() || m_destination != m_device->GetBlendDestination())
            m_device->SetBlending(m_wasOn, m_source, m_destination);
    }

private:
    bool m_wasOn = false;
    BlendFunction m_source = BLEND_ZERO;
    BlendFunction m_destination = BLEND_ZERO;
};

/// Switches the alpha test on.
class [[nodiscard]] CAlphaTestGuard : CDeviceGuard {
public:
    CAlphaTestGuard(CGraphicAPI* device, AlphaFunction function, float reference, bool enable = true)
        : CDeviceGuard(device, enable)
    {
        if (!m_device)
            return;
        if (m_device->HasState(STATE_ALPHA_TEST)) {
            m_function = m_device->GetAlphaFunction();
            m_reference = m_device->GetAlphaReference();
        }
        m_wasOn = m_device->SetAlphaTest(true, function, reference);
    }

    ~CAlphaTestGuard()
    {
        if (!m_device)
            return;
        // The reference is a float, so it is compared with a tolerance. Blending's guard has the
        // same shortcut for its functions.
        if (!m_wasOn || m_function != m_device->GetAlphaFunction() ||
            !IsNearEqual(m_reference, m_device->GetAlphaReference()))
            m_device->SetAlphaTest(m_wasOn, m_function, m_reference);
    }

private:
    bool m_wasOn = false;
    AlphaFunction m_function = COMPARE_NEVER;
    float m_reference = 0.0f;
};

/// `on` switches the test. Depth writes are CDepthMaskGuard's.
class [[nodiscard]] CDepthTestGuard : CDeviceGuard {
public:
    CDepthTestGuard(CGraphicAPI* device, AlphaFunction function, bool on, bool enable = true)
        : CDeviceGuard(device, enable), m_on(on)
    {
        if (!m_device)
            return;
        // Must be read before SetDepthTest, which stores the new function. Unlike the blend and
        // alpha guards, this one saves it even when the test was off.
        m_function = m_device->GetDepthFunction();
        m_wasOn = m_device->SetDepthTest(on, function);
    }

    ~CDepthTestGuard()
    {
        // Nothing needs restoring only if the test was on before, this guard kept it on, and the
        // function is still the saved one. With `on` false the state is set back in any case.
        if (m_device && !(m_wasOn && m_on && m_function == m_device->GetDepthFunction()))
            m_device->SetDepthTest(m_wasOn, m_function);
    }

private:
    const bool m_on;
    bool m_wasOn = false;
    AlphaFunction m_function = COMPARE_LESS_EQUAL;
};

/// Ends with no bias, whatever there was before.
class [[nodiscard]] CDepthBiasGuard : CDeviceGuard {
public:
    CDepthBiasGuard(CGraphicAPI* device, float units, float slopeFactor) : CDeviceGuard(device)
    {
        if (m_device)
            m_device->SetDepthBias(units, slopeFactor);
    }

    ~CDepthBiasGuard()
    {
        if (m_device)
            m_device->SetDepthBias(0.0f, 0.0f);
    }
};

/// Saves the state of those PushBit values.
class [[nodiscard]] CAttributeGuard : CDeviceGuard {
public:
    // The same bits go to the push and the pop, which keeps the device's stacks level. Pushes made
    // inside the scope must be popped before it ends.
    CAttributeGuard(CGraphicAPI* device, uint32_t bits) : CDeviceGuard(device), m_bits(bits)
    {
        if (m_device)
            m_device->PushAttribute(m_bits);
    }

    ~CAttributeGuard()
    {
        if (m_device)
            m_device->PopAttribute(m_bits);
    }

private:
    const uint32_t m_bits;
};

// The slot ends empty, whatever it held before, so nested guards need different slots. Both planes
// must be given, or nothing is stored for the destructor to remove.
class [[nodiscard]] CClipPlaneGuard : CDeviceGuard {
public:
    CClipPlaneGuard(CGraphicAPI* device, uint8_t slot, const CPlane* plane, const CPlane* planeInWorld)
        : CDeviceGuard(device), m_slot(device ? device->SetClipPlane(true, slot, plane, planeInWorld) : slot)
    {}

    ~CClipPlaneGuard()
    {
        if (m_device)
            m_device->SetClipPlane(false, m_slot, nullptr, nullptr);
    }

private:
    const uint8_t m_slot;
};

class [[nodiscard]] CRenderStateGuard : CDeviceGuard {
public:
    CRenderStateGuard(CGraphicAPI* device, uint32_t key, uint32_t value) : CDeviceGuard(device), m_key(key)
    {
        if (!m_device)
            return;
        // The old value has to be read before it is overwritten. If the device fills in nothing,
        // the 0 from the member's initializer is what gets written back.
        m_device->GetRenderState(m_key, m_value);
        m_device->SetRenderState(m_key, value);
    }

    ~CRenderStateGuard()
    {
        if (m_device)
            m_device->SetRenderState(m_key, m_value);
    }

private:
    const uint32_t m_key;
    uint32_t m_value = 0;
};

class [[nodiscard]] CMaterialMaskGuard : CDeviceGuard {
public:
    CMaterialMaskGuard(CGraphicAPI* device, uint32_t bits, bool replace, bool enable = true)
        : CDeviceGuard(device, enable)
    {
        if (!m_device)
            return;
        m_mask = m_device->GetMaterialMask();
        m_device->SetMaterialMask(bits, replace);
    }

    ~CMaterialMaskGuard()
    {
        // Put back with `replace` true, whichever way the constructor applied its bits, because
        // m_mask is the whole old mask.
        if (m_device)
            m_device->SetMaterialMask(m_mask, true);
    }

private:
    uint32_t m_mask = 0;
};

// With no bones, or a negative number, it does nothing. Otherwise it ends with 0 bones and
// `indexed` true, not with the earlier setting.
class [[nodiscard]] CVertexBlendGuard : CDeviceGuard {
public:
    CVertexBlendGuard(CGraphicAPI* device, int bones, bool indexed) : CDeviceGuard(device, bones > 0)
    {
        if (m_device)
            m_device->SetVertexBlend(bones, indexed);
    }

    ~CVertexBlendGuard()
    {
        if (m_device)
            m_device->SetVertexBlend(0, true);
    }
};

// SetGlobalColor also calls ModifyShaderDefaultData, so this happens on entry and again on exit.
class [[nodiscard]] CGlobalColorGuard : CDeviceGuard {
public:
    CGlobalColorGuard(CGraphicAPI* device, const CVector4& color) : CDeviceGuard(device)
    {
        if (!m_device)
            return;
        m_color = m_device->GetGlobalColor();
        m_device->SetGlobalColor(color);
    }

    ~CGlobalColorGuard()
    {
        if (m_device)
            m_device->SetGlobalColor(m_color);
    }

private:
    CVector4 m_color;
};

// OpenCanvas and CloseCanvas stay paired on whichever path leaves the scope.
class [[nodiscard]] CCanvasGuard : CDeviceGuard {
public:
    CCanvasGuard(CGraphicAPI* device, bool clear) : CDeviceGuard(device)
    {
        if (m_device)
            m_device->OpenCanvas(clear);
    }

    ~CCanvasGuard()
    {
        if (m_device)
            m_device->CloseCanvas();
    }
};

/// Brackets the drawing of 3D objects.
class [[nodiscard]] CShaderGuard : CDeviceGuard {
public:
    explicit CShaderGuard(CGraphicAPI* device) : CDeviceGuard(device)
    {
        if (m_device)
            m_device->StartShaderBeforeRender3D();
    }

    ~CShaderGuard()
    {
        if (m_device)
            m_device->EndShaderAfterRender3D();
    }
};

// Ends with false, even if the context was already set when the guard began.
class [[nodiscard]] CGraphicContextGuard : CDeviceGuard {
public:
    explicit CGraphicContextGuard(CGraphicAPI* device) : CDeviceGuard(device)
    {
        if (m_device)
            m_device->SetContextAtThisFrame(true);
    }

    ~CGraphicContextGuard()
    {
        if (m_device)
            m_device->SetContextAtThisFrame(false);
    }
};

} // namespace zarn

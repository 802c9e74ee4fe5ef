/*
 * Draws a window into its own swap chain by wrapping the rendering of the base class. BeforeRender
 * saves the device's current chain and selects this window's, and AfterRender restores the saved
 * one. A resize replaces an existing chain, while m_swapChain stays at kNoSwapChain until one has
 * been made.
 */
#include "Main/GraphicFramework/GUI/Window/SubWindow.h"

#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

namespace zarn {

CSubWindow::~CSubWindow()
{
    CGraphicAPI* device = GetGraphicAPI(GetGlobalData());
    if (device && device->IsInitialized() && m_swapChain != kNoSwapChain)
        device->DeleteSwapChain(m_swapChain);
}

CReferenceGuard<CFunctionObject> CSubWindow::CloneBody() const
{
    return MakeReference<CSubWindow>(this);
}

bool CSubWindow::CreateSwapChain(CWindowManagerBase* manager)
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device && GetBoundingInterface()))
        return false;
    // The old chain goes first, since its index is overwritten below and could not be deleted
    // later.
    if (m_swapChain != kNoSwapChain)
        device->DeleteSwapChain(m_swapChain);
    m_swapChain = device->CreateSwapChain(GetNativeWindow(), GetBoundingInterface()->GetWindowRect());
    return m_swapChain != kNoSwapChain;
}

Result CSubWindow::OnSize(CWindowManagerBase* manager, unsigned width, unsigned height)
{
    const CDeletionPin pin;
    const Result result = CWindow::OnSize(manager, width, height);
    // Without a chain there is nothing to replace, and BeforeRender will make one. It also tries
    // again if the creation here fails.
    if (IsSucceeded(result) && m_swapChain != kNoSwapChain)
        CreateSwapChain(manager);
    return result;
}

Result CSubWindow::BeforeRender(CWindowManagerBase* manager)
{
    if (CGraphicAPI* device = DeviceOf(manager); Verify(device)) {
        // The push comes before the creation can fail, so it matches the pop in AfterRender either
        // way.
        device->PushAttribute(PUSH_SWAP_CHAIN);
        if (Verify(m_swapChain != kNoSwapChain || CreateSwapChain(manager)))
            device->SetSwapChain(m_swapChain);
    }
    return CWindow::BeforeRender(manager);
}

Result CSubWindow::AfterRender(CWindowManagerBase* manager)
{
    // The cursor belongs on this window's surface, and what was pushed last is popped first.
    const Result result = CWindow::AfterRender(manager);
    if (CGraphicAPI* device = DeviceOf(manager))
        device->PopAttribute(PUSH_SWAP_CHAIN);
    return result;
}

} // namespace zarn

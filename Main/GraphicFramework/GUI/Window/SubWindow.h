#pragma once

#include "Main/GraphicFramework/GUI/Window/Window.h"

namespace zarn {

/// Any window but the first: it draws into a swap chain of its own, which it makes when it is first drawn.
class CSubWindow final : public CWindow {
public:
    using CWindow::CWindow;
    explicit CSubWindow(const CSubWindow* source) : CWindow(source) {}
    ~CSubWindow() override;

    int GetFOID() const override { return FOID_SUB_WINDOW; }
    bool IsFOMember(int kind) const override { return kind == FOID_SUB_WINDOW || CWindow::IsFOMember(kind); }

    Result OnSize(CWindowManagerBase* manager, unsigned width, unsigned height) override;

private:
    static constexpr int kNoSwapChain = -1;

    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result BeforeRender(CWindowManagerBase* manager) override;
    Result AfterRender(CWindowManagerBase* manager) override;

    /// In the place of any that it has.
    bool CreateSwapChain(CWindowManagerBase* manager);

    int m_swapChain = kNoSwapChain;
};

} // namespace zarn

#pragma once

#include "Main/GraphicFramework/GUI/Frame/FrameBase.h"

#include <optional>

namespace zarn {

/// For a scope, clips drawing to a frame's rectangle plus `adjustment`, and clears nothing. With `keepSettings` the
/// frame's own viewport settings are used instead. Without a manager or a frame it does nothing.
class [[nodiscard]] CFrameViewportGuard {
public:
    CFrameViewportGuard(CWindowManagerBase* manager, CFrameBase* frame, const CRect4& adjustment,
                        bool keepSettings = false);
    ~CFrameViewportGuard();

    CFrameViewportGuard(const CFrameViewportGuard&) = delete;
    CFrameViewportGuard& operator=(const CFrameViewportGuard&) = delete;

    /// False when nothing of the area can be seen, and so nothing was set up.
    bool IsDrawing() const { return m_drawing; }

private:
    CWindowManagerBase* m_manager;
    CFrameBase* m_frame;
    std::optional<CFrameBase::SSettings> m_saved;
    bool m_drawing = false;
};

} // namespace zarn

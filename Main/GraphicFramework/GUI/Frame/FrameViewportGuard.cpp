/*
 * Borrows a frame's viewport set-up for a scope, without its render target.
 */
#include "Main/GraphicFramework/GUI/Frame/FrameViewportGuard.h"

namespace zarn {

CFrameViewportGuard::CFrameViewportGuard(CWindowManagerBase* manager, CFrameBase* frame, const CRect4& adjustment,
                                         bool keepSettings)
    : m_manager(manager), m_frame(frame)
{
    if (!manager || !frame)
        return;
    // Written directly and not through SetViewport, so the bounds keep their flags during the
    // scope.
    if (!keepSettings)
        m_saved = std::exchange(frame->m_settings, {.ownViewport = true, .clearMode = 0, .adjustment = adjustment});
    m_drawing = IsSucceeded(frame->CanRender(manager));
    if (m_drawing)
        frame->BeforeRenderBody(manager);
}

CFrameViewportGuard::~CFrameViewportGuard()
{
    // The drawing state is undone first, then the settings come back.
    if (m_drawing)
        m_frame->AfterRenderBody(m_manager);
    if (m_saved)
        m_frame->m_settings = *m_saved;
}

} // namespace zarn

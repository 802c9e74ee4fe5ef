/*
 * Remembers the rectangle a frame's texture belongs to and has the graphic device delete that
 * texture once Start is given a different rectangle.
 */
#include "Main/GraphicFramework/GUI/Frame/RenderOnTexture.h"

#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"

namespace zarn {

void CRenderOnTexture::Init(const CRect4& rect, const CGeneralID<1000>& object)
{
    m_rect = rect;
    m_object = object;
}

bool CRenderOnTexture::Start(CWindowManagerBase* manager, const CRect4& rect)
{
    if (!Verify(manager) || rect == m_rect)
        return false;
    // Reached with a changed rectangle; an equal one has returned above and leaves the texture
    // alone.
    Reset(manager);
    m_rect = rect;
    return true;
}

void CRenderOnTexture::Reset(CWindowManagerBase* manager)
{
    if (CGraphicAPI* device = DeviceOf(manager); Verify(device) && !m_texture.IsNull())
        device->DeleteTexture(m_texture);
}

} // namespace zarn

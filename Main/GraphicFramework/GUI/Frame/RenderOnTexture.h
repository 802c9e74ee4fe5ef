#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/GeneralID.h"

namespace zarn {

class CWindowManagerBase;

/// The bookkeeping for a texture that follows a frame's rectangle. It draws nothing: CFrame::AsRenderTarget does that.
class CRenderOnTexture {
public:
    void Init(const CRect4& rect, const CGeneralID<1000>& object);
    /// True when the rectangle has changed, which drops the texture.
    bool Start(CWindowManagerBase* manager, const CRect4& rect);
    void End(CWindowManagerBase* manager) { Verify(manager); }
    void Reset(CWindowManagerBase* manager);

private:
    CGeneralID<1> m_texture;
    CRect4 m_rect;
    CGeneralID<1000> m_object;
};

} // namespace zarn

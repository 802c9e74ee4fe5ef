#pragma once

#include "Include/GeneralID.h"

namespace zarn {

/// An engine object that draws into a texture, which a model can show: a GUI frame.
class CRenderTargetSource {
public:
    /// The null id while it draws into the window.
    virtual CGeneralID<1> GetRenderTarget() const = 0;
    /// The size of what it draws, before that is stretched over the texture.
    virtual void GetViewportSize(int& width, int& height) const = 0;

protected:
    ~CRenderTargetSource() = default;
};

} // namespace zarn

#pragma once

#include "Main/GraphicFramework/Rendering/Components/Render2D.h"
#include "Main/ResourceFramework/Assets/Material/TextureProxy.h"

namespace zarn {

/// A filled image slot. Only the component's own files need to know it.
struct CRender2D::SImage {
    /// As it was asked for: for an entry of a container, the proxy names the container's file.
    STRING path;
    CTextureProxy proxy;
};

} // namespace zarn

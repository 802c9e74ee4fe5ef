#pragma once

#include <memory>

namespace zarn {

class CGraphicAPI;
class CTestImageRenderManager;

/// Base of those that can carry a debugging overlay: cameras and the window manager.
class CHasTestImageRenderManager {
public:
    CHasTestImageRenderManager();
    ~CHasTestImageRenderManager();

    /// Made on first use.
    CTestImageRenderManager* GetTestImageRenderManager();
    /// Draws the images of the screen-space pass, or those of the scene pass.
    void RenderTestImage(CGraphicAPI* device, bool screenSpacePass) const;

private:
    std::unique_ptr<CTestImageRenderManager> m_testImages;
};

} // namespace zarn

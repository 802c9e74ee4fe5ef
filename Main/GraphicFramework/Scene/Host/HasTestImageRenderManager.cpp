/*
 * Creates the overlay manager only when someone asks for it, so an owner that never does holds a
 * null pointer and its render call does nothing.
 */
#include "Main/GraphicFramework/Scene/Host/HasTestImageRenderManager.h"

#include "Main/GraphicFramework/Scene/Host/TestImageRenderManager.h"

namespace zarn {

// Defined here because the unique_ptr can delete the manager only where its type is complete.
CHasTestImageRenderManager::CHasTestImageRenderManager() = default;
CHasTestImageRenderManager::~CHasTestImageRenderManager() = default;

CTestImageRenderManager* CHasTestImageRenderManager::GetTestImageRenderManager()
{
    if (!m_testImages)
        m_testImages = std::make_unique<CTestImageRenderManager>();
    return m_testImages.get();
}

void CHasTestImageRenderManager::RenderTestImage(CGraphicAPI* device, bool screenSpacePass) const
{
    if (m_testImages)
        m_testImages->Render(device, screenSpacePass);
}

} // namespace zarn

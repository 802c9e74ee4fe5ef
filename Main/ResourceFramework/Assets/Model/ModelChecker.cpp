/*
 * Postpones a model's device load until the image for its height map is downloaded. A check
 * requests the image by path at first and looks it up by id later; once the image is there the
 * base class decides, otherwise the handler is left waiting with it and the check fails for now.
 * The destructor closes the id.
 */
#include "Main/ResourceFramework/Assets/Model/ModelChecker.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

CModelFileChecker::~CModelFileChecker()
{
    if (CResourceManager* manager = GetResourceManager())
        manager->CloseResourceID(m_heightmap);
}

Result CModelFileChecker::CheckBeforeLoadingOnDevice(HandlerRef handler)
{
    if (m_heightmapPath.empty())
        return CResourceFileChecker::CheckBeforeLoadingOnDevice(std::move(handler));

    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CModelChecker::CheckBody - resource manager is not set.");
        return RESULT_FAIL;
    }
    const SImageProp properties{.props = TEXTURE_UNCOMPRESSED | TEXTURE_KEEP_SIZE};
    CImage* image = m_heightmap.IsNull() ? manager->GetImage(m_heightmapPath, properties, REQUEST_DOWNLOAD_ONLY)
                                         : manager->GetImage(m_heightmap);
    if (!Verify(image)) {
        CLogger::Instance()->WriteLog("CModelChecker::CheckBeforeLoadingOnDevice - there is no resource [%s].",
                                      MaskAddress(m_heightmapPath).c_str());
        return RESULT_FAIL;
    }

    // Kept before the test below, so that a check repeated after the wait finds the image by id.
    m_heightmap = image->GetID();
    if (image->IsDownloaded())
        return CResourceFileChecker::CheckBeforeLoadingOnDevice(std::move(handler));
    WaitUntilDownloaded(*image, std::move(handler));
    return RESULT_FAIL;
}

} // namespace zarn

/*
 * Holds the file check of an image open while its alpha map is downloaded. CheckBody asks the
 * manager for the map and either passes at once or leaves AlphamapCompleted to be called on
 * arrival, which then reports the image as present. Both rely on m_alphaImage, the id that is
 * stored at the request and given up in the destructor.
 */
#include "Main/ResourceFramework/Loading/Image/ImageFileChecker.h"

#include "Base/BaseFramework/Messages/MemberFunctionHandler.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

CImageFileChecker::CImageFileChecker(CGlobalData* context, CGeneralID<2> imageID, const STRING& fullPath,
                                     const STRING& localPath, HandlerRef handler, CResourceFileLoader* loader,
                                     const STRING& alphaMapName)
    : CResourceFileChecker(context, imageID, fullPath, localPath, std::move(handler), loader),
      m_alphaMapName(alphaMapName)
{}

CImageFileChecker::~CImageFileChecker()
{
    // The manager may be null here, and then nothing is closed.
    if (CResourceManager* manager = GetResourceManager())
        manager->CloseResourceID(m_alphaImage, false);
}

Result CImageFileChecker::CheckBody()
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CImageFileChecker::CheckBody - resource manager is not set.");
        return RESULT_FAIL;
    }
    // Without a separate alpha map there is nothing to wait for, and a PVRTC map is not requested
    // either.
    if (m_alphaMapName.empty() || CImage::IsPVRTCFile(m_alphaMapName))
        return RESULT_OK;

    // A repeated check goes by the id stored below instead of requesting the name again.
    const bool isFirst = m_alphaImage.IsNull();
    CImage* alpha =
        isFirst ? manager->GetImage(m_alphaMapName, {}, REQUEST_DOWNLOAD_ONLY) : manager->GetImage(m_alphaImage);
    if (!Verify(alpha)) {
        LogDebug(isFirst ? "CImageFileChecker::CheckBody - there is no alpha image resource1 [%s]."
                         : "CImageFileChecker::CheckBody - there is no alpha image resource [%s].",
                 MaskAddress(m_alphaMapName).c_str());
        return RESULT_FAIL;
    }

    // Stored before the wait begins, because AlphamapCompleted finds the image by this id.
    m_alphaImage = alpha->GetID();
    if (alpha->IsDownloaded())
        return RESULT_OK;
    // The failure returned below also stands for "not yet": the check is then completed through
    // ReportPresent.
    WaitUntilDownloaded(*alpha, MakeHandler(this, &CImageFileChecker::AlphamapCompleted));
    return RESULT_FAIL;
}

Result CImageFileChecker::AlphamapCompleted()
{
    const CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CImageFileChecker::AlphamapCompleted - resource manager is not set.");
        return RESULT_FAIL;
    }
    const CResourceObject* alpha = manager->FindInstance(m_alphaImage);
    if (!Verify(alpha && alpha->IsDownloaded())) {
        LogDebug(alpha ? "CImageFileChecker::AlphamapCompleted - alpha image resource [%s] is not downloaded."
                       : "CImageFileChecker::AlphamapCompleted - there is no alpha image resource [%s].",
                 MaskAddress(m_alphaMapName).c_str());
        return RESULT_FAIL;
    }
    ReportPresent();
    return RESULT_OK;
}

} // namespace zarn

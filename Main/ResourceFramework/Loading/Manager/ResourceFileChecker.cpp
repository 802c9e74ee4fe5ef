#include "Main/ResourceFramework/Loading/Manager/ResourceFileChecker.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Messages/MemberFunctionHandler.h"
#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Main/ResourceFramework/Loading/Download/DownloadProxy.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileLoader.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

constexpr uint32_t kLocalRetryInterval = 3000;

} // namespace

CResourceFileChecker::CResourceFileChecker(CGlobalData* context, CGeneralID<2> resourceID)
    : CCommon(context), m_resourceID(resourceID)
{}

CResourceFileChecker::CResourceFileChecker(CGlobalData* context, CGeneralID<2> resourceID, const STRING& fullPath,
                                           const STRING& localPath, HandlerRef handler, CResourceFileLoader* loader)
    : CCommon(context),
      m_loader(loader),
      m_resourceID(resourceID),
      m_fullPath(fullPath),
      m_localPath(localPath),
      m_handler(std::move(handler))
{
    Verify(m_loader && !m_fullPath.empty() && !m_localPath.empty());
}

CResourceFileChecker::~CResourceFileChecker()
{
    if (m_downloadHandler)
        m_loader->GetDownloadProxy()->Cancel(m_downloadHandler.Get());

    const CResourceManager* manager = GetResourceManager();
    for (const CGeneralID<2>& id : m_awaited) {
        if (CResourceObject* resource = manager ? manager->FindInstance(id) : nullptr)
            resource->UnregisterNotifyHandler(m_key);
    }
}

CResourceManager* CResourceFileChecker::GetResourceManager() const
{
    return FindResourceManager(GetGlobalData());
}

Result CResourceFileChecker::Check(bool checkVersion)
{
    CDownloadProxy* proxy = m_loader ? m_loader->GetDownloadProxy() : nullptr;
    if (!Verify(proxy)) {
        LogDebug("CResourceFileChecker::Check - CDownloadProxy must be created before this.");
        return RESULT_FAIL;
    }

    if (m_fullPath.GetDomain().empty()) {
        if (IsFailed(CheckLocalPaths())) {
            WaitForLocalFile();
            return RESULT_FAIL;
        }
    } else if (!proxy->IsCached(m_localPath) || (checkVersion && !proxy->CheckFileVersion(m_fullPath, m_localPath))) {
        m_downloadHandler = MakeHandler(this, &CResourceFileChecker::DownloadCompleted);
        proxy->Download(m_fullPath, m_localPath, m_downloadHandler, true, m_waiting);
        return RESULT_FAIL;
    }

    if (IsFailed(CheckBody()))
        return RESULT_FAIL;
    ReportPresent();
    return RESULT_OK;
}

Result CResourceFileChecker::CheckLocalPaths()
{
    const CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CResourceFileChecker::CheckLocalPaths - resource manager is not set.");
        return RESULT_FAIL;
    }
    const STRING found = manager->CheckLocalPaths(m_fullPath, true);
    if (found.empty())
        return RESULT_FAIL;
    m_localPath = found;
    return RESULT_OK;
}

void CResourceFileChecker::WaitForLocalFile()
{
    if (m_waiting == kDoNotWait) {
        CTemplateMessageData2 paths(m_fullPath, m_localPath);
        DownloadCompleted({}, MSG_DOWNLOAD_FAILED, &paths);
        return;
    }

    if (!Verify(GetTimeManager())) {
        LogDebug("CResourceFileChecker::Check - there is no time manager, so we can not register the method for "
                 "checking local file.");
        return;
    }
    if (m_retryTimer.IsRunning())
        LogDebug("CResourceFileChecker::Check - checkLocalFileTimer is not null, check will be happened duplicately.");
    m_retryTimer.StartRepeating(kLocalRetryInterval, MakeHandler(this, &CResourceFileChecker::CheckLocalFile));
}

Result CResourceFileChecker::CheckLocalFile()
{
    if (IsSucceeded(CheckLocalPaths())) {
        m_retryTimer.Stop();
        ReportPresent();
    }
    return RESULT_OK;
}

Result CResourceFileChecker::DownloadCompleted(const CGeneralID<1000>& /*sender*/, int message, CMessageData* data)
{
    if (message != MSG_DOWNLOAD_OK && message != MSG_DOWNLOAD_FAILED)
        return RESULT_NOT_HANDLED;
    const auto* paths = PayloadOf<STRING, STRING>(data);
    if (!Verify(paths))
        return RESULT_INVALID_CALL;

    if (message == MSG_DOWNLOAD_OK) {
        Verify(paths->first == m_fullPath && paths->second == m_localPath);
        return Check(false);
    }
    LogDebug("CResourceFileChecker::DownloadCompleted - download is failed. [%s]", MaskAddress(m_fullPath).c_str());
    return Report(MSG_DOWNLOAD_FAILED);
}

Result CResourceFileChecker::CheckBeforeLoadingOnDevice(HandlerRef handler)
{
    return handler ? (*handler)({}, 0, nullptr) : RESULT_NOT_HANDLED;
}

Result CResourceFileChecker::NotifyHandler(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    return m_handler ? (*m_handler)(sender, message, data) : RESULT_NOT_HANDLED;
}

Result CResourceFileChecker::Report(int message)
{
    CTemplateMessageData<CResourceFileChecker*> self(this);
    return NotifyHandler({}, message, &self);
}

Result CResourceFileChecker::ReportPresent()
{
    return Report(MSG_CHECK_LOCAL_DONE);
}

HandlerRef CResourceFileChecker::WhileAlive(HandlerRef handler) const
{
    return MakeHandler([life = std::weak_ptr(m_life), inner = std::move(handler)](const CGeneralID<1000>& sender,
                                                                                  int message, CMessageData* data) {
        return life.expired() ? RESULT_NOT_HANDLED : (*inner)(sender, message, data);
    });
}

void CResourceFileChecker::WaitUntilDownloaded(CResourceObject& resource, HandlerRef handler)
{
    m_awaited.push_back(resource.GetID());
    resource.RegisterNotifyHandler(NOTIFY_DOWNLOADED, m_key, WhileAlive(std::move(handler)));
}

void CResourceFileChecker::InsertFileTime(const STRING& fullPath, const STRING& localPath)
{
    if (CDownloadProxy* proxy = m_loader ? m_loader->GetDownloadProxy() : nullptr; Verify(proxy))
        proxy->InsertFileTime(fullPath, localPath);
    else
        LogDebug("CResourceFileChecker::InsertFileTime - CDownloadProxy must be created before this.");
}

} // namespace zarn
